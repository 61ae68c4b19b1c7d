// The part scripts of the first stage: one set of behaviours for the three difficulties,
// each reading its difficulty's table of constants.
#include "enemies/fire/fx.h"
#include "enemies/ids/stage1_ids.h"
#include "enemies/ids/stage2_ids.h"
#include "parts/part_scripts.h"
#include "parts/stage1_constants.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"

namespace {

using namespace stage1;

// A HitShape is either a box or a circle: boxes fill the first two numbers and leave the third at
// 0, circles fill only the third.
constexpr HitShape BOX_12_10{12, 10, 0};
constexpr HitShape BOX_20_10{20, 10, 0};
constexpr HitShape CIRCLE_5{0, 0, 5};

// In these templates the second field is the missile's hit points; the two shapes at the end are
// the one tested against attacks and the one tested against the player, in the order gun_salvo
// fills them.
constexpr MissileTemplate GUNSHIP_MISSILE{Missile::Gunship, 50, -2.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate SIDE_MISSILE{Missile::Side, 50, 0.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate DART{Missile::Dart, 20, 3.0f, 1, BOX_20_10, {10, 5, 0}};
constexpr MissileTemplate SALVO_MISSILE{stage2::Missile::BatteryMissile, 30, 4.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate HEAVY_MISSILE{Missile::Heavy, 150, 3.0f, 4, {35, 15, 0}, {20, 6, 0}};
constexpr MissileTemplate BOSS_MISSILE{Missile::Boss, 50, 0.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate POD_MISSILE{Missile::Dart, 50, 3.0f, 1, BOX_20_10, {10, 5, 0}};
constexpr HitShape GUN_VS_ATTACKS{45, 20, 0};
constexpr HitShape GUN_VS_PLAYER{25, 12, 0};

// One bullet; the shape by type (101 the box, 103 the small circle, 104 the large one).
void shot_angled(int type, const Vec2& at, float angle, float direction, float speed) {
    // Types other than 101 and 104 fall through to preset 1, the small circle.
    const int preset = type == 101 ? 0 : (type == 104 ? 2 : 1);
    add_enemy_bullet(type, at.x, at.y, angle, direction, speed, bullet_shape_presets[preset]);
}
void shot(int type, const Vec2& at, float direction, float speed) {
    shot_angled(type, at, direction, direction, speed);
}

// base + k x step for k = -half..half.
void fan_shots(const Vec2& at, float base, const Fan& fan) {
    // half = 2 gives five bullets at base - 2 steps to base + 2 steps; half = 0 gives one bullet
    // at base.
    for (int k = -fan.half; k <= fan.half; ++k) shot(103, at, base + static_cast<float>(k) * fan.step, fan.speed);
}

// Around each heading of an aimed fan, two bullets spread apart.
void double_fan(const Vec2& at, const DoubleFan& fan, float speed) {
    // The aim is taken once, before the loop, so the whole pattern stays symmetric about a single
    // heading.
    const float b = aim(at);
    for (int k = -fan.half; k <= fan.half; ++k) {
        // With half = 1 the headings are b - step, b and b + step, and each is replaced by a pair
        // at plus and minus spread, six bullets in all.
        const float base = b + static_cast<float>(k) * fan.step;
        shot(101, at, base + fan.spread, speed);
        shot(101, at, base - fan.spread, speed);
    }
}

bool listed(int value, const int* at, int n) {
    for (int i = 0; i < n; ++i) {
        // A negative entry never matches, so a table shorter than its array can be padded with
        // negative numbers.
        if (at[i] >= 0 && at[i] == value) return true;
    }
    return false;
}
// N is deduced from the array, so the phase lists can have different lengths without passing a
// count.
template <int N>
bool listed(int value, const int (&at)[N]) {
    return listed(value, at, N);
}

// Fires in every other period: the period's number must have the wanted parity, and within it
// shots fall on multiples of step below window. With shift 0, period 100, parity 1, window 20 and
// step 5, t = 110 is period 1, phase 10, and fires; t = 210 is period 2 and does not.
bool in_bursts(const Bursts& b, int t) {
    if (t < b.from) return false;
    // shift should not exceed from; otherwise u can be negative, and the C++ remainder would then
    // give a negative phase that passes the window test.
    const int u = t - b.shift;
    const int phase = u % b.period;
    return (u / b.period) % 2 == b.parity && phase < b.window && phase % b.step == 0;
}

bool child_active(const EnemyPart* p, int slot) {
    // An empty slot comes back as null and counts as inactive, like a child in any state but 1.
    const EnemyPart* c = part_at(p->children[slot]);
    return c != nullptr && c->state == 1;
}

// The aimed heading, with a jitter drawn only when the table gives one.
float aim_jittered(const Vec2& from, float jitter) {
    const float d = aim(from);
    // Returning before RandFloat leaves the random sequence untouched on tables without jitter, so
    // adding a draw here would change later random results.
    if (jitter <= 0.0f) return d;
    const float r = RandFloat(-jitter, jitter);
    return d + r;
}

// ---- Regular enemies -------------------------------------------------------------------

void straight_shot(const PartCall& c, const Tuning& k) {
    // A timer of 0 passes this test too, and straight_every must not be 0 because it is a divisor.
    if (c.part->timer % k.straight_every != 0) return;
    shot(103, c.world, c.world_angle, 3.0f);
    play_fire_sound();
}

void aimed_shot(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    // Shots come once per period and only above y = 300; aimed_phase must be below aimed_period or
    // the test can never succeed.
    if (t <= 10 || t % k.aimed_period != k.aimed_phase || !(c.world.y < 300.0f)) return;
    // Thins out a group by enemy slot: with a step of 3, only slots 0, 3, 6 and so on fire.
    if (c.enemy_index % k.aimed_index_step != 0) return;
    shot_angled(103, c.world, c.world_angle, aim(c.world), k.aimed_speed);
    play_fire_sound();
}

void gunship(const PartCall& c, const Tuning& k) {
    const EnemyPart* p = c.part;
    const int t = p->timer;
    // The gunship holds its fire as long as its enemy is not collidable.
    if (!enemies[c.enemy_index].collidable) return;
    // It stays passive until it has lost hit points or its timer has passed 800, whichever comes
    // first.
    if (!(p->hp < p->max_hp || t > 800)) return;
    if (in_bursts(k.gun, t)) {
        const Vec2 upper = muzzle_point(c, 16.0f, -24.0f);
        // The heading is aimed from the upper muzzle and reused for the lower one, so the two
        // bullets fly parallel instead of converging on the player.
        const float d = aim(upper);
        shot(101, upper, d, 4.0f);
        const Vec2 lower = muzzle_point(c, 16.0f, 24.0f);
        shot(101, lower, d, 4.0f);
        play_fire_sound();
    }
    // The missiles keep their own period, independent of the bursts, so both can fire in the same
    // frame.
    if (listed(t % k.gun_missile_period, k.gun_missile_at)) {
        launch_missile(GUNSHIP_MISSILE, c.world, aim(c.world));
        play_se(SE_LAUNCH);
    }
}

void three_way(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t <= k.three_way_after || !listed(t % k.three_way_period, k.three_way_at)) return;
    // The fan is aimed from the muzzle, not from the part's centre, so its middle bullet runs
    // along the line from muzzle to player.
    const Vec2 m = muzzle_point(c, 16.0f, 0.0f);
    fan_shots(m, aim(m), k.fan);
    play_fire_sound();
}

void missile_carrier(const PartCall& c, const Tuning& k) {
    const EnemyPart* p = c.part;
    const int t = p->timer;
    // One active child is enough to keep the side missiles going; the aimed darts start when
    // neither is active.
    if (child_active(p, 0) || child_active(p, 1)) {
        if (t > k.carrier_after && listed(t % k.carrier_period, k.carrier_at)) {
            // The missiles leave at right angles to the parent's heading, so the part's own
            // rotation does not affect them.
            const float P = *c.parent_angle;
            launch_missile(SIDE_MISSILE, c.world, P + HALF_PI);
            launch_missile(SIDE_MISSILE, c.world, P - HALF_PI);
            play_se(SE_LAUNCH);
        }
    } else if (t % k.carrier_alone_every == 0) {
        // This branch has no starting delay and plays no launch sound.
        launch_missile(DART, c.world, aim_jittered(c.world, k.carrier_alone_jitter));
    }
}

void fan_and_salvo(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t <= 200) return;
    // Each 500 frames hold 400 of fans and then 100 of missiles. As the first 200 are skipped,
    // fans run from t = 201 to 399, missiles from 400 to 499, and fans again from 500.
    if (t % 500 < 400) {
        // The 120-frame cycle counts from the timer's zero, not from the start of the fan window:
        // at t = 500 it is already at phase 20.
        if (!listed(t % 120, k.salvo_fan_at)) return;
        const Vec2 m = muzzle_point(c, 16.0f, 0.0f);
        fan_shots(m, aim(m), k.fan);
        play_fire_sound();
    } else if (t % k.salvo_missile_every == 0) {
        const Vec2 at{c.world.x, c.world.y + 10.0f};
        float d = *c.parent_angle;
        // As in aim_jittered, a table without jitter draws no random number.
        if (k.salvo_missile_jitter > 0.0f) {
            const float r = RandFloat(-k.salvo_missile_jitter, k.salvo_missile_jitter);
            d = d + r;
        }
        launch_missile(SALVO_MISSILE, at, d);
        play_se(SE_LAUNCH);
    }
}

void ring_carrier(const PartCall& c, const Tuning& k) {
    const EnemyPart* p = c.part;
    const int t = p->timer;
    if (child_active(p, 0) || child_active(p, 1)) {
        // The window's last frame is included, and a ring also needs the timer to be a multiple of
        // ring_every.
        if (t > 200 && t % 300 <= k.ring_window && t % k.ring_every == 0) {
            // The ring turns by 0.2 radians for every three frames of the timer, in whole steps
            // because t / 3 is an integer division: t = 300 gives 20.0 and t = 306 gives 20.4.
            const float turn = static_cast<float>(t / 3) * 0.2f;
            for (int n = 0; n < 8; ++n) shot(104, c.world, static_cast<float>(n) * QUARTER_PI + turn, 2.0f);
            play_fire_sound();
        }
    } else if (t % k.ring_alone_every == 0) {
        launch_missile(DART, c.world, aim_jittered(c.world, k.ring_alone_jitter));
    }
}

void bow_gun(const PartCall& c, const Bursts& bursts, float speed) {
    if (!in_bursts(bursts, c.part->timer)) return;
    // The bullet leaves the part's muzzle but flies along the parent's heading, so turning the
    // part moves the muzzle without aiming the gun.
    shot(101, muzzle_point(c, 35.0f, 0.0f), *c.parent_angle, speed);
    play_fire_sound();
}

void heavy_missile(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t <= k.heavy_after || t % k.heavy_every != 0) return;
    // The missile follows the part's own heading; it is not aimed at the player at launch.
    launch_missile(HEAVY_MISSILE, muzzle_point(c, 60.0f, 0.0f), c.world_angle);
    play_se(SE_LAUNCH);
}

void aimed_ring(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t <= k.aimed_ring_after || t % k.aimed_ring_every != 0) return;
    // One aim serves the whole ring. The bounds lo and hi are independent, so the pattern may be
    // lopsided about the player or a full circle: lo = 0, hi = 7 and a step of an eighth of a
    // circle closes the ring.
    const float b = aim(c.world);
    for (int n = k.aimed_ring_lo; n <= k.aimed_ring_hi; ++n)
        shot_angled(103, c.world, c.world_angle, b + static_cast<float>(n) * k.aimed_ring_step, k.aimed_ring_speed);
    play_fire_sound();
}

// ---- The boss ------------------------------------------------------------------------

void first_core(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t >= 300 && t % 300 < k.core1_window && t % k.core1_every == 0) {
        // The number of the volley inside this window, which restarts at 0 every 300 frames: with
        // core1_every at 20, t = 340 gives i = 2.
        const int i = (t % 300) / k.core1_every;
        const float P = *c.parent_angle;
        const float turn = static_cast<float>(i) * k.core1_turn;
        const Vec2 at{c.world.x, c.world.y - 100.0f};
        // The two missiles mirror each other about the parent's heading P. The first volley leaves
        // about 2.27 radians to either side, and a positive core1_turn brings each later pair
        // closer to P.
        launch_missile(BOSS_MISSILE, at, P + HALF_PI - turn + 0.7f);
        launch_missile(BOSS_MISSILE, at, P - HALF_PI + turn - 0.7f);
        play_se(SE_LAUNCH);
    }
    // A separate attack that can share a frame with the missiles; its first volley comes at t =
    // 600.
    if (k.core1_double_fan && t > 500 && t % 200 == 0) {
        double_fan(c.world, CORE1_DOUBLE_FAN, CORE1_DOUBLE_FAN.speed);
        play_fire_sound();
    }
}

