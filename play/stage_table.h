// The per-stage load table of the in-game scene: each stage's pictures, parallax
// divisor, music, Mersenne Twister seed and story-flag range.
#pragma once

#include <cstdint>

struct StageLoadRow {
    const char* enemy[9];        // "cvl1.dat", enemy_textures in order; null ends the list
    const char* boss[2];         // "cvl1.dat", boss_textures
    const char* background[9];   // "cvl2.dat", background_surfaces
    const char* cloud[2];        // "cvl1.dat", cloud_textures (one plane each)
    const char* face[3];         // "cvl1.dat", face_textures
    const char* speech_prefix;   // "cvl3.dat", pages prefix + 'a', 'b', ...
    int speech_pages;
    float divisor;
    int music;
    uint32_t mt_seed;
    int flags_first, flags_last;  // story flags cleared at the load
};

constexpr int STAGE_COUNT = 5;
// Row of stage index 0..4 (the caller checks the range).
const StageLoadRow& stage_load_row(int stage);
