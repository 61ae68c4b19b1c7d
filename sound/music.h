// Music: the outside music library loaded at run time, tracks of "cvl5.dat".
#pragma once

#include <cstdint>

#include "platform/ayame/ayame.h"
#include "sound/sound_tables.h"

// Binds and starts the music library. Its own failures (no library, a missing export, a
// start that fails while the machine has a sound device) are said in a message box; on a
// machine without a sound device one line on standard error says the game plays silent.
// Either way the game runs without music.
void load_ayame();
void request_bgm(int id);
void update_bgm();
void apply_bgm_volume();
void unload_ayame();

// ---------------------------------------------------------------------------
// Player state and the bound library (tests bind their own functions).

struct AyameFunctions {
    AyameInitializeFn Ayame_Initialize = nullptr;
    AyameUninitializeFn Ayame_Uninitialize = nullptr;
    AyameCreateInstanceFromFileExFn Ayame_CreateInstanceFromFileEx = nullptr;
    AyameGetLastErrorFn Ayame_GetLastError = nullptr;
};

extern AyameFunctions ayame;
extern void* ayame_library;
extern MusicEntry music_table[MUSIC_ENTRY_COUNT];
extern bool music_loaded;
extern AyameInstance* music_instance;
extern int32_t current_bgm;
extern int32_t requested_bgm;
extern float bgm_fade;

constexpr int32_t BGM_ONCE = 1000;   // ids from 1000 on play entry id - 1000 once
constexpr float BGM_FADE_FULL = 100.0f;

// The steps of the library's start that can fail, and the message box a failure shows:
// null where the game only goes quiet (a start that fails for want of a sound device).
enum class MusicStartStep { LoadLibrary, BindExports, Initialize };
const char* music_failure_box_text(MusicStartStep failed, bool no_sound_device);

// The player's start after the library is up (steps shared by load_ayame and tests):
// no instance, nothing requested or playing, fade 0, the table filled.
void reset_music_player();
