// Enemy bullets: movement and drawing by type, the big-bullet burst, cancelling.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/core/settings.h"

constexpr int32_t BULLET_HAZARD = 999;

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
