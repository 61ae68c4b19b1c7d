// The flight of every enemy missile kind, as a fixed sequence of building blocks.
#include "enemies/fire/fx.h"
#include "enemies/fire/missile_tuning.h"
#include "enemies/fire/missiles.h"
#include "enemies/ids/stage1_ids.h"
#include "enemies/ids/stage2_ids.h"
#include "enemies/ids/stage3_ids.h"
#include "enemies/ids/stage4_ids.h"
#include "enemies/ids/stage5_ids.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"

namespace {

using M = EnemyMissile;
using M1 = stage1::Missile;
using M2 = stage2::Missile;
using M3 = stage3::Missile;
using M4 = stage4::Missile;
using M5 = stage5::Missile;
using missile_tuning::easy_else;
using missile_tuning::hard_else;

Vec2 pos_of(const M& m) { return Vec2{m.x, m.y}; }

// Flight follows direction, not angle, so a body may point away from its path. y grows downwards:
// a direction of pi / 2 flies down.
void move(M& m) {
    m.x = m.x + fmul(m.speed, fcos(m.direction));
    m.y = m.y + fmul(m.speed, fsin(m.direction));
}
// The body is set to the new path after the turn, so a homing missile faces where it flies.
void home_from(M& m, const Vec2& from, float s) {
    turn_toward(&m.direction, angle_to_player(&from, 0), s);
    m.angle = m.direction;
}
void home(M& m, float s) { home_from(m, pos_of(m), s); }
// Aims from the place where the missile is drawn, scroll included; home() aims from the stored
// position.
void screen_home(M& m, float s) { home_from(m, Vec2{m.x + scroll_x, m.y}, s); }
// The cap is tested before the push, so the speed can pass it by less than one step: 7.95 with a
// push of 0.1 and cap 8 ends at 8.05 and stays there. A speed already above the cap is left alone.
void accel(M& m, float a, float cap) {
    if (m.speed < cap) m.speed = m.speed + a;
}
// The floor can be undershot in the same way: 0.05 less 0.1 with floor 0 gives -0.05, so a test
// for a stopped missile has to be <= 0, not == 0.
void brake(M& m, float a, float floor) {
    if (m.speed > floor) m.speed = m.speed - a;
}
// Turns the body only, once round in about 63 frames. The wrap keeps an angle that started within
// -pi to pi in that range.
void spin(M& m) {
    m.angle = m.angle + 0.1f;
    if (m.angle > PI_F) m.angle = m.angle - TWO_PI_F;
}
void puff_now(const M& m, int type) {
    const Vec2 p = pos_of(m);
    const float a = RandFloat(-PI_F, PI_F);
    spawn_effect(type, &p, a, -1);
}
// Age 0 counts as a multiple, so a missile that starts at 0 puffs on its first step. Called before
// move(), the puff stays at the old position; called after, it sits at the new one.
void puff(const M& m, int type, int every) {
    if (m.age % every == 0) puff_now(m, type);
}
void small_blast(const Vec2& p) {
    const float a = RandFloat(-PI_F, PI_F);
    spawn_effect(EFFECT_ENEMY_BLAST, &p, a, -1);
}
void large_blast(const M& m) {
    const Vec2 p = pos_of(m);
    const float a = RandFloat(-PI_F, PI_F);
    spawn_effect(EFFECT_LARGE_ENEMY_BLAST, &p, a, -1);
}
// The sound test is reached only on blast frames, so sound_every should be a multiple of every:
// with 8 and 16, every second blast is heard.
void ground_fire(const M& m, int every, int sound_every) {
    if (m.age % every != 0) return;
    const float jx = RandFloat(-20.0f, 20.0f);
    const float jy = RandFloat(-20.0f, 20.0f);
    small_blast(Vec2{m.x + jx, m.y + jy});
    if (m.age % sound_every == 0) play_se(SE_CANNON);
}
// The 640 x 480 screen with a margin of 100 pixels on all sides, so missiles leave view before
// they are removed.
bool in_field_box(const M& m) { return !(m.y < -100.0f || m.y > 580.0f || m.x < -100.0f || m.x > 740.0f); }
bool on_screen(const M& m) { return !(m.x > 640.0f || m.x < 0.0f || m.y > 480.0f || m.y < 0.0f); }
// A drift of half a pixel toward the player's column.
void drift_to_player(M& m) {
    // In the exact column the else branch steps right and the next frame steps back, so the
    // missile hovers within half a pixel.
    if (m.x > players[0].x) {
        m.x = m.x - 0.5f;
    } else {
        m.x = m.x + 0.5f;
    }
}

const HitShape circle5{0.0f, 0.0f, 5.0f};

void add_bullet(int type, float x, float y, float heading, float speed, const HitShape& shape) {
    add_enemy_bullet(type, x, y, heading, heading, speed, shape);
}

// Angle from the missile's on-screen position to the player.
float screen_aim(const M& m) {
    const Vec2 from{m.x + scroll_x, m.y};
    return angle_to_player(&from, 0);
}

// 302-style: slow down while turning toward the player, then dash along the body.
// 407, 482, 508: the path bends at speed x 0.015 while the body holds its heading.
void bend_then_dash(M& m, float dash_cap) {
    // The brake runs first, so the turn uses the reduced speed: at speed 2 it is 0.03 radians, and
    // it fades as the missile slows. The angle is left alone, because it is the heading of the
    // dash.
    if (m.age < 100) {
        brake(m, 0.02f, 0.0f);
        const Vec2 p = pos_of(m);
        turn_toward(&m.direction, angle_to_player(&p, 0), m.speed * 0.015f);
    } else {
        // Drops the bent path for the untouched body heading; repeating this on later frames
        // changes nothing.
        m.direction = m.angle;
        accel(m, 0.2f, dash_cap);
    }
    move(m);
    puff(m, EFFECT_EXHAUST_PUFF, 3);
}

// 408/409, 504/505, 514/515: a turn that fades out by `until`.
void fading_turn(M& m, int until, float rate, float sign, float a, float cap) {
    // The turn shrinks by rate each frame. With until 200 and rate 0.00015 it starts at 0.03
    // radians at age 0 and is 0.015 at age 100, about 3 radians in total.
    if (m.age < until) m.direction = m.direction + sign * (static_cast<float>(until - m.age) * rate);
    m.angle = m.direction;
    accel(m, a, cap);
    move(m);
    puff(m, EFFECT_EXHAUST_PUFF, 2);
}

// index is the missile's place in the list and serves only for its parity: neighbours swing their
// rings in opposite directions. The step is a fraction of a full turn, so EASY's 0.125 puts the 8
// shots 45 degrees apart.
void ring_380(const M& m, int index) {
    const missile_tuning::Tuning& t = easy_else(difficulty);
    const float sign = index % 2 == 0 ? 1.0f : -1.0f;
    for (int k = 0; k < t.k380_ring_count; ++k) {
        const float a = static_cast<float>(k) * t.k380_ring_step * TWO_PI_F;
        // Shots start 40 pixels out from the centre, and their heading is then turned by the
        // swing: k = 2 on EASY starts straight below and flies at pi / 2 plus or minus 1.2.
        Vec2 muzzle{40.0f, 0.0f};
        rotate_vector(&muzzle, a);
        add_bullet(101, m.x + muzzle.x, m.y + muzzle.y, a + sign * t.k380_swing, 1.5f, bullet_shape_presets[0]);
    }
}

void bullets_510(const M& m) {
    const missile_tuning::Tuning& t = hard_else(difficulty);
    if (m.age == 250) {
        for (int k = 0; k < t.k510_ring_count; ++k) {
            // This step is already in radians, unlike the one in ring_380: 12 shots at 0.5235988
            // close the circle. The two alternating speeds pull it apart into two rings.
            add_bullet(103, m.x, m.y, static_cast<float>(k) * t.k510_ring_step,
                       k % 2 == 0 ? t.k510_ring_speed_even : t.k510_ring_speed_odd, circle5);
        }
        play_se_limited(SE_ENEMY_FIRE, 4);
    }
    // On EASY, pairs leave at ages 0, 20, 40, 60 and 80. Both shots start straight behind the body
    // and open out to either side: at age 60 the sweep is 60 x 0.0333, or 2 radians.
    if (m.age < 100 && m.age % t.k510_pair_period == 0) {
        const float sweep = static_cast<float>(m.age) * t.k510_pair_sweep;
        add_bullet(101, m.x, m.y, (m.angle + PI_F) - sweep, t.k510_pair_speed, circle5);
        add_bullet(101, m.x, m.y, (m.angle - PI_F) + sweep, t.k510_pair_speed, circle5);
        play_se_limited(SE_ENEMY_FIRE, 4);
    }
}

// Headings are even but speeds are random from 1.5 to 2.5, so the ring spreads unevenly. NORMALY's
// 6 shots are 60 degrees apart.
void burst_903(const M& m) {
    small_blast(pos_of(m));
    const int n = easy_else(difficulty).k903_burst;
    for (int k = 0; k < n; ++k) {
        const float heading = static_cast<float>(k) / static_cast<float>(n) * TWO_PI_F;
        const float speed = 1.5f + RandFloat(0.0f, 1.0f);
        add_bullet(103, m.x, m.y, heading, speed, circle5);
    }
    play_se(SE_CANNON);
}

// Fields not set here keep the defaults of EnemyMissile, so callers add the speed, angles and
// shapes they need.
EnemyMissile new_missile(MissileKind kind, int hp, int power, float x, float y) {
    EnemyMissile n;
    n.kind = kind;
    n.hp = hp;
    n.power = power;
    n.x = x;
    n.y = y;
    return n;
}

// The caller must pass a copy: push_back may move the list's storage and leave a reference into it
// dangling.
void split_483(const M& m) {
    EnemyMissile right = new_missile(M5::Runner, 30, 3, m.x, m.y);
    // The different starting ages keep the two out of step, so their ground fire, due at multiples
    // of 6, falls on different frames.
    right.age = 2;
    right.speed = 4.0f;
    EnemyMissile left = right;
    left.age = 4;
    left.direction = PI_F;
    enemy_missiles.push_back(right);
    enemy_missiles.push_back(left);
}

void split_1200(const M& m) {
    // Outside 0..2 there is no split at all, unlike the fallback rows used elsewhere. With n at 0
    // the loop is skipped, so the division by n is never reached.
    const int n = difficulty >= 0 && difficulty <= 2 ? missile_tuning::TUNING[difficulty].k1200_split : 0;
    for (int j = 0; j < n; ++j) {
        EnemyMissile s = new_missile(M5::Splinter, 50, 1, m.x, m.y);
        // EASY's 6 splinters leave 60 degrees apart, facing the way they fly.
        s.angle = static_cast<float>(j) / static_cast<float>(n) * TWO_PI_F;
        s.direction = s.angle;
        s.shape_vs_attacks = HitShape{12.0f, 10.0f, 0.0f};
        s.shape_vs_player = circle5;
        enemy_missiles.push_back(s);
    }
    const Vec2 p = pos_of(m);
    const float a = RandFloat(-PI_F, PI_F);
    spawn_effect(EFFECT_EXPLOSION, &p, a, -1);
    play_se(SE_LAUNCH);
}

}  // namespace

