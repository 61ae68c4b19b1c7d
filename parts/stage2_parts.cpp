// The part scripts of the second stage: one set of behaviours for the three difficulties,
// each reading its difficulty's table of constants.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "enemies/damage.h"
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/ids/stage2_ids.h"
#include "parts/part_scripts.h"
#include "parts/stage2_constants.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

namespace {

using namespace stage2;

constexpr HitShape BOX_12_10{12, 10, 0};
constexpr HitShape CIRCLE_5{0, 0, 5};

constexpr MissileTemplate BATTERY_MISSILE{Missile::BatteryMissile, 30, 4.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate SLOW_MISSILE{Missile::SlowMissile, 30, 1.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate POD_MISSILE{Missile::PodMissile, 50, 0.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate FAN_MISSILE{Missile::FanMissile, 50, 0.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate MINE{Missile::Mine, 50, 0.0f, 3, BOX_12_10, CIRCLE_5};
// The two star templates share type, hit points and shapes and differ only in the fourth number's
// neighbour, 3.0 against 4.0. The circle tested against attacks is larger than the one against the
// player.
constexpr MissileTemplate STAR{Missile::Star, 150, 3.0f, 3, {0, 0, 28}, {0, 0, 20}};
constexpr MissileTemplate FAST_STAR{Missile::Star, 150, 4.0f, 3, {0, 0, 28}, {0, 0, 20}};

// One bullet with angle = direction; type 101 is the box, 103 and 203 the small circle.
void shot(int type, const Vec2& at, float heading, float speed) {
    add_enemy_bullet(type, at.x, at.y, heading, heading, speed, bullet_shape_presets[type == 101 ? 0 : 1]);
}

// Rotates the offset by the angle given, not by the part's own, so a caller can line the launch
// point up with a jittered heading.
Vec2 offset_point(const Vec2& from, float ox, float oy, float angle) {
    Vec2 v{ox, oy};
    rotate_vector(&v, angle);
    return Vec2{from.x + v.x, from.y + v.y};
}

// ---- Regular enemies -------------------------------------------------------------------

void aimed_shot(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    // The shots stop for good at aimed_until: on EASY, with period 70 and limit 150, they fall at
    // t = 0, 70 and 140.
    if (t % k.aimed_period != 0 || t >= k.aimed_until) return;
    shot(103, c.world, aim(c.world), 2.5f);
    play_fire_sound();
}

void downward_shots(const PartCall& c, int after, int period, const Phases& at) {
    // Only enemies in even slots fire, which halves the shots of a group.
    if (c.enemy_index % 2 != 0) return;
    const int t = c.part->timer;
    // The delay and the phases work together: on HARD the sparse variant has delay 100, period 180
    // and phases 0 and 20, so its first shots come at t = 180 and 200. Nothing is fired from y =
    // 200 downwards.
    if (t <= after || !at.has(t % period) || !(c.world.y < 200.0f)) return;
    shot(103, c.world, c.world_angle, 3.0f);
    play_fire_sound();
}

void turret_fan(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t <= 50 || t % k.fan210_period != 0) return;
    const Vec2 m = muzzle_point(c, 20.0f, 0.0f);
    // The fan is centred on the part's heading, not on a fresh aim: on HARD, half 2 and step 0.8
    // give five bullets from -1.6 to 1.6 radians.
    for (int n = -k.fan210_half; n <= k.fan210_half; ++n)
        shot(101, m, c.world_angle + static_cast<float>(n) * k.fan210_step, 2.0f);
    play_fire_sound();
}

void turret_bursts(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    const int phase = t % k.burst211_period;
    // Phase 0 counts as an extra shot, except in the opening 50 frames: on EASY the shots fall at
    // 8 and 16, then at 150, 158 and 166.
    if (!(k.burst211_at.has(phase) || (phase == 0 && t > 50))) return;
    const float r = RandFloat(-k.burst211_jitter, k.burst211_jitter);
    shot(103, muzzle_point(c, 20.0f, 0.0f), c.world_angle + r, 2.5f);
    play_machine_gun_sound();
}

void rotating_cross(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t <= 10 || t % k.cross215_period != 0) return;
    // Counts sixths of a turn, one more every 50 frames. On EASY the volley at t = 100 has m = 2,
    // or 120 degrees, which shows as 30 degrees because the four arms are 90 apart.
    const float m = static_cast<float>((t / 50) % 6);
    const float W = c.world_angle;
    for (int arm = 0; arm < 4; ++arm) {
        const float base = W + static_cast<float>(arm) * 0.25f * TWO_PI + m * SIXTH * TWO_PI;
        for (int n = -k.cross215_half; n <= k.cross215_half; ++n) {
            const float d = base + static_cast<float>(n) * k.cross215_step;
            // The bullet's angle stays at the part's heading W while its direction is d, so
            // shot(), which uses one value for both, does not fit.
            add_enemy_bullet(103, c.world.x, c.world.y, W, d, 1.5f, bullet_shape_presets[1]);
        }
    }
    play_fire_sound();
}

void sweeping_bursts(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    // Fires in the first 40 frames of every 150; with the first 50 frames excluded, the first
    // burst starts at t = 150.
    if (t <= 50 || t % 150 >= 40 || t % k.sweep216_every != 0) return;
    // The group number steps through 0, 1 and 2, which becomes -1, 0 and +1 steps of heading. On
    // EASY t = 150, 160 and 170 lean by -0.4, 0 and +0.4 before the jitter.
    const int g = (t / k.sweep216_group) % 3;
    const float r = RandFloat(-0.3f, 0.3f);
    const float d = c.world_angle + r + static_cast<float>(g - 1) * k.sweep216_step;
    shot(101, muzzle_point(c, 20.0f, 0.0f), d, k.sweep216_speed);
    play_machine_gun_sound();
}

// a x b of two full-precision values, rounded once to float.
float product(double a, double b) {
    const double p = a * b;
    // Rounding to double and then to float can go wrong only when the double lands exactly between
    // two floats, so other values convert directly.
    if (!maths_detail::halfway_between_floats(p)) return static_cast<float>(p);
    // The fused multiply-add yields the exact error of p, which tells on which side of the
    // midpoint the true product lies and lets round_once decide.
    return maths_detail::round_once(p, std::fma(a, b, -p));
}
// sqrt(sin(a)^2 + (1.2 x cos(a))^2), every step rounded to float like the rest of the
// game's arithmetic; only the sine, the cosine and the 1.2 come in at full precision.
float oval_stretch(float a) {
    // Kept as a double so that product() squares the full-precision sine; a float here would round
    // twice and could change the last bit of the bullet's speed.
    const double s = fsin(a);
    const float across = product(1.2, fcos(a));
    // The result runs from 1.2 at a = 0, where only the cosine counts, to 1.0 at a quarter turn.
    const float sum = product(s, s) + across * across;
    return std::sqrt(sum);
}

// Behaviours 220 and 221: three missiles, and an oval ring that is faster sideways.
void battery(const PartCall& c, const Battery& b, bool column) {
    const int t = c.part->timer;
    const Vec2& P = c.world;
    if (t % b.period == 0) {
        // All three missiles use the heading from the battery's centre, so they keep their
        // formation in flight.
        const float a = aim(P);
        if (column) {
            // The column is moved 10 to the side the player is on; when both share the same x it
            // goes to the right.
            const float x = P.x > players[0].x ? P.x - 10.0f : P.x + 10.0f;
            launch_missile(BATTERY_MISSILE, Vec2{x, P.y + 20.0f}, a);
            launch_missile(BATTERY_MISSILE, Vec2{x, P.y}, a);
            launch_missile(BATTERY_MISSILE, Vec2{x, P.y - 20.0f}, a);
        } else {
            launch_missile(BATTERY_MISSILE, Vec2{P.x - 20.0f, P.y + 10.0f}, a);
            launch_missile(BATTERY_MISSILE, Vec2{P.x, P.y + 10.0f}, a);
            launch_missile(BATTERY_MISSILE, Vec2{P.x + 20.0f, P.y + 10.0f}, a);
        }
        play_se(SE_CANNON);
    }
    // The ring has its own cycle: battery 221 launches missiles at 0, 80 and 160 but rings at 40
    // and 140.
    if (t % b.ring_period == b.ring_phase) {
        const float step = 1.0f / static_cast<float>(b.ring_count);
        for (int i = 0; i < b.ring_count; ++i) {
            const float a = static_cast<float>(i) * step * TWO_PI;
            // The gain multiplies the oval: on HARD battery 220 has gain 1.2, so its sideways
            // bullets fly at 1.44 and its vertical ones at 1.2.
            shot(103, P, a, fmul(b.ring_gain, oval_stretch(a)));
        }
        if (b.ring_sound) play_fire_sound();
    }
}

void mid_boss_gun(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    // The window's last frame counts: on EASY the first burst runs from t = 201 to 228 in steps of
    // 3, ten shots.
    if (t < 200 || t % 100 > k.gun230_window || t % 3 != 0) return;
    const float r = RandFloat(-k.gun230_jitter, k.gun230_jitter);
    shot(203, c.world, c.world_angle + r, 5.0f);
    play_machine_gun_sound();
}

// The mid-boss turns and flees when it loses both guns while its core is still whole.
void mid_boss_flight(const PartCall& c) {
    Enemy& e = enemies[c.enemy_index];
    const EnemyPart* core = part_at(e.root_parts[2]);
    // Flag 38 makes the flight a single event. Both gun slots must be destroyed and the core in
    // slot 2 must still be there, since its hit points are read next.
    if (story_flags.flag[38] != 0 || !root_destroyed(e, 0) || !root_destroyed(e, 1) || core == nullptr) return;
    // Both values are cast first because an integer division would give 0 for any damaged core.
    // Exactly 80 percent is not enough.
    if (!(static_cast<float>(core->hp) / static_cast<float>(core->max_hp) > 0.8f)) return;
    start_talk(216);
    story_flags.flag[38] = 1;
    // The age restarts so that the new movement counts from zero, and the direction is taken from
    // the current angle so that the enemy leaves the way it faces.
    e.age = 0;
    e.move_kind = Move::RoamingLeave;
    e.speed = 2.0f;
    e.direction = e.angle;
    e.collidable = 0;
    // Silences the guns and the core for later frames; empty slots and parts in state -1 are left
    // alone.
    for (int slot = 0; slot <= 2; ++slot) {
        EnemyPart* p = part_at(e.root_parts[slot]);
        if (p != nullptr && p->state != -1) p->behaviour = Behaviour::None;
    }
    const Vec2 at{320.0f, 220.0f};
    spawn_effect(EFFECT_BOSS_BONUS_BANNER, &at, 0.0f, -1);
    const int n = cancel_all_bullets();
    const int f = level_factor(players[0].mult_level);
    // The number of cancelled bullets feeds the bonus, so the cancelling has to come first. With a
    // factor of 2, 3 lives and 50 bullets: (2 + 3 + 10) x 300 + 2 x 50 = 4600.
    award_bonus((f + players[0].lives + 10) * 300 + f * n);
}

void mid_boss_core(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t < 200) return;
    const Enemy& e = owner(c);
    const bool guns_lost = root_destroyed(e, 0) && root_destroyed(e, 1);
    const int phase = t % k.core231_period;
    const float W = c.world_angle;
    if (k.core231_pair.has(phase)) {
        // The pair leaves 2 radians to either side of the heading, more than a right angle, so it
        // starts out slanting backwards.
        launch_missile(SLOW_MISSILE, c.world, W - 2.0f);
        launch_missile(SLOW_MISSILE, c.world, W + 2.0f);
        play_se(SE_LAUNCH);
    }
    // The attacks below are added only after both guns are lost; the pair above runs either way.
    if (!guns_lost) return;
    if (k.core231_extra.has(phase)) {
        launch_missile(SLOW_MISSILE, c.world, W - 2.0f);
        launch_missile(SLOW_MISSILE, c.world, W + 2.0f);
        play_se(SE_LAUNCH);
    }
    // Since 100 is a multiple of 4, each window starts with a volley: on EASY phases 0, 4, 8, 12
    // and 16.
    if (t % 100 < k.core231_twin_window && t % 4 == 0) {
        const Vec2 upper = muzzle_point(c, 16.0f, -24.0f);
        // Aimed once from the upper muzzle and reused, which keeps the twin bullets parallel.
        const float d = aim(upper);
        shot(101, upper, d, 4.0f);
        shot(101, muzzle_point(c, 16.0f, 24.0f), d, 4.0f);
        play_fire_sound();
    }
}

void spread_burst(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    // The burst happens at two exact timer values and never repeats while the timer keeps
    // climbing.
    if (t != 150 && t != k.spread240_second) return;
    const float a = aim(c.world);
    shot(101, c.world, a, k.spread240_speed);
    for (int i = 1; i <= k.spread240_pairs; ++i) {
        const float fi = static_cast<float>(i);
        const float v = 2.5f - k.spread240_slow * fi;
        // The bend grows with the square of i while the speed falls evenly, so the pairs trail the
        // first bullet in a curved wedge. On EASY pair 1 has speed 2.25 and bend 0.05, pair 3 has
        // 1.75 and 0.45.
        const float bend = k.spread240_bend * fi * fi;
        shot(101, c.world, a - bend, v);
        shot(101, c.world, a + bend, v);
    }
    play_fire_sound();
}

// ---- The boss --------------------------------------------------------------------------

// The arms swing on a 180-frame cycle, rewriting their own placement.
void swing_arm(EnemyPart* p, bool left) {
    // Doubling the timer gives the 180-frame cycle: at timer 45 the phase is 90 degrees and the
    // sine reaches 1.
    const int ph = (2 * p->timer) % 360;
    const double sw = fsin(TWO_PI * ONE_360TH * static_cast<float>(ph));
    if (left) {
        // The arm's mount moves on an ellipse 100 by 50. At the middle of the swing a is about
        // -1.67, which puts the arm near (-60, -95) at angle -0.1. Position and angle are computed
        // afresh from the timer, so no error builds up.
        const float a = fmul(-0.4f, sw) - 0.1f - HALF_PI;
        p->offset_x = fmul(100.0f, fcos(a)) - 50.0f;
        p->offset_y = fmul(50.0f, fsin(a)) - 45.0f;
        p->angle = a + HALF_PI;
    } else {
        // The mirror image of the left arm: the same x, the opposite y, and an angle of +0.1 at
        // mid-swing.
        const float a = fmul(0.4f, sw) + RIGHT_ARM_REST;
        p->offset_x = fmul(100.0f, fcos(a)) - 50.0f;
        p->offset_y = fmul(50.0f, fsin(a)) + 45.0f;
        p->angle = a - HALF_PI;
    }
}

void ring(const PartCall& c, int count, float speed) {
    const float step = 1.0f / static_cast<float>(count);
    // The ring starts at the part's heading, so a turning part turns the gaps between its bullets.
    for (int i = 0; i < count; ++i) shot(101, c.world, c.world_angle + static_cast<float>(i) * step * TWO_PI, speed);
    play_fire_sound();
}

void arm_volleys(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    // Every fifth volley is left out: on EASY, with period 80, the arm fires at 80, 160 and 240,
    // skips 320 and resumes at 400.
    if (t <= 50 || t % k.arm281_period != 0 || (t / k.arm281_period) % 5 >= 4) return;
    for (int n = -k.arm281_half; n <= k.arm281_half; ++n)
        shot(101, c.world, c.world_angle + k.arm281_step * static_cast<float>(n), k.arm281_speed);
    play_fire_sound();
}

void arm_rings(const PartCall& c, const Tuning& k) {
    // The boss's age, not the part's timer, sets the beat, so both arms fire their rings in the
    // same frame.
    const int age = owner(c).age;
    if (age == 1200 || age == 2200 || age == 3200 || age == 4200) ring(c, k.ring1_count, k.ring1_speed);
    if (k.ring2_from >= 0) {
        const int d = age - k.ring2_from;
        // The second ring repeats every 1000 frames, four times: on NORMALY at ages 1250, 2250,
        // 3250 and 4250. The tests are for equality, so a skipped age would lose a ring.
        if (d == 0 || d == 1000 || d == 2000 || d == 3000) ring(c, k.ring2_count, k.ring2_speed);
    }
}

// m missiles at W + i x step x pi, then m at W - i x step x pi.
void missile_fan(const PartCall& c, int m, float step) {
    const float W = c.world_angle;
    // Counting from 1 leaves the heading W itself empty. A step of 0.1 places missiles 18, 36, 54
    // degrees and so on to each side.
    for (int i = 1; i <= m; ++i) launch_missile(FAN_MISSILE, c.world, W + static_cast<float>(i) * step * PI);
    for (int i = 1; i <= m; ++i) launch_missile(FAN_MISSILE, c.world, W - static_cast<float>(i) * step * PI);
    play_se(SE_LAUNCH);
}

void pod_missile(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t <= 50 || t % k.pod280_period != 0) return;
    // The missile takes the parent's heading, however the pod itself is turned.
    launch_missile(POD_MISSILE, c.world, *c.parent_angle);
    play_se(SE_CANNON);
}

void revived_pod(const PartCall& c, const Tuning& k) {
    EnemyPart* p = c.part;
    const int t = p->timer;
    // The firing picture lasts 20 frames and the star leaves in the middle of them: on EASY, with
    // period 180, the picture changes at t = 360 and the star comes at 370.
    if (t > 300 && t % k.pod291_period < 20) {
        p->graphic = Graphic::BossRevivedPodFiring;
        if (t % k.pod291_period == 10) {
            launch_missile(STAR, muzzle_point(c, 55.0f, 0.0f), c.world_angle);
            play_se(SE_FLAME);
        }
    } else {
        p->graphic = Graphic::BossRevivedPod;
    }
}

// A curtain from a muzzle column at x, the first bullet of each row at W + i x step x pi.
void curtain(const PartCall& c, const Curtain& k, float x) {
    for (int i = -k.half; i <= k.half; ++i) {
        const float fi = static_cast<float>(i);
        // The muzzles follow a sine of height 100, so the column folds back on itself: on EASY i =
        // 6 sits at the top, 100, and i = 9 is back at about 71, while the headings keep opening
        // to 81 degrees.
        const Vec2 at = muzzle_point(c, x, fmul(100.0f, fsin(fi * k.inv_d * PI)));
        float h = c.world_angle + fi * k.step * PI;
        shot(101, at, h, k.speeds[0]);
        for (int s = 1; s < k.speed_count; ++s) {
            if (k.drift) {
                const float r = RandFloat(-0.1f, 0.1f);
                // The drift adds up from bullet to bullet: with four speeds the last one can be
                // 0.3 radians off the first, which itself is never jittered.
                h = h + r;
            }
            shot(101, at, h, k.speeds[s]);
        }
    }
    play_fire_sound();
}

void sweep_core(const PartCall& c, const Tuning& k) {
    const int age = owner(c).age;
    const int phase = age % 1000;
    // From age 1000 on, mines are laid in the first 200 frames of each 1000: on EASY ten of them,
    // 20 frames apart.
    if (age >= 1000 && phase < 200 && phase % k.mine288_every == 0) {
        const float dx = RandFloat(-150.0f, 150.0f);
        // The random shift runs along the part's own axis, so the line of mines turns with the
        // core.
        const Vec2 at = offset_point(c.world, dx, 0.0f, c.world_angle);
        float h = *c.parent_angle;
        if (k.mine288_jitter > 0.0f) {
            const float r = RandFloat(-k.mine288_jitter, k.mine288_jitter);
            h = h + r;
        }
        launch_missile(MINE, at, h);
        play_se(SE_CANNON);
    }
    // Single curtains at exact ages, both falling inside a mine-laying window.
    if (age == 1050 || age == 2050) curtain(c, k.curtain288, 0.0f);
}

void lone_core(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t <= 300) return;
    const float W = c.world_angle;
    const int r = t % k.star292_period;
    if (r < 30 && t % k.star292_every == 0) {
        // The spin changes direction with each star period, so successive bursts turn opposite
        // ways.
        const float sign = (t / k.star292_period) % 2 == 0 ? 1.0f : -1.0f;
        // r / 5 is an integer division, which makes the spin grow in steps of 0.1. On EASY the
        // burst at t = 504, 512, 520 and 528 has spins 0, 0.2, 0.4 and 0.5.
        const float spin = sign * 0.1f * static_cast<float>(r / 5);
        for (int i = 0; i < 5; ++i) launch_missile(STAR, c.world, static_cast<float>(i) * 0.2f * TWO_PI + W + spin);
        play_se(SE_FLAME);
        if (story_flags.flag[34] == 0) start_talk(222);
    }
    if (t % k.fan292_every == 0) {
        // The spacing breathes between 0.02 and 0.18 over 500 frames; the constant 0.1 exceeds the
        // swing of 0.08, so it never reaches zero or changes sign.
        const float e = fmul(0.08f, fsin(TWO_PI * 0.002f * static_cast<float>(t % 500))) + 0.1f;
        // The fans sway up to 1.2 radians over 700 frames. The lower one adds w and the upper one
        // subtracts it, so they swing against each other.
        const float w = fmul(1.2f, fsin(TWO_PI * ONE_700TH * static_cast<float>(t % 700)));
        const Vec2 lower = muzzle_point(c, 0.0f, 50.0f);
        for (int n = -k.fan292_first_half; n <= k.fan292_first_half; ++n)
            shot(101, lower, W + w + static_cast<float>(n) * e, 3.0f - 0.15f * static_cast<float>(std::abs(n)));
        const Vec2 upper = muzzle_point(c, 0.0f, -50.0f);
        for (int n = -k.fan292_second_half; n <= k.fan292_second_half; ++n)
            shot(101, upper, W - w + static_cast<float>(n) * e, 3.0f - 0.15f * static_cast<float>(std::abs(n)));
        play_fire_sound();
    }
}

