// The second stage's named constants: the decimals its scripts and its boss's mover are
// written with, and the per-difficulty tables of its part scripts (EASY, NORMALY, HARD).
#pragma once

#include "frame/core/maths.h"

namespace stage2 {

// The stage's scripts and the boss's flight use pi and its multiples at these printed
// decimals, not the float nearest pi.
constexpr float PI = 3.141593f;
constexpr float TWO_PI = 6.283185f;
constexpr float HALF_PI = 1.570796f;
constexpr float PI_OVER_200 = 0.01570796f;
constexpr float TWO_PI_OVER_700 = 0.008975979f;
constexpr float TWO_PI_OVER_900 = 0.006981317f;
constexpr float RIGHT_ARM_REST = 1.670796f;
constexpr float ONE_360TH = 0.002777778f;
constexpr float ONE_700TH = 0.001428571f;
constexpr float SIXTH = 0.1666667f;
// The core's last stand faces downwards, at most 30 degrees off.
constexpr float FACE_DOWN_MIN = 1.0471976f;
constexpr float FACE_DOWN_MAX = 2.0943952f;
// The last stand's turret turns at most 60 degrees either way.
constexpr float TURRET_LIMIT = 1.0471976f;

// A small set of timer phases: the first n of v.
struct Phases {
    int n;
    int v[4];
    constexpr bool has(int x) const {
        for (int k = 0; k < n; ++k) {
            if (v[k] == x) return true;
        }
        return false;
    }
};

// A missile battery: three missiles every `period`, an oval ring of `ring_count` when the
// timer modulo `ring_period` is `ring_phase`, its speed scaled by `ring_gain`.
struct Battery {
    int period, ring_period, ring_phase, ring_count;
    float ring_gain;
    bool ring_sound;
};

// A curtain: for i = -half..half a muzzle on a sine, headings i x step x pi apart; the
// speeds in order, each later bullet drifting from the one before when `drift` is set.
struct Curtain {
    int half;
    float inv_d;  // the 1/d of the sine's step
    float step;
    int speed_count;
    float speeds[4];
    bool drift;
};

struct Tuning {
    // Regular enemies and the mid-boss (201 to 240).
    int aimed_period, aimed_until;              // 201
    int down205_after;                           // 205
    Phases down205_at;
    int down206_after;                           // 206
    Phases down206_at;
    int fan210_period, fan210_half;              // 210
    float fan210_step;
    int burst211_period;                         // 211
    Phases burst211_at;
    float burst211_jitter;
    int cross215_period, cross215_half;          // 215
    float cross215_step;
    int sweep216_every, sweep216_group;          // 216
    float sweep216_speed, sweep216_step;
    Battery battery220, battery221;              // 220, 221
    int gun230_window;                           // 230
    float gun230_jitter;
    int core231_period;                          // 231
    Phases core231_pair, core231_extra;
    int core231_twin_window;
    int spread240_second;                        // 240
    float spread240_speed;
    int spread240_pairs;
    float spread240_slow, spread240_bend;
    // The boss (251 to 295).
    int arm281_period, arm281_half;              // 281, 282
    float arm281_speed, arm281_step;
    int ring1_count;                             // 285, 286
    float ring1_speed;
    int ring2_from;                              // -1: no second ring
    int ring2_count;
    float ring2_speed;
    int pod280_period;                           // 280
    int pod291_period;                           // 291
    int salvo287_count;                          // 287
    int salvo293_period, salvo293_count;         // 293
    float salvo293_step;
    int mine288_every;                           // 288
    float mine288_jitter;                        // 0: heading not jittered
    Curtain curtain288;
    int star292_period, star292_every;           // 292
    int fan292_every, fan292_first_half, fan292_second_half;
    int core289_per_pod, core289_base;           // 289: period = per_pod x n + base
    Curtain curtain289;
    int turret290_cycle;                         // 290
    int stream295_period, stream295_gap, stream295_every;  // 295
    float stream295_jitter;
    float stream295_speeds[4];
    bool stream295_each_jitter;
};

// clang-format off
inline constexpr Tuning TUNING[3] = {
    // EASY
    {.aimed_period = 70, .aimed_until = 150,
     .down205_after = 10, .down205_at = {1, {20}}, .down206_after = 10, .down206_at = {1, {0}},
     .fan210_period = 120, .fan210_half = 1, .fan210_step = 1.4f,
     .burst211_period = 150, .burst211_at = {2, {8, 16}}, .burst211_jitter = 0.2f,
     .cross215_period = 100, .cross215_half = 1, .cross215_step = 0.1308997f,
     .sweep216_every = 10, .sweep216_group = 10, .sweep216_speed = 2.1f, .sweep216_step = 0.4f,
     .battery220 = {150, 150, 40, 8, 1.0f, true}, .battery221 = {80, 100, 40, 12, 1.0f, true},
     .gun230_window = 30, .gun230_jitter = 0.2f,
     .core231_period = 300, .core231_pair = {1, {100}}, .core231_extra = {1, {200}}, .core231_twin_window = 20,
     .spread240_second = 300, .spread240_speed = 2.5f, .spread240_pairs = 3, .spread240_slow = 0.25f,
     .spread240_bend = 0.05f,
     .arm281_period = 80, .arm281_half = 2, .arm281_speed = 3.0f, .arm281_step = 0.2f,
     .ring1_count = 24, .ring1_speed = 1.8f, .ring2_from = -1, .ring2_count = 0, .ring2_speed = 0.0f,
     .pod280_period = 120, .pod291_period = 180, .salvo287_count = 3,
     .salvo293_period = 250, .salvo293_count = 4, .salvo293_step = 0.1f,
     .mine288_every = 20, .mine288_jitter = 0.0f,
     .curtain288 = {9, 1.0f / 12, 0.05f, 2, {3.2f, 3.0f}, false},
     .star292_period = 250, .star292_every = 8, .fan292_every = 40, .fan292_first_half = 2, .fan292_second_half = 2,
     .core289_per_pod = 50, .core289_base = 60,
     .curtain289 = {9, 1.0f / 12, 0.05f, 2, {3.2f, 3.0f}, false},
     .turret290_cycle = 150,
     .stream295_period = 300, .stream295_gap = 200, .stream295_every = 10, .stream295_jitter = 0.8f,
     .stream295_speeds = {3.4f, 3.35f, 3.3f, 3.25f}, .stream295_each_jitter = false},
    // NORMALY
    {.aimed_period = 40, .aimed_until = 200,
     .down205_after = 10, .down205_at = {2, {20, 30}}, .down206_after = 10, .down206_at = {2, {0, 30}},
     .fan210_period = 80, .fan210_half = 1, .fan210_step = 1.0f,
     .burst211_period = 100, .burst211_at = {3, {5, 10, 15}}, .burst211_jitter = 0.4f,
     .cross215_period = 80, .cross215_half = 2, .cross215_step = 0.1121997f,
     .sweep216_every = 8, .sweep216_group = 8, .sweep216_speed = 2.1f, .sweep216_step = 0.4f,
     .battery220 = {120, 120, 40, 12, 1.0f, true}, .battery221 = {80, 100, 40, 12, 1.0f, false},
     .gun230_window = 30, .gun230_jitter = 0.4f,
     .core231_period = 300, .core231_pair = {2, {100, 120}}, .core231_extra = {2, {200, 220}}, .core231_twin_window = 20,
     .spread240_second = 280, .spread240_speed = 3.0f, .spread240_pairs = 5, .spread240_slow = 0.2f,
     .spread240_bend = 0.04f,
     .arm281_period = 50, .arm281_half = 3, .arm281_speed = 3.0f, .arm281_step = 0.2f,
     .ring1_count = 24, .ring1_speed = 1.8f, .ring2_from = 1250, .ring2_count = 24, .ring2_speed = 1.8f,
     .pod280_period = 80, .pod291_period = 150, .salvo287_count = 4,
     .salvo293_period = 200, .salvo293_count = 4, .salvo293_step = 0.1f,
     .mine288_every = 15, .mine288_jitter = 0.0f,
     .curtain288 = {12, 1.0f / 12, 0.04166667f, 2, {3.2f, 3.0f}, false},
     .star292_period = 250, .star292_every = 5, .fan292_every = 40, .fan292_first_half = 2, .fan292_second_half = 2,
     .core289_per_pod = 40, .core289_base = 40,
     .curtain289 = {12, 1.0f / 12, 0.04166667f, 2, {3.2f, 3.0f}, false},
     .turret290_cycle = 110,
     .stream295_period = 350, .stream295_gap = 250, .stream295_every = 6, .stream295_jitter = 0.8f,
     .stream295_speeds = {3.4f, 3.3f, 3.2f, 3.1f}, .stream295_each_jitter = false},
    // HARD
    {.aimed_period = 30, .aimed_until = 200,
     .down205_after = 10, .down205_at = {2, {20, 40}}, .down206_after = 100, .down206_at = {2, {0, 20}},
     .fan210_period = 70, .fan210_half = 2, .fan210_step = 0.8f,
     .burst211_period = 80, .burst211_at = {4, {5, 10, 15, 20}}, .burst211_jitter = 0.5f,
     .cross215_period = 70, .cross215_half = 3, .cross215_step = 0.1308997f,
     .sweep216_every = 5, .sweep216_group = 8, .sweep216_speed = 2.6f, .sweep216_step = 0.6f,
     .battery220 = {90, 90, 60, 16, 1.2f, true}, .battery221 = {80, 100, 40, 12, 1.0f, false},
     .gun230_window = 40, .gun230_jitter = 0.6f,
     .core231_period = 250, .core231_pair = {3, {100, 120, 140}}, .core231_extra = {3, {200, 220, 240}},
     .core231_twin_window = 30,
     .spread240_second = 280, .spread240_speed = 3.0f, .spread240_pairs = 7, .spread240_slow = 0.15f,
     .spread240_bend = 0.03f,
     .arm281_period = 40, .arm281_half = 4, .arm281_speed = 2.8f, .arm281_step = 0.25f,
     .ring1_count = 32, .ring1_speed = 1.8f, .ring2_from = 1280, .ring2_count = 24, .ring2_speed = 2.4f,
     .pod280_period = 80, .pod291_period = 120, .salvo287_count = 6,
     .salvo293_period = 200, .salvo293_count = 6, .salvo293_step = 0.125f,
     .mine288_every = 10, .mine288_jitter = 0.2f,
     .curtain288 = {15, 1.0f / 15, 0.03571429f, 4, {4.2f, 3.9999998f, 3.7999997f, 3.6f}, true},
     .star292_period = 200, .star292_every = 5, .fan292_every = 30, .fan292_first_half = 3, .fan292_second_half = 2,
     .core289_per_pod = 30, .core289_base = 30,
     .curtain289 = {13, 1.0f / 12, 0.04166667f, 3, {3.2f, 2.8f, 2.4f}, true},
     .turret290_cycle = 90,
     .stream295_period = 400, .stream295_gap = 300, .stream295_every = 4, .stream295_jitter = 1.2f,
     .stream295_speeds = {3.4f, 3.3f, 3.2f, 3.1f}, .stream295_each_jitter = true},
};
// clang-format on

}  // namespace stage2