void first_weak_point(const PartCall& c, const Tuning& k) {
    EnemyPart* p = c.part;
    const int t = p->timer;
    const float P = *c.parent_angle;
    // The weak point alternates between 1000 frames of tracking the player and 1000 frames of
    // sweeping.
    if (t % 2000 < 1000) {
        if (t % 1000 > 10 && t % k.track_every == 0) {
            const Vec2 m = muzzle_point(c, 40.0f, 0.0f);
            // The bullets share one muzzle and heading and differ only in speed, so they string
            // out into a column.
            for (float speed : k.column_speeds) shot(103, m, c.world_angle, speed);
            play_fire_sound();
        }
        // The part's angle is relative to its parent, so P is taken off the aimed heading first.
        // The turn runs on every tracking frame, whether or not a shot was fired.
        turn_toward(&p->angle, aim(c.world) - P, k.track_turn);
    } else {
        if (t % 1000 > 100 && t % k.sweep_every == 0) {
            fan_shots(muzzle_point(c, 40.0f, 0.0f), c.world_angle, k.sweep);
            play_fire_sound();
        }
        // One full sine wave every 500 frames: at t % 500 = 125 the phase is a quarter turn and
        // the target angle is 0.8.
        const float phase = static_cast<float>(t % 500) * 0.002f * TWO_PI_F;
        turn_toward(&p->angle, fmul(0.8f, fsin(phase)), 0.005f);
    }
}

