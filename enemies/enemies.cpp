/*
 * Keeps enemies in a vector and their parts in a fixed array, linked into trees by array index. A
 * part is claimed by its in_use flag, hung in a root or child slot, and released by clearing the
 * flag. Erasing an enemy does not release its parts, so they must be freed first. Each dispatch
 * runs the mover on an enemy, then the script on its roots.
 */
#include "enemies/enemies.h"

#include "play/objects/play_state.h"

EnemyPart part_pool[PART_POOL_SIZE];
std::vector<Enemy> enemies;

bool part_spent(int32_t index) {
    const EnemyPart* p = part_at(index);
    return p != nullptr && p->hp <= 0;
}

int alloc_part() {
    for (int i = 0; i < PART_POOL_SIZE; ++i) {
        EnemyPart& p = part_pool[i];
        if (p.in_use == 0) {
            p.in_use = 1;
            p.offset2_x = 0;
            p.offset2_y = 0;
            return i;
        }
    }
    return -1;
}

int alloc_part_with(GraphicId graphic, BehaviourId behaviour, int32_t hit_points) {
    int index = alloc_part();
    if (index < 0) return -1;
    EnemyPart& p = part_pool[index];
    p.state = 1;
    p.graphic = graphic;
    p.max_hp = hit_points;
    p.hp = hit_points;
    p.timer = 0;
    p.shape = HitShape{};
    p.aux = 0;
    p.angle = 0;
    p.behaviour = behaviour;
    p.offset_x = 0;
    p.offset_y = 0;
    p.coins = 0;
    p.points = 0;
    p.gauge_timer = 0;
    // A reused element still holds its former children's indices; left in place, free_part would
    // follow them and release parts of another tree.
    for (int32_t& c : p.children) c = -1;
    return index;
}

bool alloc_parts(int n, int32_t* out) {
    for (int k = 0; k < n; ++k) {
        out[k] = alloc_part();
        if (out[k] < 0) {
            // With n = 3 and two parts free, k = 2 fails and out[0] and out[1] are released, yet
            // out still holds their indices.
            for (int j = 0; j < k; ++j) part_pool[out[j]].in_use = 0;
            return false;
        }
    }
    return true;
}

void free_part(EnemyPart* part) {
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* child = part_at(part->children[k]);
        // Slots must be filled without gaps: a child after an empty slot would stay in use.
        if (child == nullptr) break;
        free_part(child);
    }
    part->in_use = 0;
}

void free_enemy_parts(int enemy_index) {
    if (enemy_index < 0 || enemy_index >= static_cast<int>(enemies.size())) return;
    const Enemy& e = enemies[enemy_index];
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* root = part_at(e.root_parts[k]);
        if (root == nullptr) break;
        // root_parts keeps its indices, so freeing again later could release parts that have since
        // been claimed by another enemy.
        free_part(root);
    }
}

void erase_enemy(int enemy_index) {
    if (enemy_index < 0 || enemy_index >= static_cast<int>(enemies.size())) return;
    enemies.erase(enemies.begin() + enemy_index);
}

bool root_destroyed(const Enemy& e, int slot) {
    const EnemyPart* p = root(e, slot);
    return p != nullptr && p->state == -1;
}

EnemyPart* root_child(const Enemy& e, int slot, int child_slot) {
    const EnemyPart* r = root(e, slot);
    return r == nullptr ? nullptr : part_at(r->children[child_slot]);
}

void set_heading(Enemy& e, float heading) {
    e.direction = heading;
    e.angle = heading;
}

void reset_enemies() {
    for (EnemyPart& p : part_pool) p.in_use = 0;
    enemies.clear();
}

PartFrame part_world(const EnemyPart* part, float scale, const Vec2* parent_pos, float parent_angle) {
    Vec2 offset{part->offset_x * scale, part->offset_y * scale};
    // The part's own angle does not turn its offset, only what hangs below it.
    rotate_vector(&offset, parent_angle);
    PartFrame f;
    f.pos.x = parent_pos->x + offset.x;
    f.pos.y = parent_pos->y + offset.y;
    f.angle = parent_angle + part->angle;
    return f;
}

void for_each_root(int enemy_index, PartScript fn) {
    for (int k = 0; k < PART_SLOTS; ++k) {
        Enemy& e = enemies[enemy_index];
        EnemyPart* root = part_at(e.root_parts[k]);
        if (root == nullptr) break;
        const Vec2 pos{e.x, e.y};
        fn(enemy_index, root, &pos, &e.angle);
    }
}

void dispatch_enemies(Mover mover, PartScript script) {
    // The array is re-read at every step: movers erase their own enemy (false), and
    // some move theirs to the front or erase others while returning true; whatever
    // enemy then stands at index i ages and runs its scripts.
    int i = 0;
    while (i < static_cast<int>(enemies.size())) {
        // A mover returning false must have shrunk the array, or this loop would not end.
        if (!mover(i, enemies[i].move_kind)) continue;
        // At i = 2 of 3, a mover that erases another enemy and returns true leaves size 2, so
        // index 2 is gone.
        if (i >= static_cast<int>(enemies.size())) break;
        enemies[i].age += 1;
        // Scripts never add, erase or move enemies, so the enemy stays put meanwhile.
        for_each_root(i, script);
        ++i;
    }
}
