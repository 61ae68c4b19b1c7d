// Enemy bullets.
#include "play/objects/bullets.h"

#include "frame/core/maths.h"
#include "platform/luna.h"
#include "play/objects/draw_util.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"

// Moves, ages, removes and draws the enemy bullets, all held in one shared list. Each update runs
// step_bullet for the type's own motion, then the common ageing and the bounds test; drawing looks
// the type up separately in bullet_look. A new type therefore needs an entry in both switches, or
// it stands still or is not drawn.
std::vector<EnemyBullet> enemy_bullets;
HitShape bullet_shape_presets[3] = {};

namespace {

constexpr float HALF_PI_F = 1.5707964f;

// The direction is in radians with y growing downwards, so HALF_PI_F points straight down.
void straight(EnemyBullet& b) {
    b.x = b.x + fmul(b.speed, fcos(b.direction));
    b.y = b.y + fmul(b.speed, fsin(b.direction));
}

// One type's step; false when the bullet is removed without the common step.
bool step_bullet(EnemyBullet& b) {
    // Where straight comes before the speed change, the bullet moves at its old speed this frame,
    // otherwise at the new one. Swapping the two would alter the paths. The age read here is the
    // one before this frame's increment.
    switch (b.type) {
    case 10:
    case 20:
    case 101:
    case 102:
    case 103:
    case 104:
    case 201:
    case 202:
    case 211: straight(b); break;
    case 30:
        // Only the drawn angle spins; the flight follows direction. The wrap keeps the angle from
        // growing past pi.
        b.angle = b.angle + 0.05f;
        if (b.angle > PI_F) b.angle = b.angle - TWO_PI_F;
        straight(b);
        break;
    case 40:
        straight(b);
        if (b.age % 5 == 0) {
            const Vec2 pos{b.x, b.y};
            // This draws from the library's generator, which load_stage seeds for replays, so an
            // added or dropped call shifts later draws.
            const float a = RandFloat(-PI_F, PI_F);
            spawn_effect(EFFECT_TRAIL_PUFF, &pos, a, -1);
        }
        break;
    case 50:
        // Stays in place and is removed by the first update that finds its age at 1 or more.
        if (b.age >= 1) return false;
        break;
    case 203:
        if (b.speed > 3.0f) b.speed = b.speed - 0.05f;
        straight(b);
        break;
    case 210:
        turn_toward(&b.direction, HALF_PI_F, 0.01f);
        if (b.speed < 5.0f) b.speed = b.speed + 0.02f;
        straight(b);
        break;
    case 310:
        if (b.age <= 100) {
            if (b.speed > 0.0f) b.speed = b.speed - 0.02f;
        } else if (b.speed < 2.5f) {
            b.speed = b.speed - 0.1f;
        }
        straight(b);
        break;
    case 390:
        straight(b);
        // The limit is tested before the multiplication, so the final speed can land just below
        // it: 1.51 becomes about 1.43.
        if (b.speed > 1.5f) b.speed = b.speed * 0.95f;
        break;
    case 401:
        straight(b);
        if (b.speed > 4.0f) b.speed = b.speed * 0.95f;
        break;
    case 481:
        straight(b);
        if (b.speed > 1.0f) b.speed = b.speed * 0.95f;
        break;
    case 482:
        straight(b);
        if (b.speed > 2.0f) b.speed = b.speed * 0.975f;
        break;
    case 483:
        straight(b);
        // Limited by age, not by speed: thirty steps from age 0 leave about 21 percent of the
        // starting speed.
        if (b.age < 30) b.speed = b.speed * 0.95f;
        break;
    case 501:
        straight(b);
        if (b.speed > 2.0f) b.speed = b.speed - 0.1f;
        break;
    case 502:
        straight(b);
        if (b.speed > 2.0f) b.speed = b.speed - 0.05f;
        break;
    case BULLET_HAZARD: return false;
    default: break;
    }
    return true;
}

// Which value turns the picture: the bullet's own angle, its flight direction, or a steady spin
// from its age.
enum class Spin { Angle, Direction, Age };
struct BulletLook {
    int left, top, right, bottom;
    int half_w, half_h;
    Spin spin;
};

// clang-format off
bool bullet_look(int type, BulletLook* out) {
    switch (type) {
    case 10: *out = {0, 40, 29, 69, 15, 15, Spin::Age}; return true;
    case 20: *out = {0, 0, 39, 39, 20, 20, Spin::Direction}; return true;
    case 30: *out = {0, 120, 59, 159, 30, 20, Spin::Angle}; return true;
    case 40: *out = {0, 160, 89, 219, 45, 30, Spin::Angle}; return true;
    case 101: case 390: case 502: *out = {0, 30, 29, 59, 16, 16, Spin::Angle}; return true;
    case 102: case 103: case 203: case 482: case 483: case 501: *out = {0, 0, 29, 29, 15, 15, Spin::Age}; return true;
    case 201: *out = {30, 0, 59, 29, 15, 15, Spin::Age}; return true;
    case 211: *out = {30, 30, 59, 59, 15, 15, Spin::Angle}; return true;
    case 104: case 202: case 210: case 310: case 401: case 481: *out = {0, 60, 39, 99, 20, 20, Spin::Age}; return true;
    default: return false;
    }
}
// clang-format on

}  // namespace

