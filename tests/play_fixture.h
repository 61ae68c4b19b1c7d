// A fresh single stage for the in-game tests: headless library, a stage loaded as the
// title menu would start it, the scene ready to run frames.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "enemies/framework.h"
#include "frame/core/settings.h"
#include "frame/scene.h"
#include "fresh_start_fixture.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/game.h"
#include "play/objects/bullets.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "play/panels.h"

class PlayStage : public ::testing::Test {
protected:
    // Each test on the library started afresh, whichever stage its own set-up loads.
    PlayStage() { start_fresh_program(); }

    void SetUp() override { start(0, PLAY_LIVE); }

    void TearDown() override {
        release_stage_pictures();
        LunaSetInputScript({});
        config = ConfigData{};
    }

    // Starts stage s in play mode m as a new single-stage run; a playback takes its
    // record from *record.
    void start(int s, int m, const ReplaySession* record = nullptr) {
        release_stage_pictures();
        players[0] = PlayerState{};
        reset_player(0);
        continues = 3;
        std::memset(story_flags.flag, 0, sizeof story_flags.flag);
        for (int32_t& st : replay_session.stars) st = 0;
        if (record) replay_session = *record;
        config = ConfigData{};
        difficulty = DIFF_NORMAL;
        game_mode = GAME_SINGLE;
        play_mode = m;
        stage_index = s;
        scene = 2;
        scene_first_frame = 1;
        load_stage();
    }

    // Holds exactly these keys from the next frame on.
    static void hold(std::vector<int> keys) {
        LunaSetInputScript([keys](uint64_t, std::vector<int>& down) { down = keys; });
    }

    static void frame() {
        MainLoop();
        run_game_frame();
    }
};
