// Formations: an enemy as a stage places it, built from a table row and its part runs.
// Each stage keeps its own table and a spawner that builds the formation of a code; the
// timeline then writes the enemy's movement and position into the returned element.
#pragma once

#include <cstdint>

#include "enemies/enemies.h"

// A graphic drawn at spawn: one of the last stage's six flock craft, FlockCraftA (430) +
// RandInt(0, 59) / 10 (one RandInt call).
constexpr GraphicId GRAPHIC_RANDOM_FLOCK_CRAFT = -430;
// A behaviour by difficulty: none on EASY, the fourth stage's FlankingMissilePair (525)
// otherwise.
constexpr BehaviourId BEHAVIOUR_FLANKING_PAIR_UNLESS_EASY = -525;

constexpr int MAX_LABEL_LIST = PART_SLOTS;

// One run of consecutive parts (first..last, numbered from 1 in allocation order) that
// share every value but their offsets; a single part is a run with first == last.
struct PartRun {
    int8_t first = 1;
    int8_t last = 1;
    GraphicId graphic = 0;
    BehaviourId behaviour = 0;
    int32_t hit_points = 0;
    HitShape shape{};
    const Vec2* offsets = nullptr;  // last - first + 1 offsets in part order; null: all (0, 0)
    int32_t coins = 0;
    int32_t points = 0;
    int8_t children[MAX_LABEL_LIST] = {};  // part numbers in list order, 0 ends (single parts only)
    float angle = 0;
    float aux = 0;  // the parts' script value
    Vec2 offset2{};
    int32_t timer = 0;
};

// One formation code: the enemy's values and its part runs.
struct Formation {
    int16_t code = 0;
    int32_t type = 0;
    bool front = false;             // inserted before the first enemy instead of appended
    int8_t parts = 0;
    int8_t core_slot = 0;
    float speed = 2.0f;
    uint8_t collidable = 1;
    int32_t armoured = 0;
    float angle = PI_F / 2;
    float scale = 1.0f;
    int8_t draw_layer = 0;
    MoveKind move_kind = 0;             // the few formations that carry their first kind
    int8_t roots[MAX_LABEL_LIST] = {};  // part numbers in slot order, 0 ends
    const PartRun* runs = nullptr;
    int8_t run_count = 0;
};

// Builds the formation: its parts taken from the pool in part order (all or none), filled
// and linked, the enemy put at the back or the front. Returns the enemy's index (the last
// one, or 0 at the front); -1 when the pool cannot supply every part, and nothing is made.
int spawn_formation(const Formation& f);
// The row of a code in a stage's table, or null.
const Formation* find_formation(const Formation* table, int count, int code);

// The spawners of the stages, as their timelines call them; -1 for a code a stage does not
// have or a formation the pool cannot supply.
int spawn_formation_stage1(int formation_code);
int spawn_formation_stage2(int formation_code);
int spawn_formation_stage4(int formation_code);
int spawn_formation_stage5(int formation_code);
int spawn_formation_stage3(int formation_code);
