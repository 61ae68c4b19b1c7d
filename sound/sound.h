// Sound effects: the engine over the audio device and the 37 effects of the sound pack.
#pragma once

#include <cstdint>
#include <string>

#include "sound/sound_tables.h"

struct SoundDevice;

constexpr int SOUND_SLOT_COUNT = 70;
constexpr int SOUND_MAX_DUPLICATES = 10;
constexpr int SOUND_MAX_NAME = 30;  // longest name the game asks the pack for
constexpr int VOLUME_SETTING_COUNT = 11;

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

// ---------------------------------------------------------------------------
// Engine level: the slot table and the operations the public ones are built on.

struct SoundSlot {
    bool used = false;
    int32_t duplicate_count = 1;
    int32_t buffers[SOUND_MAX_DUPLICATES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t volumes[SOUND_MAX_DUPLICATES] = {};  // hundredths of a decibel, 0 .. -10000
    int32_t next_duplicate = 0;
};

extern SoundSlot sound_slots[SOUND_SLOT_COUNT];
extern bool sound_ready;
// The device the engine drives; the real one unless a test puts its own in place
// (before init_sound).
extern const SoundDevice* sound_device;
extern std::string sound_pack_path;
extern int32_t se_slots[SE_COUNT];
extern uint8_t se_ready[SE_COUNT];
extern int32_t se_stamps[SE_COUNT];
// Shared with the music player, indexed by a volume setting 0..10.
extern const float volume_factors[VOLUME_SETTING_COUNT];

bool init_direct_sound();
void set_sound_pack_path(const char* directory);
// load_sound_effects with the pack of another folder than the program's.
void load_sound_effects_from(const char* directory);
int load_sound_from_pack(const char* name, int count);
void set_sound_volume(int slot, int delta_db, int which);
void play_sound_slot(int slot, int which);
void free_sound_slot(int slot);
void release_direct_sound();

// The factor of a volume setting; a setting outside 0..10 (a damaged "config.dat")
// counts as the nearest end.
float volume_factor(int setting);
// The effect volume step of a setting in decibels: trunc(factor x 50 - 50).
int se_volume_step_db(int setting);
