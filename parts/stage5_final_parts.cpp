// The final boss's parts: the streams and weak points of form 1, the weak point and
// missiles of form 2, the spray, cross and triples of form 3, and the last form's core and
// armour.
#include "enemies/fire/fx.h"
#include "parts/stage5_scripts.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"

namespace stage5 {

// After frame 500, bullets leave from points on an ellipse around a spot 140 ahead of the part, 5
// by 40 in half axes. One phase gives both the point on the ellipse and the bullet's heading, so
// the streams fan outward. Each 250-frame cycle fires while its remainder r is at most 150.
void ellipse_streams(const PartCall& c) {
    const Streams901& k = constants_of(c).streams901;
    const int t = c.part->timer;
    const int r = t % 250;
    if (t <= 500 || r > 150) return;
    const float rf = static_cast<float>(r);
    // The phase makes one full turn in 70 frames, so r = 35 gives half a turn. Speed climbs with r
    // as well: with a factor of 1, r = 0 gives 2.0 and r = 150 gives 3.5.
    const float u = rf * ONE_70TH * TWO_PI_F;
    const float speed = rf * 0.01f * k.speed_factor + 2.0f;
    auto fire = [&](const float* phases, int n) {
        for (int i = 0; i < n; ++i) {
            const float ph = phases[i];
            const Vec2 m = muzzle_point(c, fmul(5.0f, fcos(ph)) + 140.0f, fmul(40.0f, fsin(ph)));
            bullet(103, m, ph, speed);
        }
        play_fire_sound();
    };
    if (every(t, 5)) {
        if (k.phases == Phases901::Thirds) {
            const float set[3] = {u, u + TWO_THIRDS_PI, u + FOUR_THIRDS_PI};
            fire(set, 3);
        } else {
            const float set[4] = {u, u + PI_F, u + HALF_PI, u - HALF_PI};
            fire(set, 4);
        }
    }
    // The second set runs two frames off the multiples of 5, so it never shares a frame with a
    // remainder of 0. Its four phases are a quarter turn apart and all contain -u, so they turn
    // against the first set.
    if (k.set_b && t % 5 == 2) {
        const float back = rf * ONE_70TH * -TWO_PI_F;
        const float set[4] = {back, PI_F - u, HALF_PI - u, back - HALF_PI};
        fire(set, 4);
    }
}

// Fires a short aimed string on the open frames of each cycle and adds a missile on some of them.
// The window includes r = 0 and r = window; with even_only set, odd remainders are dropped before
// any random number is drawn.
void form1_weak(const PartCall& c) {
    const Weak910& k = constants_of(c).weak910;
    const int t = c.part->timer;
    const int r = t % k.cycle;
    if (t <= k.after || r > k.window || (k.even_only && r % 2 != 0)) return;
    const Vec2 m = muzzle_point(c, 16.0f, 0.0f);
    // One aim error is drawn for the whole string, so its three bullets share a heading. Only
    // their speeds vary, around 5.0, 4.8 and 4.6.
    const float j = RandFloat(-k.aim_jitter, k.aim_jitter);
    const float h = j + aim(shifted(m));
    for (int i = 0; i < 3; ++i) {
        const float s = RandFloat(-k.speed_jitter, k.speed_jitter);
        bullet(101, m, h, (5.0f - static_cast<float>(i) * 0.2f) + s);
    }
    if (r % k.missile_mod == 0) {
        // Each draw has its own statement because C++ does not fix the order in which arguments
        // are evaluated. Merging them into the call could swap which draw becomes speed and which
        // becomes heading. The speed lands between -6 and -4.
        const float s = RandFloat(-1.0f, 1.0f);
        const float speed = s - 5.0f;
        const float h2 = RandFloat(-2.0f, 2.0f);
        launch_missile(MissileTemplate{Missile::SpinningBomb, 100, speed, 1, HitShape{16.0f, 9.0f, 0.0f},
                                       HitShape{12.0f, 7.0f, 0.0f}},
                       c.world, h2);
    }
    // This is reached only on frames that passed the gate above, so the gunshot sounds once per
    // cycle, at r = 0, and not during the first `after` frames.
    if (t % k.cycle == 0) play_se(SE_GUNSHOT);
}

// Each muzzle takes its own aim and fires one bullet along it and one to each side. The side angle
// grows with r, so the triple opens during the first 150 of every 200 frames, then starts narrow
// again.
void widening_triples(const PartCall& c) {
    const Weak902& k = constants_of(c).weak902;
    const int t = c.part->timer;
    const int r = t % 200;
    if (r >= 150 || !every(t, 5)) return;
    const float rf = static_cast<float>(r);
    for (int n = 0; n < k.muzzle_count; ++n) {
        const Muzzle902& mz = k.muzzles[n];
        const Vec2 m = muzzle_point(c, mz.offset.x, mz.offset.y);
        const float a = aim(shifted(m));
        for (int kk = -1; kk <= 1; ++kk) {
            // With mz.e = 0, r = 10 puts the side bullets 0.5 radians off the aim and r = 60 puts
            // them 3 radians off, almost straight back. Speed rises from mz.b by mz.c per frame.
            bullet(101, m, a + static_cast<float>(kk) * (rf + mz.e) * 0.05f, rf * mz.c + mz.b);
        }
    }
    play_fire_sound();
}

// One missile per period, shifted sideways by up to k.spread from the part. Only x is random; the
// height and the heading are fixed.
void missiles_across(const PartCall& c) {
    const Across903& k = constants_of(c).across903;
    if (!every(c.part->timer, k.every)) return;
    const float dx = RandFloat(-k.spread, k.spread);
    launch_missile(standard_missile(Missile::BossHoming, 200, 3, -3.0f), Vec2{c.world.x + dx, c.world.y}, HALF_PI);
    play_se(SE_LAUNCH);
}

// Throws missiles in random directions around the full circle during the first part of each
// 200-frame cycle. On difficulty 2 the window changes to 80 once the timer passes 2000.
void missile_spray(const PartCall& c) {
    const int t = c.part->timer;
    const int r = t % 200;
    const bool hard = c.difficulty == 2;
    int window = constants_of(c).spray931_window;
    if (hard && t > 2000) window = 80;
    if (r > window) return;
    auto small = [&] {
        const float speed = RandFloat(3.0f, 8.0f);
        const float h = RandFloat(-PI_F, PI_F);
        launch_missile(standard_missile(Missile::SmallSprayShell, 150, 2, speed), c.world, h);
    };
    bool launched = false;
    // Multiples of 5 take the large shell and so never launch a small one. In ten frames on
    // difficulty 2, frames 0 and 5 are large, 2, 4, 6 and 8 are small, and the odd rest are idle.
    // Difficulty 1 launches a small shell every frame, difficulty 0 on even frames.
    if (hard && t % 5 == 0) {
        const float speed = RandFloat(5.0f, 8.0f);
        const float h = RandFloat(-PI_F, PI_F);
        launch_missile(standard_missile(Missile::LargeSprayShell, 200, 2, speed), c.world, h);
        launched = true;
    } else if (c.difficulty == 1 || t % 2 == 0) {
        small();
        launched = true;
    }
    if (launched && every(t, 8)) play_se(SE_LAUNCH);
}

// Fires spokes whose angle depends only on the timer. 200 steps of a hundredth of pi make exactly
// one turn, so the wrap from 199 to 0 causes no jump.
void turning_cross(const PartCall& c) {
    const int t = c.part->timer;
    const float turn = static_cast<float>(t % 200) * PI_OVER_100;
    auto g = [&](int kk) { return turn + static_cast<float>(kk) * HALF_PI; };
    if (c.difficulty == 2) {
        if (t > 1500) {
            if (!every(t, 10)) return;
            // Six spokes, a sixth of a turn apart. The range stops at 2 because 3 would repeat the
            // heading of -3; the four-armed loops below stop at 1 for the same reason.
            for (int kk = -3; kk <= 2; ++kk) bullet(101, c.world, turn + static_cast<float>(kk) * THIRD_PI, 3.0f);
            play_fire_sound();
            return;
        }
        if (t <= 50 || !every(t, 15)) return;
        for (int kk = -2; kk <= 1; ++kk) {
            const float h = g(kk);
            const float heads[5] = {h, h - 0.02f, h - 0.04f, h + 0.02f, h + 0.04f};
            for (float head : heads) bullet(101, c.world, head, 3.0f);
        }
        play_fire_sound();
        return;
    }
    if (t <= 50 || !every(t, constants_of(c).cross932.every)) return;
    for (int kk = -2; kk <= 1; ++kk) {
        const float h = g(kk);
        bullet(101, c.world, h, 3.0f);
        bullet(101, c.world, h - 0.02f, 3.0f);
        bullet(101, c.world, h + 0.02f, 3.0f);
    }
    play_fire_sound();
}

// Fires parallel-timed triples at the player, with an extra pair at 0.8 radians when k.wide is
// set. Aim is taken once per volley, so the spacing stays exact. Speed starts at 3 in each
// 200-frame cycle and reaches 5 at r = 50.
void aimed_triples(const PartCall& c) {
    if (outside(c)) return;
    const Triples933& k = constants_of(c).triples933;
    const int t = c.part->timer;
    const int r = t % 200;
    if (t <= 50 || r >= k.window || !every(t, 5)) return;
    const float a = aim(shifted(c.world));
    const float speed = static_cast<float>(r) * 0.04f + 3.0f;
    bullet(103, c.world, a, speed);
    bullet(103, c.world, a + k.spread, speed);
    bullet(103, c.world, a - k.spread, speed);
    if (k.wide) {
        bullet(103, c.world, a + 0.8f, speed);
        bullet(103, c.world, a - 0.8f, speed);
    }
    play_se_limited(SE_ENEMY_FIRE, 10);
}

void last_armour(const PartCall& c) {
    // An equality test makes this a single event on frame 500, the same frame on which last_core
    // marks itself and changes shape. Move the two together if they are to stay in step.
    if (c.part->timer != 500) return;
    mark(c.part);
    c.part->shape = HitShape{45.0f, 170.0f, 0.0f};
}

namespace {

// One cross of the core's first programme: bullets about k x step + R from M.
void core_cross(const Core951& k, Vec2 m, float hard_speed) {
    // The random turn is drawn once per cross, so the arms keep their spacing while successive
    // crosses point differently. Arms run from cross_k0 to 1: a cross_k0 of -2 gives four.
    const float r = RandFloat(-PI_F, PI_F);
    for (int kk = k.cross_k0; kk <= 1; ++kk) {
        const float base = static_cast<float>(kk) * k.cross_step + r;
        // With passes on, each arm is two rows of three, the second 0.1 slower, so it trails the
        // first. Otherwise hard_speed is ignored and the speed is 3.5.
        if (k.cross_passes) {
            for (int i = 0; i < 2; ++i) {
                const float speed = hard_speed - 0.1f * static_cast<float>(i);
                bullet(101, m, base, speed);
                bullet(101, m, base - 0.015f, speed);
                bullet(101, m, base + 0.015f, speed);
            }
        } else {
            bullet(101, m, base, 3.5f);
            bullet(101, m, base - 0.02f, 3.5f);
            bullet(101, m, base + 0.02f, 3.5f);
        }
    }
    play_fire_sound();
}

// Combines missiles early in each 200-frame cycle with crosses in its second half. The t > 200
// tests hold back the opening; later runs start at 1600 or beyond and pass them at once.
void core_first_programme(const PartCall& c, const Core951& k) {
    const int t = c.part->timer;
    if (t > 200 && t % 200 <= k.missile_window && every(t, k.missile_every)) {
        const float y = RandFloat(-k.muzzle_spread, k.muzzle_spread);
        const Vec2 m = muzzle_point(c, 0.0f, y);
        // The missile kind swaps each time kind_period frames pass. With a period of 10, frames
        // 210 to 219 give the clockwise kind and 220 to 229 the anticlockwise one.
        const Missile kind = (t / k.kind_period) % 2 == 0 ? Missile::BurstingAnticlockwise : Missile::BurstingClockwise;
        const float h = *c.parent_angle + PI_F;
        launch_missile(standard_missile(kind, 50, 4, -8.0f), m, h);
        if (every(t, k.missile_sound_every)) play_se(SE_LAUNCH);
    }
    if (t > 200 && t % 200 >= 100 && every(t, k.upper_every)) core_cross(k, muzzle_point(c, 40.0f, 120.0f), 3.8f);
    if (t > 200 && t % 200 >= 100 && every(t, k.lower_every)) core_cross(k, muzzle_point(c, 40.0f, -120.0f), 3.5f);
}

// Works on the position within 800 frames: rings first, then a stream on every frame from about
// 200, joined by aimed pairs from 300.
void core_second_programme(const PartCall& c, const Core951& k) {
    const int t = c.part->timer;
    const int r8 = t % 800;
    const float rf = static_cast<float>(r8);
    const float wa = c.world_angle;
    if (r8 > 1 && r8 <= 200 && every(t, k.ring_every)) {
        const float speed = rf * 0.005f * k.ring_factor + 2.0f;
        for (int side = 0; side < 2; ++side) {
            // The two ring muzzles start near the centre line and drift apart by one unit per
            // frame, reaching 200 to either side at the end.
            const Vec2 m = muzzle_point(c, 30.0f, side == 0 ? rf : -rf);
            for (int i = 0; i < k.ring_count; ++i) {
                bullet(103, m, static_cast<float>(i) * k.ring_inv * TWO_PI_F + wa, speed);
            }
        }
        play_fire_sound();
    } else if (r8 >= 200) {
        float w = 0.0f;
        // The sway starts from sin(0) at 400, so the stream does not jump. A full swing takes 200
        // frames; at 450 the offset is the full k.sway.
        if (r8 > 400) w = fmul(k.sway, fsin((rf - 400.0f) * 0.005f * TWO_PI_F));
        for (int j = -4; j <= 4; ++j) {
            const float jf = static_cast<float>(j);
            const float d = k.stream == Stream951::Fixed ? jf * 0.2f * 2.8f : jf * ONE_SIXTH * PI_F;
            bullet(101, muzzle_point(c, 10.0f, 10.0f * jf), ((wa + PI_F) - d) + w, 8.0f);
        }
        play_fire_sound();
    }
    // A positive pair_period is used as given. Otherwise the gap shrinks with time: 30 at r8 =
    // 300, 25 at 575. It also stays positive below 300, where it is computed but not used, so the
    // modulo never divides by zero.
    const int period = k.pair_period > 0 ? k.pair_period : 30 - ftrunc((rf - 300.0f) * 0.02f);
    if (r8 >= 300 && r8 % period == 0) {
        const float a = aim(shifted(c.world));
        const float speed = (rf - 300.0f) * k.pair_growth + 4.0f;
        for (int j = -4; j <= 4; ++j) {
            const float jf = static_cast<float>(j);
            const Vec2 m = muzzle_point(c, 5.0f, 5.0f * jf);
            const float base = a - jf * 0.1f * PI_F;
            bullet(101, m, base + k.pair_spread, speed);
            bullet(101, m, base - k.pair_spread, speed);
        }
    }
}

}  // namespace

// Alternates two programmes of 800 frames: 0 to 799 runs the first, 800 to 1599 the second, and so
// on. The event at 500 therefore falls inside the first programme, which carries on in the same
// frame.
void last_core(const PartCall& c) {
    const Core951& k = constants_of(c).core951;
    const int t = c.part->timer;
    if (t == 500) {
        mark(c.part);
        c.part->shape = HitShape{80.0f, 35.0f, 0.0f};
        boss_active = 0;
    }
    if ((t / 800) % 2 == 0) {
        core_first_programme(c, k);
    } else {
        core_second_programme(c, k);
    }
}

}  // namespace stage5
