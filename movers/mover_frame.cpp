/*
 * Shared building blocks for enemy movement: steering and roaming, removal, access to an enemy's
 * parts, explosions, and the change from one boss form to the next. Movement is split in two: some
 * functions only set direction and speed, and move_along_heading turns these into a new position.
 * An enemy's age is the clock for timed moves; it is read here and only end_boss_form sets it,
 * back to 0. Functions returning bool give false once the enemy has been removed, after which its
 * index and any reference to it must not be used. Missing parts are tolerated and skipped.
 */
#include <algorithm>
#include <cmath>

#include "enemies/damage.h"
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/markers.h"
#include "frame/core/transition.h"
#include "movers/movers.h"
#include "platform/luna.h"
#include "play/missions/missions.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

}  // namespace

bool lost(const EnemyPart* p) { return p == nullptr || p->state == -1; }

void set_behaviour(EnemyPart* p, BehaviourId behaviour, int timer) {
    if (p == nullptr) return;
    p->behaviour = behaviour;
    p->timer = timer;
}

void set_shape(EnemyPart* p, HitShape shape) {
    if (p != nullptr) p->shape = shape;
}

void expose(EnemyPart* p, HitShape shape) {
    if (p == nullptr) return;
    p->shape = shape;
    add_target_marker(p, p->graphic);
}

Vec2 position(const Enemy& e) { return Vec2{e.x, e.y}; }

float aim_from(const Enemy& e) {
    const Vec2 at = position(e);
    return angle_to_player(&at, 0);
}

// Changes only the facing angle. Travel follows direction, so an enemy can face the player while
// moving elsewhere.
void turn_to_player(Enemy& e, float rate) {
    const Vec2 pos{e.x, e.y};
    turn_toward(&e.angle, angle_to_player(&pos, 0), rate);
}

int bonus_factor() { return level_factor(players[0].mult_level); }
int lives_left() { return players[0].lives; }

// A negative speed moves the enemy backwards along its direction; roam_entry and roam_leave rely
// on this.
void move_along_heading(Enemy& e) {
    e.x = e.x + fmul(e.speed, fcos(e.direction));
    e.y = e.y + fmul(e.speed, fsin(e.direction));
}

bool remove_enemy(int enemy_index) {
    free_enemy_parts(enemy_index);
    erase_enemy(enemy_index);
    return false;
}

bool remove_escaped_enemy(int enemy_index) {
    fail_mission();
    return remove_enemy(enemy_index);
}

bool remove_finished_boss(int enemy_index) {
    remove_enemy(enemy_index);
    play_se(SE_EXPLOSION);
    shake = 50;
    start_transition(TRANSITION_FIELD_STEPPED_UNCOVER);
    transition_speed = 0.01f;
    return false;
}

bool fall_as_wreck(int enemy_index) {
    Enemy& e = enemies[enemy_index];
    // The step grows with age, so the fall accelerates: 2 pixels at age 40, 4 at age 80. The wreck
    // is removed below the 480-pixel screen.
    e.y = e.y + static_cast<float>(e.age) * 0.05f;
    if (e.y >= 520.0f) return remove_enemy(enemy_index);
    return true;
}

void roam_entry(Enemy& e) {
    if (e.speed > -1.0f) e.speed = e.speed - 0.1f;
    move_along_heading(e);
    // Switching at age 149 lets roam begin at 150 when age rises by one per frame, which is where
    // it picks its first target.
    if (e.age > 148) e.move_kind = SharedMove::Roaming;
}

void roam(Enemy& e, float turn_rate) {
    if (e.age % 150 == 0) {
        const float tx = RandFloat(200.0f, 440.0f);
        float ty;
        // Targets alternate between a higher band at ages 300, 600 and so on, and a lower one at
        // 150, 450 and so on.
        if (e.age % 300 == 0) {
            ty = RandFloat(50.0f, 150.0f);
        } else {
            ty = RandFloat(140.0f, 240.0f);
        }
        const float dx = tx - e.x;
        const float dy = ty - e.y;
        e.direction = static_cast<float>(fatan2(dy, dx));
        // Covers the distance in about 100 frames: 300 pixels gives speed 3. The braking below
        // then takes off 0.05 on each of the last 49 frames, ending near 0.55.
        e.speed = std::sqrt(dx * dx + dy * dy) * 0.01f;
        if (e.speed < 1.0f) e.speed = 1.0f;
    }
    if (e.age % 150 > 100) e.speed = e.speed - 0.05f;
    turn_to_player(e, turn_rate);
    move_along_heading(e);
}