void second_core(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t < 200 || t % k.stream_every != 0) return;
    const int phase = t % k.stream_period;
    const Vec2 at{c.world.x, c.world.y - 90.0f};
    if (phase <= 80) {
        // Over phases 0 to 80 the multiplier climbs from -20 to 20, sweeping about 1.33 radians
        // either side of the part's heading.
        shot(101, at, c.world_angle + static_cast<float>(phase / 2 - 20) * ONE_FIFTEENTH, 2.5f);
        play_fire_sound();
    }
    if (phase >= 100 && phase <= 180) {
        // The same sweep backwards: phase 100 starts at +20 fifteenths and phase 180 ends at -20.
        // Phases 81 to 99 and those above 180 are silent.
        shot(101, at, c.world_angle - static_cast<float>((phase - 100) / 2 - 20) * ONE_FIFTEENTH, 2.5f);
        play_fire_sound();
    }
}

void second_weak_point(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    // Missiles come in the first 51 frames of each pods_period, at multiples of pods_every.
    if (t < 100 || t % k.pods_period > 50 || t % k.pods_every != 0) return;
    launch_missile(POD_MISSILE, c.world, aim_jittered(c.world, 0.2f));
    if (k.pods_bullet && t % 20 != 0) {
        // A second draw gives the bullet its own jitter, so it does not simply follow the missile.
        const float d = aim_jittered(c.world, 0.2f);
        // Called directly because shot() would give type 103 preset 1, while this bullet uses the
        // box preset 0.
        add_enemy_bullet(103, c.world.x, c.world.y, d, d, 2.0f, bullet_shape_presets[0]);
        play_fire_sound();
    }
}

