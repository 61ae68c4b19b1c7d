// Stage part scripts: one per stage and difficulty, run for every root part of every
// enemy once per frame; each runs the part's children first, then its own behaviour.
#pragma once

#include <vector>

#include "enemies/enemies.h"

void run_part_script_stage1_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage1_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage1_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage2_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage2_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage2_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage3_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage3_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage3_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage4_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage4_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage4_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage5_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage5_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);
void run_part_script_stage5_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle);

// Values some stages' scripts keep from call to call (the third stage's held headings,
// the fourth stage's strike targets, the last mid-boss's side-gun headings), put back at
// every stage load so that a replay plays the same whatever ran before it in the same run.
void reset_stage3_part_statics();
void reset_stage4_part_statics();
void reset_stage5_part_statics();
// The same values appended to out in a fixed order, for the state digest.
void append_stage3_part_statics(std::vector<float>& out);
void append_stage4_part_statics(std::vector<float>& out);
void append_stage5_part_statics(std::vector<float>& out);

// What one node's behaviour sees, once its children have run and its timers counted.
struct PartCall {
    int difficulty;            // 0 EASY, 1 NORMALY, 2 HARD (any other value reads as 2)
    int enemy_index;
    EnemyPart* part;
    Vec2 world;                // world position (without scroll_x)
    float world_angle;
    const Vec2* parent_pos;
    const float* parent_angle;
};
using PartBehaviour = void (*)(const PartCall& call);

// The frame every script shares: world transform, children in list order up to the
// first -1, timer + 1, gauge_timer - 1 while above 0, then behaviour(call).
void run_part_script(PartScript self, PartBehaviour behaviour, int diff, int enemy_index, EnemyPart* part,
                     const Vec2* parent_pos, const float* parent_angle);

// x < 90, x > 550, y < -30 or y > 510; the bounds themselves are inside.
bool is_outside_field(const Vec2* position);
// is_outside_field on the world position.
bool outside(const PartCall& call);

// The enemy the part belongs to.
Enemy& owner(const PartCall& call);
// angle_to_player from `from`.
float aim(const Vec2& from);
// The part's own angle toward the player by at most step, aiming from `from`.
void turn_to_player_from(const PartCall& c, Vec2 from, float step);

// Behaviours 11 (large smoke, jitter 25) and 13 (small smoke, jitter 15) of wrecks,
// every 15 frames of the timer. True when the behaviour was one of them.
bool run_wreck_smoke(const PartCall& call);
// One puff of smoke of effect_type on timer multiples of 15: at the world position
// jittered by RandFloat(-jitter, jitter) in x, then y, with angle RandFloat(-pi, pi).
void wreck_puff(const PartCall& call, int effect_type, float jitter);

// Sound 15 at most once every 4 frames, after a shot or a volley.
void play_fire_sound();
// Sound 16, the enemy machine gun, at most once every 4 frames.
void play_machine_gun_sound();

// An offset muzzle: the world position plus (ox, oy) turned by the world angle.
Vec2 muzzle_point(const PartCall& call, float ox, float oy);

// The constant values of a missile the scripts launch.
struct MissileTemplate {
    MissileKind kind;
    int hp;
    float speed;
    int power;
    HitShape vs_attacks;
    HitShape vs_player;
};
// Appends the missile at `at`, age 0, with angle and direction both `heading`.
void launch_missile(const MissileTemplate& form, const Vec2& at, float heading);
// The same with the drawn angle apart from the heading it flies along, and a starting age.
void launch_missile(const MissileTemplate& form, const Vec2& at, float angle, float direction, int age = 0);
