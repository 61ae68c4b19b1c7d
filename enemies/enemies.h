// Enemies and their part trees: the records, the fixed pool of 300 parts, the enemy
// array, the part-tree transform and the once-per-frame dispatch to the stage movers
// and part scripts.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/ids/ids.h"
#include "frame/core/maths.h"

constexpr int PART_POOL_SIZE = 300;
constexpr int PART_SLOTS = 20;  // roots per enemy, children per part

// One node of a part tree.
struct EnemyPart {
    uint8_t in_use = 0;
    int32_t state = 0;        // 1 active, 0 inert, -1 destroyed (2: transforming)
    GraphicId graphic = 0;
    int32_t max_hp = 0;
    int32_t hp = 0;
    int32_t timer = 0;
    HitShape shape;
    float aux = 0;            // the part script's own value
    float angle = 0;          // relative to the parent
    BehaviourId behaviour = 0;  // case of the part script
    float offset_x = 0;
    float offset_y = 0;
    float offset2_x = 0;      // gauge displacement
    float offset2_y = 0;
    int32_t coins = 0;
    int32_t points = 0;
    int32_t gauge_timer = 0;
    int32_t children[PART_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// One enemy; the default values are those every formation starts from.
struct Enemy {
    int32_t type = 0;
    int32_t core_slot = 0;    // root slot of the core part; -1 none
    uint8_t collidable = 1;
    int32_t armoured = 0;     // 1: rocket blasts do it less damage
    int32_t counter = 0;      // kept by stage code (kills of graphic 361, phases)
    int32_t age = 0;
    MoveKind move_kind = 0;
    int32_t root_parts[PART_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t draw_layer = 0;
    float x = 0;
    float y = 0;
    float speed = 2.0f;
    float direction = PI_F / 2;
    float angle = PI_F / 2;
    float scale = 1.0f;
};

extern EnemyPart part_pool[PART_POOL_SIZE];
extern std::vector<Enemy> enemies;

// The part that a slot names, or null for an empty slot (-1) or a stray index.
inline EnemyPart* part_at(int32_t index) {
    return (index >= 0 && index < PART_POOL_SIZE) ? &part_pool[index] : nullptr;
}
// True when the slot names a part whose hp is 0 or less; an empty slot (-1) counts
// as a part that is not destroyed.
bool part_spent(int32_t index);

// First free element of the pool (lowest index), marked in use with its gauge offset
// cleared; every other field is left as it was. -1 when all 300 are in use.
int alloc_part();
// Allocates a part and fills it with the defaults of a freshly built part: active, hp
// = max_hp = hit_points, no timer, angle, aux, offsets, shape, children. -1 when full.
int alloc_part_with(GraphicId graphic, BehaviourId behaviour, int32_t hit_points);
// The part in root slot `slot`, null for an empty slot.
inline EnemyPart* root(const Enemy& e, int slot) { return part_at(e.root_parts[slot]); }
// True when the root slot holds a part whose state is -1 (an empty slot is not destroyed).
bool root_destroyed(const Enemy& e, int slot);
// Child child_slot of the part in root slot `slot`; null when either is empty.
EnemyPart* root_child(const Enemy& e, int slot, int child_slot);
// direction and angle := heading.
void set_heading(Enemy& e, float heading);
// Takes n parts at once, in pool order, into out[0..n-1]; when the pool cannot supply
// all n it takes none and returns false (a formation that cannot get its parts is not
// made).
bool alloc_parts(int n, int32_t* out);
// Frees a part's subtree, children first; the parent's list is not changed.
void free_part(EnemyPart* part);
void free_enemy_parts(int enemy_index);
// Erases enemies[index] (later enemies move down one place).
void erase_enemy(int enemy_index);
// Empties the pool and the enemy array (stage load).
void reset_enemies();

// Part-tree transform: world position and angle of a part below a parent.
struct PartFrame {
    Vec2 pos;
    float angle;
};
// Offsets times the enemy's scale, turned by the parent angle.
PartFrame part_world(const EnemyPart* part, float scale, const Vec2* parent_pos, float parent_angle);

using PartScript = void (*)(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
using Mover = bool (*)(int enemy_index, MoveKind move_kind);

// Calls fn on each root of enemies[enemy_index] in slot order up to the first -1, with
// the enemy's position (taken afresh before each root) and the address of its angle as
// the parent.
void for_each_root(int enemy_index, PartScript fn);

// The dispatch itself: for each index i while below the current size: mover(i, its
// move kind); false: the same i again; true: the enemy now at i ages and its roots run
// script.
void dispatch_enemies(Mover mover, PartScript script);
