// Named constants of stage index 2 (art set 03): its mover, part scripts and timeline.
// Angles given as fractions of pi are formed in single precision from the float pi.
#pragma once

#include "enemies/ids/stage3_ids.h"
#include "frame/core/maths.h"
#include "sound/sound_tables.h"

namespace stage3 {

// Fixes the numbers that make one set of part scripts play at three difficulties. Small records
// describe single bullet patterns, and Tuning gathers them with the plain timings, counts, angles
// and speeds of the behaviours. The three constexpr tables fill it, and tuning() in
// stage3_parts.cpp hands a script the one for its difficulty. Some values are derived from others
// and stored beside them, such as a count and its reciprocal, so they have to be changed together.
// Designated initialisers must follow the order in which the fields are declared.
constexpr float PI = PI_F;                  // 3.1415927
constexpr float HALF_PI = 1.5707964f;       // pi/2
constexpr float TWO_PI = TWO_PI_F;          // 6.2831855
constexpr float QUARTER_PI = 0.7853982f;    // pi/4
constexpr float THREE_QUARTER_PI = 2.3561945f;  // 3pi/4
constexpr float FIVE_QUARTER_PI = 5.0f * PI_F / 4.0f;
constexpr float PI_OVER_100 = PI_F / 100.0f;
constexpr float PI_OVER_7 = PI_F / 7.0f;
constexpr float ONE_600TH = 1.0f / 600.0f;

// Rate-limited sounds of the stage's mover (SE_CRAWL, SE_CLIMB, SE_SWOOP): period in frames.
constexpr int SE_CRAWL_PERIOD = 185;
constexpr int SE_CLIMB_PERIOD = 80;
constexpr int SE_SWOOP_PERIOD = 12;

}  // namespace stage3

