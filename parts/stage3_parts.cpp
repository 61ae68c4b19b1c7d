// The part scripts of stage index 2: one set of behaviours for the three difficulties,
// each reading its difficulty's table of constants. This file holds the shared patterns
// and the regular enemies' behaviours; the bosses' are in stage3_boss_parts.cpp.
#include <cmath>

#include "enemies/fire/fx.h"
#include "enemies/ids/stage1_ids.h"
#include "enemies/ids/stage2_ids.h"
#include "parts/stage3_behaviours.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"

namespace stage3 {

namespace {

// Runs one frame of one enemy part's script. The three entry points at the end pass a difficulty
// number and stage3_behaviour to run_part_script; stage3_behaviour then picks a function by the
// part's current behaviour, and that function reads its numbers through tuning(). The functions
// keep no state of their own: what lasts between frames is the timer, angle, offset and behaviour
// in the part, and the position of its owner. Most decisions are remainders of the timer, so the
// scripts count on it advancing one frame at a time. Functions outside the unnamed namespaces are
// shared with the boss scripts.
constexpr HitShape BOX_12_10{12, 10, 0};
constexpr HitShape CIRCLE_5{0, 0, 5};
constexpr MissileTemplate PAIR_MISSILE{stage2::Missile::SlowMissile, 30, 1.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate FAN_MISSILE{Missile::Fan, 30, 1.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate RACK_MISSILE{Missile::Rack, 30, 5.0f, 3, BOX_12_10, CIRCLE_5};
// Copied by heavy_launch, which replaces the speed with its caller's.
constexpr MissileTemplate HEAVY_MISSILE{stage1::Missile::Heavy, 150, 3.0f, 4, {35, 15, 0}, {20, 6, 0}};
// The speed of 0 is a filler: drifting_missile draws a random one for each launch.
constexpr MissileTemplate DRIFTING_MISSILE{Missile::Drifting, 100, 0.0f, 1, {16, 9, 0}, {16, 9, 0}};

// Reciprocal of the twelve bullets in ring_and_stream's ellipse; the two must agree for the ring
// to close.
constexpr float ONE_TWELFTH = 1.0f / 12.0f;

}  // namespace

// Returns a reference to a constant table, so callers may hold on to it. Values other than 0 and 1
// fall through to HARD.
const Tuning& tuning(const PartCall& call) {
    switch (call.difficulty) {
    case 0: return EASY_TUNING;
    case 1: return NORMAL_TUNING;
    default: return HARD_TUNING;
    }
}

// The pointer must not be null. Callers subtract the result from a world heading to get the part's
// own angle, which is kept relative to its parent.
float parent_angle(const PartCall& call) { return *call.parent_angle; }

// Adds the horizontal scroll to the start point before taking the angle, and leaves y alone. With
// p.x = 100 and scroll_x = 20 the aim is taken from x = 120.
float scrolled_aim_from(const Vec2& p) {
    const Vec2 shifted{p.x + scroll_x, p.y};
    return angle_to_player(&shifted, 0);
}

// Turns the offset by the given heading instead of the part's angle. In a fan with offset (40, 0)
// each bullet therefore starts 40 pixels out along its own direction, not at one shared muzzle.
Vec2 muzzle_at(const PartCall& call, float ox, float oy, float heading) {
    Vec2 v{ox, oy};
    rotate_vector(&v, heading);
    return Vec2{call.world.x + v.x, call.world.y + v.y};
}

// The direction is passed for both angle arguments. The preset is used as an index without a range
// check.
void shot_preset(int type, const Vec2& at, float direction, float speed, int preset) {
    add_enemy_bullet(type, at.x, at.y, direction, direction, speed, bullet_shape_presets[preset]);
}

void shot(int type, const Vec2& at, float direction, float speed) {
    // Types other than 101, 390 and 104 get preset 1, so a new bullet type that needs another
    // shape must be added here.
    const int preset = (type == 101 || type == 390) ? 0 : (type == 104 ? 2 : 1);
    shot_preset(type, at, direction, speed, preset);
}

void machine_gun_after_fire(int n) {
    // The test looks at the stamp of the ordinary fire sound, not of the machine gun: with n = 2,
    // a fire sound stamped at frame 100 mutes this one until frame 102.
    if (frame_count - get_se_stamp(SE_ENEMY_FIRE) >= n) play_se_stamped(SE_MACHINE_GUN, frame_count);
}

// Moves the part by s and takes it back five frames later. Enemies with an even index move at c %
// 10 = 1 and return at 6, odd ones at 4 and 9, so neighbours do not shake in step. Both frames
// must be reached with the same s, or the part stays displaced.
void shake(const PartCall& call, float s, int c) {
    const int k = call.enemy_index % 2;
    if (c % 10 == 3 * k + 1) call.part->offset_x = call.part->offset_x + s;
    if (c % 10 == 3 * k + 6) call.part->offset_x = call.part->offset_x - s;
}

void turn_to_player_scrolled(const PartCall& call, float step) {
    turn_toward(&call.part->angle, scrolled_aim_from(call.world) - parent_angle(call), step);
}

bool not_collidable(const PartCall& call) { return owner(call).collidable == 0; }

bool root_state_is(const PartCall& call, int slot, int state) {
    // A slot whose part no longer resolves counts as not being in the state.
    const EnemyPart* p = part_at(owner(call).root_parts[slot]);
    return p != nullptr && p->state == state;
}

void ellipse_burst(const Vec2& from, float a, const Ellipse& e) {
    const Vec2 centre{fmul(200.0f, fcos(a)), fmul(200.0f, fsin(a))};
    for (int i = 0; i < e.n; ++i) {
        const float u = static_cast<float>(i) * e.inv_n * TWO_PI;
        Vec2 d{fmul(e.a, fcos(u)), fmul(e.b, fsin(u))};
        // The ellipse is turned before the centre is added, because the centre already lies in
        // direction a. In the other order it would be turned twice.
        rotate_vector(&d, a);
        d.x = d.x + centre.x;
        d.y = d.y + centre.y;
        const float heading = static_cast<float>(fatan2(d.y, d.x));
        // Speed in proportion to distance makes all the bullets reach the ellipse at the same
        // moment.
        shot(102, from, heading, std::sqrt(d.x * d.x + d.y * d.y) * e.f);
    }
}

// Fires one volley whenever it is called; the caller decides on which frames, for instance with
// stream_frame.
void rotating_star(const PartCall& call, const Star& star, float speed) {
    const int t = call.part->timer;
    const Vec2 from = muzzle_point(call, -10.0f, 0.0f);
    const float turn = static_cast<float>(t % star.q) * star.inv_q;
    for (int i = 0; i < star.n; ++i) {
        const float spoke = static_cast<float>(i) * star.s;
        float h;
        // Odd periods turn the other way. On EASY at t = 560, 560 / 80 = 7 is odd and (560 % 250)
        // x 0.004 = 0.24, so the first spoke points to -0.24 of a turn.
        if ((t / star.period) % 2 == 0) {
            h = (turn + spoke) * TWO_PI;
        } else {
            h = spoke * TWO_PI - turn * TWO_PI;
        }
        shot(101, from, h, speed);
    }
    play_fire_sound();
}

void drifting_missile(const Vec2& at) {
    MissileTemplate drifting = DRIFTING_MISSILE;
    // Gives a negative speed between -6 and -4. The speed is drawn before the heading, in separate
    // statements, which fixes the order in which random numbers are used.
    const float r = RandFloat(-1.0f, 1.0f);
    drifting.speed = r - 5.0f;
    const float heading = RandFloat(-2.0f, 2.0f);
    launch_missile(drifting, at, heading);
}

// Ten bullets within 0.4 radians of wa, at speeds from 1.5 to 3.5. It plays no sound, so the
// caller has to.
void scatter_ten(const Vec2& at, float wa) {
    for (int k = 0; k < 10; ++k) {
        const float jitter = RandFloat(-0.4f, 0.4f);
        const float h = jitter + wa;
        const float r = RandFloat(0.0f, 2.0f);
        shot(103, at, h, r + 1.5f);
    }
}

void heavy_launch(const PartCall& call, float speed) {
    MissileTemplate heavy = HEAVY_MISSILE;
    heavy.speed = speed;
    launch_missile(heavy, muzzle_point(call, 30.0f, 0.0f), call.world_angle);
    play_se(SE_LAUNCH);
}

namespace {

// ---- regular enemies ----

// Two aimed guns at W + rot(16, -24) and W + rot(16, 24), each with its own aim (and
// jitter when given), then the fire sound.
void twin_guns(const PartCall& call, float speed, float jitter) {
    for (float oy : {-24.0f, 24.0f}) {
        const Vec2 m = muzzle_point(call, 16.0f, oy);
        float h = scrolled_aim_from(m);
        // Without jitter no random number is drawn, so the sequence seen by later draws does not
        // move.
        if (jitter > 0.0f) {
            const float r = RandFloat(-jitter, jitter);
            h = h + r;
        }
        shot(101, m, h, speed);
    }
    play_fire_sound();
}

void missile_pairs_and_guns(const PartCall& call) {
    const Tuning& c = tuning(call);
    if (outside(call)) return;
    const int t = call.part->timer;
    const float wa = call.world_angle;
    const int r = t % 300;
    // Pair j leaves at remainders 100 + 20j and 200 + 20j, so HARD launches at 100, 120, 140, 200,
    // 220 and 240. EASY waits for t = 200 and so misses the first slot at 100.
    if (t >= c.pair_from) {
        for (int j = 0; j < c.pair_count; ++j) {
            if (r != 100 + 20 * j && r != 200 + 20 * j) continue;
            // On the launch frames t % 100 is 20j, so the HARD pairs open wider one after another:
            // d = 0, 0.3 and 0.6.
            const float d = c.pair_spread ? static_cast<float>(t % 100) * 0.05f * 0.3f : 0.0f;
            launch_missile(PAIR_MISSILE, call.world, wa - 2.0f - d);
            launch_missile(PAIR_MISSILE, call.world, d + wa + 2.0f);
            play_se(SE_LAUNCH);
        }
    }
    if (t >= c.gun_from && t % 100 < c.gun_window && t % c.gun_every == 0) twin_guns(call, 4.0f, c.gun_jitter);
}

// The last step of every sweeping turret: after `repick` frames it starts a new sweep
// toward the player, as member `toward` when the player is to its positive side.
void repick_sweep(const PartCall& call, int repick, Behaviour toward, Behaviour away) {
    EnemyPart& p = *call.part;
    // Timer 1 passes too, so a part that has just started picks its direction at once instead of
    // finishing a sweep first.
    if (p.timer != 1 && p.timer <= repick) return;
    // Restarts at 2, because 1 would ask for another pick.
    p.timer = 2;
    p.behaviour = turn_sign(&p.angle, aim(call.world) - parent_angle(call)) == 1 ? toward : away;
}

bool sweep_fires(const PartCall& call, int until, int every) {
    const int t = call.part->timer;
    // Both time limits are exclusive. With until = 50 and every = 8 the shots come at 16, 24, 32,
    // 40 and 48, and the rest of the sweep is silent.
    return t > 8 && t < until && t % every == 0 && call.world.y < 300.0f;
}

void sweeping_turret(const PartCall& call, float sign) {
    // Leaving here also skips the turn and the new pick, so the sweep stands still while the part
    // is outside. The other sweeping behaviours do the same.
    if (outside(call)) return;
    if (sweep_fires(call, 50, 8)) {
        shot(101, call.world, call.world_angle, 3.5f);
        play_fire_sound();
    }
    call.part->angle = call.part->angle + sign * 0.015f;
    repick_sweep(call, 100, Behaviour::SweepingTurretClockwise, Behaviour::SweepingTurretAnticlockwise);
}

void sweeping_fan(const PartCall& call, float sign) {
    const Tuning& c = tuning(call);
    if (outside(call)) return;
    if (sweep_fires(call, 50, c.fan_every)) {
        float speed = 3.5f;
        for (int k = -1; k <= 1; ++k) {
            const float h = static_cast<float>(k) * c.fan_spacing + call.world_angle;
            const Vec2 at = muzzle_at(call, 40.0f, 0.0f, h);
            shot(101, at, h, speed);
            if (c.fan_double) {
                // The speed is carried on to the next direction and not reset: the three pairs
                // leave at 3.5 and 3.3, 3.3 and 3.1, then 3.1 and 2.9.
                speed = speed - 0.2f;
                shot(101, at, h, speed);
            }
        }
        machine_gun_after_fire(2);
    }
    call.part->angle = call.part->angle + sign * c.fan_turn;
    repick_sweep(call, c.fan_repick, Behaviour::SweepingFanClockwise, Behaviour::SweepingFanAnticlockwise);
}

void sweeping_flames(const PartCall& call, float sign) {
    const Tuning& c = tuning(call);
    if (outside(call)) return;
    if (sweep_fires(call, c.flame_until, 4)) {
        const Vec2 at = muzzle_point(call, 50.0f, 0.0f);
        if (c.flame_double) {
            spawn_effect(EFFECT_SMALL_FLAME_CLOUD, &at, call.world_angle - 0.3f, -1);
            spawn_effect(EFFECT_SMALL_FLAME_CLOUD, &at, call.world_angle + 0.3f, -1);
        } else {
            spawn_effect(EFFECT_SMALL_FLAME_CLOUD, &at, call.world_angle, -1);
        }
        play_se_limited(SE_FLAME, 4);
    }
    call.part->angle = call.part->angle + sign * c.flame_turn;
    repick_sweep(call, c.flame_repick, Behaviour::SweepingFlamesClockwise, Behaviour::SweepingFlamesAnticlockwise);
}

void rear_rack(const PartCall& call) {
    const Tuning& c = tuning(call);
    if (outside(call)) return;
    const int t = call.part->timer;
    const float wa = call.world_angle;
    // Compared with the timer itself, so these two launches do not repeat, while the side fans
    // below return every 300 frames.
    if (t == 100 || t == 400) {
        for (int i = 1; i <= c.rack_pairs; ++i) {
            // i starts at 1, so no missile flies straight back. NORMAL sends them 0.5, 1.0 and 1.5
            // radians to either side of the rear.
            const float spread = static_cast<float>(i) * c.rack_spread;
            launch_missile(RACK_MISSILE, call.world, spread + wa + PI);
            launch_missile(RACK_MISSILE, call.world, wa - spread + PI);
        }
        play_se(SE_LAUNCH);
    }
    const int r = t % 300;
    if (c.rack_side_until > 0 && r >= 200 && r <= c.rack_side_until && t % 5 == 0) {
        for (int k = -c.rack_side_half; k <= 0; ++k) {
            // k = 0 points straight sideways and negative k leans forward: NORMAL gives pi/2 -
            // 0.8, pi/2 - 0.4 and pi/2 from the heading. The second loop mirrors this on the other
            // side.
            const float h = static_cast<float>(k) * c.rack_side_spacing + wa + HALF_PI;
            shot(101, muzzle_at(call, 40.0f, 0.0f, h), h, c.rack_side_speed);
        }
        for (int k = -c.rack_side_half; k <= 0; ++k) {
            const float h = wa - HALF_PI - static_cast<float>(k) * c.rack_side_spacing;
            shot(101, muzzle_at(call, 40.0f, 0.0f, h), h, c.rack_side_speed);
        }
        play_fire_sound();
    }
}

void twin_aimed(const PartCall& call) {
    const Tuning& c = tuning(call);
    if (outside(call)) return;
    const int since = call.part->timer % c.twin_period - c.twin_first;
    // The negative test has to be there: since = -8 with a step of 8 has remainder 0 and quotient
    // -1, and would pass the other two. On NORMAL t = 156 gives 76 - 60 = 16, the third and last
    // shot.
    if (since < 0 || since % c.twin_step != 0 || since / c.twin_step >= c.twin_count) return;
    twin_guns(call, c.twin_speed, 0.0f);
}

void aimed_single(const PartCall& call) {
    const Tuning& c = tuning(call);
    if (outside(call)) return;
    const int t = call.part->timer;
    // One limited run of shots: EASY fires at 105, 140 and 175, HARD from 75 to 175 in steps of
    // 25.
    if (t % c.single_every != 0 || t <= c.single_after || t >= 200) return;
    float h = aim(call.world);
    if (c.single_off_aim) {
        const float r = RandFloat(0.3f, 0.3f);
        h = h + r;
    }
    shot(103, call.world, h, 3.0f);
    play_fire_sound();
}

void missile_fan(const PartCall& call) {
    const Tuning& c = tuning(call);
    if (outside(call)) return;
    const int t = call.part->timer;
    if (t != 100 && t != 400) return;
    for (int k = -c.missile_fan_half; k <= c.missile_fan_half; ++k) {
        launch_missile(FAN_MISSILE, call.world, static_cast<float>(k) * c.missile_fan_spacing + call.world_angle);
    }
    play_se(SE_CANNON);
}

void fanning_stream(const PartCall& call) {
    const Tuning& c = tuning(call);
    const int t = call.part->timer;
    const int r = t % 100;
    if (t < 200 || r > c.stream_window || t % c.stream_every != 0) return;
    const float sweep = static_cast<float>(r - c.stream_centre) * c.stream_step;
    // The two wing graphics sweep in mirrored directions from the same numbers.
    const float h =
        call.part->graphic == Graphic::LandingCraftWingUp ? sweep + call.world_angle : call.world_angle - sweep;
    // Speed grows with r, from 1.0 at r = 0 to 5.0 at r = 40, so later bullets gain on earlier
    // ones.
    shot(102, call.world, h, static_cast<float>(r) * 0.1f + 1.0f);
    play_fire_sound();
}

void aiming_turret(const PartCall& call) {
    const Tuning& c = tuning(call);
    // Turns before the outside test, so the turret keeps following the player while it cannot
    // fire.
    turn_to_player_scrolled(call, 0.0075f);
    if (outside(call)) return;
    const int t = call.part->timer;
    if (t <= c.turret_after || t % c.turret_every != 0) return;
    const Vec2 at = muzzle_point(call, 20.0f, 0.0f);
    for (int k = 0; k < c.turret_count; ++k) {
        float h = call.world_angle;
        if (k > 0 && c.turret_jitter[k] > 0.0f) {
            const float r = RandFloat(-c.turret_jitter[k], c.turret_jitter[k]);
            h = h + r;
        }
        shot(102, at, h, c.turret_speeds[k]);
    }
    play_se_limited(SE_MACHINE_GUN, 5);
}

void aiming_launcher(const PartCall& call) {
    const Tuning& c = tuning(call);
    turn_to_player_scrolled(call, 0.0075f);
    if (outside(call)) return;
    const int t = call.part->timer;
    // The period must be above 60 for this remainder to occur. With 70 the launches come at 60,
    // 130 and 200, with 100 at 60 and 160.
    if (t <= 50 || t % c.launcher_period != 60) return;
    heavy_launch(call, 3.0f);
    if (call.difficulty == 2) scatter_ten(muzzle_point(call, 30.0f, 0.0f), call.world_angle);
}

void sinking_wreck(const PartCall& call) {
    Enemy& e = owner(call);
    // Moves the whole enemy, not just this part. The sinking done here ends once the behaviour
    // changes at timer 80.
    e.y = e.y + 1.5f;
    wreck_puff(call, EFFECT_LARGE_PUFF, 25.0f);
    if (call.part->timer == 80) call.part->behaviour = Wreck::LargeSmoke;
}

bool is_ring_frame(const Tuning& c, int t) {
    for (int f : c.ring_frames) {
        // Zero entries fill up the shorter lists and must be skipped, or timer 0 would count as a
        // ring frame.
        if (f != 0 && f == t) return true;
    }
    return false;
}

bool stream_frame(const PartCall& call, const Star& star) {
    const int t = call.part->timer;
    // The stream starts after 500, the last ring frame in all three tables, so rings and stream do
    // not overlap.
    return call.world.y < 200.0f && t > 500 && t % star.period <= star.window && t % 2 == 0;
}

void ring_and_stream(const PartCall& call) {
    const Tuning& c = tuning(call);
    // Shakes ahead of the outside test, so a displacement already begun is still taken back when
    // the part leaves.
    shake(call, 1.0f, call.part->timer);
    if (outside(call)) return;
    if (is_ring_frame(c, call.part->timer)) {
        const Vec2 from = muzzle_point(call, 50.0f, 0.0f);
        ellipse_burst(from, aim(from), Ellipse{12, ONE_TWELFTH, c.ring_a, c.ring_b, 0.0125f});
        play_se(SE_CANNON);
    } else if (stream_frame(call, c.stream)) {
        rotating_star(call, c.stream, c.stream.speed);
    }
}

void opening_stream(const PartCall& call) {
    const Tuning& c = tuning(call);
    shake(call, 1.0f, call.part->timer);
    // Also placed before the outside test, so the enemy goes on moving down after the part can no
    // longer fire.
    if (call.world.y > 200.0f) owner(call).y = owner(call).y + 1.5f;
    if (outside(call)) return;
    // Holds fire while either of these two root parts is in state 1.
    if (root_state_is(call, 5, 1) || root_state_is(call, 8, 1)) return;
    if (stream_frame(call, c.stream)) rotating_star(call, c.stream, c.stream_speed);
}

void stage3_behaviour(const PartCall& call) {
    // Wreck smoke is tried first, since the behaviour field can also hold Wreck values, such as
    // the one sinking_wreck stores. A true result ends the frame for this part.
    if (run_wreck_smoke(call)) return;
    switch (call.part->behaviour.as<Behaviour>()) {
    case Behaviour::MissilePairsAndGuns: missile_pairs_and_guns(call); return;
    case Behaviour::SweepingTurretClockwise: sweeping_turret(call, 1.0f); return;
    case Behaviour::SweepingTurretAnticlockwise: sweeping_turret(call, -1.0f); return;
    case Behaviour::SweepingFanClockwise: sweeping_fan(call, 1.0f); return;
    case Behaviour::SweepingFanAnticlockwise: sweeping_fan(call, -1.0f); return;
    case Behaviour::SweepingFlamesClockwise: sweeping_flames(call, 1.0f); return;
    case Behaviour::SweepingFlamesAnticlockwise: sweeping_flames(call, -1.0f); return;
    case Behaviour::RearRack: rear_rack(call); return;
    case Behaviour::TwinAimed: twin_aimed(call); return;
    case Behaviour::AimedSingle: aimed_single(call); return;
    case Behaviour::MissileFan: missile_fan(call); return;
    case Behaviour::FanningStream: fanning_stream(call); return;
    case Behaviour::AimingTurret: aiming_turret(call); return;
    case Behaviour::AimingLauncher: aiming_launcher(call); return;
    case Behaviour::Shaking: shake(call, 1.0f, call.part->timer); return;
    case Behaviour::ShakingHard: shake(call, 2.0f, call.part->timer); return;
    case Behaviour::SinkingWreck: sinking_wreck(call); return;
    case Behaviour::RingAndStream: ring_and_stream(call); return;
    case Behaviour::OpeningStream: opening_stream(call); return;
    // Behaviours not listed above are handed to the boss scripts, so a new regular one needs its
    // own case here.
    default: run_boss_behaviour(call); return;
    }
}

}  // namespace

}  // namespace stage3

// Each entry point passes itself as the first argument, so that pointer and the difficulty number
// must be kept matching. The number selects the table in tuning().
void run_part_script_stage3_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage3_easy, stage3::stage3_behaviour, 0, enemy_index, part, parent_pos,
                    parent_angle);
}
void run_part_script_stage3_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos,
                                   const float* parent_angle) {
    run_part_script(run_part_script_stage3_normal, stage3::stage3_behaviour, 1, enemy_index, part, parent_pos,
                    parent_angle);
}
// Besides choosing HARD_TUNING, the 2 turns on the scatter in aiming_launcher, which tests the
// difficulty directly.
void run_part_script_stage3_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage3_hard, stage3::stage3_behaviour, 2, enemy_index, part, parent_pos,
                    parent_angle);
}
