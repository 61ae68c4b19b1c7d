// Enemy missiles: the record and its array, the per-frame pass over every kind's
// behaviour, explosions, and drawing by kind.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/ids/ids.h"
#include "frame/core/maths.h"

struct EnemyMissile {
    int32_t hp = 0;
    MissileKind kind = 0;
    int32_t age = 0;
    float angle = 0;       // drawn heading; turns the sprite and both shapes
    float direction = 0;   // heading of motion (some kinds: horizontal velocity)
    float speed = 0;       // along direction (some kinds: vertical velocity)
    int32_t power = 0;     // against rockets; cancel value
    float x = 0;
    float y = 0;
    HitShape shape_vs_attacks;
    HitShape shape_vs_player;
};

extern std::vector<EnemyMissile> enemy_missiles;

// One update of every missile; missiles appended during the pass run in it too.
void update_enemy_missiles();
void draw_enemy_missiles();
// The explosion of missile index (it stays in the array; the caller erases it).
void explode_enemy_missile(int index);
// Extra explosions of a missile that has just hit the player.
void burst_missile_on_player(int index);
void erase_enemy_missile(int index);
// The step of one missile's kind; false when the missile is to be removed.
bool step_enemy_missile(int index);
// Cancels every enemy bullet, then every enemy missile (each exploding first), front to
// back: each leaves a cancel spark and adds to the player's cancel count and score at
// the multiplier's rate. Returns how many were cancelled.
int cancel_all_bullets();
