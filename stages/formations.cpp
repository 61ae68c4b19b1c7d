/*
 * Turns a formation row into a live enemy. The pool indices of all its parts are reserved first,
 * then each run fills its parts, and the 1-based part numbers in child and root lists become pool
 * indices through that reserved list. The enemy itself is added last, so a failed reservation
 * leaves the enemy list as it was.
 */
#include "stages/formations.h"

#include "enemies/ids/stage4_ids.h"
#include "enemies/ids/stage5_ids.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"

namespace {

GraphicId resolve_graphic(GraphicId graphic) {
    if (graphic != GRAPHIC_RANDOM_FLOCK_CRAFT) return graphic;
    // Called once for each part filled, so the parts of one run can get different craft. Each of
    // the six takes ten of the sixty values: 37 gives the fourth.
    const int r = RandInt(0, 59);
    return id(stage5::Graphic::FlockCraftA) + r / 10;
}

BehaviourId resolve_behaviour(BehaviourId behaviour) {
    if (behaviour != BEHAVIOUR_FLANKING_PAIR_UNLESS_EASY) return behaviour;
    if (difficulty == DIFF_EASY) return NO_BEHAVIOUR;
    return stage4::Behaviour::FlankingMissilePair;
}

// The pool index of part number n (1-based) of the formation, -1 for 0 or out of range.
int32_t part_of(const int32_t* taken, int count, int n) { return (n >= 1 && n <= count) ? taken[n - 1] : -1; }

void fill_part(EnemyPart& p, const PartRun& run, int k, const int32_t* taken, int count) {
    p.state = 1;
    p.graphic = resolve_graphic(run.graphic);
    p.max_hp = run.hit_points;
    p.hp = run.hit_points;
    p.timer = run.timer;
    p.shape = run.shape;
    p.aux = run.aux;
    p.angle = run.angle;
    p.behaviour = resolve_behaviour(run.behaviour);
    p.offset_x = run.offsets ? run.offsets[k].x : 0.0f;
    p.offset_y = run.offsets ? run.offsets[k].y : 0.0f;
    p.offset2_x = run.offset2.x;
    p.offset2_y = run.offset2.y;
    p.coins = run.coins;
    p.points = run.points;
    p.gauge_timer = 0;
    // Children may have higher numbers than their parent, which works because every index was
    // reserved before filling began. An unused entry becomes -1.
    for (int c = 0; c < PART_SLOTS; ++c) p.children[c] = part_of(taken, count, run.children[c]);
}

}  // namespace

int spawn_formation(const Formation& f) {
    int32_t taken[PART_POOL_SIZE];
    const int count = f.parts;
    if (count < 0 || count > PART_POOL_SIZE || !alloc_parts(count, taken)) return -1;
    for (int r = 0; r < f.run_count; ++r) {
        const PartRun& run = f.runs[r];
        for (int n = run.first; n <= run.last; ++n) {
            const int32_t index = part_of(taken, count, n);
            if (index >= 0) fill_part(part_pool[index], run, n - run.first, taken, count);
        }
    }
    Enemy e;
    e.type = f.type;
    e.core_slot = f.core_slot;
    e.collidable = f.collidable;
    e.armoured = f.armoured;
    e.speed = f.speed;
    e.angle = f.angle;
    e.scale = f.scale;
    e.draw_layer = f.draw_layer;
    e.move_kind = f.move_kind;
    for (int s = 0; s < PART_SLOTS; ++s) e.root_parts[s] = part_of(taken, count, f.roots[s]);
    if (f.front) {
        // Inserting at the front moves every other enemy up by one, so indices held from earlier
        // no longer match.
        enemies.insert(enemies.begin(), e);
        return 0;
    }
    enemies.push_back(e);
    return static_cast<int>(enemies.size()) - 1;
}

const Formation* find_formation(const Formation* table, int count, int code) {
    for (int i = 0; i < count; ++i) {
        if (table[i].code == code) return &table[i];
    }
    return nullptr;
}
