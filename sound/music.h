// Music: the outside music library loaded at run time, tracks of "cvl5.dat".
#pragma once

#include <cstdint>

#include "platform/ayame/ayame.h"
#include "sound/sound_tables.h"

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

// The player's start after the library is up (steps shared by load_ayame and tests):
// no instance, nothing requested or playing, fade 0, the table filled.
void reset_music_player();
