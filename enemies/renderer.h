// Drawing of enemies part by part from the graphic table.
#pragma once

#include "enemies/enemies.h"

// The part trees of every enemy on draw layer `layer`, in array order.
void draw_enemies(int layer);
// One part, then its subtree; parent_pos and parent_angle without scroll_x.
void draw_part_tree(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
