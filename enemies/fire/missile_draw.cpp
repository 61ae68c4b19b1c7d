// The look of every enemy missile kind: an exhaust flame behind, then the body.
#include <cmath>

#include "enemies/fire/missiles.h"
#include "enemies/ids/stage1_ids.h"
#include "enemies/ids/stage2_ids.h"
#include "enemies/ids/stage3_ids.h"
#include "enemies/ids/stage4_ids.h"
#include "enemies/ids/stage5_ids.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"

namespace {

using M1 = stage1::Missile;
using M2 = stage2::Missile;
using M3 = stage3::Missile;
using M4 = stage4::Missile;
using M5 = stage5::Missile;

enum Flame : uint8_t { NO_FLAME, STANDARD_FLAME, FLAME_310, FLAME_510 };
enum Body : uint8_t {
    BODY_FIXED,
    BODY_SMALL,  // three cells 40 pixels down, every 3 frames of age
    BODY_310,    // two cells 40 pixels down, every 3 frames
    BODY_210,    // two cells side by side, every 3 frames, the second smaller
    BODY_551,    // the size pulses by 2 pixels over 80 frames
};

// One row of drawing data. Widths and heights are half sizes, since around() both adds and
// subtracts them: body_w 20 draws 40 pixels across.
struct MissileLook {
    Flame flame;
    float flame_distance, flame_w, flame_h;
    // Source corners are inclusive: 160 to 199 is a cell 40 pixels wide.
    LunaRect body;
    float body_w, body_h;
    Body anim;
};

struct LookGroup {
    MissileKind kinds[28];  // the list ends at the first 0
    MissileLook look;
};

// clang-format off
const LookGroup look_groups[] = {
    // small
    {{M1::FastHoming, M1::Side, M1::Gunship, M1::Boss,
      M2::BatteryMissile, M2::PodMissile, M2::FanMissile, M2::SlowMissile, M2::Mine,
      M3::Fan, M3::Rack,
      M5::ColumnMissile, M5::ShortHoming, M5::FastHoming, M5::BendingDasher, M5::CurvingClockwise,
      M5::CurvingAnticlockwise, M5::FallingColumnMissile, M5::ScreenHoming, M5::SlowBendingDasher,
      M5::CurlingClockwise, M5::CurlingAnticlockwise,
      M4::ReversingRocket, M4::BrakingHomer, M4::Rocket, M4::SlowRocket, M4::BendThenDash,
      M5::Splinter},
     {STANDARD_FLAME, 30.0f, 15.0f, 15.0f, {160, 0, 199, 39}, 20.0f, 20.0f, BODY_SMALL}},
    // medium
    {{M1::Heavy, M5::RainShell, M4::Homing, M5::SplittingShell},
     {STANDARD_FLAME, 45.0f, 15.0f, 25.0f, {200, 40, 289, 99}, 35.0f, 24.0f, BODY_FIXED}},
    // large
    {{M1::WingShell, M5::GroundFireHoming, M5::HeavyRocket, M4::ArtilleryShell, M4::LobbedBomb},
     {STANDARD_FLAME, 60.0f, 20.0f, 35.0f, {200, 40, 289, 99}, 50.0f, 40.0f, BODY_FIXED}},
    // slim
    {{M5::BossHoming, M5::BurstingAnticlockwise, M5::BurstingClockwise},
     {STANDARD_FLAME, 40.0f, 15.0f, 25.0f, {200, 40, 289, 99}, 30.0f, 20.0f, BODY_FIXED}},
    // round
    {{M3::CurlAnticlockwise, M3::CurlClockwise, M3::Zigzag,
      M4::CurlRight, M4::CurlLeft, M4::SlowCurlRight, M4::SlowCurlLeft,
      M5::SmallSprayShell},
     {STANDARD_FLAME, 30.0f, 15.0f, 15.0f, {300, 0, 339, 39}, 20.0f, 20.0f, BODY_FIXED}},
    // flames of their own
    {{M3::Torpedo}, {FLAME_310, 50.0f, 20.0f, 10.0f, {200, 100, 279, 139}, 40.0f, 20.0f, BODY_310}},
    {{M4::BulletCarrier}, {FLAME_510, 27.0f, 10.0f, 25.0f, {430, 100, 489, 129}, 30.0f, 15.0f, BODY_FIXED}},
    // bodies only
    {{M1::Dart}, {NO_FLAME, 0.0f, 0.0f, 0.0f, {240, 0, 299, 39}, 30.0f, 20.0f, BODY_FIXED}},
    {{M2::Star}, {NO_FLAME, 0.0f, 0.0f, 0.0f, {0, 160, 59, 219}, 40.0f, 40.0f, BODY_210}},
    {{M3::RingMine}, {NO_FLAME, 0.0f, 0.0f, 0.0f, {370, 0, 469, 99}, 50.0f, 50.0f, BODY_FIXED}},
    {{M3::Drifting}, {NO_FLAME, 0.0f, 0.0f, 0.0f, {290, 40, 369, 99}, 20.0f, 15.0f, BODY_FIXED}},
    {{M4::Bomb}, {NO_FLAME, 0.0f, 0.0f, 0.0f, {280, 100, 369, 189}, 45.0f, 45.0f, BODY_551}},
    {{M5::LargeSprayShell}, {NO_FLAME, 0.0f, 0.0f, 0.0f, {300, 0, 339, 39}, 30.0f, 30.0f, BODY_FIXED}},
    {{M5::SpinningBomb}, {NO_FLAME, 0.0f, 0.0f, 0.0f, {370, 100, 429, 139}, 30.0f, 20.0f, BODY_FIXED}},
};
// clang-format on

const MissileLook* look_of(MissileKind kind) {
    // The first match wins, so a kind listed in two groups would take the earlier look.
    for (const LookGroup& g : look_groups) {
        for (MissileKind k : g.kinds) {
            // Lists shorter than 28 are filled up with 0 by the initialiser. The small group uses
            // all 28 places and stops at the end of the array instead, so one more kind there
            // needs a larger array.
            if (k == 0) break;
            if (k == kind) return &g.look;
        }
    }
    return nullptr;  // 481, 483, 552 and unknown kinds are not drawn
}

// w and h reach from the centre to the sides: cx 100 with w 20 gives 80 to 120.
LunaRect around(float cx, float cy, float w, float h) {
    return LunaRect{static_cast<float>(ftrunc(cx - w)), static_cast<float>(ftrunc(cy - h)),
                    static_cast<float>(ftrunc(cx + w)), static_cast<float>(ftrunc(cy + h))};
}

// Works on a copy, so the shared table rectangle stays unchanged; moving opposite edges together
// keeps the cell size.
LunaRect shifted(LunaRect r, float dx, float dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

void draw_flame(const EnemyMissile& m, const MissileLook& look, float x, float y, int angle) {
    Texture* tex = stage_textures.missile_texture;
    LunaRect src{};
    switch (look.flame) {
    case STANDARD_FLAME: {
        // Two cells 30 pixels apart, four frames each: ages 4 to 7 give f = 1 and columns 120 to
        // 149.
        const int f = (m.age / 4) % 2;
        src = LunaRect{static_cast<float>(90 + 30 * f), 0, static_cast<float>(119 + 30 * f), 29};
        break;
    }
    case FLAME_310: {
        tex = stage_textures.picture_texture;
        // Three cells, two frames each: age 4 gives f = 2 and columns 220 to 239.
        const int f = (m.age / 2) % 3;
        src = LunaRect{static_cast<float>(180 + 20 * f), 210, static_cast<float>(199 + 20 * f), 229};
        break;
    }
    case FLAME_510: {
        tex = stage_textures.enemy_textures[2];
        const int f = (m.age / 2) % 3;
        src = LunaRect{static_cast<float>(390 + 20 * f), 100, static_cast<float>(409 + 20 * f), 149};
        break;
    }
    case NO_FLAME: return;
    }
    // Without its texture the flame is skipped; draw_body tests its own, so the body can still
    // appear.
    if (tex == nullptr) return;
    // The offset points backwards along the body: at angle 0 and distance 30 the flame is centred
    // 30 pixels to the left. The rotation uses m.angle itself, while DrawRotate gets the converted
    // angle.
    Vec2 back{-look.flame_distance, 0.0f};
    rotate_vector(&back, m.angle);
    tex->DrawRotate(around(x + back.x, y + back.y, look.flame_w, look.flame_h), 0, src, angle, 0xffffffff, BLEND_ALPHA);
}

void draw_body(const EnemyMissile& m, const MissileLook& look, float x, float y, int angle) {
    Texture* tex = stage_textures.missile_texture;
    if (tex == nullptr) return;
    LunaRect src = look.body;
    float w = look.body_w;
    float h = look.body_h;
    switch (look.anim) {
    // Age 7 gives 7 / 3 = 2, so the cell 80 pixels down.
    case BODY_SMALL: src = shifted(src, 0, static_cast<float>(40 * ((m.age / 3) % 3))); break;
    case BODY_310:
        if ((m.age / 3) % 2 != 0) src = shifted(src, 0, 40);
        break;
    case BODY_210:
        // Odd three-frame blocks, such as ages 3 to 5, take the second cell, and the half size
        // falls from the table's 40 to 35.
        if ((m.age / 3) % 2 != 0) {
            src = shifted(src, 60, 0);
            w = 35.0f;
            h = 35.0f;
        }
        break;
    case BODY_551: {
        // The half size runs from 47 at age 0 through 45 at age 20 to 43 at age 40 and back, so
        // the wrap at 80 makes no jump.
        const float phase = TWO_PI_F * static_cast<float>(m.age % 80) / 80.0f;
        w = 45.0f + static_cast<float>(2.0 * std::cos(static_cast<double>(phase)));
        h = w;
        break;
    }
    case BODY_FIXED: break;
    }
    tex->DrawRotate(around(x, y, w, h), 0, src, angle, 0xffffffff, BLEND_ALPHA);
}

}  // namespace

void draw_enemy_missiles() {
    for (const EnemyMissile& m : enemy_missiles) {
        const MissileLook* look = look_of(m.kind);
        // Kinds without a look still fly and age; they are just not drawn.
        if (look == nullptr) continue;
        // Stored positions leave out the horizontal scroll, so it is added here; y has none.
        const float x = m.x + scroll_x;
        const float y = m.y;
        const int angle = RadianToAngle(m.angle);
        // The flame goes first so that the body covers it where they overlap.
        draw_flame(m, *look, x, y, angle);
        draw_body(m, *look, x, y, angle);
    }
}
