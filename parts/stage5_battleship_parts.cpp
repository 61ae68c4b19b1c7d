// The battleship's guns: turrets, hull sections, row guns, the small turrets of its centre,
// the heavy launchers and row guns of the fight at the top, and the core's last stand.
// They aim from the shifted point (scroll_x added), and most test the field there too.
#include <cmath>

#include "parts/stage5_scripts.h"
#include "platform/luna.h"
#include "play/objects/effects.h"

namespace stage5 {

namespace {

// The turrets' and launchers' heavy missile.
constexpr HitShape ROCKET_VS_ATTACKS{45.0f, 20.0f, 0.0f};
// Both shapes have the same type, so swapping them in SHIP_LAUNCH would still compile. This one is
// the smaller, 25 and 12 against 45 and 20.
constexpr HitShape ROCKET_VS_PLAYER{25.0f, 12.0f, 0.0f};
constexpr HeavyLaunch SHIP_LAUNCH{
    {Missile::HeavyRocket, 800, 1.0f, 5, ROCKET_VS_ATTACKS, ROCKET_VS_PLAYER}, 40.0f, 80.0f, 10, 40.0f};

void ship_launch(const PartCall& c) { heavy_launch(SHIP_LAUNCH, muzzle_point(c, 150.0f, 0.0f), c.world_angle); }

// Twelve bullets with a random speed (drawn first) and a random heading about wa.
void spray(const PartCall& c, Vec2 at, int type, float base_speed, float jitter) {
    for (int i = 0; i < 12; ++i) {
        // Each draw has its own statement because C++ does not fix the order in which function
        // arguments are evaluated. Drawn inside the bullet call, speed and heading could trade
        // places in the random sequence.
        const float s = RandFloat(0.0f, 3.0f);
        const float speed = base_speed + s;
        const float r = RandFloat(-jitter, jitter);
        bullet(type, at, c.world_angle + r, speed);
    }
}

// The elliptic burst of 1020: a ring pushed forward along wa.
void elliptic_burst(const PartCall& c, const Burst& b) {
    const Vec2 m = muzzle_point(c, 50.0f, 0.0f);
    const float wa = c.world_angle;
    // Each point of an ellipse is turned to wa and then pushed by forward, and the distance from
    // the origin sets the speed. With the EASY burst (70, 30, 80), t = 0 gives 100 / 15 = 6.67 and
    // t = pi gives 40 / 15 = 2.67. As forward exceeds along in the tables, no bullet flies
    // backward.
    for (int i = 0; i < b.count; ++i) {
        const float t = static_cast<float>(i) * b.inv_count * TWO_PI_F;
        Vec2 v{fmul(b.along, fcos(t)), fmul(b.across, fsin(t))};
        rotate_vector(&v, wa);
        v.x = v.x + fmul(b.forward, fcos(wa));
        v.y = v.y + fmul(b.forward, fsin(wa));
        const float heading = static_cast<float>(fatan2(v.y, v.x));
        const float speed = std::sqrt(v.y * v.y + v.x * v.x) * ONE_FIFTEENTH;
        bullet(483, m, heading, speed);
    }
    play_se(SE_CANNON);
}

}  // namespace

void turret(const PartCall& c) {
    const Turret1001& k = constants_of(c).turret1001;
    const int t = c.part->timer;
    if (t == 10) {
        mark(c.part);
        c.part->shape = HitShape{70.0f, 40.0f, 50.0f};
    }
    if (t > 10) turn_to_player_from(c, shifted(c.world), 0.005f);
    // This test comes after the turn, so a turret outside the field keeps following the player and
    // only its fire is held back.
    if (outside_shifted(c)) return;
    if (t <= 100 || !every(t, k.every)) return;
    ship_launch(c);
    const Vec2 m = muzzle_point(c, 100.0f, 0.0f);
    spray(c, m, 104, 1.5f, k.spray_104);
    spray(c, m, 103, 2.0f, k.spray_103);
    play_fire_sound();
    if (k.back_fan) {
        // Headings run 0.6 pi to each side of straight back. The sideways offset follows a sine,
        // so it peaks at 30 for i = -5 and 5 and shrinks to about 28.5 at the two ends.
        for (int i = -6; i <= 6; ++i) {
            const float fi = static_cast<float>(i);
            const Vec2 at = muzzle_point(c, 100.0f, fmul(30.0f, fsin(fi * 0.1f * -PI_F)));
            bullet(101, at, (c.world_angle - PI_F) + fi * 0.1f * PI_F, 3.0f);
        }
        play_fire_sound();
    }
}

void hull_section(const PartCall& c) {
    const EnemyPart* gun = part_at(c.part->children[4]);
    // The radius doubles as a done flag: it is zero until the gun in child slot 4 reaches state
    // -1, and setting it to 120 below keeps mark from running again on later frames.
    if (gun == nullptr || gun->state != -1 || c.part->shape.radius != 0.0f) return;
    mark(c.part);
    c.part->shape.radius = 120.0f;
}

void row_gun(const PartCall& c) {
    const RowGun1004& k = constants_of(c).row1004;
    const int t = c.part->timer;
    // The owner must be collidable at timer 10 itself for the mark, as no other frame tries it.
    // Firing tests the owner afresh on each call.
    if (t == 10 && owner(c).collidable == 1) mark(c.part);
    if (outside_shifted(c) || owner(c).collidable == 0) return;
    if (t <= 200 || !every(t, k.every)) return;
    for (int j = -k.half_rows; j <= k.half_rows; ++j) {
        const Vec2 m = muzzle_point(c, 40.0f, k.spacing * static_cast<float>(j));
        for (int i = 0; i < k.count; ++i)
            bullet(104, m, c.world_angle, k.first_speed - k.speed_step * static_cast<float>(i));
    }
    play_fire_sound();
}

void arc_turret(const PartCall& c) {
    const Turret1010& k = constants_of(c).turret1010;
    EnemyPart& p = *c.part;
    const int t = p.timer;
    if (t < 10) return;
    if (t == 10) {
        mark(&p);
        p.shape = HitShape{0.0f, 0.0f, 30.0f};
        return;
    }
    turn_to_player_from(c, shifted(c.world), 0.025f);
    // Moves the centre of the arc by a full turn when it lies near pi and the angle has wrapped to
    // negative. With aux = 0.9 pi and angle = -0.95 pi, r becomes -1.1 pi and the limits -1.43 pi
    // and -0.77 pi, so the angle stands; unshifted limits would throw it to 0.57 pi.
    const float r = (std::fabs(p.aux) <= FOUR_FIFTHS_PI || p.angle >= 0.0f) ? p.aux : p.aux - TWO_PI_F;
    if (p.angle > r + THIRD_PI) p.angle = r + THIRD_PI;
    if (p.angle < r - THIRD_PI) p.angle = r - THIRD_PI;
    if (outside_shifted(c)) return;
    if (!every(t, k.every)) return;
    const Vec2 m = muzzle_point(c, 20.0f, 0.0f);
    for (int i = 0; i < k.count; ++i) {
        const float speed = k.first_speed - 0.1f * static_cast<float>(i);
        bullet(101, m, c.world_angle, speed);
        if (k.spread != 0.0f) {
            bullet(101, m, c.world_angle + k.spread, speed);
            bullet(101, m, c.world_angle - k.spread, speed);
        }
    }
    play_fire_sound();
}

void burst_launcher(const PartCall& c) {
    const Launcher1020& k = constants_of(c).launcher1020;
    const int t = c.part->timer;
    if (t == 10) {
        mark(c.part);
        c.part->shape = HitShape{80.0f, 40.0f, 70.0f};
    }
    if (t > 10) turn_to_player_from(c, shifted(c.world), 0.005f);
    if (outside_shifted(c)) return;
    if (t <= 100 || !every(t, k.every)) return;
    // The rocket leaves from 150 and the ring from 50 along the barrel, both on the same world
    // angle.
    ship_launch(c);
    elliptic_burst(c, k.burst);
    if (k.second_burst) elliptic_burst(c, EASY_BURST);
}

void top_row_gun(const PartCall& c) {
    const RowGun1021& k = constants_of(c).row1021;
    const int t = c.part->timer;
    if (t == 10) {
        mark(c.part);
        c.part->shape = HitShape{0.0f, 0.0f, 35.0f};
    }
    if (t > 10) turn_to_player_from(c, shifted(c.world), 0.01f);
    if (outside_shifted(c)) return;
    // The cycle > 0 test must stay in front of the remainder, since EASY has cycle 0 and a
    // remainder by zero is undefined. Remainders from 0 up to and including the window may fire.
    if (!every(t, k.every) || (k.cycle > 0 && t % k.cycle > k.window)) return;
    const Vec2 m = muzzle_point(c, 20.0f, 0.0f);
    for (int i = 0; i < k.count; ++i)
        bullet(104, m, c.world_angle, k.first_speed - k.speed_step * static_cast<float>(i));
    play_fire_sound();
}

void last_stand(const PartCall& c) {
    const Core1100& k = constants_of(c).core1100;
    EnemyPart& p = *c.part;
    const int t = p.timer;
    // One pixel on each even timer: 2 to 98 make 49 steps, and a call at timer 0 adds a fiftieth.
    if (t < 100 && t % 2 == 0) p.offset_y = p.offset_y + 1.0f;
    if (t == 100) {
        mark(&p);
        p.shape = HitShape{170.0f, 50.0f, 120.0f};
        play_se(SE_MACHINERY);
    }
    // Turning waits for remainders above 150, so the aim holds still through the spirals, which
    // use remainders 0 to 79.
    if (t > 100 && t % k.cycle > 150) turn_to_player_from(c, shifted(c.world), 0.005f);
    const float wa = c.world_angle;
    const Vec2 m = muzzle_point(c, 250.0f, 0.0f);
    if (t > 100 && every(t, k.cycle)) {
        for (const CoreMissile& cm : k.missiles) {
            launch_missile(MissileTemplate{cm.kind, 30, 4.0f, 3, HitShape{}, HitShape{}}, m, wa, wa + cm.turn, cm.age);
        }
        // This draw only turns the effect, but it advances the random sequence, so removing it
        // would change the values the spirals draw after it.
        const float a = RandFloat(-PI_F, PI_F);
        spawn_effect(EFFECT_LARGE_ENEMY_BLAST, &m, a, -1);
        play_se(SE_HEAVY_LAUNCH);
    }
    const float turn = static_cast<float>(t % 500);
    // Although the test says 200, the first spiral starts at timer 300 on EASY and 250 on the
    // others, because remainders from 201 to the end of the cycle fail the second condition. Six
    // arms stand 60 degrees apart and advance 4 degrees a frame, each bullet straying up to 0.5
    // radians.
    if (t > 200 && t % k.cycle < 80 && every(t, 4)) {
        for (int j = -3; j <= 2; ++j) {
            const float r = RandFloat(-0.5f, 0.5f);
            const float s = RandFloat(0.0f, k.spiral_a_spread);
            bullet(482, m, r + (turn * ONE_45TH + static_cast<float>(j) * ONE_THIRD) * PI_F, s + k.spiral_a_speed);
        }
    }
    if (t > 200 && t % k.cycle < 80 && every(t, 12)) {
        for (int j = k.spiral_b_first; j <= k.spiral_b_last; ++j) {
            const float r = RandFloat(-0.5f, 0.5f);
            const float s = RandFloat(0.0f, k.spiral_b_spread);
            const float jf = static_cast<float>(j);
            float h = 0.0f;
            // Each case needs its own range of j to close the circle: 0 to 2 at 120 degrees, -2 to
            // 1 at 90, and -3 to 2 at 60. The first turns 4 degrees a frame, the other two 3.
            switch (k.spiral_b) {
            case SpiralB::Thirds2Pi: h = r + turn * ONE_45TH * PI_F + jf * ONE_THIRD * TWO_PI_F; break;
            case SpiralB::Halves: h = r + (turn * ONE_60TH + jf * 0.5f) * PI_F; break;
            case SpiralB::Thirds: h = r + (turn * ONE_60TH + jf * ONE_THIRD) * PI_F; break;
            }
            bullet(481, m, h, s + 5.0f);
        }
    }
    if (t > 200 && every(t, k.cycle)) {
        // Steps of 9 degrees about straight back: EASY's 9 gives 19 bullets reaching 81 degrees to
        // each side, HARD's 16 gives 33 reaching 144.
        for (int i = -k.back_fan; i <= k.back_fan; ++i) {
            const float fi = static_cast<float>(i);
            const Vec2 at = muzzle_point(c, 250.0f, fmul(50.0f, fsin(fi * ONE_TWELFTH * -PI_F)));
            bullet(101, at, (wa - PI_F) + fi * 0.05f * PI_F, 4.5f);
        }
        play_fire_sound();
    }
}

}  // namespace stage5
