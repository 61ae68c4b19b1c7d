// The player's shots, blast areas and rockets in the play field.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/core/maths.h"

// Declares the records and lists through which the aircraft's code hands its shots and rockets to
// the code that moves and draws them.
enum : int32_t { ATTACK_SHOT = 10, ATTACK_SMALL_BLAST = 100, ATTACK_LARGE_BLAST = 101 };
enum : int32_t { ROCKET_SMALL = 10, ROCKET_LARGE = 20 };

struct PlayerAttack {
    int32_t owner = 0;
    int32_t age = 0;
    int32_t type = 0;
    int32_t damage = 0;
    float angle = 0;
    uint8_t erase_on_hit = 0;
    float x = 0, y = 0;
    // Filled in by update_player_attacks, not at firing.
    HitShape shape;
};

struct PlayerRocket {
    int32_t owner = 0;
    int32_t type = 0;
    int32_t age = 0;
    float angle = 0;
    // Direction of travel in radians; angle above turns only the picture.
    float heading = 0;
    float speed = 0;
    // Set at launch: 5 for a charged rocket, 3 otherwise.
    int32_t power = 0;
    float x = 0, y = 0;
    HitShape shape;
};

extern std::vector<PlayerAttack> player_attacks;
extern std::vector<PlayerRocket> player_rockets;

void update_player_attacks();
void update_rockets();
void detonate_rocket(int rocket_index);
void draw_player_attacks();
void draw_rockets();