void guarded_core(const PartCall& c, const Tuning& k) {
    const Enemy& e = owner(c);
    int n = 0;
    for (int slot = 7; slot <= 10; ++slot) {
        const EnemyPart* p = part_at(e.root_parts[slot]);
        // Counts the guards still present in slots 7 to 10: an empty slot or state -1 does not
        // count.
        if (p != nullptr && p->state != -1) ++n;
    }
    const EnemyPart* turret = part_at(e.root_parts[4]);
    // With those four gone, a surviving turret in slot 4 stands in as one guard and keeps the
    // longer period.
    if (n == 0 && turret != nullptr && turret->state != -1) n = 1;
    const int t = c.part->timer;
    // Fewer guards mean faster curtains: on EASY four give 50 x 4 + 60 = 260 frames and none gives
    // 60. The base also keeps the divisor above zero.
    const int period = k.core289_per_pod * n + k.core289_base;
    if (t > 500 && t % period == 0) curtain(c, k.curtain289, -60.0f);
}

void last_turret(const PartCall& c, const Tuning& k) {
    EnemyPart* p = c.part;
    const int t = p->timer;
    const int q = t / k.turret290_cycle;
    const int r = t % k.turret290_cycle;
    // Every fourth cycle carries a burst of five fast stars instead of a single star: on EASY,
    // with cycle 150, t = 600 starts one, with stars at 610, 614, 618, 622 and 626.
    if (t > 300 && q % 4 == 0 && r < 30) {
        p->graphic = Graphic::BossTurretFiring;
        if (r == 10 || r == 14 || r == 18 || r == 22 || r == 26) {
            const float j = RandFloat(-0.1f, 0.1f);
            const float h = c.world_angle + j;
            // The same jittered heading places the launch point and steers the star, so it flies
            // straight out from the turret's centre.
            launch_missile(FAST_STAR, offset_point(c.world, 50.0f, 0.0f, h), h);
            play_se(SE_FLAME);
        }
    } else if (t > 300 && r < 20) {
        p->graphic = Graphic::BossTurretFiring;
        if (r == 10) {
            launch_missile(STAR, muzzle_point(c, 50.0f, 0.0f), c.world_angle);
            play_se(SE_FLAME);
        }
    } else {
        p->graphic = Graphic::BossTurret;
        // The turret tracks the player only while it is not firing, which holds its heading steady
        // during a burst. The clamp that follows limits the angle relative to the parent.
        turn_toward(&p->angle, aim(c.world) - *c.parent_angle, 0.004f);
        p->angle = std::clamp(p->angle, -TURRET_LIMIT, TURRET_LIMIT);
    }
}

