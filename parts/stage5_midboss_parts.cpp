// The last stage's mid-stage boss: missile rain of the entries, the weak points, pods and
// side guns of form 1, the twin weak points of form 2 and the cross and guns of form 3.
#include "frame/core/mt.h"
#include "parts/stage5_scripts.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"

namespace stage5 {

// Launches from a random column at a fixed height of -100, wherever the part itself is. Only the
// heading comes from the enemy, through the parent angle. Speed is drawn before the column, and
// swapping the two would change both results for a given random sequence.
void missile_rain(const PartCall& c) {
    const MissileRain& k = constants_of(c).rain410;
    const int t = c.part->timer;
    if (!every(t, k.every)) return;
    const float r = RandFloat(0.0f, k.spread);
    const float speed = r + k.base;
    const uint32_t column = mt_uniform(&mt_rng, 400);
    const Vec2 at{120.0f + static_cast<float>(column), -100.0f};
    launch_missile(standard_missile(Missile::RainShell, 200, 3, speed), at, *c.parent_angle);
    if (every(t, k.sound_every)) play_se(SE_LAUNCH);
}

// Timed by the owner's age instead of the part's timer, so weak points of one enemy fire in step
// even if their timers differ.
void form1_weak_point(const PartCall& c) {
    const WeakPoints411& k = constants_of(c).weak411;
    const int age = owner(c).age;
    for (int v = 0; v < k.volley_count; ++v) {
        const WeakVolley& w = k.volleys[v];
        // Each table entry is tested on its own, so two volleys due on the same frame both fire.
        // An `at` that is not below its period never matches.
        if (age % w.period != w.at) continue;
        const Vec2 m = muzzle_point(c, 16.0f, 0.0f);
        const float h = c.world_angle + w.heading;
        // All bullets share one heading and each is speed_step slower than the last. With a first
        // speed of 6 and a step of 0.5 they go at 6, 5.5, 5, and spread into a line.
        for (int i = 0; i < k.count; ++i) bullet(101, m, h, k.first_speed - k.speed_step * static_cast<float>(i));
        play_fire_sound();
    }
}

// Launches during the first 50 frames of each 300. Because t = 300 itself is excluded, the first
// window is 301 to 350, while later ones include their start, such as 600 to 650.
void form1_pod(const PartCall& c) {
    const Pods412& k = constants_of(c).pods412;
    const int t = c.part->timer;
    if (t <= 300 || t % 300 > 50 || !every(t, k.every)) return;
    const float speed = RandFloat(1.0f, k.top_speed);
    const float r = RandFloat(-k.spread, k.spread);
    const float direction = r - HALF_PI;
    launch_missile(standard_missile(Missile::BendingDasher, 50, 3, speed), c.world, HALF_PI, direction);
    if (every(t, k.sound_every)) play_se(SE_LAUNCH);
}

// 420 sweeps one way from its stored heading, 421 the other; the heading is renewed on a
// firing frame whose timer % 180 is 100.
void side_gun(const PartCall& c) {
    const SideGuns& k = constants_of(c).guns420;
    const int t = c.part->timer;
    const int p = t % k.cycle;
    if (t <= 20 || p < k.window_from || !every(t, k.every)) return;
    const bool left = c.part->behaviour == Behaviour::MidbossSideGunLeft;
    const Vec2 m = muzzle_point(c, -20.0f, left ? -50.0f : 50.0f);
    // A reference into the shared table, so the aim outlives this call. Guns on the same side and
    // difficulty share one slot, and it holds 0 until the first aim is stored.
    float& stored = side_gun_heading[c.difficulty][left ? 0 : 1];
    if (t % 180 == 100) stored = aim(shifted(m));
    const float a = stored;
    // The sweep restarts from 0 at each window_from, so the fan begins on the stored heading and
    // then turns away from it.
    const float sweep = static_cast<float>(p - k.window_from) * k.sweep;
    for (int j = -2; j <= 2; ++j) {
        const float jf = static_cast<float>(j);
        // The left gun adds the sweep and the right gun subtracts it. Float addition is not
        // associative, so regrouping the terms can change the last bits of the heading.
        const float h = left ? (sweep + jf * k.step_420) + a : (a - sweep) + jf * k.step_421;
        bullet(103, m, h, k.speed);
    }
    play_fire_sound();
}

// Fires a line of bullets from a random point across the muzzle, normally along the part's angle
// with an optional error of up to 0.1 radians.
void form2_weak_point(const PartCall& c) {
    const Twins414& k = constants_of(c).twins414;
    const int t = c.part->timer;
    if (t <= 20 || !every(t, k.every) || t % k.period >= k.window) return;
    const float spread = RandFloat(-k.muzzle_spread, k.muzzle_spread);
    const Vec2 m = muzzle_point(c, -30.0f, spread);
    float h = c.world_angle;
    if (k.jitter) {
        const float r = RandFloat(-0.1f, 0.1f);
        h = c.world_angle + r;
    }
    const EnemyPart* one = root_of(c, 1);
    const EnemyPart* two = root_of(c, 2);
    // Once either root part in slots 1 and 2 leaves state 1, fire scatters by up to a full radian.
    // This replaces the small jitter and does not add to it. A null part does not count as having
    // left.
    if ((one != nullptr && one->state != 1) || (two != nullptr && two->state != 1)) {
        const float r = RandFloat(-1.0f, 1.0f);
        h = c.world_angle + r;
    }
    for (int i = 0; i < k.count; ++i) bullet(101, m, h, k.first_speed - 0.1f * static_cast<float>(i));
    play_fire_sound();
}

// Launches one missile from the part, or two from points 100 to each side. These offsets are along
// the screen's x axis and do not turn with the part.
void form2_pod(const PartCall& c) {
    const Backward415& k = constants_of(c).back415;
    const int t = c.part->timer;
    if (t <= 150 || !every(t, k.every)) return;
    const MissileTemplate m = standard_missile(Missile::GroundFireHoming, 500, 4, -4.0f);
    if (k.twin) {
        launch_missile(m, Vec2{c.world.x + -100.0f, c.world.y + 0.0f}, c.world_angle);
        launch_missile(m, Vec2{c.world.x + 100.0f, c.world.y + 0.0f}, c.world_angle);
    } else {
        launch_missile(m, c.world, c.world_angle);
    }
}

// Needs both an owner older than 1000 and the form 3 move. It then fires rotating arms for the
// first 200 of every 300 frames.
void form3_cross(const PartCall& c) {
    const Enemy& e = owner(c);
    if (e.age <= 1000 || e.move_kind != Move::MidbossForm3) return;
    const Cross416& k = constants_of(c).cross416;
    const int t = c.part->timer;
    if (t % 300 >= 200 || !every(t, 5)) return;
    const int q = t / 300;
    const float p = static_cast<float>(t % 300);
    for (int i = 0; i < k.arms; ++i) {
        const float b = static_cast<float>(i) * k.inv_arms * TWO_PI_F;
        // The direction of turn flips with each 300-frame block, at 0.05 radians per frame.
        float h = q % 2 == 0 ? (b + c.world_angle) - p * 0.05f : (c.world_angle - b) + p * 0.05f;
        // The nudge on every tenth frame makes the steps uneven. In an even block p = 0, 5 and 10
        // give turns of +0.05, -0.25 and -0.45, so steps of 0.30 and 0.20 alternate.
        if (every(t, 10)) h = h + 0.05f;
        bullet(401, c.world, h, k.speed);
    }
    play_fire_sound();
}

// Holds two independent patterns for both guns: curving missiles at 200 to 250 of each 300 frames,
// and an aimed fan at 50 to 100. Only the missiles wait for the owner's age and t > 400, so their
// first window opens at 500.
void form3_gun(const PartCall& c) {
    const Enemy& e = owner(c);
    const Guns417& k = constants_of(c).guns417;
    const int t = c.part->timer;
    const bool first = c.part->behaviour == Behaviour::MidbossForm3GunA;
    const int p = t % 300;
    if (e.age > k.age_after && e.move_kind == Move::MidbossForm3 && t > 400 && p >= 200 && p <= 250 &&
        every(t, k.every)) {
        // The guns launch to opposite sides, a quarter turn either way from the part's angle, each
        // with its own random range and its own curving kind.
        float h;
        if (first) {
            const float r = RandFloat(k.lo_417, k.hi_417);
            h = r + (c.world_angle - HALF_PI);
        } else {
            const float r = RandFloat(k.lo_418, k.hi_418);
            h = (r + c.world_angle) + HALF_PI;
        }
        const Missile kind = first ? Missile::CurvingClockwise : Missile::CurvingAnticlockwise;
        launch_missile(standard_missile(kind, 150, 3, 1.0f), c.world, h);
        if (every(t, k.sound_every)) play_se(SE_LAUNCH);
    }
    if (k.aimed_fan && t > 10 && e.move_kind == Move::MidbossForm3 && p >= 50 && p <= 100 && every(t, 10)) {
        const float h = aim(c.world);
        // Five bullets 0.4 radians apart, from -0.8 to +0.8 around the aim. The second gun's are
        // 0.5 slower, so fans fired together separate in flight.
        for (int j = -2; j <= 2; ++j) bullet(101, c.world, h + static_cast<float>(j) * 0.4f, first ? 4.5f : 4.0f);
        play_machine_gun_sound();
    }
}

}  // namespace stage5
