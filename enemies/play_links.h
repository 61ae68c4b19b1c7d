// What the enemy framework uses of the in-game play, the conversations and the
// sound: one place that names them.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/input.h"
#include "frame/maths.h"
#include "frame/settings.h"

class Texture;

// --- provisional records until the in-game play lands ---
struct PlayerState {
    int32_t active = 0;
    int32_t fire_timer = 0;
    int32_t fire_held = 0;
    int32_t bank = 0;
    int32_t rocket_stock = 0;
    int32_t stock_coins = 0;
    int32_t total_coins = 0;
    int32_t cancel_count = 0;
    int32_t cancel_shown = 0;
    int32_t mult_timer = 0;
    int32_t mult_reload = 100;
    int32_t mult_level = 1;
    int32_t banked_score = 0;
    int32_t score = 0;
    int32_t score_shown = 0;
    int32_t lives = 0;
    int32_t invincible = 0;
    int32_t extends = 0;
    int32_t extend_coins = 0;
    int32_t launch_timer = 0;
    int32_t charge = 0;
    int32_t hit_dot_size = 0;
    float x = 0, y = 0;
    KeyRecord keys;
    KeyRecord live_keys;
};
extern PlayerState players[1];

struct PlayerAttack {
    int32_t owner = 0;
    int32_t age = 0;
    int32_t type = 0;
    int32_t damage = 0;
    float angle = 0;
    uint8_t erase_on_hit = 0;
    float x = 0, y = 0;
    HitShape shape;
};
extern std::vector<PlayerAttack> player_attacks;

struct PlayerRocket {
    int32_t owner = 0;
    int32_t type = 0;
    int32_t age = 0;
    float angle = 0;
    float heading = 0;
    float speed = 0;
    int32_t power = 0;
    float x = 0, y = 0;
    HitShape shape;
};
extern std::vector<PlayerRocket> player_rockets;
void detonate_rocket(int rocket_index);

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
void burst_big_bullet(int bullet_index);
int cancel_all_bullets();

struct Effect {
    int32_t frame = 0;
    int32_t type = 0;
    int32_t param = 0;
    int32_t layer = 0;
    float x = 0, y = 0;
    float angle = 0;
    float alpha = 1.0f;
    float scale = 1.0f;
};
extern std::vector<Effect> effects;
int spawn_effect(int type, const Vec2* pos, float angle, int param);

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

void fail_mission();

struct StageTextures {
    Texture* picture_texture;
    Texture* enemy_textures[9];
    Texture* effect_texture;
    Texture* boss_textures[2];
    Texture* missile_texture;
};
extern StageTextures stage_textures;

// --- conversations ---
struct TalkState {
    int32_t active = 0;
    int32_t id = 0;
    int32_t priority = 0;
    int32_t line = 0;
    int32_t line_frame = 0;
};
extern TalkState talk;
void start_talk(int talk_id);
void start_talk_stage4(int talk_id);
void start_talk_stage5(int talk_id);
