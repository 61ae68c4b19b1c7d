// Part scripts of stage index 4, the last stage: the one switch on behaviour, the pieces
// every pattern shares, the wreck smoke of this stage and the regular enemies' guns.
#include <cmath>

#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/ids/stage2_ids.h"
#include "enemies/markers.h"
#include "parts/part_scripts.h"
#include "parts/stage5_scripts.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"

namespace stage5 {

// Stored aims of side_gun, indexed by difficulty and then side, with left at 0. They belong to no
// single enemy and survive it, which is why they have their own reset and are exported as state
// below.
float side_gun_heading[3][2] = {};

// Adds the horizontal scroll and leaves y alone. Callers use the result for aiming and field
// tests, while bullets and missiles are created at the unshifted point.
Vec2 shifted(Vec2 p) { return Vec2{p.x + scroll_x, p.y}; }

bool outside_shifted(const PartCall& c) {
    const Vec2 p = shifted(c.world);
    return is_outside_field(&p);
}

// Looks up a root part of the owning enemy. The slot is not range-checked, and callers test the
// result for null before reading its state.
EnemyPart* root_of(const PartCall& c, int slot) { return part_at(owner(c).root_parts[slot]); }

void mark(EnemyPart* part) { add_target_marker(part, part->graphic); }

// Creates a bullet with the hit shape that goes with its type. Any type not named here silently
// takes preset 2, so a new type may need its own branch. The heading is passed twice to the spawn
// call.
void bullet(int type, Vec2 at, float heading, float speed) {
    int preset = 2;  // 104, 401, 481
    if (type == 101) {
        preset = 0;
    } else if (type == 103 || type == 482 || type == 483) {
        preset = 1;
    }
    add_enemy_bullet(type, at.x, at.y, heading, heading, speed, bullet_shape_presets[preset]);
}

// The parameters run hp, power, speed, but the template stores hp, speed, power. The swap is made
// here, so take care when turning a call into a literal template or back.
MissileTemplate standard_missile(MissileKind kind, int hp, int power, float speed) {
    return MissileTemplate{kind, hp, speed, power, HitShape{12.0f, 10.0f, 0.0f}, HitShape{0.0f, 0.0f, 5.0f}};
}

// Launches the missile and dresses the muzzle with a ring of smoke and an explosion fan, all
// placed from the same point.
void heavy_launch(const HeavyLaunch& h, Vec2 at, float heading) {
    launch_missile(h.missile, at, heading);
    play_se(SE_HEAVY_LAUNCH);
    for (int k = 0; k < 8; ++k) {
        const float t = static_cast<float>(k) * 0.125f * TWO_PI_F;
        // Eight points an eighth of a turn apart lie on an ellipse, which is then rotated to the
        // launch heading. With half axes 20 and 80, k = 0 starts at (20, 0) and k = 2 at about (0,
        // 80), so the ring is wide across the barrel.
        Vec2 off{fmul(h.ring_a, fcos(t)), fmul(h.ring_b, fsin(t))};
        rotate_vector(&off, heading);
        const Vec2 puff{at.x + off.x, at.y + off.y};
        const float a = RandFloat(-PI_F, PI_F);
        spawn_effect(EFFECT_SMALL_PUFF, &puff, a, -1);
    }
    explosion_fan(&at, h.fan_spread, h.fan_spread, h.fan, 1, false);
}

// ---------------------------------------------------------------------------
// Wreck smoke.

void smoke_behind(const PartCall& c) {
    if (!every(c.part->timer, 10) || owner(c).scale < 0.9f) return;
    const Vec2 m = muzzle_point(c, 60.0f, 0.0f);
    // The three draws are separate statements to keep their order fixed; as arguments of one call
    // they could be evaluated in any order.
    const float jx = RandFloat(-15.0f, 15.0f);
    const float jy = RandFloat(-15.0f, 15.0f);
    const float a = RandFloat(-PI_F, PI_F);
    const Vec2 at{m.x + jx, m.y + jy};
    spawn_effect(EFFECT_SMALL_PUFF, &at, a, -1);
}

// Unlike smoke_behind, this scatters around the part's own centre by up to 60 each way and does
// not look at the owner's scale.
void smoke_wide(const PartCall& c) {
    if (!every(c.part->timer, 15)) return;
    const float jx = RandFloat(-60.0f, 60.0f);
    const float jy = RandFloat(-60.0f, 60.0f);
    const float a = RandFloat(-PI_F, PI_F);
    const Vec2 at{c.world.x + jx, c.world.y + jy};
    spawn_effect(EFFECT_SMALL_PUFF, &at, a, -1);
}

// ---------------------------------------------------------------------------
// The roaming gunship.

// The launcher's shell.
constexpr HitShape SHELL_VS_ATTACKS{35.0f, 15.0f, 0.0f};
// Smaller in both dimensions than the shape above. The two are passed in this order to the
// template, and swapping them would make the shell harder to shoot and easier to run into.
constexpr HitShape SHELL_VS_PLAYER{20.0f, 6.0f, 0.0f};

// On frame 100 the part gets its marker and the whole enemy becomes collidable. The aimed_sheaf
// family checks the same owner flag before firing. Turning runs from the first frame, so the
// launcher is already tracking when shots begin.
void gunship_launcher(const PartCall& c) {
    const int t = c.part->timer;
    if (t == 100) {
        mark(c.part);
        owner(c).collidable = 1;
    }
    turn_to_player_from(c, shifted(c.world), 0.0075f);
    // With a cycle of 200, launches fall on multiples of 20 from 200 to 240, then from 400 to 440.
    // The shell follows the part's current angle, not a fresh aim.
    if (t > 100 && t % constants_of(c).gunship.launch_cycle <= 50 && every(t, 20)) {
        const float speed = RandFloat(4.0f, 7.0f);
        const HeavyLaunch h{
            {Missile::SplittingShell, 9999, speed, 5, SHELL_VS_ATTACKS, SHELL_VS_PLAYER}, 20.0f, 80.0f, 5, 20.0f};
        heavy_launch(h, muzzle_point(c, 60.0f, 0.0f), c.world_angle);
    }
}

// Fires timed missile volleys, and adds aimed bullet pairs once the launcher in root slot 0 is in
// state -1.
void gunship_core(const PartCall& c) {
    const Gunship& k = constants_of(c).gunship;
    const int t = c.part->timer;
    // This comes before the field test because frame 700 occurs only once. If the test came first,
    // a part outside the field at that moment would never get its marker or new shape.
    if (t == 700) {
        mark(c.part);
        c.part->shape = HitShape{15.0f, 65.0f, 30.0f};
    }
    if (outside(c)) return;
    if (t >= k.volley_from) {
        // The list holds up to three points and ends at the first 0, so entries after a 0 are
        // ignored and a volley at remainder 0 cannot be listed.
        for (int v = 0; v < 3 && k.volley_points[v] != 0; ++v) {
            if (t % 200 != k.volley_points[v]) continue;
            for (int h = 0; h < k.volley_count; ++h) {
                launch_missile(standard_missile(stage2::Missile::SlowMissile, 30, 3, 1.0f), c.world,
                               c.world_angle + k.volley_headings[h]);
            }
            play_se(SE_LAUNCH);
        }
    }
    const EnemyPart* launcher = root_of(c, 0);
    // Shots fall on the even frames of the first 10 in every 40, five in all. A null launcher does
    // not enable them.
    if (launcher != nullptr && launcher->state == -1 && t % 40 < 10 && t % 2 == 0) {
        const float h = aim(c.world);
        for (int i = 0; i < k.aimed_pairs; ++i) {
            // Pairs sit 20, 30, 40 and so on to each side of the muzzle line. They share one
            // heading and so fly parallel, leaving a gap of 40 in the middle.
            const float off = 20.0f + 10.0f * static_cast<float>(i);
            bullet(101, muzzle_point(c, 16.0f, -off), h, 4.5f);
            bullet(101, muzzle_point(c, 16.0f, off), h, 4.5f);
        }
        play_fire_sound();
    }
}

// Alternates narrow and wide five-way bursts, one every 150 frames, each of five volleys at p = 0,
// 5, 10, 15 and 20.
void gunship_twins(const PartCall& c) {
    const Gunship& k = constants_of(c).gunship;
    const int t = c.part->timer;
    if (t == 100) {
        mark(c.part);
        owner(c).collidable = 1;
    }
    if (t <= 50) return;
    // The first burst comes at t = 150, since 51 to 149 leave p above 20. There q is 1, so the
    // wide pattern opens and the narrow one follows at 300.
    const int q = t / 150;
    const int p = t % 150;
    if (p > 20 || !every(t, 5)) return;
    for (int i = -2; i <= 2; ++i) {
        float h;
        float speed;
        if (q % 2 == 0) {
            const float r = RandFloat(-k.narrow_jitter, k.narrow_jitter);
            h = static_cast<float>(i) * k.narrow_step + r + c.world_angle;
            // Later volleys are faster: the narrow burst gains 4.0 by p = 20, while the wide one
            // goes from 2.5 to 3.5.
            speed = static_cast<float>(p) * 0.2f + k.narrow_speed;
        } else {
            const float r = RandFloat(-0.1f, 0.1f);
            h = static_cast<float>(i) * k.wide_step + r + c.world_angle;
            speed = static_cast<float>(p) * 0.05f + 2.5f;
        }
        // The starting point lies 20 out along the bullet's own heading, jitter included, so the
        // bullets begin on an arc around the part and not at one point.
        Vec2 off{20.0f, 0.0f};
        rotate_vector(&off, h);
        bullet(103, Vec2{c.world.x + off.x, c.world.y + off.y}, h, speed);
    }
    play_machine_gun_sound();
}

// ---------------------------------------------------------------------------
// Guns of the regular enemies.

void aimed_sheaf(const PartCall& c) {
    if (outside(c) || owner(c).collidable == 0) return;
    const Sheaf& k = constants_of(c).sheaf;
    const int t = c.part->timer;
    if (t <= 20 || t % k.cycle != k.at) return;
    const Vec2 m = muzzle_point(c, 16.0f, 0.0f);
    const float h0 = aim(shifted(m));
    const float heads[3] = {h0, h0 - k.side, h0 + k.side};
    for (float h : heads) {
        bullet(101, m, h, k.speed);
        bullet(101, m, h, k.speed - 0.2f);
        bullet(101, m, h, k.speed - 0.4f);
    }
    for (int side = -1; side <= 1; side += 2) {
        float h = side < 0 ? h0 - k.wing_start : h0 + k.wing_start;
        for (int i = 0; i < k.wing_count; ++i) {
            // The step is added before firing, so the first wing bullet is at wing_start +
            // wing_step. With 0.3 and 0.1 the wing goes 0.4, 0.5, 0.6. The wing_speeds table must
            // hold at least wing_count entries.
            h = side < 0 ? h - k.wing_step : h + k.wing_step;
            bullet(101, m, h, k.wing_speeds[i]);
        }
    }
    play_fire_sound();
}

// Two separate attacks share the gate: a missile on the parent's reversed angle with a negative
// speed, and an aimed fan at remainder 80 of every 150 frames.
void back_missile_fan(const PartCall& c) {
    if (outside(c) || owner(c).collidable == 0) return;
    const BackFan& k = constants_of(c).back_fan;
    const int t = c.part->timer;
    if (t > 20 && t % k.missile_cycle == k.missile_at) {
        const float h = *c.parent_angle + PI_F;
        launch_missile(standard_missile(Missile::ColumnMissile, 50, 3, -5.0f), c.world, h);
        play_se(SE_LAUNCH);
    }
    if (t > 20 && t % 150 == 80) {
        const Vec2 m = muzzle_point(c, 16.0f, 0.0f);
        // The fan is symmetric, with 2 x half_fan + 1 headings, so a half_fan of 2 gives five.
        // Each heading carries per_heading bullets of falling speed.
        for (int j = -k.half_fan; j <= k.half_fan; ++j) {
            const float h = aim(shifted(m)) + static_cast<float>(j) * k.fan_step;
            for (int i = 0; i < k.per_heading; ++i) {
                bullet(101, m, h, k.first_speed - static_cast<float>(i) * k.speed_step);
            }
        }
        play_fire_sound();
    }
}

// Launches in a window that ends at 100 of each 200 frames. The missile gets a fixed heading and a
// separate random direction of up to 2 radians either way.
void falling_stream(const PartCall& c) {
    if (outside(c) || owner(c).collidable == 0) return;
    const Stream405& k = constants_of(c).stream405;
    const int t = c.part->timer;
    const int p = t % 200;
    // The firing step is counted on p, so it restarts with each cycle. The sound below is counted
    // on t, and is heard only where both counts meet.
    if (t <= 10 || p < k.window_from || p > 100 || p % k.every != 0) return;
    float speed = -4.0f;
    if (k.random_speed) {
        const float s = RandFloat(1.0f, 6.0f);
        speed = -s;
    }
    const float direction = RandFloat(-2.0f, 2.0f);
    launch_missile(standard_missile(Missile::FallingColumnMissile, 50, 3, speed), c.world, HALF_PI, direction);
    if (every(t, k.sound_every)) play_se(SE_LAUNCH);
}

// 406 and 430: single shots from a part that turns toward the player.
void turning_shot(const PartCall& c, const TurningShot& k, int type) {
    const int t = c.part->timer;
    // Both ends of the window count, and only even positions fire. A window of 10 to 20 gives six
    // shots.
    const int p = t % k.cycle;
    if (t <= 10 || p < k.from || p > k.to || p % 2 != 0) return;
    const float r = RandFloat(-k.jitter, k.jitter);
    bullet(type, muzzle_point(c, 20.0f, 0.0f), c.world_angle + r, k.speed);
    play_machine_gun_sound();
}

void turning_shots(const PartCall& c) {
    // Turning comes before the field test, so the part keeps following the player while it is
    // outside and enters already facing that way.
    turn_to_player_from(c, c.world, 0.005f);
    if (outside(c)) return;
    turning_shot(c, constants_of(c).shot406, 103);
}

// As turning_shots, but silent once the part is below y = 280. It goes on turning there.
void upper_shots(const PartCall& c) {
    turn_to_player_from(c, c.world, 0.005f);
    if (outside(c) || c.world.y > 280.0f) return;
    turning_shot(c, constants_of(c).shot430, 101);
}

// Fires groups of three bullets between frames 10 and 600. In each 300 frames the groups turn one
// way up to 150, pause, then lean the other way from 200 to 250.
void ring_groups(const PartCall& c) {
    if (outside(c)) return;
    const RingGroups& k = constants_of(c).rings431;
    const int t = c.part->timer;
    if (t <= 10 || t >= 600 || !every(t, k.every)) return;
    const int p = t % 300;
    const float wa = c.world_angle;
    const float pf = static_cast<float>(p);
    // One volley: each group's three bullets step away from g by d (sign -1 or +1).
    auto volley = [&](auto base, float sign) {
        // Speed runs on across the groups: the first goes 2.00, 1.98, 1.96 and the next starts at
        // 1.96. When k.fourth is set, each group ends with a bullet at 3.0, and later groups count
        // down from there.
        float speed = 2.0f;
        for (int g_k = k.k0; g_k <= k.k1; ++g_k) {
            const float g = base(static_cast<float>(g_k));
            bullet(103, c.world, g, speed);
            speed = speed - 0.02f;
            bullet(103, c.world, sign < 0 ? g - k.step : g + k.step, speed);
            speed = speed - 0.02f;
            bullet(103, c.world, sign < 0 ? g - 2.0f * k.step : g + 2.0f * k.step, speed);
            if (k.fourth) {
                speed = 3.0f;
                bullet(103, c.world, g, speed);
            }
        }
        play_fire_sound();
    };
    if (p <= 150) {
        // The ring turns back by 0.005 of a turn per frame, so p = 100 gives half a turn.
        volley([&](float kk) { return kk * k.inv_ring * TWO_PI_F + wa - pf * 0.005f * TWO_PI_F; }, -1.0f);
    }
    if (p >= 200 && p <= 250) {
        const float turn = (pf - 100.0f) * 0.005f;
        // Both forms are the same sum on paper, but they multiply and add in a different order and
        // can round differently. At p = 200 turn is 0.5, at 250 it is 0.75.
        if (k.summed_turns) {
            volley([&](float kk) { return (turn + kk * k.inv_ring) * TWO_PI_F + wa; }, 1.0f);
        } else {
            volley([&](float kk) { return turn * TWO_PI_F + kk * k.inv_ring * TWO_PI_F + wa; }, 1.0f);
        }
    }
}

// Missile pairs at listed points of a 200-frame cycle run alongside a bullet fan on a 300-frame
// cycle, so the two overlap differently from one cycle to the next.
void side_stream(const PartCall& c) {
    if (outside(c)) return;
    const SideStream& k = constants_of(c).side435;
    const int t = c.part->timer;
    if (t >= 10) {
        for (int point : k.missile_points) {
            // A 0 marks an unused entry and is skipped, while later entries still count. In
            // gunship_core a 0 ends the list instead.
            if (point == 0 || t % 200 != point) continue;
            launch_missile(standard_missile(Missile::ScreenHoming, 30, 3, 2.0f), c.world,
                           c.world_angle - k.missile_spread);
            launch_missile(standard_missile(Missile::ScreenHoming, 30, 3, 2.0f), c.world,
                           c.world_angle + k.missile_spread);
            play_se(SE_LAUNCH);
        }
    }
    const int p = t % 300;
    if (t > 10 && p >= k.from && p <= k.to && every(t, 5)) {
        const Vec2 m = muzzle_point(c, 40.0f, 0.0f);
        // Speed restarts at base_speed in each window and gains 0.5 per volley, so 20 frames in it
        // is 2.0 higher and later bullets close up on earlier ones.
        const float speed = static_cast<float>(p - k.from) * 0.1f + k.base_speed;
        for (int j = -k.half_fan; j <= k.half_fan; ++j) {
            bullet(101, m, c.world_angle + static_cast<float>(j) * k.fan_step, speed);
        }
        play_fire_sound();
    }
}

// The ramp matches side_stream, but the fan follows the player, with one aim per volley. The extra
// four at 0.8 and 1.2 radians use fixed angles and do not scale with k.step.
void aimed_stream(const PartCall& c) {
    if (outside(c)) return;
    const AimedStream& k = constants_of(c).aimed436;
    const int t = c.part->timer;
    const int p = t % 300;
    if (t <= 10 || p < k.from || p > k.to || !every(t, 5)) return;
    const Vec2 m = muzzle_point(c, 40.0f, 0.0f);
    const float h = aim(m);
    const float speed = static_cast<float>(p - k.from) * 0.1f + k.base_speed;
    for (int j = -1; j <= 1; ++j) bullet(101, m, h + static_cast<float>(j) * k.step, speed);
    if (k.extra_four) {
        bullet(101, m, h + 0.8f, speed);
        bullet(101, m, h + 1.2f, speed);
        bullet(101, m, h - 0.8f, speed);
        bullet(101, m, h - 1.2f, speed);
    }
    play_fire_sound();
}

// Fires three waves per volley until a time limit, while turning on every frame. The muzzle is 20
// up in world axes and does not rotate with the turret.
void craft_turret(const PartCall& c) {
    turn_to_player_from(c, c.world, 0.1f);
    const Turret960& k = constants_of(c).turret960;
    const int t = c.part->timer;
    // The limit frame itself fires only when limit_inclusive is set, and then only if it also
    // falls on the firing period.
    const bool in_time = k.limit_inclusive ? t <= k.limit : t < k.limit;
    if (t <= 10 || !every(t, k.every) || !in_time) return;
    const Vec2 at{c.world.x + 0.0f, c.world.y + -20.0f};
    float speed = k.first_speed;
    for (int wave = 0; wave < 3; ++wave) {
        // The drop applies before the first wave, so first_speed itself is never used for a bullet
        // unless the drop is 0. With 5.0 and 0.5 the waves go at 4.5, 4.0 and 3.5.
        speed = speed - k.speed_drop;
        for (int h = 0; h < k.heading_count; ++h) bullet(103, at, c.world_angle + k.headings[h], speed);
    }
    play_fire_sound();
}

namespace {

// Runs one part for one frame. When run_wreck_smoke returns true it has used up the frame and no
// pattern runs. A new behaviour needs a case here, since unknown values fall to the default and do
// nothing.
void run_behaviour(const PartCall& c) {
    if (run_wreck_smoke(c)) return;
    switch (c.part->behaviour.as<Behaviour>()) {
    case Behaviour::SmokeBehind: smoke_behind(c); break;
    case Behaviour::SmokeWide: smoke_wide(c); break;
    case Behaviour::GunshipLauncher: gunship_launcher(c); break;
    case Behaviour::GunshipCore: gunship_core(c); break;
    case Behaviour::GunshipTwins: gunship_twins(c); break;
    case Behaviour::AimedSheaf: aimed_sheaf(c); break;
    case Behaviour::BackMissileFan: back_missile_fan(c); break;
    case Behaviour::FallingStream: falling_stream(c); break;
    case Behaviour::TurningShots: turning_shots(c); break;
    case Behaviour::UpperShots: upper_shots(c); break;
    case Behaviour::RingGroups: ring_groups(c); break;
    case Behaviour::SideStream: side_stream(c); break;
    case Behaviour::AimedStream: aimed_stream(c); break;
    case Behaviour::CraftTurret: craft_turret(c); break;
    case Behaviour::MidbossMissileRain: missile_rain(c); break;
    case Behaviour::MidbossForm1WeakPoint: form1_weak_point(c); break;
    case Behaviour::MidbossForm1Pod: form1_pod(c); break;
    case Behaviour::MidbossForm2WeakPoint: form2_weak_point(c); break;
    case Behaviour::MidbossForm2Pod: form2_pod(c); break;
    case Behaviour::MidbossForm3Cross: form3_cross(c); break;
    // Paired behaviours share one function, which reads the behaviour again to choose its side. A
    // third value added to such a pair would act as the second one.
    case Behaviour::MidbossForm3GunA:
    case Behaviour::MidbossForm3GunB: form3_gun(c); break;
    case Behaviour::MidbossSideGunLeft:
    case Behaviour::MidbossSideGunRight: side_gun(c); break;
    case Behaviour::BattleshipTurret: turret(c); break;
    case Behaviour::BattleshipHullSection: hull_section(c); break;
    case Behaviour::BattleshipRowGun: row_gun(c); break;
    case Behaviour::BattleshipArcTurret: arc_turret(c); break;
    case Behaviour::BattleshipBurstLauncher: burst_launcher(c); break;
    case Behaviour::BattleshipTopRowGun: top_row_gun(c); break;
    case Behaviour::BattleshipLastStand: last_stand(c); break;
    case Behaviour::FinalBossEllipseStreams: ellipse_streams(c); break;
    case Behaviour::FinalBossWideningTriples: widening_triples(c); break;
    case Behaviour::FinalBossMissilesAcross: missiles_across(c); break;
    case Behaviour::FinalBossForm1WeakPoint: form1_weak(c); break;
    case Behaviour::FinalBossMissileSpray: missile_spray(c); break;
    case Behaviour::FinalBossTurningCross: turning_cross(c); break;
    case Behaviour::FinalBossAimedTriples: aimed_triples(c); break;
    case Behaviour::FinalBossLastCore: last_core(c); break;
    case Behaviour::FinalBossLastArmour: last_armour(c); break;
    default: break;
    }
}

}  // namespace
}  // namespace stage5

// Clears the stored aims. Without this, a side gun that fires before its first aim would use a
// heading left by an earlier one.
void reset_stage5_part_statics() {
    for (auto& pair : stage5::side_gun_heading) pair[0] = pair[1] = 0.0f;
}

// Appends six floats, by difficulty and left before right, and keeps what is already in the
// vector. A reader of these values depends on that order.
void append_stage5_part_statics(std::vector<float>& out) {
    for (const auto& pair : stage5::side_gun_heading) out.insert(out.end(), {pair[0], pair[1]});
}

// The three entry points differ only in the difficulty index and in passing their own address. The
// index also picks a row of side_gun_heading, so it must stay within 0 to 2.
void run_part_script_stage5_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage5_easy, stage5::run_behaviour, 0, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage5_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos,
                                   const float* parent_angle) {
    run_part_script(run_part_script_stage5_normal, stage5::run_behaviour, 1, enemy_index, part, parent_pos,
                    parent_angle);
}
// Index 2 is the value that missile_spray and turning_cross compare against for their harder
// branches.
void run_part_script_stage5_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage5_hard, stage5::run_behaviour, 2, enemy_index, part, parent_pos, parent_angle);
}
