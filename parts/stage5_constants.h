// Constants of the last stage's part scripts, one entry per difficulty (EASY, NORMALY,
// HARD). The three scripts run the same behaviours with these tables.
#pragma once

#include <cstdint>

#include "enemies/ids/stage5_ids.h"
#include "frame/core/maths.h"

namespace stage5 {

// Single-precision values of the fractions and multiples of pi the patterns use.
constexpr float HALF_PI = 1.5707964f;
constexpr float THIRD_PI = 1.0471976f;
constexpr float TWO_THIRDS_PI = 2.0943952f;
constexpr float FOUR_THIRDS_PI = 4.1887903f;
constexpr float TWO_FIFTHS_PI = 1.2566371f;
// 144 degrees. The arc turret compares its centre angle with this to decide whether its limits
// need shifting by a full turn.
constexpr float FOUR_FIFTHS_PI = 2.5132742f;
constexpr float PI_OVER_100 = 0.031415928f;
constexpr float ONE_THIRD = 0.33333334f;
constexpr float ONE_SIXTH = 0.16666667f;
constexpr float ONE_TWELFTH = 0.083333336f;
constexpr float ONE_FIFTEENTH = 0.06666667f;
constexpr float ONE_EIGHTEENTH = 0.055555556f;
// Multiplied by a frame count and pi, this is a turn of 4 degrees a frame; ONE_60TH gives 3 in the
// same way.
constexpr float ONE_45TH = 0.022222223f;
constexpr float ONE_60TH = 0.016666668f;
constexpr float ONE_70TH = 0.014285714f;
constexpr float ONE_120TH = 0.0083333338f;
constexpr float ONE_30TH = 1.0f / 30.0f;

// ---------------------------------------------------------------------------
// Regular enemies.

struct Gunship {                 // 200, 201, 202: the roaming gunship
    // With the remainder running from 0 to 50, that is 51 frames out of 350 on EASY and out of 250
    // on HARD.
    int launch_cycle;            // 200: launches while timer % C <= 50
    int volley_from;             // 201: missile volleys from this timer on
    // EASY and NORMALY list two values and end with 0, but HARD fills all three places with 100,
    // 140 and 180. A loop over them therefore has to stop at the array's size as well as at a 0.
    int volley_points[3];        // 201: timer % 200 values, 0 ends
    float volley_headings[4];    // 201: offsets from the world angle
    // Equals the number of headings listed, 2 on EASY and 4 on the others. EASY's two unlisted
    // headings are filled with zero, which would read as a real offset if the count were raised
    // alone.
    int volley_count;
    int aimed_pairs;             // 201: R
    float narrow_step, narrow_jitter, narrow_speed;  // 202: s, j, b
    float wide_step;             // 202: w
};

struct Sheaf {                   // 401
    // The second value stays below the first in each entry (100 of 180, 80 of 150, 70 of 120),
    // because a remainder of the cycle cannot reach the cycle itself.
    int cycle, at;
    float speed, side;           // f, e
    float wing_start, wing_step; // first wing heading offset, change before each bullet
    // Must match the speeds listed below: two on EASY and NORMALY, three on HARD. An unlisted
    // speed is zero.
    int wing_count;
    float wing_speeds[3];
};

struct BackFan {                 // 402
    int missile_cycle, missile_at;
    int half_fan;                // J
    float fan_step;
    int per_heading;             // n
    float first_speed, speed_step;
};

struct Stream405 {               // 405
    int window_from, every;
    bool random_speed;           // HARD: speed -RandFloat(1, 6)
    // A whole multiple of every in each entry (10 over 5, 8 over 4), so a frame that meets this
    // interval also meets the firing one. The other sound_every fields keep the same rule.
    int sound_every;
};

struct TurningShot {             // 406, 430
    // In both sets of each entry from is below to and to is below cycle, so the window fits inside
    // one cycle.
    int cycle, from, to;
    float jitter, speed;
};

struct RingGroups {              // 431
    int every;
    // The range sets how many groups share the circle, and inv_ring must be the reciprocal of that
    // number: -1 to 1 is three groups with 1/3, -2 to 1 four with 0.25, -3 to 1 five with 0.2.
    // Change them together.
    int k0, k1;
    float inv_ring;              // 1/G
    float step;                  // d
    bool fourth;                 // HARD: a fourth bullet per group at 3.0
    bool summed_turns;           // the second volley sums its two turns before x 2 pi
};

struct SideStream {              // 435
    // HARD uses both places, 140 and 160, so no 0 ends its list; the array's size has to end it.
    int missile_points[2];       // timer % 200 values, 0 ends
    float missile_spread;
    int from, to;                // stream window of timer % 300
    int half_fan;
    float fan_step, base_speed;
};

struct AimedStream {             // 436
    int from, to;
    float step, base_speed;
    bool extra_four;             // HARD: h +- 0.8, +- 1.2
};

struct Turret960 {               // 960
    // The inclusive flag matters when limit is a multiple of every. EASY's 200 reaches 600 exactly
    // and counts it, HARD's 150 reaches it too but stops at 450, and NORMALY's 180 passes from 540
    // to 720, so the flag changes nothing there.
    int every, limit;
    bool limit_inclusive;
    float first_speed, speed_drop;
    // Offsets come as a zero and then pairs of equal size and opposite sign, so heading_count is
    // odd: 1, 3 or 5. Cutting a pair in half would make the volley lopsided.
    float headings[5];
    int heading_count;
};

// ---------------------------------------------------------------------------
// Mid-stage boss.

struct MissileRain {             // 410
    int every;
    // By that formula EASY and NORMALY give speeds from 3 to 8, and HARD from 2 to 9.
    float spread, base;          // speed RandFloat(0, a) + b
    int sound_every;
};

struct WeakVolley {              // 411
    // HARD sets two volleys with period 200 at 0 and 100, so they alternate every 100 frames, one
    // turned by 0.2 and the other by -0.2.
    int period, at;
    float heading;               // added to the world angle
};
struct WeakPoints411 {
    WeakVolley volleys[2];
    // Bounds any loop over volleys. On EASY and NORMALY the second entry is filled with zeros, and
    // its period of 0 must not be used as a divisor.
    int volley_count;
    int count;
    float first_speed, speed_step;
};

struct Pods412 {
    // HARD has the same four values as EASY here; NORMALY differs, with shorter intervals, a
    // higher top speed and half the spread.
    int every;
    float top_speed;             // speed RandFloat(1, a)
    float spread;                // w
    int sound_every;
};

struct SideGuns {                // 420, 421
    int cycle, window_from, every;
    float sweep;
    float step_420, step_421;
    float speed;
};

struct Twins414 {
    // The window is shorter than the period in each entry, leaving a pause of 10 frames: 20 of 30,
    // or 30 of 40 on HARD.
    int every, period, window;
    float muzzle_spread;         // Y
    bool jitter;                 // HARD: h = wa + RandFloat(-0.1, 0.1)
    int count;
    float first_speed;
};

struct Backward415 {
    int every;
    bool twin;                   // HARD: two missiles 100 pixels to each side
};

struct Cross416 {
    int arms;
    // The reciprocal of arms, stored separately, so the two must change together: 4 with 0.25, 5
    // with 0.2.
    float inv_arms;
    float speed;
};

struct Guns417 {
    int age_after, every;
    // The range for 418 is the mirror image of the one for 417: -0.4 to 1.4 against -1.4 to 0.4,
    // and on HARD -0.9 to 1.9 against -1.9 to 0.9. Widen both or the pair loses its symmetry.
    float lo_417, hi_417, lo_418, hi_418;
    int sound_every;
    bool aimed_fan;              // HARD
};

// ---------------------------------------------------------------------------
// Battleship.

struct Turret1001 {
    int every;
    // Half widths in radians: spray draws each heading between minus and plus this value. Type 104
    // gets the narrower cone and the lower base speed.
    float spray_104, spray_103;  // s1, s2
    bool back_fan;               // HARD: thirteen bullets thrown backward
};

struct RowGun1004 {
    int every;
    // Rows run from -J to J, so 1 gives three rows and HARD's 2 gives five. With spacing 15 the
    // outer ones then sit 30 from the middle.
    int half_rows;               // J
    float spacing;               // o
    int count;
    // The last bullet gets first_speed - speed_step * (count - 1), which has to stay above zero.
    // NORMALY ends at 2.2 - 0.15 * 4 = 1.6.
    float first_speed, speed_step;
};

struct Turret1010 {
    int every;
    // Number of speeds, each 0.1 below the one before, not of bullets. With a spread, five speeds
    // make fifteen bullets, on HARD from 3.0 down to 2.6.
    int count;
    float first_speed;
    float spread;                // 0: one bullet per speed; else three (wa, wa + s, wa - s)
};

struct Burst {
    int count;
    // Must be 1 / count. With any other value the points would not spread evenly over one full
    // turn.
    float inv_count;
    // In units of a fifteenth of bullet speed. NORMALY's 90, 40 and 120 give (90 + 40) / 15 = 8.67
    // straight ahead and (90 - 40) / 15 = 3.33 for the slowest point at the rear.
    float forward, along, across;  // o, a, b
};
struct Launcher1020 {
    int every;
    Burst burst;
    // That burst is read from the first entry of the table, so editing EASY's values also alters
    // the second ring on HARD.
    bool second_burst;           // HARD: the EASY burst follows
};

struct RowGun1021 {
    int every, cycle, window;    // cycle 0: no window
    int count;
    float first_speed, speed_step;
};

struct CoreMissile {
    Missile kind;
    // In radians; the 0.3 used on both sides is about 17 degrees.
    float turn;                  // direction offset from the world angle
    int age;
};
// Chooses the arm spacing and turning rate of the second spiral. A new value needs a case in
// last_stand, where the heading otherwise stays 0, and a matching first and last index.
enum class SpiralB : uint8_t { Thirds2Pi, Halves, Thirds };
struct Core1100 {
    // Paces the missiles, spirals, back fan and turning together. It has to be above 151, or the
    // remainder would never pass 150 and the core would stop turning; 250 leaves 99 turning frames
    // in each cycle.
    int cycle;
    CoreMissile missiles[3];
    // Speeds run from v to v + u: 5 to 9 on EASY and NORMALY, 6 to 11 on HARD.
    float spiral_a_spread, spiral_a_speed;   // u, v
    SpiralB spiral_b;
    int spiral_b_first, spiral_b_last;
    // Added to a fixed 5.0 in last_stand, so the range is 5 to 9, or 5 to 10 on HARD.
    float spiral_b_spread;                   // u'
    int back_fan;                            // I
};

// ---------------------------------------------------------------------------
// Final boss.

enum class Phases901 : uint8_t { Thirds, Quarters };
struct Streams901 {
    Phases901 phases;
    float speed_factor;          // k
    bool set_b;                  // HARD: the second set on timer % 5 == 2
};

struct Weak910 {
    int after, cycle, window;
    bool even_only;
    float aim_jitter, speed_jitter;
    // Any whole number leaves remainder 0 when divided by 1, so NORMALY's 1 passes each time. The
    // value must not be 0, as it is a divisor.
    int missile_mod;             // missile when r % this == 0 (1: every firing frame)
};

struct Muzzle902 {
    Vec2 offset;
    float e, c, b;
};
struct Weak902 {
    Muzzle902 muzzles[3];
    // Matches the muzzles listed: one, two and three by difficulty. NORMALY's two mirror each
    // other at y -50 and 50, and HARD adds a third between them at y 0.
    int muzzle_count;
};

struct Across903 {
    int every;
    float spread;
};

struct Cross932 {
    int every;
};

struct Triples933 {
    int window;
    float spread;
    bool wide;                   // HARD: a + 0.8, a - 0.8
};

enum class Stream951 : uint8_t { Fixed, SixthPi };
struct Core951 {
    int missile_window, missile_every;
    float muzzle_spread;         // Y
    int kind_period, missile_sound_every;
    int cross_k0;
    // Goes with cross_k0: a quarter turn with -2, and on HARD a fifth of a turn with -3.
    float cross_step;
    bool cross_passes;           // HARD: two passes at 0.015
    int upper_every, lower_every;
    int ring_every, ring_count;
    // ring_inv is the reciprocal of ring_count (12, 15 and 18), so a new count needs a new
    // reciprocal.
    float ring_inv, ring_factor;
    float sway;
    Stream951 stream;
    // Being 0 on NORMALY, it has to be tested before it serves as a divisor.
    int pair_period;             // 0: the NORMALY period that shrinks with r8
    float pair_growth, pair_spread;
};

// ---------------------------------------------------------------------------

struct Constants {
    // The table names these members, and C++ requires those names to follow the order declared
    // here. The values inside each member are positional, so reordering fields of a struct above
    // can move numbers to the wrong field without a compile error wherever the types still fit.
    Gunship gunship;
    Sheaf sheaf;
    BackFan back_fan;
    Stream405 stream405;
    TurningShot shot406, shot430;
    RingGroups rings431;
    SideStream side435;
    AimedStream aimed436;
    Turret960 turret960;
    MissileRain rain410;
    WeakPoints411 weak411;
    Pods412 pods412;
    SideGuns guns420;
    Twins414 twins414;
    Backward415 back415;
    Cross416 cross416;
    Guns417 guns417;
    Turret1001 turret1001;
    RowGun1004 row1004;
    Turret1010 turret1010;
    Launcher1020 launcher1020;
    RowGun1021 row1021;
    Core1100 core1100;
    Streams901 streams901;
    Weak910 weak910;
    Weak902 weak902;
    Across903 across903;
    Cross932 cross932;
    Triples933 triples933;
    Core951 core951;
    // A bare number rather than a struct, since that script takes a single value: 50, 40 and 50.
    int spray931_window;
};

// clang-format off
inline constexpr Constants CONSTANTS[3] = {
    // EASY
    {
        .gunship = {350, 1000, {100, 150, 0}, {-2.0f, 2.0f}, 2, 1, 0.025f, 0.025f, 2.0f, 0.5f},
        .sheaf = {180, 100, 3.0f, 0.02f, 1.2f, 0.0f, 2, {3.0f, 2.5f}},
        .back_fan = {120, 60, 1, 0.4f, 2, 2.5f, 0.2f},
        .stream405 = {90, 5, false, 10},
        .shot406 = {160, 80, 90, 0.1f, 3.2f},
        .shot430 = {240, 60, 80, 0.075f, 3.5f},
        .rings431 = {10, -1, 1, ONE_THIRD, 0.015f, false, true},
        .side435 = {{180, 0}, 2.5f, 140, 150, 1, 0.03f, 2.0f},
        .aimed436 = {50, 60, 0.03f, 2.0f, false},
        .turret960 = {200, 600, true, 3.0f, 0.05f, {0.0f}, 1},
        .rain410 = {10, 5.0f, 3.0f, 20},
        .weak411 = {{{400, 0, 0.0f}}, 1, 5, 4.0f, 0.1f},
        .pods412 = {5, 5.0f, TWO_THIRDS_PI, 10},
        .guns420 = {180, 100, 10, 0.1f, 0.025f, 0.05f, 2.5f},
        .twins414 = {5, 30, 20, 50.0f, false, 4, 4.0f},
        .back415 = {300, false},
        .cross416 = {4, 0.25f, 6.0f},
        .guns417 = {1000, 10, -0.4f, 1.4f, -1.4f, 0.4f, 10, false},
        .turret1001 = {200, 0.2f, 0.3f, false},
        .row1004 = {180, 1, 10.0f, 4, 2.0f, 0.15f},
        .turret1010 = {100, 3, 2.5f, 0.0f},
        .launcher1020 = {200, {12, ONE_TWELFTH, 70.0f, 30.0f, 80.0f}, false},
        .row1021 = {100, 0, 0, 3, 2.5f, 0.2f},
        .core1100 = {300, {{Missile::Runner, 0.0f, 0}, {Missile::Runner, -0.3f, 2}, {Missile::Runner, 0.3f, 4}},
                     4.0f, 5.0f, SpiralB::Thirds2Pi, 0, 2, 4.0f, 9},
        .streams901 = {Phases901::Thirds, 2.0f, false},
        .weak910 = {10, 280, 10, true, 0.05f, 0.5f, 4},
        .weak902 = {{{{16.0f, 0.0f}, 0.0f, 0.025f, 2.0f}}, 1},
        .across903 = {70, 200.0f},
        .cross932 = {35},
        .triples933 = {30, 0.02f, false},
        .core951 = {40, 6, 150.0f, 6, 6, -2, HALF_PI, false, 15, 15, 30, 12, ONE_TWELFTH, 3.0f,
                    0.2f, Stream951::Fixed, 40, ONE_120TH, 0.015f},
        .spray931_window = 50,
    },
    // NORMALY
    {
        .gunship = {280, 900, {100, 150, 0}, {-2.0f, 2.0f, -2.5f, 2.5f}, 4, 2, 0.05f, 0.05f, 2.5f, 0.4f},
        .sheaf = {150, 80, 3.0f, 0.03f, 0.8f, 0.1f, 2, {3.0f, 2.5f}},
        .back_fan = {80, 60, 2, 0.25f, 2, 2.5f, 0.2f},
        .stream405 = {80, 5, false, 10},
        .shot406 = {120, 80, 90, 0.2f, 3.2f},
        .shot430 = {200, 50, 80, 0.1f, 3.5f},
        .rings431 = {10, -2, 1, 0.25f, 0.01f, false, true},
        .side435 = {{140, 0}, 2.0f, 120, 140, 1, 0.05f, 2.5f},
        .aimed436 = {50, 70, 0.05f, 2.5f, false},
        .turret960 = {180, 600, false, 3.2f, 0.075f, {0.0f, 0.8f, -0.8f}, 3},
        .rain410 = {8, 5.0f, 3.0f, 16},
        .weak411 = {{{350, 0, 0.0f}}, 1, 12, 4.0f, 0.1f},
        .pods412 = {4, 7.0f, THIRD_PI, 8},
        .guns420 = {180, 100, 8, 0.1f, 0.05f, 0.05f, 2.5f},
        .twins414 = {3, 30, 20, 80.0f, false, 5, 4.5f},
        .back415 = {150, false},
        .cross416 = {5, 0.2f, 6.0f},
        .guns417 = {400, 5, -0.4f, 1.4f, -1.4f, 0.4f, 10, false},
        .turret1001 = {150, 0.3f, 0.4f, false},
        .row1004 = {140, 1, 15.0f, 5, 2.2f, 0.15f},
        .turret1010 = {80, 5, 2.8f, 0.015f},
        .launcher1020 = {160, {18, ONE_EIGHTEENTH, 90.0f, 40.0f, 120.0f}, false},
        .row1021 = {50, 300, 150, 5, 2.8f, 0.1f},
        .core1100 = {250, {{Missile::Runner, 0.0f, 0}, {Missile::Runner, -0.3f, 2}, {Missile::Runner, 0.3f, 4}},
                     4.0f, 5.0f, SpiralB::Halves, -2, 1, 4.0f, 12},
        .streams901 = {Phases901::Quarters, 2.0f, false},
        .weak910 = {100, 200, 10, true, 0.1f, 0.5f, 1},
        .weak902 = {{{{-16.0f, -50.0f}, 0.0f, ONE_30TH, 2.0f}, {{-16.0f, 50.0f}, 0.0f, ONE_30TH, 2.0f}}, 2},
        .across903 = {40, 150.0f},
        .cross932 = {20},
        .triples933 = {50, 0.05f, false},
        .core951 = {40, 4, 150.0f, 4, 8, -2, HALF_PI, false, 15, 15, 25, 15, ONE_FIFTEENTH, 3.0f,
                    0.35f, Stream951::SixthPi, 0, ONE_120TH, 0.02f},
        .spray931_window = 40,
    },
    // HARD
    {
        .gunship = {250, 800, {100, 140, 180}, {-2.0f, 2.0f, -2.8f, 2.8f}, 4, 4, 0.05f, 0.05f, 2.5f, 0.4f},
        .sheaf = {120, 70, 3.5f, 0.05f, 0.8f, 0.2f, 3, {3.2f, 2.7f, 2.2f}},
        .back_fan = {70, 50, 3, 0.35f, 3, 4.0f, 1.5f},
        .stream405 = {80, 4, true, 8},
        .shot406 = {120, 70, 100, 0.2f, 4.0f},
        .shot430 = {150, 50, 90, 0.15f, 4.5f},
        .rings431 = {5, -3, 1, 0.2f, 0.01f, true, false},
        .side435 = {{140, 160}, 2.0f, 80, 110, 2, 0.04f, 3.0f},
        .aimed436 = {40, 70, 0.05f, 3.0f, true},
        .turret960 = {150, 600, false, 3.5f, 0.1f, {0.0f, 0.75f, -0.75f, 1.5f, -1.5f}, 5},
        .rain410 = {5, 7.0f, 2.0f, 15},
        .weak411 = {{{200, 0, 0.2f}, {200, 100, -0.2f}}, 2, 12, 4.5f, 0.05f},
        .pods412 = {5, 5.0f, TWO_THIRDS_PI, 10},
        .guns420 = {200, 80, 3, 0.125f, 0.025f, 0.025f, 3.2f},
        .twins414 = {3, 40, 30, 80.0f, true, 5, 4.2f},
        .back415 = {150, true},
        .cross416 = {5, 0.2f, 8.0f},
        .guns417 = {1000, 3, -0.9f, 1.9f, -1.9f, 0.9f, 9, true},
        .turret1001 = {150, 0.3f, 0.4f, true},
        .row1004 = {140, 2, 15.0f, 5, 2.5f, 0.12f},
        .turret1010 = {55, 5, 3.0f, 0.02f},
        .launcher1020 = {140, {18, ONE_EIGHTEENTH, 90.0f, 40.0f, 120.0f}, true},
        .row1021 = {30, 300, 120, 5, 2.8f, 0.1f},
        .core1100 = {250, {{Missile::Runner, -0.3f, 2}, {Missile::Runner, 0.3f, 4}, {Missile::SplittingRunner, 0.0f, 0}},
                     5.0f, 6.0f, SpiralB::Thirds, -3, 2, 5.0f, 16},
        .streams901 = {Phases901::Quarters, 3.0f, true},
        .weak910 = {50, 100, 5, false, 0.15f, 1.5f, 2},
        .weak902 = {{{{-16.0f, -50.0f}, 50.0f, 0.025f, 3.0f}, {{-16.0f, 50.0f}, 50.0f, 0.025f, 3.0f},
                     {{10.0f, 0.0f}, 0.0f, ONE_30TH, 2.0f}}, 3},
        .across903 = {20, 150.0f},
        .cross932 = {15},
        .triples933 = {50, 0.05f, true},
        .core951 = {50, 3, 180.0f, 4, 9, -3, TWO_FIFTHS_PI, true, 15, 10, 20, 18, ONE_EIGHTEENTH, 4.0f,
                    0.4f, Stream951::SixthPi, 20, 0.02f, 0.02f},
        .spray931_window = 50,
    },
};
// clang-format on

// The EASY burst that HARD's 1020 fires second.
inline constexpr Burst EASY_BURST = CONSTANTS[0].launcher1020.burst;

}  // namespace stage5