void update_enemy_bullets() {
    for (size_t i = 0; i < enemy_bullets.size();) {
        EnemyBullet& b = enemy_bullets[i];
        if (!step_bullet(b)) {
            // The next bullet moves into slot i, so i is not advanced, and b must not be used
            // after the erase.
            enemy_bullets.erase(enemy_bullets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        b.age += 1;
        // A margin of 50 pixels around the 640 by 480 screen lets bullets leave view before they
        // go.
        if (b.y < -50.0f || b.y > 530.0f || b.x < -50.0f || b.x > 690.0f) {
            enemy_bullets.erase(enemy_bullets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void draw_enemy_bullets() {
    Texture* sheet = stage_textures.missile_texture;
    for (const EnemyBullet& b : enemy_bullets) {
        BulletLook look;
        if (!bullet_look(b.type, &look)) continue;
        int angle;
        switch (look.spin) {
        case Spin::Angle: angle = RadianToAngle(b.angle); break;
        case Spin::Direction: angle = RadianToAngle(b.direction); break;
        // Five degrees a frame, a full turn every 72 frames.
        default: angle = DegreeToAngle(static_cast<float>((5 * b.age) % 360)); break;
        }
        // The sideways pan is added only for drawing; b.x and the bounds test do not include it.
        const float cx = scroll_x + b.x;
        const float hw = static_cast<float>(look.half_w);
        const float hh = static_cast<float>(look.half_h);
        draw_cell_rotated(sheet, float(ftrunc(cx - hw)), float(ftrunc(b.y - hh)), float(ftrunc(cx + hw)),
                          float(ftrunc(b.y + hh)), float(look.left), float(look.top), float(look.right),
                          float(look.bottom), angle, 0xFFFFFFFFu);
    }
}

void burst_big_bullet(int bullet_index) {
    // The negative test must come first, since a negative index cast to size_t would become huge.
    // The bullet itself stays in the list.
    if (bullet_index < 0 || static_cast<size_t>(bullet_index) >= enemy_bullets.size()) return;
    if (enemy_bullets[bullet_index].type != 40) return;
    const float bx = enemy_bullets[bullet_index].x;
    const float by = enemy_bullets[bullet_index].y;
    for (int n = 0; n < 6; ++n) {
        // Separate statements fix the order of the three draws, which a replay depends on.
        const float jx = RandFloat(-15.0f, 15.0f);
        const float jy = RandFloat(-15.0f, 15.0f);
        const float a = RandFloat(-PI_F, PI_F);
        const Vec2 p{bx + jx, by + jy};
        const int k = spawn_effect(EFFECT_EXPLOSION, &p, a, -1);
        if (k >= 0) {
            // The six explosions get start frames 0, -2 and so on to -10, which staggers them. A
            // negative index from spawn_effect is skipped.
            effects[k].frame = -2 * n;
            effects[k].layer = 1;
        }
    }
}
