// The records of the in-game side that the screens read and write: the player, the
// run's replay record and the player reset. Kept here until the in-game headers exist.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/input.h"
#include "play/play_state.h"

constexpr int REPLAY_SEGMENTS = 20;

struct ReplaySession {
    uint8_t present[REPLAY_SEGMENTS] = {};
    int32_t seed[REPLAY_SEGMENTS] = {};
    int32_t stage_score[REPLAY_SEGMENTS] = {};
    int32_t stars[REPLAY_SEGMENTS] = {};
    int32_t lives[REPLAY_SEGMENTS] = {};
    int32_t extends[REPLAY_SEGMENTS] = {};
    int32_t extend_coins[REPLAY_SEGMENTS] = {};
    std::vector<uint16_t> inputs[REPLAY_SEGMENTS];
};
extern ReplaySession replay_session;

struct PlayerState {
    int32_t active = 0;
    int32_t total_coins = 0;
    int32_t cancel_count = 0;
    int32_t banked_score = 0;
    int32_t score = 0;
    int32_t lives = 0;
    int32_t extends = 0;
    int32_t extend_coins = 0;
    KeyRecord keys;
    KeyRecord live_keys;
};
extern PlayerState players[1];

void reset_player(int mode);
