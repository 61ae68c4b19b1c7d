// Entering one stage as the title menu starts it, for the headless tools and tests.
#pragma once

#include <cstring>

#include "frame/core/scene_state.h"
#include "frame/scene.h"
#include "play/objects/bullets.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"

// The enemy bullets' hit shapes, as the game's start-up sets them.
inline void sim_set_bullet_presets() {
    bullet_shape_presets[0] = HitShape{5.0f, 3.0f, 0.0f};
    bullet_shape_presets[1] = HitShape{0.0f, 0.0f, 5.0f};
    bullet_shape_presets[2] = HitShape{0.0f, 0.0f, 12.0f};
}

// As the title menu starts a single stage in live play (lives 0: the three of a new run).
// Like the game, only reset_player sets the aircraft's record: whatever an earlier run
// left in it stays, so that runs after others see what the game would.
inline void sim_enter_stage_live(int stage, int stage_difficulty, int lives, bool full_run) {
    reset_player(0);
    if (lives > 0) players[0].lives = lives;
    continues = 3;
    std::memset(story_flags.flag, 0, sizeof story_flags.flag);
    for (int32_t& s : replay_session.stars) s = 0;
    difficulty = stage_difficulty;
    game_mode = full_run ? GAME_FULL : GAME_SINGLE;
    play_mode = PLAY_LIVE;
    stage_index = stage;
    previous_scene = 3;
    scene = 2;
    scene_first_frame = 1;
}
