// Enemy bullets: movement and drawing by type, the big-bullet burst, cancelling.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/core/maths.h"

constexpr int32_t BULLET_HAZARD = 999;

// The shapes enemy bullets are given: 0 the box 5 x 3, 1 the circle 5, 2 the circle 12
// (set at start-up by load_settings).
extern HitShape bullet_shape_presets[3];

struct EnemyBullet {
    int32_t type = 0;
    int32_t age = 0;
    float angle = 0;
    float direction = 0;
    float speed = 0;
    float x = 0, y = 0;
    HitShape shape;
};

extern std::vector<EnemyBullet> enemy_bullets;

void update_enemy_bullets();
void draw_enemy_bullets();
void burst_big_bullet(int bullet_index);
