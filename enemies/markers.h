// Target markers (blinking sights on parts) and part health gauges.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/enemies.h"

struct TargetMarker {
    EnemyPart* part = nullptr;  // an element of part_pool
    GraphicId graphic = 0;      // shown only while the part still has this graphic
    int32_t frames_left = 0;
};

extern std::vector<TargetMarker> target_markers;

void add_target_marker(EnemyPart* part, GraphicId graphic);
void add_target_marker_timed(EnemyPart* part, GraphicId graphic, int frames);
void update_target_markers();
void draw_target_markers();
void draw_part_marker(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
// The gauges of one part tree (called by the head-up display for every root).
void draw_part_gauges(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
// draw_part_gauges for every root of every enemy.
void draw_all_part_gauges();