void twin_streams(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    // Each period opens with the silent gap: on EASY 200 quiet frames and then 100 of fire.
    if (t % k.stream295_period < k.stream295_gap) return;
    Vec2 S{};
    // The streams alternate by half an interval: on EASY t = 200 fires from the right and 205 from
    // the left.
    if (t % k.stream295_every == 0) {
        const float dx = RandFloat(50.0f, 150.0f);
        S = Vec2{c.world.x + dx, c.world.y};
    } else if (t % k.stream295_every == k.stream295_every / 2) {
        const float dx = RandFloat(50.0f, 150.0f);
        S = Vec2{c.world.x - dx, c.world.y};
    } else {
        return;
    }
    float a = aim(S);
    // One frame in 300 keeps the exact aim: on NORMALY t = 1350 fires straight at the player.
    // Other frames draw one jitter for the whole string.
    if (t % 300 != 150) {
        const float r = RandFloat(-k.stream295_jitter, k.stream295_jitter);
        a = a + r;
    }
    for (float v : k.stream295_speeds) {
        float h = a;
        if (k.stream295_each_jitter) {
            const float r = RandFloat(-0.1f, 0.1f);
            // Each bullet starts again from a, so these jitters stay within 0.1 and do not add up
            // as they do in curtain().
            h = a + r;
        }
        shot(101, S, h, v);
    }
    play_fire_sound();
}