void third_core(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t < k.core3_after || t % k.core3_every != 0) return;
    // The heading is drawn from the whole circle, so these missiles start without regard to the
    // player.
    const float d = RandFloat(-PI_F, PI_F);
    launch_missile(BOSS_MISSILE, Vec2{c.world.x, c.world.y - 100.0f}, d);
    play_se(SE_LAUNCH);
}

void third_weak_point(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t < k.rows_after || t % k.rows_every != 0) return;
    // One draw for the whole row keeps its bullets parallel; drawing inside the loop would scatter
    // them.
    const float r = RandFloat(-0.6f, 0.6f);
    const float d = c.world_angle + r;
    for (int i = 0; i < k.row_count; ++i) shot(101, Vec2{c.world.x + k.row_x[i], c.world.y - 20.0f}, d, k.row_speed);
    play_fire_sound();
}

void last_core(const PartCall& c, const Tuning& k) {
    const int t = c.part->timer;
    if (t > k.fan_a_after && t % k.fan_a_every == 0) {
        double_fan(c.world, k.last_fan, k.last_fan.speed);
        play_fire_sound();
    }
    // The second volley shares the first one's period and follows it by fan_b_phase frames: with a
    // period of 100 and a phase of 20, volleys fall at 300 and 320. The phase must stay below the
    // period.
    if (t > k.fan_b_after && t % k.fan_a_every == k.fan_b_phase) {
        double_fan(c.world, k.last_fan, k.fan_b_speed);
        if (k.fan_b_sound) play_fire_sound();
    }
}

