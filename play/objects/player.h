// The player's aircraft: its record, resets, per-frame update and drawing.
#pragma once

#include <cstdint>

#include "frame/core/input.h"
#include "frame/core/maths.h"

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
    int32_t mult_reload = 0;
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
    float x = 240.0f, y = 420.0f;
    KeyRecord keys;
    KeyRecord live_keys;
};

constexpr int PLAYER_COUNT = 1;
extern PlayerState players[PLAYER_COUNT];

// The pause panel is open, and the keys held when it opened: the aircraft keeps showing
// them while paused and gets them back when play resumes.
extern uint8_t pause_active;
extern KeyRecord pause_saved_keys;

void reset_player(int mode);
// One frame of every active player. With second_scroll (the stage's row says the field
// pans by the second scroll) the side speed loses one over the parallax divisor.
void update_player(bool second_scroll);
void draw_player();
// Pays a bonus: rank points, the difficulty scaling, a score number and sound 20.
void award_bonus(int points);