// Moves one missile by one frame and returns false when it should be removed. index must be valid.
// The caller raises the age after a true result, so a case sees the starting age on its first
// step.
bool step_enemy_missile(int index) {
    // This reference lasts only until something is added to enemy_missiles, so the cases that
    // split pass a copy and then return without touching m.
    M& m = enemy_missiles[index];
    const int age = m.age;
    switch (m.kind) {
    case id(M1::FastHoming):
        // Homing depends on speed, not age: it waits until the missile moves forwards and ends at
        // 7.5, about 75 frames after a start from rest.
        if (m.speed > 0.0f && m.speed < 7.5f) home(m, 0.03f);
        accel(m, 0.1f, 8.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return age <= 500;
    case id(M1::Side):
        if (age < 200) home(m, 0.015f);
        accel(m, 0.1f, 3.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return age <= 500;
    case id(M1::Dart):
        spin(m);
        move(m);
        return !(m.y < -100.0f || m.y > 580.0f);
    case id(M1::Heavy):
        move(m);
        puff(m, EFFECT_TRAIL_PUFF, 5);
        return in_field_box(m);
    case id(M1::WingShell):
        // There is no cap here; leaving the field box is what ends the flight.
        m.speed = m.speed + 0.2f;
        move(m);
        puff(m, EFFECT_LARGE_PUFF, 3);
        return in_field_box(m);
    case id(M1::Gunship):
        m.speed = m.speed + 0.1f;
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        move(m);
        return in_field_box(m);
    case id(M1::Boss):
        // Flies straight for the first frames, turns at ages 21 to 99, then holds its course.
        if (age > 20 && age < 100) home(m, 0.03f);
        accel(m, 0.1f, 4.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return age <= 500;
    case id(M2::BatteryMissile):
        brake(m, 0.2f, 3.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return in_field_box(m);
    case id(M2::PodMissile):
        accel(m, 0.1f, 5.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return in_field_box(m);
    case id(M2::FanMissile):
        if (age < 50) {
            home(m, 0.01f);
        } else if (age < 100) {
            home(m, 0.02f);
        }
        accel(m, 0.1f, 4.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return age <= 300;
    case id(M2::SlowMissile):
        // From rest, 60 frames of 0.075 give 4.5, and the stronger push needs 10 more to reach 6.
        // After age 100 neither turn nor push is left.
        if (age < 60) {
            screen_home(m, 0.04f);
            accel(m, 0.075f, 6.0f);
        } else if (age < 100) {
            screen_home(m, 0.02f);
            accel(m, 0.15f, 6.0f);
        }
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return age <= 300;
    case id(M2::Mine):
        accel(m, 0.1f, 8.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return in_field_box(m);
    case id(M2::Star):
        if (age % 7 == 0) {
            const Vec2 p = pos_of(m);
            spawn_effect(EFFECT_SHRINKING_FLASH, &p, m.direction, -1);
        }
        move(m);
        return in_field_box(m);
    case id(M3::Fan):
        accel(m, 0.2f, 4.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return in_field_box(m);
    case id(M3::Rack):
        if (age < 100) {
            // One aim serves two rates: the body swings round at 0.08 while the path follows at
            // 0.03, so it points at the player before it flies there.
            const float t = screen_aim(m);
            turn_toward(&m.direction, t, 0.03f);
            turn_toward(&m.angle, t, 0.08f);
            brake(m, 0.1f, 0.5f);
        }
        // The path snaps to the body once, before the push starts on the next frame.
        if (age == 100) m.direction = m.angle;
        if (age > 100) accel(m, 0.2f, 6.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return age <= 500;
    case id(M3::Torpedo):
        if (age < 80) {
            const float t = screen_aim(m);
            turn_toward(&m.direction, t, age < 40 ? 0.01f : 0.04f);
            m.angle = m.direction;
            brake(m, 0.5f, 0.5f);
        } else {
            accel(m, 0.25f, 7.0f);
            const missile_tuning::Tuning& t = easy_else(difficulty);
            // On EASY k310_homes is false, so the torpedo keeps the course it had at age 80.
            if (age < 150 && t.k310_homes) screen_home(m, t.k310_homing);
        }
        move(m);
        // No exhaust while it creeps at a speed of 1 or less.
        if (age % 2 == 0 && m.speed > 1.0f) puff_now(m, EFFECT_EXHAUST_PUFF);
        return age <= 500;
    case id(M3::RingMine):
        spin(m);
        move(m);
        // pi - direction reverses the horizontal part and keeps the vertical one, so the mine
        // bounces between x 100 and 540 while still falling.
        if (m.x < 100.0f || m.x > 540.0f) m.direction = PI_F - m.direction;
        if (age == 100) {
            ring_380(m, index);
            play_se_limited(SE_ENEMY_FIRE, 4);
        }
        return m.y <= 580.0f;
    case id(M3::Drifting):
        spin(m);
        // Here direction is a horizontal speed in pixels per frame and speed a vertical one;
        // neither goes through move().
        m.x = m.x + m.direction;
        m.y = m.y + m.speed;
        m.speed = m.speed + 0.1f;
        // Dropping by 7 turns about 6.1 into -0.9, so the missile rises briefly and falls again,
        // in a cycle of about 70 frames.
        if (m.speed > 6.0f) m.speed = m.speed - 7.0f;
        return m.y <= 580.0f;
    case id(M3::CurlAnticlockwise):
    case id(M3::CurlClockwise):
        if (age < 50) {
            brake(m, 0.25f, 3.0f);
            // 50 frames of 0.03 turn the path by 1.5 radians, a little under a quarter circle;
            // after that it speeds up in a straight line.
            m.direction = m.kind == M3::CurlAnticlockwise ? m.direction - 0.03f : m.direction + 0.03f;
            m.angle = m.direction;
        } else {
            accel(m, 0.1f, 6.0f);
        }
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return in_field_box(m);
    case id(M3::Zigzag):
        // The swings grow and alternate: -0.1 at age 20, +0.2 at 40, -0.3 at 60, so the heading
        // stands at -0.1, +0.1 and -0.2 from the start.
        if (age >= 20 && age % 20 == 0) {
            const int q = age / 20;
            const float swing = static_cast<float>(q) * 0.1f;
            m.direction = q % 2 == 0 ? m.direction + swing : m.direction - swing;
            m.angle = m.direction;
        }
        accel(m, 0.075f, 6.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return in_field_box(m);
    case id(M5::ColumnMissile):
        if (m.speed > 0.0f && m.speed < 5.0f) drift_to_player(m);
        accel(m, 0.1f, 8.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return !(age > 500 || m.y > 540.0f);
    case id(M5::RainShell):
        move(m);
        if (age > 50) brake(m, 0.1f, 0.0f);
        puff(m, EFFECT_TRAIL_PUFF, 3);
        // Bursts where it stops. One that leaves the field box first is removed without a blast.
        if (m.speed <= 0.0f) {
            large_blast(m);
            play_se(SE_CANNON);
            return false;
        }
        return in_field_box(m);
    case id(M5::ShortHoming):
        if (age < 100) home(m, 0.01f);
        accel(m, 0.1f, 5.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return age <= 200;
    case id(M5::GroundFireHoming):
        accel(m, 0.1f, 8.0f);
        if (m.speed > 0.0f && m.speed < 4.0f) home(m, 0.02f);
        puff(m, EFFECT_TRAIL_PUFF, 3);
        move(m);
        if (m.speed > 3.0f) ground_fire(m, 8, 16);
        return !(age > 200 || m.y > 580.0f);
    case id(M5::FastHoming):
        if (age < 100) home(m, 0.01f);
        accel(m, 0.1f, 8.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return age <= 200;
    case id(M5::BendingDasher): bend_then_dash(m, 8.0f); return in_field_box(m);
    case id(M5::CurvingClockwise):
    case id(M5::CurvingAnticlockwise):
        fading_turn(m, 200, 0.00015f, m.kind == M5::CurvingClockwise ? 1.0f : -1.0f, 0.1f, 5.0f);
        return age <= 500;
    case id(M5::FallingColumnMissile):
        if (age < 1000) {
            accel(m, 0.1f, 8.0f);
            // The age doubles as a phase mark. The local age keeps its old value for this step,
            // and the next step sees 1001 and takes the other branch. Sideways speed from
            // direction ends there, and the drift to the player begins.
            if (m.speed > 2.0f) m.age = 1000;
            m.x = m.x + m.direction;
        } else {
            if (m.speed > 0.0f && m.speed < 4.0f) drift_to_player(m);
            accel(m, 0.1f, 6.0f);
        }
        m.y = m.y + m.speed;
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return m.y <= 540.0f;
    case id(M5::ScreenHoming):
        if (age < 40) {
            screen_home(m, 0.05f);
            accel(m, 0.075f, 5.0f);
        } else if (age < 100) {
            screen_home(m, 0.01f);
            accel(m, 0.15f, 5.0f);
        }
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return !(age > 300 || m.x < 100.0f || m.x > 540.0f);
    case id(M5::HeavyRocket):
        m.speed = m.speed + 0.1f;
        move(m);
        puff(m, EFFECT_LARGE_PUFF, 3);
        return in_field_box(m);
    case id(M5::Runner):
        accel(m, 0.1f, 8.0f);
        move(m);
        ground_fire(m, 6, 12);
        return !(age > 200 || m.x > 740.0f || m.x < -100.0f || m.y > 580.0f);
    case id(M5::SlowBendingDasher):
        bend_then_dash(m, 6.0f);
        // The top limit is 300 pixels rather than 100, so it may fly well above the screen and
        // still come back.
        return !(m.y < -300.0f || m.y > 580.0f || m.x < -100.0f || m.x > 740.0f);
    case id(M5::SplittingRunner): {
        accel(m, 0.1f, 8.0f);
        move(m);
        ground_fire(m, 6, 12);
        const bool gone = age > 200 || m.x > 740.0f || m.x < -100.0f || m.y > 480.0f;
        // Only a runner past the bottom edge splits; one that times out or leaves by the side
        // above that line just vanishes.
        if (gone && m.y > 480.0f) split_483(EnemyMissile(m));
        return !gone;
    }
    case id(M5::CurlingClockwise):
    case id(M5::CurlingAnticlockwise):
        // The turn ends by speed: from rest, 0.05 a frame reaches 5 in 100 frames, which is 2.5
        // radians for the clockwise kind.
        if (m.speed < 5.0f) {
            m.direction = m.kind == M5::CurlingClockwise ? m.direction + 0.025f : m.direction - 0.01f;
        }
        m.angle = m.direction;
        accel(m, 0.05f, 6.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        // The box counts only after age 100, so a missile may start or curl outside it before
        // then.
        return !(age > 100 && !in_field_box(m));
    case id(M4::Homing):
        if (age > 20 && age < 100) home(m, 0.015f);
        if (age > 20) accel(m, 0.1f, 4.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return age <= 500;
    case id(M4::ReversingRocket):
    case id(M4::Rocket):
    case id(M4::SlowRocket):
        accel(m, 0.2f, 4.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return in_field_box(m);
    case id(M4::BrakingHomer):
        if (age < 100) {
            brake(m, 0.1f, 0.5f);
        } else {
            accel(m, 0.25f, 6.0f);
            if (age < 200) home(m, 0.04f);
        }
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 3);
        return in_field_box(m);
    case id(M4::CurlRight):
    case id(M4::CurlLeft):
        fading_turn(m, 120, 0.000625f, m.kind == M4::CurlRight ? 1.0f : -1.0f, 0.1f, 7.0f);
        return age <= 500;
    case id(M4::BendThenDash): bend_then_dash(m, 4.0f); return in_field_box(m);
    case id(M4::BulletCarrier):
        // It creeps for 250 frames, and the push away starts on the same frame as the ring in
        // bullets_510.
        if (age < 250) {
            brake(m, 0.1f, 0.5f);
        } else {
            accel(m, 0.2f, 5.0f);
        }
        move(m);
        if (age % 3 == 0 && m.speed > 1.0f) puff_now(m, EFFECT_EXHAUST_PUFF);
        bullets_510(m);
        return !(age > 300 && !in_field_box(m));
    case id(M4::SlowCurlRight):
    case id(M4::SlowCurlLeft):
        fading_turn(m, 120, 0.000625f, m.kind == M4::SlowCurlRight ? 1.0f : -1.0f, 0.075f, 6.0f);
        return age <= 500;
    case id(M4::ArtilleryShell):
        accel(m, 0.1f, 7.0f);
        puff(m, EFFECT_TRAIL_PUFF, 3);
        move(m);
        if (m.speed > 3.0f) ground_fire(m, 8, 16);
        return !(age > 200 || m.x > 740.0f || m.x < -100.0f || m.y > 580.0f);
    case id(M4::Bomb): {
        m.speed = m.speed + 0.01f;
        // One sway takes 200 frames. From age 0 the sine moves it about 76 pixels to the right by
        // age 100 and back by 200. Only the vertical part of direction is used.
        const float phase = static_cast<float>(age % 200) * 0.005f * TWO_PI_F;
        m.x = m.x + fmul(1.2f, fsin(phase));
        m.y = m.y + fmul(m.speed, fsin(m.direction));
        spin(m);
        return m.y <= 580.0f;
    }
    case id(M4::BombBlast):
        // Stays in place and blasts at ages 0, 5, 10, 15 and 20, then goes at 21.
        if (age % 5 == 0) {
            const float jx = RandFloat(-60.0f, 60.0f);
            const float jy = RandFloat(-60.0f, 60.0f);
            small_blast(Vec2{m.x + jx, m.y + jy});
            play_se(SE_CANNON);
        }
        return age <= 20;
    case id(M4::LobbedBomb): {
        puff(m, EFFECT_TRAIL_PUFF, 3);
        if (age < 60) m.x = m.x + m.speed;
        // Vertical speed is -6 at age 0, 0 at 60 and reaches its limit of 8 at 140. Sideways
        // motion stops at the top of the arc, so the bomb drops straight down, with ground fire
        // from about age 70.
        const float rise = static_cast<float>(age) * 0.1f - 6.0f;
        m.y = m.y + (rise > 8.0f ? 8.0f : rise);
        if (rise > 1.0f) ground_fire(m, 8, 16);
        return !(age > 200 || m.x > 740.0f || m.x < -100.0f || m.y > 580.0f);
    }
    case id(M5::BossHoming):
        if (m.speed > 0.0f && m.speed < 7.0f) screen_home(m, 0.01f);
        accel(m, 0.05f, 8.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        return age <= 500;
    case id(M5::SmallSprayShell):
    case id(M5::LargeSprayShell):
        brake(m, 0.05f, 0.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        if (age > 100) {
            if (m.kind == M5::SmallSprayShell) {
                small_blast(pos_of(m));
            } else {
                large_blast(m);
            }
            // Shells of one spray can burst together, so the sound is held to once in 8 frames.
            play_se_limited(SE_CANNON, 8);
            return false;
        }
        return true;
    case id(M5::BurstingAnticlockwise):
    case id(M5::BurstingClockwise): {
        if (age == 50) {
            const float turn = RandFloat(0.1f, 0.5f);
            m.direction = m.kind == M5::BurstingAnticlockwise ? m.direction - turn : m.direction + turn;
            m.angle = m.direction;
        }
        // From a standstill the push is 0.2 on any difficulty.
        const float a = m.speed > 0.0f ? hard_else(difficulty).k903_accel : 0.2f;
        accel(m, a, 12.0f);
        move(m);
        puff(m, EFFECT_EXHAUST_PUFF, 2);
        // The age test lets it start or pass outside the screen early on; later, crossing the edge
        // sets off the burst.
        if (age > 100 && !on_screen(m)) {
            burst_903(EnemyMissile(m));
            return false;
        }
        return true;
    }
    case id(M5::SpinningBomb):
        spin(m);
        m.x = m.x + m.direction;
        m.y = m.y + m.speed;
        m.speed = m.speed + 0.05f;
        return m.y <= 580.0f;
    case id(M5::SplittingShell):
        // No field box here: the shell always lasts until its speed runs out, after about 50
        // frames from a speed of 5, and splits there.
        m.speed = m.speed - 0.1f;
        move(m);
        puff(m, EFFECT_TRAIL_PUFF, 5);
        if (m.speed <= 0.0f) {
            split_1200(EnemyMissile(m));
            return false;
        }
        return true;
    case id(M5::Splinter):
        accel(m, 0.1f, 6.0f);
        move(m);
        // Splinters go as soon as they cross the screen edge, with no margin.
        return on_screen(m);
    default: return true;  // an unknown kind only ages
    }
}
