// Stage enemy movers: one per stage, called by update_enemies for every enemy with
// its move kind. True: the enemy is still at that index. False: the mover has freed
// its parts and erased it.
#pragma once

#include <initializer_list>

#include "enemies/enemies.h"

bool update_stage1_enemy(int enemy_index, MoveKind move_kind);
bool update_stage2_enemy(int enemy_index, MoveKind move_kind);
bool update_stage3_enemy(int enemy_index, MoveKind move_kind);
bool update_stage4_enemy(int enemy_index, MoveKind move_kind);
bool update_stage5_enemy(int enemy_index, MoveKind move_kind);

// Shared pieces of the movers.

// True when there is no part or its state is -1 (an empty slot counts as lost).
bool lost(const EnemyPart* p);
// behaviour := behaviour, timer := timer (0 unless given); nothing for an empty slot.
void set_behaviour(EnemyPart* p, BehaviourId behaviour, int timer = 0);
// shape := shape; nothing for an empty slot.
void set_shape(EnemyPart* p, HitShape shape);
// A weak point shows itself: shape := shape and a target marker of its graphic; nothing
// for an empty slot.
void expose(EnemyPart* p, HitShape shape);
// (x, y) of the enemy.
Vec2 position(const Enemy& e);
// angle_to_player from the enemy's position.
float aim_from(const Enemy& e);
// The enemy's angle turns toward the player by at most rate.
void turn_to_player(Enemy& e, float rate);
// The level factor of the player's multiplier and the lives left, as the bonuses use them.
int bonus_factor();
int lives_left();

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
// True when every listed root slot that holds a part has state -1 (empty slots are
// skipped).
bool roots_destroyed(const Enemy& e, std::initializer_list<int> slots);
// Arms one weak point of a boss form: its shape, its firing behaviour, its timer and a
// target marker on it. Nothing for an empty slot.
void arm_weak_point(Enemy& e, int slot, HitShape shape, BehaviourId behaviour, int timer);
// Ends a boss form: boss_active 1, not collidable, move_kind next_kind with age 0, the
// behaviour 0 on every root in the silenced slots (empty slots skipped, whether destroyed
// or not), the banner effect (63, or 64 for a boss's last form) at (320, 220), every
// bullet and missile cancelled, and the bonus 10 x ((f / 4 + 1) x n + base). Returns
// true.
bool end_boss_form(int enemy_index, MoveKind next_kind, std::initializer_list<int> silenced, int banner, int base);
// The pay-off of a boss form's end: the banner effect at (320, 220), every bullet and
// missile cancelled, and the bonus 10 x ((f / 4 + 1) x n + base).
void pay_boss_form_bonus(int banner, int base);

// Explosions of a wreck or a boss, all under the craft (explosion_fan).
// n explosions about (x, y), jittered within dx across and dy down, the k-th starting
// k x step frames later.
void burst(float x, float y, float dx, float dy, int n, int step);
// A boss's great burst: n explosions about where the enemy is drawn (x + scroll_x, y),
// within 120 across and 100 down, one frame apart.
void burst_over(const Enemy& e, int n);
// Ten explosions, within 50 and two frames apart, about a point drawn near the enemy: x
// jittered in [-dx, dx] first, then y in [dy_low, dy_high].
void blast_near(const Enemy& e, float dx, float dy_low, float dy_high);
// A wreck's blast: shake := shake_amount, sound 9 and blast_near.
void wreck_blast(const Enemy& e, int shake_amount, float dx, float dy_low, float dy_high);

// Heads for (tx, ty): direction toward it, speed the distance x k.
void glide_to_at_rate(Enemy& e, float tx, float ty, float k);

// Kind 281, the roaming entry of a mid-boss: slows to -1, moves, and turns into kind
// 280 (age kept) once age is above 148.
void roam_entry(Enemy& e);
// Kind 280, the roaming of a mid-boss, turning its angle toward the player at
// turn_rate; the stage decides how it ends.
void roam(Enemy& e, float turn_rate);
// Kind 282, a mid-boss leaving: slows by 0.1 a frame (and so backs off along its
// heading) and is removed once age is above 200.
bool roam_leave(int enemy_index);

// From age 200 on: at 200 the heading takes the angle and the speed 0.2 more; after 200
// the angle turns toward straight up (-pi/2) by at most 0.05, the heading follows it and
// the speed grows by 0.2 up to 4 (the dive, then the climb away).
void dive_and_climb(Enemy& e);
