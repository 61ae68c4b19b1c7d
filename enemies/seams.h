// SEAM: the enemy framework's records and operations as the in-game scene calls them.
// The bodies in enemies/seams.cpp are stand-ins that keep a stage playable until the
// enemy framework lands; it replaces this header and that file.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/maths.h"
#include "frame/settings.h"

// Keeps the enemy side of a scene in globals that the free functions below share: parts sit in one
// fixed array, while enemies, missiles and markers are vectors that can grow. Parts and enemies
// hold integer links that start at -1, which no array index can equal, so 0 stays usable as a real
// slot.
constexpr int PART_POOL_SIZE = 300;

struct EnemyPart {
    uint8_t in_use = 0;
    int32_t state = 0;
    int32_t graphic = 0;
    int32_t max_hp = 0;
    int32_t hp = 0;
    int32_t timer = 0;
    HitShape shape;
    float aux = 0;
    float angle = 0;
    int32_t behaviour = 0;
    float offset_x = 0, offset_y = 0;
    float offset2_x = 0, offset2_y = 0;
    int32_t coins = 0;
    int32_t points = 0;
    int32_t gauge_timer = 0;
    // Each -1 is written out because a shorter list would fill the rest with 0, a valid index;
    // lengthening the array needs more of them.
    int32_t children[20] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

struct Enemy {
    int32_t type = 0;
    int32_t core_slot = -1;
    uint8_t collidable = 0;
    int32_t armoured = 0;
    int32_t counter = 0;
    int32_t age = 0;
    int32_t move_kind = 0;
    int32_t root_parts[20] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t draw_layer = 0;
    float x = 0, y = 0;
    float speed = 0;
    float direction = 0;
    float angle = 0;
    float scale = 1.0f;
};

struct EnemyMissile {
    int32_t hp = 0;
    int32_t kind = 0;
    int32_t age = 0;
    float angle = 0;
    float direction = 0;
    float speed = 0;
    int32_t power = 0;
    float x = 0, y = 0;
    HitShape shape_vs_attacks;
    HitShape shape_vs_player;
};

struct TargetMarker {
    // Elements of part_pool never move, so a pointer into it stays valid, but the slot may come to
    // hold another part. A pointer into a vector could dangle after growth.
    EnemyPart* part = nullptr;
    int32_t graphic = 0;
    int32_t frames_left = 0;
};

extern EnemyPart part_pool[PART_POOL_SIZE];
extern std::vector<Enemy> enemies;
extern std::vector<EnemyMissile> enemy_missiles;
extern std::vector<TargetMarker> target_markers;

void update_enemies();
void draw_enemies(int layer);
void update_enemy_missiles();
void draw_enemy_missiles();
// An index is a position in a vector, so erasing an earlier element makes it name a different one.
void explode_enemy_missile(int index);
void burst_missile_on_player(int index);
void update_target_markers();
void draw_target_markers();
void draw_part_gauges(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void award_bonus(int points);

// Collisions.
bool hit_test_shapes(const Vec2* pos_a, const Vec2* pos_b, const HitShape* a, const HitShape* b,
                     float angle_a, float angle_b);
void run_collisions();
void collide_missiles_with_attacks();
void cancel_bullets_by_attacks();
void collide_missiles_with_rockets();
void collide_player();
