// The front-end screens driven through the scene loop with scripted keys: the main road
// from the title through a stage, its result, the report and a saved replay to its
// playback, and the menu cases that once went wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "frame/core/settings.h"
#include "frame/core/transition.h"
#include "frame/scene.h"
#include "frame_test_support.h"
#include "fresh_start_fixture.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/report.h"
#include "frontend/screens.h"
#include "platform/luna_test.h"
#include "play/digest.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"

namespace {

class FrontendScenes : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        std::filesystem::create_directory(dir_ / "replay");
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Null, false});
        config_defaults(&config);
        system_data = SystemData{};
        ranking_defaults(&ranking_data);
        scene_loop_setup();
        keys_.clear();
        LunaSetInputScript([this](uint64_t, std::vector<int>& down) { down.assign(keys_.begin(), keys_.end()); });
    }
    void TearDown() override {
        LunaSetInputScript({});
        scene_loop_shutdown();
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }
    static void frame() {
        ASSERT_NE(MainLoop(), 0);
        run_scene_frame();
    }
    // Runs frames until done() holds after a frame; the number of frames run, or -1.
    static int run_until(const std::function<bool()>& done, int limit = 3000) {
        for (int frames = 1; frames <= limit; ++frames) {
            if (MainLoop() == 0) return -1;
            run_scene_frame();
            if (done()) return frames;
        }
        return -1;
    }
    // Keys held for one frame, then released for one.
    void tap(std::set<int> keys) {
        keys_ = std::move(keys);
        frame();
        keys_.clear();
        frame();
    }
    void tap(int key) { tap(std::set<int>{key}); }
    // Skips the opening with presses of Z, then waits for the title's menu.
    void title_menu() {
        if (scene == SCENE_OPENING) {
            for (int i = 0; scene == SCENE_OPENING && i < 400; ++i) {
                keys_ = i % 2 == 0 ? std::set<int>{'Z'} : std::set<int>{};
                frame();
            }
            keys_.clear();
            ASSERT_EQ(scene, SCENE_TITLE);
        }
        ASSERT_GT(run_until([] { return scene == SCENE_TITLE && title_record.state == 10; }), 0);
    }
    std::set<int> keys_;
};

}  // namespace

TEST_F(FrontendScenes, SingleStageToSavedReplayAndItsPlayback) {
    system_data.stage_cleared[1 * 20 + 0] = 1;  // NORMALY, first stage
    title_menu();
    tap(VK_DOWN);  // stage select
    tap('Z');
    ASSERT_EQ(title_record.state, 30);
    tap(VK_DOWN);  // NORMALY
    tap('Z');
    ASSERT_EQ(title_record.state, 20);
    tap(VK_DOWN);  // stage 2 is not cleared: refused
    tap('Z');
    EXPECT_EQ(title_record.state, 20);
    tap(VK_UP);
    tap('Z');
    ASSERT_GT(run_until([] { return scene == SCENE_GAME; }), 0);
    EXPECT_EQ(game_mode, GAME_SINGLE);
    EXPECT_EQ(play_mode, PLAY_LIVE);
    EXPECT_EQ(difficulty, 1);
    EXPECT_EQ(stage_index, 0);
    EXPECT_EQ(continues, 3);

    // Fly about and fire until the stage ends by itself (cleared, or lost with the last life).
    LunaSetInputScript([](uint64_t f, std::vector<int>& down) {
        if (f % 90 < 40) down.push_back(VK_LEFT);
        if (f % 300 > 100) down.push_back('Z');
        if (f % 500 == 250) down.push_back('X');
    });
    uint64_t live_digest = 0;
    ASSERT_GT(run_until(
                  [&] {
                      if (scene == SCENE_GAME) live_digest = play_digest();
                      return scene != SCENE_GAME;
                  },
                  20000),
              0);
    LunaSetInputScript([this](uint64_t, std::vector<int>& down) { down.assign(keys_.begin(), keys_.end()); });
    ASSERT_EQ(scene, SCENE_RESULT);
    EXPECT_EQ(replay_session.present[0], 1);
    const size_t words = replay_session.inputs[0].size();
    EXPECT_GT(words, 100u);

    // The result banks the stage with its lives bonus and keeps the best stage score.
    frame();
    const int32_t stage_total = players[0].lives * 1000 + players[0].score;
    EXPECT_EQ(replay_session.stage_score[0], stage_total);
    EXPECT_EQ(ranking_data.best_stage_score[1][0], std::max(1000, stage_total));
    ASSERT_GT(run_until([] { return result_record.state == 10 || result_record.state == 80; }), 0);
    tap('Z');
    ASSERT_GT(run_until([] { return scene == SCENE_REPORT; }), 0);

    // A single stage opens on the save prompt; yes, a name of five characters, confirm.
    frame();
    EXPECT_EQ(result_para.state, 50);
    tap('Z');
    ASSERT_EQ(result_para.state, 60);
    tap(VK_RIGHT);  // key 1: the digit 1
    tap(VK_UP);     // the capitals keyboard, same key number
    for (int i = 0; i < 4; ++i) tap('Z');
    tap('X');       // takes the fourth back
    tap(VK_RIGHT);
    tap('Z');
    tap('Z');
    EXPECT_EQ(result_para.name_length, 5);
    tap('Z');
    ASSERT_GT(run_until([] { return scene == SCENE_RANKING; }), 0);
    EXPECT_EQ(previous_scene, SCENE_REPORT);
    EXPECT_TRUE(exists("system/ranking.dat"));
    ASSERT_TRUE(exists("replay/corvel000.rpl"));
    ReplayHeader saved;
    ReplaySession saved_run;
    ASSERT_TRUE(read_replay_file("replay\\corvel000.rpl", &saved, &saved_run));
    const int32_t name[5] = {1, 1, 1, 2, 2};
    EXPECT_EQ(std::memcmp(saved.name, name, sizeof name), 0);
    EXPECT_EQ(saved.game_mode, GAME_SINGLE);
    EXPECT_EQ(saved.total_score, stage_total);
    EXPECT_EQ(saved_run.inputs[0].size(), words);

    // The ranking view opens on the run's difficulty, then back to the title.
    frame();
    EXPECT_EQ(ranking_view.tab, 1);
    ASSERT_GT(run_until([] { return ranking_view.state == 10; }), 0);
    tap('Z');
    title_menu();

    // The browser lists the new file; its first stage plays back to the same end.
    for (int i = 0; i < 3; ++i) tap(VK_DOWN);
    tap('Z');
    ASSERT_GT(run_until([] { return scene == SCENE_REPLAYS && browser.state == 10; }), 0);
    ASSERT_EQ(replay_list.size(), 1u);
    tap('Z');
    tap(VK_DOWN);  // stage 2 is not in the file: refused
    tap('Z');
    EXPECT_EQ(browser.state, 20);
    tap(VK_UP);
    tap('Z');
    ASSERT_GT(run_until([] { return scene == SCENE_GAME; }), 0);
    EXPECT_EQ(play_mode, PLAY_REPLAY);
    EXPECT_EQ(difficulty, 1);
    EXPECT_EQ(players[0].banked_score, 0);
    uint64_t back_digest = 0;
    ASSERT_GT(run_until(
                  [&] {
                      if (scene == SCENE_GAME) back_digest = play_digest();
                      return scene != SCENE_GAME;
                  },
                  20000),
              0);
    EXPECT_EQ(back_digest, live_digest);
    ASSERT_EQ(scene, SCENE_RESULT);

    // A watched replay's result leads back to the browser, on the same stage choice.
    ASSERT_GT(run_until([] { return result_record.state == 10 || result_record.state == 80; }), 0);
    tap('Z');
    ASSERT_GT(run_until([] { return scene == SCENE_REPLAYS; }), 0);
    frame();
    EXPECT_EQ(browser.state, 20);
    EXPECT_EQ(browser.selection, 0);
    EXPECT_EQ(browser.stage_cursor, 0);
}

