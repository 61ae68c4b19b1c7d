// The third stage's mover, split over two files: the regular kinds (stage3_mover.cpp)
// and the bosses (stage3_bosses.cpp). What both halves share.
#pragma once

#include "enemies/enemies.h"
#include "enemies/ids/stage3_ids.h"

namespace stage3 {

// A burst of n explosions (effect 10) around (cx, cy): x jitter in [x_lo, x_hi], then y
// jitter in [y_lo, y_hi], then the angle; the k-th starts k x step frames later.
void burst_in(float cx, float cy, float x_lo, float x_hi, float y_lo, float y_hi, int n, int step);
// y += sin((frame_count % 400) x 0.0025 x 2 pi) x 0.5.
void bob(Enemy& e);

bool move_midboss(int enemy_index, MoveKind move_kind);       // kinds 390 to 392
bool move_stage_boss(int enemy_index, MoveKind move_kind);    // kinds 1300 to 1307
bool move_closing_boss(int enemy_index, MoveKind move_kind);  // kinds 101 and 102

}  // namespace stage3
