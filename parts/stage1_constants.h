// The first stage's named constants: angles taken from the float nearest pi in single
// precision, and the per-difficulty tables of its part scripts (EASY, NORMALY, HARD), with
// the values as the stage's design prints them.
#pragma once

#include "frame/core/maths.h"
#include "sound/sound_tables.h"

namespace stage1 {

constexpr float HALF_PI = PI_F / 2;        // 1.5707964
constexpr float QUARTER_PI = PI_F / 4;     // 0.7853982
constexpr float SIXTH_PI = PI_F / 6;
constexpr float EIGHTH_PI = PI_F / 8;
constexpr float TWELFTH_PI = PI_F / 12;
constexpr float EIGHTH_TURN = TWO_PI_F / 8;
constexpr float SWAY_300 = TWO_PI_F / 300;  // one sway per 300 frames
constexpr float SWAY_500 = TWO_PI_F / 500;
constexpr float ONE_FIFTEENTH = 1.0f / 15;
constexpr float ONE_300TH = 1.0f / 300;     // the second form's horizontal drift
constexpr double GLIDE_RATE = 1.0 / 300;    // glides to a point take 300 frames, at double precision

// A schedule of bursts: t >= from; u = t - shift; (u / period) % 2 == parity,
// u % period < window and (u % period) % step == 0.
struct Bursts {
    int from, shift, period, parity, window, step;
};

// Fans of bullets: k from -half to +half, k x step apart, at speed.
struct Fan {
    int half;
    float step, speed;
};

// The last form's double fan: around each fan heading two bullets, spread apart.
struct DoubleFan {
    int half;
    float step, spread, speed;
};

// A heavy-gun salvo: the missile, its launch sound, then two clouds of bullets whose
// speeds and headings are drawn one bullet at a time.
struct Salvo {
    int missile_hp;
    int launch_sound;
    bool explosions;
    int small_count;
    float small_speed, small_jitter;
    int big_count;
    float big_speed, big_jitter;
};

struct Tuning {
    // Regular enemies.
    int straight_every;                      // 101
    int aimed_period, aimed_phase;           // 102
    float aimed_speed;
    int aimed_index_step;                    // 102 fires when the enemy's index is a multiple
    Bursts gun;                              // 106
    int gun_missile_period;
    int gun_missile_at[3];                   // -1 unused
    int three_way_after, three_way_period;   // 131
    int three_way_at[2];
    Fan fan;                                 // 131 and 133
    int carrier_after, carrier_period;       // 132
    int carrier_at[2];
    int carrier_alone_every;
    float carrier_alone_jitter;              // 0: no draw
    int salvo_fan_at[2];                     // 133
    int salvo_missile_every;
    float salvo_missile_jitter;
    int ring_window, ring_every;             // 134
    int ring_alone_every;
    float ring_alone_jitter;
    Bursts bow_141, bow_144;                 // 141, 144
    float bow_speed;
    int heavy_after, heavy_every;            // 142
    int aimed_ring_after, aimed_ring_every;  // 143
    int aimed_ring_lo, aimed_ring_hi;
    float aimed_ring_step, aimed_ring_speed;
    // The boss.
    int core1_window, core1_every;           // 191
    float core1_turn;
    bool core1_double_fan;
    int track_every;                         // 190
    float column_speeds[3];
    float track_turn;
    int sweep_every;
    Fan sweep;
    int stream_period, stream_every;         // 185
    int pods_period, pods_every;             // 186
    bool pods_bullet;
    int core3_after, core3_every;            // 187
    int rows_after, rows_every;              // 188
    int row_count;
    float row_x[6];
    float row_speed;
    int fan_a_after, fan_a_every;            // 181
    int fan_b_after, fan_b_phase;
    DoubleFan last_fan;
    float fan_b_speed;
    bool fan_b_sound;
    int gun_period;                          // 180
    Salvo salvo;
    bool fury;                               // 180 becomes 182 after 750 frames
};

// clang-format off
inline constexpr Tuning TUNING[3] = {
    // EASY
    {.straight_every = 70,
     .aimed_period = 180, .aimed_phase = 40, .aimed_speed = 3.0f, .aimed_index_step = 3,
     .gun = {0, 0, 80, 0, 13, 4}, .gun_missile_period = 500, .gun_missile_at = {0, 40, -1},
     .three_way_after = 200, .three_way_period = 180, .three_way_at = {20, -1},
     .fan = {1, 0.5f, 2.5f},
     .carrier_after = 200, .carrier_period = 300, .carrier_at = {0, -1},
     .carrier_alone_every = 30, .carrier_alone_jitter = 0.0f,
     .salvo_fan_at = {10, -1}, .salvo_missile_every = 30, .salvo_missile_jitter = 0.0f,
     .ring_window = 20, .ring_every = 4, .ring_alone_every = 30, .ring_alone_jitter = 0.0f,
     .bow_141 = {51, 0, 60, 0, 12, 4}, .bow_144 = {291, 0, 60, 0, 24, 8}, .bow_speed = 3.0f,
     .heavy_after = 99, .heavy_every = 150,
     .aimed_ring_after = 200, .aimed_ring_every = 150, .aimed_ring_lo = -6, .aimed_ring_hi = 5,
     .aimed_ring_step = SIXTH_PI, .aimed_ring_speed = 2.0f,
     .core1_window = 150, .core1_every = 50, .core1_turn = 0.3f, .core1_double_fan = false,
     .track_every = 100, .column_speeds = {3.0f, 2.9f, 2.8f}, .track_turn = 0.005f,
     .sweep_every = 110, .sweep = {2, 0.04f, 2.0f},
     .stream_period = 300, .stream_every = 8,
     .pods_period = 200, .pods_every = 20, .pods_bullet = false,
     .core3_after = 300, .core3_every = 40,
     .rows_after = 600, .rows_every = 100, .row_count = 3, .row_x = {0, 10, -10}, .row_speed = 2.5f,
     .fan_a_after = 400, .fan_a_every = 200, .fan_b_after = 1000, .fan_b_phase = 100,
     .last_fan = {7, 0.3f, 0.02f, 2.0f}, .fan_b_speed = 2.0f, .fan_b_sound = true,
     .gun_period = 250, .salvo = {800, SE_HEAVY_LAUNCH, true, 12, 2.5f, 0.5f, 6, 1.0f, 0.3f}, .fury = false},
    // NORMALY
    {.straight_every = 50,
     .aimed_period = 80, .aimed_phase = 20, .aimed_speed = 3.5f, .aimed_index_step = 2,
     .gun = {0, 0, 50, 0, 13, 4}, .gun_missile_period = 400, .gun_missile_at = {0, 40, -1},
     .three_way_after = 50, .three_way_period = 160, .three_way_at = {10, 30},
     .fan = {1, 0.5f, 3.0f},
     .carrier_after = 100, .carrier_period = 200, .carrier_at = {0, -1},
     .carrier_alone_every = 20, .carrier_alone_jitter = 0.0f,
     .salvo_fan_at = {10, 20}, .salvo_missile_every = 20, .salvo_missile_jitter = 0.2f,
     .ring_window = 20, .ring_every = 3, .ring_alone_every = 10, .ring_alone_jitter = 0.2f,
     .bow_141 = {11, 0, 50, 1, 12, 4}, .bow_144 = {100, 0, 50, 1, 12, 4}, .bow_speed = 3.0f,
     .heavy_after = 99, .heavy_every = 100,
     .aimed_ring_after = 100, .aimed_ring_every = 120, .aimed_ring_lo = -8, .aimed_ring_hi = 7,
     .aimed_ring_step = EIGHTH_PI, .aimed_ring_speed = 2.0f,
     .core1_window = 200, .core1_every = 50, .core1_turn = 0.3f, .core1_double_fan = false,
     .track_every = 60, .column_speeds = {2.5f, 2.4f, 2.3f}, .track_turn = 0.005f,
     .sweep_every = 70, .sweep = {2, 0.05f, 2.0f},
     .stream_period = 300, .stream_every = 5,
     .pods_period = 150, .pods_every = 15, .pods_bullet = false,
     .core3_after = 200, .core3_every = 30,
     .rows_after = 400, .rows_every = 80, .row_count = 3, .row_x = {0, 10, -10}, .row_speed = 2.5f,
     .fan_a_after = 400, .fan_a_every = 150, .fan_b_after = 1000, .fan_b_phase = 75,
     .last_fan = {7, 0.3f, 0.05f, 2.5f}, .fan_b_speed = 2.5f, .fan_b_sound = true,
     .gun_period = 250, .salvo = {800, SE_HEAVY_LAUNCH, true, 18, 2.5f, 0.8f, 9, 1.0f, 0.4f}, .fury = false},
    // HARD
    {.straight_every = 30,
     .aimed_period = 50, .aimed_phase = 20, .aimed_speed = 3.5f, .aimed_index_step = 1,
     .gun = {0, 0, 40, 0, 20, 3}, .gun_missile_period = 300, .gun_missile_at = {0, 30, 60},
     .three_way_after = 50, .three_way_period = 160, .three_way_at = {10, 30},
     .fan = {2, 0.3f, 3.0f},
     .carrier_after = 100, .carrier_period = 200, .carrier_at = {0, 40},
     .carrier_alone_every = 15, .carrier_alone_jitter = 0.4f,
     .salvo_fan_at = {10, 20}, .salvo_missile_every = 20, .salvo_missile_jitter = 0.4f,
     .ring_window = 40, .ring_every = 3, .ring_alone_every = 10, .ring_alone_jitter = 0.5f,
     .bow_141 = {30, 30, 30, 0, 9, 3}, .bow_144 = {129, 30, 30, 0, 9, 3}, .bow_speed = 3.5f,
     .heavy_after = 60, .heavy_every = 70,
     .aimed_ring_after = 100, .aimed_ring_every = 120, .aimed_ring_lo = -12, .aimed_ring_hi = 11,
     .aimed_ring_step = TWELFTH_PI, .aimed_ring_speed = 2.5f,
     .core1_window = 200, .core1_every = 40, .core1_turn = 0.25f, .core1_double_fan = true,
     .track_every = 40, .column_speeds = {2.8f, 2.7f, 2.6f}, .track_turn = 0.004f,
     .sweep_every = 60, .sweep = {3, 0.04f, 2.0f},
     .stream_period = 250, .stream_every = 4,
     .pods_period = 180, .pods_every = 10, .pods_bullet = true,
     .core3_after = 100, .core3_every = 25,
     .rows_after = 300, .rows_every = 50, .row_count = 6, .row_x = {0, 15, -15, -15, 30, -30}, .row_speed = 3.0f,
     .fan_a_after = 300, .fan_a_every = 120, .fan_b_after = 600, .fan_b_phase = 55,
     .last_fan = {8, 0.25f, 0.03f, 2.5f}, .fan_b_speed = 3.0f, .fan_b_sound = false,
     .gun_period = 200, .salvo = {800, SE_HEAVY_LAUNCH, true, 18, 2.5f, 1.2f, 9, 1.0f, 0.9f}, .fury = true},
};
// clang-format on

// HARD's first-form core adds the last form's double fan.
inline constexpr DoubleFan CORE1_DOUBLE_FAN = {7, 0.3f, 0.05f, 2.5f};
// The wing's fury (HARD only).
inline constexpr int FURY_AFTER = 750;
inline constexpr int FURY_PERIOD = 150;
inline constexpr float FURY_TURN = 0.0075f;
inline constexpr Salvo FURY_SALVO = {500, SE_LAUNCH, false, 24, 2.8f, 1.2f, 16, 1.5f, 0.9f};

}  // namespace stage1
