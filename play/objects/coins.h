// Coins dropped by destroyed parts: fans, gravity, walls, homing and drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/core/maths.h"

constexpr int32_t COIN_TYPE = 10;

struct Coin {
    int32_t age = 0;
    int32_t homing = 0;
    int32_t type = 0;
    float angle = 0;
    float speed = 0;
    float x = 0, y = 0;
};

extern std::vector<Coin> coins;

void drop_coins(int type, const Vec2* pos, float angle, int count);
void update_coins();
void draw_coins();
