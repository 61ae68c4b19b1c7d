// Visual effects: explosions, puffs, sparks, blasts, notices, banners and score numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/core/maths.h"

struct Effect {
    int32_t frame = 0;
    int32_t type = 0;
    int32_t param = 0;
    int32_t layer = 0;
    float x = 0, y = 0;
    float angle = 0;
    float alpha = 0;
    float scale = 0;
};

extern std::vector<Effect> effects;

int spawn_effect(int type, const Vec2* pos, float angle, int param);
void update_effects();
void draw_effects(int layer);