bool roam_leave(int enemy_index) {
    Enemy& e = enemies[enemy_index];
    e.speed = e.speed - 0.1f;
    move_along_heading(e);
    if (e.age > 200) return remove_enemy(enemy_index);
    return true;
}

// Sets heading and speed without moving the enemy. At age 200 it starts along its current facing;
// afterwards it curves towards -HALF_PI, which is up the screen because y grows downwards, at a
// speed of at most 4.
void dive_and_climb(Enemy& e) {
    if (e.age == 200) {
        e.direction = e.angle;
        e.speed = e.speed + 0.2f;
    }
    if (e.age > 200) {
        turn_toward(&e.angle, -HALF_PI, 0.05f);
        e.direction = e.angle;
        e.speed = std::min(e.speed + 0.2f, 4.0f);
    }
}

// A missing part counts as destroyed and an out-of-range slot is ignored, so an empty list gives
// true.
bool roots_destroyed(const Enemy& e, std::initializer_list<int> slots) {
    for (int slot : slots) {
        if (slot < 0 || slot >= PART_SLOTS) continue;
        const EnemyPart* p = part_at(e.root_parts[slot]);
        if (p != nullptr && p->state != -1) return false;
    }
    return true;
}

void arm_weak_point(Enemy& e, int slot, HitShape shape, BehaviourId behaviour, int timer) {
    if (slot < 0 || slot >= PART_SLOTS) return;
    EnemyPart* p = part_at(e.root_parts[slot]);
    if (p == nullptr) return;
    p->shape = shape;
    p->behaviour = behaviour;
    p->timer = timer;
    add_target_marker(p, p->graphic);
}

bool end_boss_form(int enemy_index, MoveKind next_kind, std::initializer_list<int> silenced, int banner, int base) {
    Enemy& e = enemies[enemy_index];
    boss_active = 1;
    e.collidable = 0;
    e.move_kind = next_kind;
    // Restarts the clock so that the next form's timed moves count from zero.
    e.age = 0;
    for (int slot : silenced) {
        if (slot < 0 || slot >= PART_SLOTS) continue;
        if (EnemyPart* p = part_at(e.root_parts[slot])) p->behaviour = NO_BEHAVIOUR;
    }
    pay_boss_form_bonus(banner, base);
    return true;
}

void pay_boss_form_bonus(int banner, int base) {
    const Vec2 at{320.0f, 220.0f};
    spawn_effect(banner, &at, 0.0f, -1);
    const int n = cancel_all_bullets();
    const int f = bonus_factor();
    // Integer division raises the per-bullet rate by one for every four of factor: factor 10, 30
    // bullets and base 1000 give 10 * (3 * 30 + 1000) = 10900.
    award_bonus(10 * ((f / 4 + 1) * n + base));
}

void burst(float x, float y, float dx, float dy, int n, int step) {
    const Vec2 centre{x, y};
    explosion_fan(&centre, dx, dy, n, step, false);
}

void burst_over(const Enemy& e, int n) { burst(e.x + scroll_x, e.y, 120.0f, 100.0f, n, 1); }

void blast_near(const Enemy& e, float dx, float dy_low, float dy_high) {
    const float jx = RandFloat(-dx, dx);
    const float jy = RandFloat(dy_low, dy_high);
    burst(e.x + jx, e.y + jy, 50.0f, 50.0f, 10, 2);
}

void wreck_blast(const Enemy& e, int shake_amount, float dx, float dy_low, float dy_high) {
    shake = shake_amount;
    play_se(SE_EXPLOSION);
    blast_near(e, dx, dy_low, dy_high);
}

// Called every frame with the same k, this eases out, as speed is a share of the remaining
// distance: with k 0.05, 200 pixels gives 10, then 190 gives 9.5. The caller must still apply the
// move.
void glide_to_at_rate(Enemy& e, float tx, float ty, float k) {
    const float dx = tx - e.x;
    const float dy = ty - e.y;
    e.direction = static_cast<float>(fatan2(dy, dx));
    e.speed = std::sqrt(dx * dx + dy * dy) * k;
}