// The heavy gun's salvo from its muzzle: missile, smoke ring, explosions, the boss's
// recoil, then the two clouds of bullets from the wing itself.
void gun_salvo(const PartCall& c, const Salvo& s) {
    const float A = c.world_angle;
    const Vec2 m = muzzle_point(c, 100.0f, 0.0f);
    // Built here rather than as a constant because the hit points come from the salvo's table.
    launch_missile(MissileTemplate{Missile::WingShell, s.missile_hp, 1.0f, 5, GUN_VS_ATTACKS, GUN_VS_PLAYER}, m, A);
    play_se(s.launch_sound);
    for (int n = 0; n < 8; ++n) {
        const float a = static_cast<float>(n) * EIGHTH_TURN;
        // The puffs sit on an ellipse 40 by 80 that is then rotated with the gun, so its long axis
        // lies across the barrel: n = 0 starts at (40, 0), straight ahead.
        Vec2 v{fmul(40.0f, fcos(a)), fmul(80.0f, fsin(a))};
        rotate_vector(&v, A);
        const float turn = RandFloat(-PI_F, PI_F);
        const Vec2 at{m.x + v.x, m.y + v.y};
        spawn_effect(EFFECT_SMALL_PUFF, &at, turn, -1);
    }
    if (s.explosions) explosion_fan(&m, 40.0f, 40.0f, 10, 1, false);
    // This writes the owning enemy's speed, not the part's, and replaces the old value instead of
    // adding to it.
    enemies[c.enemy_index].speed = 3.0f;
    for (int n = 0; n < s.small_count; ++n) {
        // The two draws are separate statements because C++ leaves the evaluation order of
        // function arguments open; inside one call they could be swapped and change the random
        // sequence.
        const float extra = RandFloat(0.0f, 3.0f);
        const float speed = s.small_speed + extra;
        const float jitter = RandFloat(-s.small_jitter, s.small_jitter);
        shot(103, c.world, A + jitter, speed);
    }
    play_fire_sound();
    for (int n = 0; n < s.big_count; ++n) {
        const float extra = RandFloat(0.0f, 2.0f);
        const float speed = s.big_speed + extra;
        const float jitter = RandFloat(-s.big_jitter, s.big_jitter);
        shot(104, c.world, A + jitter, speed);
    }
    play_fire_sound();
}

