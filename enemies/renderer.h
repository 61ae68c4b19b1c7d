// Drawing of enemies part by part from the graphic table.
#pragma once

#include "enemies/enemies.h"

// A screen coordinate cut toward zero to a whole pixel, as the enemies' cells and their
// markers are placed.
inline float truncated(float v) { return static_cast<float>(ftrunc(v)); }

// The part trees of every enemy on draw layer `layer`, in array order.
void draw_enemies(int layer);
// One part, then its subtree; parent_pos and parent_angle without scroll_x.
void draw_part_tree(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