void rest_salvo(const PartCall& c, const Tuning& k) {
    const int age = owner(c).age;
    // The salvo falls 50 frames before the arms' first ring at ages 1200, 2200, 3200 and 4200.
    if (age == 1150 || age == 2150 || age == 3150 || age == 4150) missile_fan(c, k.salvo287_count, 0.1f);
}

void last_salvo(const PartCall& c, const Tuning& k) {
    if (c.part->timer > 300 && c.part->timer % k.salvo293_period == 0)
        missile_fan(c, k.salvo293_count, k.salvo293_step);
}

// Sets the angle outright from the timer: a swing of 0.1 radians every 100 frames, at its peak
// when the timer modulo 100 is 25.
void wobble(EnemyPart* p) { p->angle = fmul(0.1f, fsin(TWO_PI * 0.01f * static_cast<float>(p->timer % 100))); }

// The regular enemies fire only inside the field, the arms and pods of form one as well;
// the turning, the wobble, the swing and the mid-boss's flight come first and run
// wherever the part is, and the boss's other behaviours do not look at the field.
void stage2_behaviour(const PartCall& c) {
    // A part handled by the wreck smoke skips its behaviour, including turning and swinging.
    if (run_wreck_smoke(c)) return;
    const Tuning& k = TUNING[c.difficulty];
    const bool in_field = !is_outside_field(&c.world);
    // The case is chosen once: the mid-boss's flight clears the core's behaviour, yet the
    // rest of its case still runs in that frame.
    // clang-format off
    switch (c.part->behaviour.as<Behaviour>()) {
    case Behaviour::AimedShot: if (in_field) aimed_shot(c, k); break;
    // The periods 60 and 180 are fixed here for all difficulties; the tables give only the delay
    // and the phases, which must stay below them.
    case Behaviour::DownwardShots: if (in_field) downward_shots(c, k.down205_after, 60, k.down205_at); break;
    case Behaviour::SparseDownwardShots: if (in_field) downward_shots(c, k.down206_after, 180, k.down206_at); break;
    case Behaviour::TurretFan: turn_to_player_from(c, c.world, 0.008f); if (in_field) turret_fan(c, k); break;
    case Behaviour::TurretBursts: turn_to_player_from(c, c.world, 0.008f); if (in_field) turret_bursts(c, k); break;
    case Behaviour::RotatingCross: wobble(c.part); if (in_field) rotating_cross(c, k); break;
    case Behaviour::SweepingBursts: turn_to_player_from(c, c.world, 0.008f); if (in_field) sweeping_bursts(c, k); break;
    case Behaviour::BatteryRow: if (in_field) battery(c, k.battery220, false); break;
    case Behaviour::BatteryColumn: if (in_field) battery(c, k.battery221, true); break;
    case Behaviour::MidBossGun: if (in_field) mid_boss_gun(c, k); break;
    case Behaviour::MidBossCore: mid_boss_flight(c); if (in_field) mid_boss_core(c, k); break;
    case Behaviour::SpreadBurst: if (in_field) spread_burst(c, k); break;
    case Behaviour::LeftArmSwing:
    // These arms only move; the volley and ring cases below use the same swing and add their fire.
    case Behaviour::LeftArmSwingAfterForm: swing_arm(c.part, true); break;
    case Behaviour::RightArmSwing:
    case Behaviour::RightArmSwingAfterForm: swing_arm(c.part, false); break;
    case Behaviour::PodMissile: if (in_field) pod_missile(c, k); break;
    case Behaviour::LeftArmVolleys: swing_arm(c.part, true); if (in_field) arm_volleys(c, k); break;
    case Behaviour::RightArmVolleys: swing_arm(c.part, false); if (in_field) arm_volleys(c, k); break;
    case Behaviour::LeftArmRings: swing_arm(c.part, true); arm_rings(c, k); break;
    case Behaviour::RightArmRings: swing_arm(c.part, false); arm_rings(c, k); break;
    case Behaviour::RestSalvo: rest_salvo(c, k); break;
    case Behaviour::SweepCore: sweep_core(c, k); break;
    case Behaviour::GuardedCore: guarded_core(c, k); break;
    case Behaviour::LastTurret: last_turret(c, k); break;
    case Behaviour::RevivedPod: revived_pod(c, k); break;
    case Behaviour::LoneCore: lone_core(c, k); break;
    case Behaviour::LastSalvo: last_salvo(c, k); break;
    case Behaviour::TwinStreams: twin_streams(c, k); break;
    default: break;  // PlateAtRest, LauncherAtRest, FarFighter and the others do nothing
    }
    // clang-format on
}

}  // namespace

// As in the first stage, the function passed and the difficulty number belong together: 0, 1 and 2
// select the rows EASY, NORMALY and HARD of the tuning table.
void run_part_script_stage2_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage2_easy, stage2_behaviour, 0, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage2_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos,
                                   const float* parent_angle) {
    run_part_script(run_part_script_stage2_normal, stage2_behaviour, 1, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage2_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage2_hard, stage2_behaviour, 2, enemy_index, part, parent_pos, parent_angle);
}