void wing_gun(const PartCall& c, const Tuning& k) {
    EnemyPart* p = c.part;
    const int t = p->timer;
    const int period = k.gun_period;
    // The gun keeps still for 50 frames before and after each salvo: with a period of 300 it turns
    // at phases 51 to 249.
    if (t > 100 && t % period > 50 && t % period < period - 50)
        turn_toward(&p->angle, aim(c.world) - *c.parent_angle, 0.005f);
    if (t % period == 0) gun_salvo(c, k.salvo);
    // This comes after the salvo check, so a salvo due in this frame still fires. The reset timer
    // makes wing_fury count its phases from the start.
    if (k.fury && t > FURY_AFTER) {
        p->timer = 0;
        p->behaviour = Behaviour::WingFury;
    }
}

void wing_fury(const PartCall& c) {
    EnemyPart* p = c.part;
    const int phase = p->timer % FURY_PERIOD;
    // The gun turns only between salvos, at phases 31 to 119, and holds its heading around phase
    // 0.
    if (phase > 30 && phase < 120) turn_toward(&p->angle, aim(c.world) - *c.parent_angle, FURY_TURN);
    if (phase == 0) gun_salvo(c, FURY_SALVO);
}

// Behaviours of the parts of stage index 0. The regular enemies fire only inside the field;
// the boss's parts fire wherever they are.
void stage1_behaviour(const PartCall& c) {
    // When the wreck smoke takes over the part, no behaviour runs in this frame.
    if (run_wreck_smoke(c)) return;
    // The difficulty indexes the table directly, so it must be one of the values the three entry
    // points pass, 0 to 2.
    const Tuning& k = TUNING[c.difficulty];
    const bool in_field = !is_outside_field(&c.world);
    // clang-format off
    switch (c.part->behaviour.as<Behaviour>()) {
    case Behaviour::StraightShot:    if (in_field) straight_shot(c, k); break;
    case Behaviour::AimedShot:       if (in_field) aimed_shot(c, k); break;
    case Behaviour::Gunship:         if (in_field) gunship(c, k); break;
    case Behaviour::ThreeWay:        if (in_field) three_way(c, k); break;
    case Behaviour::MissileCarrier:  if (in_field) missile_carrier(c, k); break;
    case Behaviour::FanAndSalvo:     if (in_field) fan_and_salvo(c, k); break;
    case Behaviour::RingCarrier:     if (in_field) ring_carrier(c, k); break;
    // BowGun and EscortBowGun share one function and speed; only their burst tables differ.
    case Behaviour::BowGun:          if (in_field) bow_gun(c, k.bow_141, k.bow_speed); break;
    case Behaviour::HeavyMissile:    if (in_field) heavy_missile(c, k); break;
    case Behaviour::AimedRing:       if (in_field) aimed_ring(c, k); break;
    case Behaviour::EscortBowGun:    if (in_field) bow_gun(c, k.bow_144, k.bow_speed); break;
    case Behaviour::WingGun:         wing_gun(c, k); break;
    case Behaviour::LastCore:        last_core(c, k); break;
    case Behaviour::WingFury:        wing_fury(c); break;
    case Behaviour::SecondCore:      second_core(c, k); break;
    case Behaviour::SecondWeakPoint: second_weak_point(c, k); break;
    case Behaviour::ThirdCore:       third_core(c, k); break;
    case Behaviour::ThirdWeakPoint:  third_weak_point(c, k); break;
    case Behaviour::FirstWeakPoint:  first_weak_point(c, k); break;
    case Behaviour::FirstCore:       first_core(c, k); break;
    default: break;
    }
    // clang-format on
}

}  // namespace

// Each entry point passes itself, the common behaviour function and its difficulty number to the
// runner; these must be kept matched when one is copied.
void run_part_script_stage1_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage1_easy, stage1_behaviour, 0, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage1_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos,
                                   const float* parent_angle) {
    run_part_script(run_part_script_stage1_normal, stage1_behaviour, 1, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage1_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage1_hard, stage1_behaviour, 2, enemy_index, part, parent_pos, parent_angle);
}
