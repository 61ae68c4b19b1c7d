// Stage enemy movers: one per stage, called by update_enemies for every enemy with
// its move kind. True: the enemy is still at that index. False: the mover has freed
// its parts and erased it.
#pragma once

#include "enemies/enemies.h"

bool update_stage1_enemy(int enemy_index, int move_kind);
bool update_stage2_enemy(int enemy_index, int move_kind);
bool update_stage3_enemy(int enemy_index, int move_kind);
bool update_stage4_enemy(int enemy_index, int move_kind);
bool update_stage5_enemy(int enemy_index, int move_kind);

// Shared pieces of the movers.

// The movement law: x += cos(direction) x speed, then y += sin(direction) x speed.
void move_along_heading(Enemy& e);
// Frees the enemy's parts, erases it and returns false (a disposal, no escape).
bool remove_enemy(int enemy_index);
// An escape: a running timed mission fails first, then the removal.
bool remove_escaped_enemy(int enemy_index);
// The end of a finished mid-boss or boss: removal, sound 9, shake 50 and the slow
// flash (transition 23 at speed 0.01); returns false.
bool remove_finished_boss(int enemy_index);
// Kind 111, the falling wreck: falls by age x 0.05 and is removed once y reaches 520.
bool fall_as_wreck(int enemy_index);
// Kind 281, the roaming entry of a mid-boss: slows to -1, moves, and turns into kind
// 280 (age kept) once age is above 148.
void roam_entry(Enemy& e);
// Kind 280, the roaming of a mid-boss, turning its angle toward the player at
// turn_rate; the stage decides how it ends.
void roam(Enemy& e, float turn_rate);
