// Constants of the fourth stage (art set 05): the angles its scripts and mover use, and
// the per-difficulty tables of its part scripts (EASY, NORMALY, HARD).
#pragma once

#include <cstdint>

#include "enemies/ids/stage4_ids.h"

namespace stage4 {

// The root slot of the final boss's core, whose children are its last guns.
constexpr int CORE_SLOT = 6;

// Angles in single precision.
constexpr float PI = 3.1415927f;
constexpr float HALF_PI = 1.5707964f;
constexpr float THIRD_PI = 1.0471976f;
constexpr float QUARTER_PI = 0.7853982f;
constexpr float SIXTH_PI = 0.5235988f;
constexpr float TWO_THIRDS_PI = 2.0943952f;
constexpr float TWO_PI = 6.2831855f;
constexpr float PI_PLUS_05 = 3.6415927f;  // (pi + 0.5) as one constant
constexpr float PI_PLUS_09 = 4.0415926f;  // (pi + 0.9) as one constant
constexpr float THIRD = 0.33333334f;
// Turn rate for angles that run on the timer modulo 170. One step per frame makes exactly one turn
// as the remainder wraps to 0, so the heading does not jump there. The modulus and this constant
// have to change together.
constexpr float ONE_170TH = 0.005882353f;

// Mover: spins and hovers.
constexpr float SPIN_STEP = 0.1256637f;      // one full turn in 50 frames
constexpr float HOVER_X_STEP = 0.01256637f;  // 500-frame sway
constexpr float HOVER_Y_STEP = 0.02094395f;  // 300-frame bob
// The glide factors are reciprocals of their frame counts: 1/400, 1/300 and 1/500.
constexpr float GLIDE_400 = 0.0025f;
constexpr float GLIDE_300 = 0.003333333f;
constexpr float GLIDE_500 = 0.002f;

// Boss stations: gliding there, arming at `arm_age`, hovering with hx, hy.
struct BossForm {
    // (tx, ty) is the station and k the glide factor. In all five rows below k is the reciprocal
    // of arm_age, so 0.0025 goes with 400; change one and the other has to follow.
    float tx, ty, k;
    int arm_age;
    float hx, hy;
};
constexpr BossForm FORM_590{320.0f, 0.0f, GLIDE_400, 400, 0.4f, 0.2f};
constexpr BossForm FORM_591{320.0f, 150.0f, GLIDE_300, 300, 0.2f, 0.4f};
constexpr BossForm FORM_593{320.0f, 50.0f, GLIDE_300, 300, 0.2f, 0.6f};
constexpr BossForm FORM_594{320.0f, 150.0f, GLIDE_300, 300, 0.2f, 0.6f};
constexpr BossForm FORM_592{320.0f, -80.0f, GLIDE_500, 500, 0.4f, 0.4f};

// Part scripts, one row per difficulty.
struct Tuning {
    // 501: aimed lines.
    float b501_spacing;
    // Bullets in each aimed line. They share a heading and differ in speed, so the line stretches
    // as it flies: HARD sends 3.5, 3.4, 3.3, 3.2 and 3.1.
    int b501_count;
    float b501_speed, b501_step;
    // Adds two lines of five bullets, 0.7 radians to either side of the aim. Their speeds are
    // fixed in the script, not taken from this table.
    bool b501_extra_lines;
    // 502: sweeping missile pair.
    int b502_cycle, b502_every;
    // 510: aimed fan and slow missile.
    float b510_ymax;
    // The fan fires when timer % cycle equals `at`, so `at` must stay below the cycle. `half`
    // counts the bullets on one side of the aim, which gives 2 x half + 1 in all: 3, 5 and 7 over
    // the three rows.
    int b510_cycle, b510_at, b510_half, b510_missile_every;
    float b510_spacing, b510_speed;
    // 511: jittered stream and backward pair.
    float b511_ymax;
    // The stream runs in the tail of a fixed 90-frame loop, on remainders above `after`. EASY with
    // 80 and 2 fires on remainders 82, 84, 86 and 88. A value of 89 or more would silence it.
    int b511_after, b511_every;
    float b511_speed, b511_jitter;
    // 515: side wings and rear missiles.
    int b515_cycle, b515_first_end, b515_second_end, b515_half;
    float b515_step, b515_speed;
    // m1 and m2 are remainders of the missile period for the two sides, so both must be smaller
    // than it. HARD launches from one side at 80 and from the other at 90, then again 100 frames
    // later.
    int b515_missile_every, b515_m1, b515_m2;
    // 516: missiles once the second root is lost.
    int b516_cycle, b516_window, b516_every;
    // 520, 521, 522: rows.
    int rows_every;
    float rows_spacing;
    int rows_count;
    // The last bullet of a row flies at speed - (count - 1) x step, which has to stay positive.
    // HARD runs from 3.0 down to 2.3, EASY from 2.0 down to 1.55.
    float rows_speed, rows_step;
    // 525: missile pair beside the aim.
    int b525_cycle;
    // Rear missile volley of the mid-boss gun: kinds and extra headings.
    Missile volley_upper_kind, volley_lower_kind;
    // This is also the number of entries read from the two arrays below, so it can't exceed 2.
    // EASY and NORMALY read one and leave the 0.0 filler unread.
    int volley_extra;                 // extra headings per muzzle after world angle + pi
    float volley_upper_minus[2];      // (world angle + pi) - d
    float volley_lower_plus[2];       // world angle + (pi + d) as one constant
    // 530: twin rotating rings.
    int b530_every, b530_count;
    // The step is a fraction of a full turn and equals 1 / count in all three rows, which spaces
    // the ring evenly. A new count needs a new step.
    float b530_step, b530_speed;
    // 531: rings of pairs that turn back.
    int b531_first_end, b531_second_end;
    // p is the frame within the 250-frame cycle. On NORMALY, p = 20 gives 20 x 0.025 x pi/3, about
    // 0.52 radians or 30 degrees.
    float b531_turn_rate, b531_turn_angle;  // u = p x rate x angle
    int b531_count;
    // The lower step serves the lower muzzle in the first half of the cycle, while b531_step
    // serves everything else. They differ on HARD (0.25 against 0.2), so they can't be merged
    // without changing that pattern. With five pairs at a quarter turn, the fifth shares the
    // heading of the first.
    float b531_step, b531_lower_step, b531_speed_a, b531_speed_b;
    // 532: missiles only.
    int b532_every;
    // 549: side artillery.
    int b549_cycle, b549_floor;
    // Lower edge of the random launch height, whose upper edge is fixed at -50. Since y grows
    // downward, HARD's 300 lets shells start much further down the sides than EASY's 100.
    float b549_ymax;
    // 550, 551: twin side turrets.
    int turret_d, turret_550_end;
    // These decide whether the boundary frames 600 (of 1000) and 100 (of 200) count as firing
    // frames. On both the fan size works out to 0, so an inclusive bound adds no bullets and still
    // plays the fire sound.
    bool turret_550_first_inclusive, turret_551_low_inclusive;
    int turret_551_high;
    // f is the first bullet's speed, w the angle between directions and h half of w. The script
    // shifts the fan by (n - 1) x h, so h must remain w / 2 for the fan to stay centred on the
    // barrel.
    float turret_f1, turret_w1, turret_h1, turret_f2, turret_w2, turret_h2;
    // 552, 553: spinning triples.
    int b552_start, b552_every, b552_period;
    // Turns per frame, the reciprocal of the period in each row (1/160 or 1/100). The spin
    // therefore comes back to its start just as the timer remainder wraps.
    float b552_turn;
    // 554: cross of triples.
    int b554_open, b554_period, b554_every;
    float b554_step;
    // Bounds of the second half within b554_period. The turn there is measured from frame 200
    // whatever the low bound is. HARD starts at 150, which gives -50 x 0.005 = -0.25 turn, exactly
    // one arm of the cross, so the arms still begin on the same four headings.
    int b554_second_low, b554_second_high;
    // 555, 556: slow spinning rings (k on HARD rises with the timer).
    int b555_after, b555_frames;
    // When set, the script takes the burst length from the timer (3 to 6 frames) and b555_frames
    // has no effect.
    bool b555_rising;
    // 557, 558: aimed gun blocks.
    int b557_cycle, b557_half;
    float b557_spacing, b557_speed;
    // 560: bombs from above.
    int b560_every;
    bool b560_anywhere;
    // 561: lobbed bombs and crosses.
    int b561_bounds[3];
    // Four periods for three bounds: entry k holds while the timer is at most bounds[k], and the
    // last one after that. On NORMALY a bomb comes every 100 frames up to timer 1000, every 80 up
    // to 2000, every 50 up to 3000 and every 30 later.
    int b561_periods[4];
    int b561_open, b561_every;
    // Turns per frame for the cross: 1/140 on EASY, 1/170 on the other two.
    float b561_turn;
    // 562, 563: crosses from the core's guards.
    int b562_every, b562_j_low, b562_j_high;
    // g is the part of a turn between arms and must suit the j range: -2 to 1 gives four arms at
    // 0.25, -2 to 2 gives five at 0.2. dv is stored positive and subtracted by the script. ds
    // bends the later bullets of a triple, and `turn` is in turns per frame.
    float b562_g, b562_speed, b562_dv, b562_ds, b562_turn;
};

// clang-format off
constexpr Tuning TUNING[3] = {
    // EASY
    {.b501_spacing = 0.1f, .b501_count = 3, .b501_speed = 3.0f, .b501_step = 0.1f, .b501_extra_lines = false,
     .b502_cycle = 240, .b502_every = 15,
     .b510_ymax = 240.0f, .b510_cycle = 180, .b510_at = 120, .b510_half = 1, .b510_missile_every = 170,
     .b510_spacing = 0.4f, .b510_speed = 3.5f,
     .b511_ymax = 250.0f, .b511_after = 80, .b511_every = 2, .b511_speed = 3.5f, .b511_jitter = 0.1f,
     .b515_cycle = 200, .b515_first_end = 10, .b515_second_end = 110, .b515_half = 1, .b515_step = 0.15f,
     .b515_speed = 3.0f, .b515_missile_every = 190, .b515_m1 = 50, .b515_m2 = 60,
     .b516_cycle = 150, .b516_window = 20, .b516_every = 4,
     .rows_every = 180, .rows_spacing = 15.0f, .rows_count = 4, .rows_speed = 2.0f, .rows_step = 0.15f,
     .b525_cycle = 350,
     .volley_upper_kind = Missile::SlowCurlRight, .volley_lower_kind = Missile::SlowCurlLeft, .volley_extra = 1,
     .volley_upper_minus = {0.9f, 0.0f}, .volley_lower_plus = {PI_PLUS_09, 0.0f},
     .b530_every = 5, .b530_count = 3, .b530_step = THIRD, .b530_speed = 3.0f,
     .b531_first_end = 30, .b531_second_end = 60, .b531_turn_rate = 0.02f, .b531_turn_angle = QUARTER_PI,
     .b531_count = 3, .b531_step = THIRD, .b531_lower_step = THIRD, .b531_speed_a = 3.0f, .b531_speed_b = 3.5f,
     .b532_every = 250,
     .b549_cycle = 600, .b549_floor = 500, .b549_ymax = 100.0f,
     .turret_d = 15, .turret_550_end = 60, .turret_550_first_inclusive = true, .turret_551_low_inclusive = true,
     .turret_551_high = 160, .turret_f1 = 3.5f, .turret_w1 = 0.8f, .turret_h1 = 0.4f,
     .turret_f2 = 3.0f, .turret_w2 = 0.8f, .turret_h2 = 0.4f,
     .b552_start = 400, .b552_every = 20, .b552_period = 160, .b552_turn = 0.00625f,
     .b554_open = 500, .b554_period = 500, .b554_every = 20, .b554_step = 0.05f,
     .b554_second_low = 200, .b554_second_high = 300,
     .b555_after = 1500, .b555_frames = 2, .b555_rising = false,
     .b557_cycle = 80, .b557_half = 1, .b557_spacing = 10.0f, .b557_speed = 3.5f,
     .b560_every = 80, .b560_anywhere = false,
     .b561_bounds = {1000, 2000, 3000}, .b561_periods = {150, 120, 90, 60}, .b561_open = 1000, .b561_every = 10,
     .b561_turn = 0.007142857f,
     .b562_every = 12, .b562_j_low = -2, .b562_j_high = 1, .b562_g = 0.25f, .b562_speed = 2.0f, .b562_dv = 0.05f,
     .b562_ds = 0.05f, .b562_turn = 0.004347826f},
    // NORMALY
    {.b501_spacing = 0.2f, .b501_count = 3, .b501_speed = 3.5f, .b501_step = 0.15f, .b501_extra_lines = false,
     .b502_cycle = 240, .b502_every = 8,
     .b510_ymax = 250.0f, .b510_cycle = 150, .b510_at = 100, .b510_half = 2, .b510_missile_every = 90,
     .b510_spacing = 0.2f, .b510_speed = 4.0f,
     .b511_ymax = 240.0f, .b511_after = 70, .b511_every = 3, .b511_speed = 4.0f, .b511_jitter = 0.1f,
     .b515_cycle = 200, .b515_first_end = 30, .b515_second_end = 130, .b515_half = 1, .b515_step = 0.2f,
     .b515_speed = 3.5f, .b515_missile_every = 150, .b515_m1 = 80, .b515_m2 = 90,
     .b516_cycle = 120, .b516_window = 28, .b516_every = 4,
     .rows_every = 100, .rows_spacing = 20.0f, .rows_count = 5, .rows_speed = 2.0f, .rows_step = 0.2f,
     .b525_cycle = 250,
     .volley_upper_kind = Missile::CurlRight, .volley_lower_kind = Missile::CurlLeft, .volley_extra = 1,
     .volley_upper_minus = {0.5f, 0.0f}, .volley_lower_plus = {PI_PLUS_05, 0.0f},
     .b530_every = 4, .b530_count = 4, .b530_step = 0.25f, .b530_speed = 3.8f,
     .b531_first_end = 30, .b531_second_end = 60, .b531_turn_rate = 0.025f, .b531_turn_angle = THIRD_PI,
     .b531_count = 4, .b531_step = 0.25f, .b531_lower_step = 0.25f, .b531_speed_a = 3.8f, .b531_speed_b = 3.2f,
     .b532_every = 200,
     .b549_cycle = 600, .b549_floor = 500, .b549_ymax = 200.0f,
     .turret_d = 10, .turret_550_end = 50, .turret_550_first_inclusive = false, .turret_551_low_inclusive = false,
     .turret_551_high = 150, .turret_f1 = 3.5f, .turret_w1 = 0.6f, .turret_h1 = 0.3f,
     .turret_f2 = 3.5f, .turret_w2 = 0.7f, .turret_h2 = 0.35f,
     .b552_start = 400, .b552_every = 10, .b552_period = 100, .b552_turn = 0.01f,
     .b554_open = 500, .b554_period = 500, .b554_every = 10, .b554_step = 0.05f,
     .b554_second_low = 200, .b554_second_high = 300,
     .b555_after = 1500, .b555_frames = 3, .b555_rising = false,
     .b557_cycle = 50, .b557_half = 1, .b557_spacing = 10.0f, .b557_speed = 3.5f,
     .b560_every = 50, .b560_anywhere = false,
     .b561_bounds = {1000, 2000, 3000}, .b561_periods = {100, 80, 50, 30}, .b561_open = 1000, .b561_every = 5,
     .b561_turn = ONE_170TH,
     .b562_every = 10, .b562_j_low = -2, .b562_j_high = 1, .b562_g = 0.25f, .b562_speed = 2.0f, .b562_dv = 0.05f,
     .b562_ds = 0.05f, .b562_turn = 0.005263158f},
    // HARD
    {.b501_spacing = 0.1f, .b501_count = 5, .b501_speed = 3.5f, .b501_step = 0.1f, .b501_extra_lines = true,
     .b502_cycle = 200, .b502_every = 5,
     .b510_ymax = 250.0f, .b510_cycle = 150, .b510_at = 100, .b510_half = 3, .b510_missile_every = 90,
     .b510_spacing = 0.2f, .b510_speed = 4.0f,
     .b511_ymax = 240.0f, .b511_after = 60, .b511_every = 3, .b511_speed = 4.0f, .b511_jitter = 0.2f,
     .b515_cycle = 150, .b515_first_end = 30, .b515_second_end = 130, .b515_half = 2, .b515_step = 0.2f,
     .b515_speed = 3.5f, .b515_missile_every = 100, .b515_m1 = 80, .b515_m2 = 90,
     .b516_cycle = 100, .b516_window = 24, .b516_every = 3,
     .rows_every = 50, .rows_spacing = 20.0f, .rows_count = 8, .rows_speed = 3.0f, .rows_step = 0.1f,
     .b525_cycle = 200,
     .volley_upper_kind = Missile::CurlRight, .volley_lower_kind = Missile::CurlLeft, .volley_extra = 2,
     .volley_upper_minus = {0.5f, 0.9f}, .volley_lower_plus = {PI_PLUS_05, PI_PLUS_09},
     .b530_every = 3, .b530_count = 5, .b530_step = 0.2f, .b530_speed = 3.8f,
     .b531_first_end = 40, .b531_second_end = 80, .b531_turn_rate = 0.025f, .b531_turn_angle = THIRD_PI,
     .b531_count = 5, .b531_step = 0.2f, .b531_lower_step = 0.25f, .b531_speed_a = 4.2f, .b531_speed_b = 2.5f,
     .b532_every = 160,
     .b549_cycle = 400, .b549_floor = 300, .b549_ymax = 300.0f,
     .turret_d = 10, .turret_550_end = 70, .turret_550_first_inclusive = false, .turret_551_low_inclusive = false,
     .turret_551_high = 170, .turret_f1 = 3.0f, .turret_w1 = 0.5f, .turret_h1 = 0.25f,
     .turret_f2 = 3.5f, .turret_w2 = 0.6f, .turret_h2 = 0.3f,
     .b552_start = 300, .b552_every = 5, .b552_period = 100, .b552_turn = 0.01f,
     .b554_open = 300, .b554_period = 300, .b554_every = 8, .b554_step = 0.03f,
     .b554_second_low = 150, .b554_second_high = 250,
     .b555_after = 500, .b555_frames = 3, .b555_rising = true,
     .b557_cycle = 50, .b557_half = 2, .b557_spacing = 8.0f, .b557_speed = 4.0f,
     .b560_every = 50, .b560_anywhere = true,
     .b561_bounds = {500, 1000, 1500}, .b561_periods = {80, 60, 40, 20}, .b561_open = 500, .b561_every = 5,
     .b561_turn = ONE_170TH,
     .b562_every = 10, .b562_j_low = -2, .b562_j_high = 2, .b562_g = 0.2f, .b562_speed = 3.0f, .b562_dv = 0.1f,
     .b562_ds = 0.03f, .b562_turn = 0.005555556f},
};
// clang-format on

}  // namespace stage4
