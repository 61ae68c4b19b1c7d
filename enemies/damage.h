// Hits on part trees: damage, score, coins and the multiplier; what a destroyed part
// turns into; enemy death sequences and bonuses.
#pragma once

#include "enemies/enemies.h"

// Tests one part tree (children first) against every player attack and rocket.
void hit_part_tree(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
// Marks the part destroyed and plays its destruction by graphic.
void on_part_destroyed(int enemy_index, EnemyPart* part, const Vec2* world_pos);
// Destroys a part and its subtree, children first, without score or coins. Its offsets
// are not scaled by the enemy's scale.
void destroy_part_subtree(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);

// Ends an enemy whose core was destroyed: its active roots explode, then its type's
// death sequence (a dying move kind, core_slot -1) or its parts are freed. Never
// erases the enemy; the caller erases it unless core_slot became -1.
void on_enemy_destroyed(int enemy_index);

// The destruction table, one row per run of graphics.
enum DestructionExtra : uint8_t {
    DX_NONE,
    DX_TALK_11,         // start_talk(11) while story flag 13 is clear
    DX_TALK_120,        // start_talk(120) in section 10 while story flag 20 is clear
    DX_RING_215,        // first: the ring at the enemy when roots 0-3 and root 0's first two children are spent
    DX_REVIVE,          // the part comes back as graphic 308 with two new children
    DX_WRECK_339,       // world y < 150 on an enemy with another core: timer 0, behaviour 339
    DX_COUNTER_361,     // the enemy's counter + 1; behaviour 1308 on move kind 1304
    DX_SHAKE,           // shake := 50
    DX_RING_1003,       // the ring and event_count_b; event_count_a after the sound
};
constexpr int KEEP_BEHAVIOUR = -1;
struct DestructionRow {
    GraphicId first, last;  // graphics first..last
    BehaviourId behaviour;  // KEEP_BEHAVIOUR: unchanged
    float dx, dy;          // spread of the explosion fan
    int8_t explosions;
    int8_t sound;
    DestructionExtra extra;
};
// The row of a graphic (the default row for an unlisted one).
const DestructionRow& destruction_row(GraphicId graphic);
