// Sound effects: the engine over the audio device and the 37 effects of the sound pack.
#pragma once

#include <cstdint>

constexpr int SE_COUNT = 37;
constexpr int SOUND_SLOT_COUNT = 70;

void init_sound();
void load_sound_effects();
void play_se(int id);
void play_se_stamped(int id, int stamp);
int get_se_stamp(int id);
void clear_se_stamps();
void reset_se_frame_flags();
void apply_se_volume_all();
void apply_se_volume(int id);
void release_sound();