TEST_F(FrontendScenes, ZAndUpTogetherKeepTheDifficultyCursorInRange) {
    title_menu();
    tap({'Z', VK_UP});
    EXPECT_EQ(title_record.state, 30);
    EXPECT_EQ(title_record.cursor, 0);
    tap('Z');
    ASSERT_GT(run_until([] { return scene == SCENE_GAME; }), 0);
    EXPECT_EQ(difficulty, 0);
    EXPECT_EQ(game_mode, GAME_FULL);
}

TEST_F(FrontendScenes, QuitItemEndsTheProgram) {
    title_menu();
    tap(VK_UP);  // wraps to the last item
    tap('Z');
    EXPECT_GT(run_until([] { return scene != SCENE_TITLE; }), 0);
    EXPECT_EQ(scene, SCENE_QUIT);
    EXPECT_EQ(MainLoop(), 0);
}

TEST_F(FrontendScenes, IdleTitleWithoutADemonstrationGoesToTheOpening) {
    title_menu();
    const int frames = run_until([] { return scene != SCENE_TITLE; });
    EXPECT_GT(frames, 1000);
    EXPECT_EQ(scene, SCENE_OPENING);
    EXPECT_EQ(previous_scene, SCENE_TITLE);
    // The opening plays again from its start.
    frame();
    EXPECT_EQ(opening_record.state, 49);
}

TEST_F(FrontendScenes, OpeningIgnoresZForItsFirstHundredFramesAndAtItsEnd) {
    for (int i = 0; i < 50; ++i) {  // presses all through the black
        tap('Z');
        ASSERT_EQ(opening_record.state, 49);
        ASSERT_EQ(opening_record.skipping, 0);
    }
    frame();
    EXPECT_EQ(opening_record.state, 51);
    EXPECT_EQ(opening_record.skipping, 0);
    keys_ = {'Z'};
    frame();  // the first press after the black skips
    EXPECT_EQ(opening_record.skipping, 1);
    keys_.clear();
    ASSERT_GT(run_until([] { return scene == SCENE_TITLE; }), 0);
    EXPECT_EQ(previous_scene, SCENE_OPENING);

    // Untouched, the whole sequence runs to the title logo; Z there changes nothing.
    scene = SCENE_OPENING;
    scene_first_frame = 1;
    ASSERT_GT(run_until([] { return opening_record.state == 95; }, 5000), 2700);
    keys_ = {'Z'};
    ASSERT_GT(run_until([] { return scene == SCENE_TITLE; }), 0);
    EXPECT_EQ(opening_record.skipping, 0);
}

TEST_F(FrontendScenes, LostDemonstrationGoesBackToTheTitle) {
    players[0] = PlayerState{};
    players[0].lives = 0;
    play_mode = PLAY_DEMO;
    game_mode = GAME_STAGE_SELECT;
    stage_index = 1;
    scene = SCENE_RESULT;
    scene_first_frame = 1;
    ASSERT_GT(run_until([] { return scene != SCENE_RESULT; }, 1000), 0);
    EXPECT_EQ(scene, SCENE_TITLE);
}