namespace stage3 {

// ---- Per-difficulty constants of the part scripts (EASY, NORMALY, HARD) ----

// A rotating star: n bullets s x 2 pi apart, turning one full turn every Q frames
// (inv_q = 1/Q) and reversing every `period` frames; fires while timer % period <= window.
struct Star {
    // The window is inclusive: with period 80 and window 10, remainders 0 to 10 pass. stream_frame
    // also asks for an even timer, which leaves six volleys per period: 0, 2, 4, 6, 8 and 10.
    int period, window;
    int q;
    // Must stay 1/q, because rotating_star multiplies timer % q by it to get a fraction of a turn
    // below 1. With q = 250 and 0.004 the last step is 249 x 0.004 = 0.996, and the next frame
    // starts again from 0.
    float inv_q;
    int n;
    // In the tables s is 1/n, as in 5 x 0.2 or 8 x 0.125, which spreads the bullets evenly round
    // the circle. rotating_star takes its speed as an argument, so the speed here counts only when
    // the caller passes it on.
    float s, speed;
};

// An ellipse burst: n bullets that reach, 1/f frames later, an ellipse of half axes a, b
// centred 200 pixels toward the player.
struct Ellipse {
    int n;
    // inv_n must be 1/n for the bullets to go once round the ellipse. Half axis a lies along the
    // line to the player and b across it. Speed is distance x f: with a = 80 and f = 0.0125 the
    // farthest bullet has 280 pixels to go and moves at 3.5, the nearest 120 pixels at 1.5.
    float inv_n, a, b, f;
};

// Stars of three bullets: k from -half to half-1, k x f x pi apart, each with two
// companions at +-d.
struct TripleStar {
    int every;  // r % every == phase
    int phase;
    // The range holds 2 x half values of k, so f = 1/half closes the circle: half = 6 with f =
    // 0.1666667 gives 12 directions pi/6 apart, and half = 8 with 0.125 gives 16 directions pi/8
    // apart.
    int half;
    // The second star of each pair in the tables has a shift of half its step: 0.2617994 is pi/12
    // for a step of pi/6, and 0.1963495 is pi/16 for a step of pi/8. Changing half or f calls for
    // a new shift.
    float f, shift, d, speed;
};

// A hexagon volley of the turning gun: six 104s at offset o1 and six 103s at o2.
struct Hexagon {
    float o1, o2, speed_104, speed_103, jitter;  // jitter 0: headings wa
};

// A field that a table leaves out becomes zero without an error. For some fields zero means that
// the feature is absent, as with rack_side_until or an entry of ring_frames, but periods and
// intervals such as fan_every are divisors and must not be zero.
struct Tuning {
    // 300: missile pairs, then twin guns
    int pair_from, pair_count;
    bool pair_spread;  // HARD: d = (t % 100) x 0.05 x 0.3
    int gun_from, gun_window, gun_every;
    // Half width in radians of the random error on each gun's aim. The gun window is exclusive, so
    // a window of 40 with a shot every 4 frames gives ten volleys per hundred frames, at 0, 4, ...
    // 36.
    float gun_jitter;
    // 303, 304
    int fan_every;
    float fan_spacing;
    // Sends a second bullet down each of the three directions, 0.2 slower than the one before it.
    bool fan_double;
    float fan_turn;
    // Length of one sweep in frames. Together with fan_turn it sets the arc: about 100 frames at
    // 0.02 radians turn the gun by some 2 radians before a new direction is picked.
    int fan_repick;
    // 305, 306
    int flame_until;
    float flame_turn;
    int flame_repick;
    // Two flame clouds, 0.3 radians to either side of the heading, instead of one straight ahead.
    bool flame_double;
    // 310
    int rack_pairs;
    float rack_spread;
    // Last value of timer % 300, inclusive, at which the side fans fire. They start at 200 and
    // repeat every 5 frames, so 205 gives two volleys and 215 gives four.
    int rack_side_until;  // 0: no side fans
    // Each side gets rack_side_half + 1 bullets, since the loops run from -half to 0: 3 means four
    // bullets per side.
    int rack_side_half;
    float rack_side_spacing, rack_side_speed;
    // 320: fire when timer % period is first, first + step, ... (count frames)
    int twin_period, twin_first, twin_step, twin_count;
    // The last shot has to fall inside the period, that is twin_first + (twin_count - 1) x
    // twin_step < twin_period, or it is lost. NORMAL has 60 + 2 x 8 = 76, below 80.
    float twin_speed;
    // 321
    int single_every, single_after;
    bool single_off_aim;
    // 322
    int missile_fan_half;
    // The fan has 2 x half + 1 missiles: half = 6 with spacing 0.35 gives 13 missiles reaching 2.1
    // radians to either side.
    float missile_fan_spacing;
    // 323
    int stream_window, stream_every, stream_centre;
    // Radians of sweep per frame away from stream_centre. HARD starts at (0 - 50) x 0.05 = -2.5
    // and ends past the centre at (60 - 50) x 0.05 = 0.5, while the other two stop exactly on the
    // heading, as their window equals their centre.
    float stream_step;
    // 330
    int turret_after, turret_every, turret_count;
    // The first turret_count entries are read, so the count must not exceed 5. Unused entries stay
    // zero.
    float turret_speeds[5];
    float turret_jitter[5];  // of the 2nd, 3rd, ... bullet; 0: none
    // 331
    int launcher_period;
    // 340, 341
    int ring_frames[5];  // 0 unused
    // Half axes of the ring fired on ring_frames. Its bullet count and flight time are fixed in
    // ring_and_stream and do not vary with difficulty.
    float ring_a, ring_b;
    Star stream;
    // Speed of the same star pattern when opening_stream fires it. HARD differs here: 2.0 against
    // the 2.5 stored in stream.
    float stream_speed;
    // 352
    int burst_period_a, burst_period_b;
    bool burst_scrolled;
    Ellipse burst;
    // 390, 392
    int fan_390_every, fan_half;
    float fan_spread;
    // 1311, 1312, 1313
    float turn_1311, turn_1312;
    int stream_1311_from, stream_1311_cycle, stream_1311_window, stream_1311_every;
    float stream_1311_jitter;
    int launcher_1312_period;
    float launcher_1312_speed;
    int fan_1313_after, fan_1313_cycle, fan_1313_until;
    float fan_1313_spacing;
    // 1320
    Star star_1320;
    // 1325
    int racks_period;
    // 1330
    int sweep_after, sweep_cycle;
    bool sweep_every_other;  // HARD: even frames instead of every 5
    // sweep_2h and sweep_2g hold twice sweep_h and sweep_g in all three tables, so a change to one
    // of a pair needs the same change to the other.
    float sweep_h, sweep_2h, sweep_g, sweep_2g, sweep_spacing;
    int heavy_after, heavy_every;
    // 1331
    int pairs_cycle, pairs_every;
    float pairs_low;
    int fans_cycle;
    bool fans_twice;  // HARD: the wide fan also at 40
    int wide_half;
    // The offset is half the step in all three tables: 0.1 for 0.2, 0.15 for 0.3 and 0.12 for
    // 0.24.
    float wide_step, wide_offset, wide_speed;
    int narrow_half;
    float narrow_step, narrow_speed;
    // 1301
    int stream_1301_every;
    float stream_1301_jitter;
    int stream_1301_sound;
    // 1302
    int pods_window;
    float pods_jitter, pods_speed;
    int pods_ring_low, pods_ring_high;
    // Equal to 1 / -pods_ring_low in all three tables: 0.125 for -8, 0.08333334 for -12 and 0.0625
    // for -16. pods_ring_high does not enter into it; HARD has 14 there.
    float pods_ring_factor;
    // 1303, 1304
    int cannon_n;
    // cannon_factor is 1 / cannon_n, as in 0.03125 for 32, and has to follow any change of the
    // count.
    float cannon_factor, cannon_fast, cannon_slow;
    int cannon_window, cannon_missile_every;
    // 1306
    TripleStar star_a_1306, star_b_1306;
    // 1307, 1309
    int lines_window, lines_period;
    float lines_spacing;
    int lines_count;
    float lines_speed, lines_drop;
    int lines_missiles;
    int lines_1309_period;  // 0: no case (EASY)
    // 1310
    float hex_offset, hex_sweep;
    Hexagon hex_b, hex_c, hex_d;
    // 374
    float flame_374_turn;
    int flame_374_after;
    // 375
    int pairs_375_every, pairs_375_kinds;  // the kind alternates every pairs_375_kinds frames
    // In each table both stars share one period, and the second has a phase of half of it, as with
    // 80 and 40, so the two take turns at even intervals.
    TripleStar star_a_375, star_b_375;
    int star_a_375_until, star_b_375_until;
};

// clang-format off
constexpr Tuning EASY_TUNING{
    .pair_from = 200, .pair_count = 1, .pair_spread = false,
    .gun_from = 200, .gun_window = 20, .gun_every = 4, .gun_jitter = 0.2f,
    .fan_every = 16, .fan_spacing = 0.25f, .fan_double = false, .fan_turn = 0.01f, .fan_repick = 150,
    .flame_until = 50, .flame_turn = 0.02f, .flame_repick = 120, .flame_double = false,
    .rack_pairs = 2, .rack_spread = 0.8f, .rack_side_until = 0, .rack_side_half = 0, .rack_side_spacing = 0,
    .rack_side_speed = 0,
    .twin_period = 120, .twin_first = 80, .twin_step = 8, .twin_count = 2, .twin_speed = 3.0f,
    .single_every = 35, .single_after = 100, .single_off_aim = false,
    .missile_fan_half = 2, .missile_fan_spacing = 0.5f,
    .stream_window = 40, .stream_every = 8, .stream_centre = 40, .stream_step = 0.04f,
    .turret_after = 50, .turret_every = 60, .turret_count = 3,
    .turret_speeds = {3.0f, 2.8f, 2.6f}, .turret_jitter = {},
    .launcher_period = 100,
    .ring_frames = {400, 450, 500}, .ring_a = 15, .ring_b = 40,
    .stream = {80, 10, 250, 0.004f, 5, 0.2f, 2.0f}, .stream_speed = 2.0f,
    .burst_period_a = 500, .burst_period_b = 600, .burst_scrolled = true,
    .burst = {9, 0.1111111f, 70, 160, 0.01428571f},
    .fan_390_every = 20, .fan_half = 6, .fan_spread = 0.45f,
    .turn_1311 = 0.02f, .turn_1312 = 0.02f,
    .stream_1311_from = 200, .stream_1311_cycle = 200, .stream_1311_window = 50, .stream_1311_every = 8,
    .stream_1311_jitter = 0,
    .launcher_1312_period = 100, .launcher_1312_speed = 3.0f,
    .fan_1313_after = 200, .fan_1313_cycle = 300, .fan_1313_until = 130, .fan_1313_spacing = 0.2f,
    .star_1320 = {50, 10, 160, 0.00625f, 5, 0.2f, 2.0f},
    .racks_period = 600,
    .sweep_after = 300, .sweep_cycle = 400, .sweep_every_other = false,
    .sweep_h = HALF_PI, .sweep_2h = PI, .sweep_g = 1.047198f, .sweep_2g = 2.094395f, .sweep_spacing = 0.02f,
    .heavy_after = 1000, .heavy_every = 100,
    .pairs_cycle = 300, .pairs_every = 8, .pairs_low = 0.8f,
    .fans_cycle = 200, .fans_twice = false,
    .wide_half = 4, .wide_step = 0.2f, .wide_offset = 0.1f, .wide_speed = 2.5f,
    .narrow_half = 2, .narrow_step = 0.2f, .narrow_speed = 3.5f,
    .stream_1301_every = 10, .stream_1301_jitter = 1.0f, .stream_1301_sound = SE_CANNON,
    .pods_window = 50, .pods_jitter = 0.9f, .pods_speed = 3.2f,
    .pods_ring_low = -8, .pods_ring_high = 8, .pods_ring_factor = 0.125f,
    .cannon_n = 20, .cannon_factor = 0.05f, .cannon_fast = 8, .cannon_slow = 6,
    .cannon_window = 20, .cannon_missile_every = 10,
    .star_a_1306 = {50, 0, 6, 0.1666667f, 0, 0.02f, 2.5f},
    .star_b_1306 = {50, 30, 6, 0.1666667f, 0.2617994f, 0.02f, 2.5f},
    .lines_window = 300, .lines_period = 60, .lines_spacing = 8, .lines_count = 3,
    .lines_speed = 3.5f, .lines_drop = 0.15f, .lines_missiles = 2, .lines_1309_period = 0,
    .hex_offset = 0.3141593f, .hex_sweep = 0.01256637f,
    .hex_b = {-15, -25, 4.5f, 4.2f, 0}, .hex_c = {15, 25, 4.5f, 4.2f, 0}, .hex_d = {15, 25, 5.5f, 4.2f, 0},
    .flame_374_turn = 0.01f, .flame_374_after = 70,
    .pairs_375_every = 15, .pairs_375_kinds = 15,
    .star_a_375 = {80, 0, 8, 0.125f, 0, 0.04f, 3.0f},
    .star_b_375 = {80, 40, 8, 0.125f, 0.1963495f, 0.04f, 3.0f},
    .star_a_375_until = 240, .star_b_375_until = 240,
};

// Four turret shots are used here, so the fifth speed and jitter stay zero unread. The first
// jitter entry is not read either, because the lead bullet goes straight along the barrel.
constexpr Tuning NORMAL_TUNING{
    .pair_from = 100, .pair_count = 2, .pair_spread = false,
    .gun_from = 100, .gun_window = 40, .gun_every = 4, .gun_jitter = 0.2f,
    .fan_every = 12, .fan_spacing = 0.4f, .fan_double = false, .fan_turn = 0.02f, .fan_repick = 100,
    .flame_until = 50, .flame_turn = 0.02f, .flame_repick = 120, .flame_double = false,
    .rack_pairs = 3, .rack_spread = 0.5f, .rack_side_until = 205, .rack_side_half = 2, .rack_side_spacing = 0.4f,
    .rack_side_speed = 2.5f,
    .twin_period = 80, .twin_first = 60, .twin_step = 8, .twin_count = 3, .twin_speed = 3.0f,
    .single_every = 35, .single_after = 50, .single_off_aim = false,
    .missile_fan_half = 4, .missile_fan_spacing = 0.4f,
    .stream_window = 40, .stream_every = 6, .stream_centre = 40, .stream_step = 0.04f,
    .turret_after = 30, .turret_every = 40, .turret_count = 4,
    .turret_speeds = {3.5f, 3.3f, 3.1f, 2.9f}, .turret_jitter = {0, 0.1f, 0.1f, 0.1f},
    .launcher_period = 70,
    .ring_frames = {400, 450, 500}, .ring_a = 20, .ring_b = 60,
    .stream = {50, 10, 140, 0.007142857f, 5, 0.2f, 2.0f}, .stream_speed = 2.0f,
    .burst_period_a = 400, .burst_period_b = 500, .burst_scrolled = false,
    .burst = {12, 0.08333334f, 80, 200, 0.0125f},
    .fan_390_every = 20, .fan_half = 8, .fan_spread = 0.3f,
    .turn_1311 = 0.025f, .turn_1312 = 0.025f,
    .stream_1311_from = 200, .stream_1311_cycle = 200, .stream_1311_window = 50, .stream_1311_every = 5,
    .stream_1311_jitter = 0.3f,
    .launcher_1312_period = 80, .launcher_1312_speed = 4.0f,
    .fan_1313_after = 100, .fan_1313_cycle = 200, .fan_1313_until = 140, .fan_1313_spacing = 0.3f,
    .star_1320 = {50, 10, 110, 0.009090909f, 6, 0.1666667f, 2.0f},
    .racks_period = 500,
    .sweep_after = 300, .sweep_cycle = 400, .sweep_every_other = false,
    .sweep_h = QUARTER_PI, .sweep_2h = HALF_PI, .sweep_g = QUARTER_PI, .sweep_2g = HALF_PI, .sweep_spacing = 0.03f,
    .heavy_after = 1000, .heavy_every = 50,
    .pairs_cycle = 250, .pairs_every = 5, .pairs_low = 0.8f,
    .fans_cycle = 160, .fans_twice = false,
    .wide_half = 5, .wide_step = 0.3f, .wide_offset = 0.15f, .wide_speed = 3.0f,
    .narrow_half = 3, .narrow_step = 0.15f, .narrow_speed = 3.8f,
    .stream_1301_every = 5, .stream_1301_jitter = 1.0f, .stream_1301_sound = SE_LAUNCH,
    .pods_window = 40, .pods_jitter = 0.9f, .pods_speed = 3.2f,
    .pods_ring_low = -12, .pods_ring_high = 12, .pods_ring_factor = 0.08333334f,
    .cannon_n = 32, .cannon_factor = 0.03125f, .cannon_fast = 11, .cannon_slow = 9,
    .cannon_window = 15, .cannon_missile_every = 5,
    .star_a_1306 = {60, 0, 8, 0.125f, 0, 0.05f, 3.0f},
    .star_b_1306 = {60, 30, 8, 0.125f, 0.1963495f, 0.05f, 3.0f},
    .lines_window = 400, .lines_period = 50, .lines_spacing = 10, .lines_count = 5,
    .lines_speed = 4.0f, .lines_drop = 0.2f, .lines_missiles = 2, .lines_1309_period = 200,
    .hex_offset = 0.3926991f, .hex_sweep = 0.01570796f,
    .hex_b = {-15, -25, 5.0f, 4.8f, 0.1f}, .hex_c = {15, 25, 5.0f, 4.8f, 0.1f}, .hex_d = {15, 25, 5.0f, 4.8f, 0.1f},
    .flame_374_turn = 0.0125f, .flame_374_after = 70,
    .pairs_375_every = 12, .pairs_375_kinds = 8,
    .star_a_375 = {60, 0, 8, 0.125f, 0, 0.04f, 3.0f},
    .star_b_375 = {60, 30, 8, 0.125f, 0.1963495f, 0.04f, 3.0f},
    .star_a_375_until = 200, .star_b_375_until = 200,
};

// Also serves any difficulty value other than 0 and 1. All five ring frames are in use here. The
// two 1306 stars have different periods, 40 and 50, so the gap between them changes as time goes
// on, unlike in the other tables.
constexpr Tuning HARD_TUNING{
    .pair_from = 100, .pair_count = 3, .pair_spread = true,
    .gun_from = 100, .gun_window = 50, .gun_every = 3, .gun_jitter = 0.3f,
    .fan_every = 10, .fan_spacing = 0.35f, .fan_double = true, .fan_turn = 0.02f, .fan_repick = 70,
    .flame_until = 60, .flame_turn = 0.025f, .flame_repick = 70, .flame_double = true,
    .rack_pairs = 3, .rack_spread = 0.5f, .rack_side_until = 215, .rack_side_half = 3, .rack_side_spacing = 0.3f,
    .rack_side_speed = 3.0f,
    .twin_period = 50, .twin_first = 30, .twin_step = 5, .twin_count = 3, .twin_speed = 3.5f,
    .single_every = 25, .single_after = 50, .single_off_aim = true,
    .missile_fan_half = 6, .missile_fan_spacing = 0.35f,
    .stream_window = 60, .stream_every = 4, .stream_centre = 50, .stream_step = 0.05f,
    .turret_after = 20, .turret_every = 30, .turret_count = 5,
    .turret_speeds = {4.0f, 3.8f, 3.6f, 3.4f, 3.2f}, .turret_jitter = {0, 0.2f, 0.3f, 0.4f, 0.5f},
    .launcher_period = 70,
    .ring_frames = {400, 425, 450, 475, 500}, .ring_a = 30, .ring_b = 80,
    .stream = {40, 8, 110, 0.009090909f, 8, 0.125f, 2.5f}, .stream_speed = 2.0f,
    .burst_period_a = 350, .burst_period_b = 450, .burst_scrolled = false,
    .burst = {18, 0.05555556f, 80, 240, 0.01f},
    .fan_390_every = 15, .fan_half = 10, .fan_spread = 0.25f,
    .turn_1311 = 0.025f, .turn_1312 = 0.02f,
    .stream_1311_from = 290, .stream_1311_cycle = 150, .stream_1311_window = 60, .stream_1311_every = 5,
    .stream_1311_jitter = 0.4f,
    .launcher_1312_period = 100, .launcher_1312_speed = 4.0f,
    .fan_1313_after = 10, .fan_1313_cycle = 150, .fan_1313_until = 140, .fan_1313_spacing = 0.5f,
    .star_1320 = {50, 10, 120, 0.008333334f, 8, 0.125f, 2.5f},
    .racks_period = 400,
    .sweep_after = 290, .sweep_cycle = 300, .sweep_every_other = true,
    .sweep_h = HALF_PI, .sweep_2h = PI, .sweep_g = HALF_PI, .sweep_2g = PI, .sweep_spacing = 0.1f,
    .heavy_after = 700, .heavy_every = 40,
    .pairs_cycle = 200, .pairs_every = 4, .pairs_low = 0.2f,
    .fans_cycle = 140, .fans_twice = true,
    .wide_half = 6, .wide_step = 0.24f, .wide_offset = 0.12f, .wide_speed = 3.0f,
    .narrow_half = 4, .narrow_step = 0.2f, .narrow_speed = 4.0f,
    .stream_1301_every = 4, .stream_1301_jitter = 1.2f, .stream_1301_sound = SE_LAUNCH,
    .pods_window = 50, .pods_jitter = 1.2f, .pods_speed = 3.8f,
    .pods_ring_low = -16, .pods_ring_high = 14, .pods_ring_factor = 0.0625f,
    .cannon_n = 40, .cannon_factor = 0.025f, .cannon_fast = 10, .cannon_slow = 8,
    .cannon_window = 30, .cannon_missile_every = 5,
    .star_a_1306 = {40, 0, 8, 0.125f, 0, 0.06f, 3.0f},
    .star_b_1306 = {50, 30, 8, 0.125f, 0.1963495f, 0.05f, 4.2f},
    .lines_window = 400, .lines_period = 40, .lines_spacing = 12, .lines_count = 5,
    .lines_speed = 4.2f, .lines_drop = 0.2f, .lines_missiles = 3, .lines_1309_period = 150,
    .hex_offset = 0.5235988f, .hex_sweep = 0.02094395f,
    .hex_b = {15, 25, 5.5f, 5.2f, 0.2f}, .hex_c = {15, 25, 5.5f, 5.2f, 0.2f}, .hex_d = {15, 25, 5.5f, 5.2f, 0.2f},
    .flame_374_turn = 0.015f, .flame_374_after = 40,
    .pairs_375_every = 10, .pairs_375_kinds = 4,
    .star_a_375 = {40, 0, 8, 0.125f, 0, 0.04f, 3.0f},
    .star_b_375 = {40, 20, 8, 0.125f, 0.1963495f, 0.04f, 4.2f},
    .star_a_375_until = 350, .star_b_375_until = 200,
};
// clang-format on

}  // namespace stage3
