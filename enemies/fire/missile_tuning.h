// The per-difficulty tuning of the enemy missiles whose flight turns or fires by the
// difficulty: a row each for EASY, NORMALY and HARD, named by missile kind (310 and 380 are
// the third stage's, 510 the fourth's, 903 and 1200 the fifth's). The part scripts' own
// tables are in parts/stage*_constants.h; the missiles fly below the part scripts, so
// their rows live here.
#pragma once

namespace missile_tuning {

struct Tuning {
    bool k310_homes;  // 310: after its turn it homes on the screen for a while
    float k310_homing;
    int k380_ring_count;  // 380: its ring, every other shell turning the other way
    float k380_ring_step, k380_swing;
    int k510_ring_count;  // 510: its ring at 250 frames, then pairs sweeping apart
    float k510_ring_step, k510_ring_speed_even, k510_ring_speed_odd;
    int k510_pair_period;
    float k510_pair_speed, k510_pair_sweep;
    float k903_accel;  // 903/904: the push while moving, and the burst off the screen
    int k903_burst;
    int k1200_split;  // 1200: the shells it splits into
};

// clang-format off
constexpr Tuning TUNING[3] = {
    // EASY
    {.k310_homes = false, .k310_homing = 0.0f,
     .k380_ring_count = 8, .k380_ring_step = 0.125f, .k380_swing = 1.2f,
     .k510_ring_count = 12, .k510_ring_step = 0.5235988f, .k510_ring_speed_even = 1.0f, .k510_ring_speed_odd = 1.2f,
     .k510_pair_period = 20, .k510_pair_speed = 2.5f, .k510_pair_sweep = 0.033333335f,
     .k903_accel = 0.1f, .k903_burst = 4,
     .k1200_split = 6},
    // NORMALY
    {.k310_homes = true, .k310_homing = 0.01f,
     .k380_ring_count = 12, .k380_ring_step = 0.083333336f, .k380_swing = 1.2f,
     .k510_ring_count = 18, .k510_ring_step = 0.34906587f, .k510_ring_speed_even = 1.0f, .k510_ring_speed_odd = 1.4f,
     .k510_pair_period = 10, .k510_pair_speed = 2.5f, .k510_pair_sweep = 0.033333335f,
     .k903_accel = 0.15f, .k903_burst = 6,
     .k1200_split = 8},
    // HARD
    {.k310_homes = true, .k310_homing = 0.02f,
     .k380_ring_count = 16, .k380_ring_step = 0.0625f, .k380_swing = 1.5f,
     .k510_ring_count = 24, .k510_ring_step = 0.2617994f, .k510_ring_speed_even = 1.2f, .k510_ring_speed_odd = 1.5f,
     .k510_pair_period = 5, .k510_pair_speed = 3.2f, .k510_pair_sweep = 0.05f,
     .k903_accel = 0.2f, .k903_burst = 8,
     .k1200_split = 12},
};
// clang-format on

// The row of a difficulty; one outside 0..2 takes EASY's or HARD's, as each kind does.
constexpr const Tuning& easy_else(int difficulty) {
    return TUNING[difficulty == 1 || difficulty == 2 ? difficulty : 0];
}
constexpr const Tuning& hard_else(int difficulty) {
    return TUNING[difficulty == 0 || difficulty == 1 ? difficulty : 2];
}

}  // namespace missile_tuning
