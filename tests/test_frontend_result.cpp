// The stage result: the comment chosen from the points' digits, the stars and the story
// flags, where its comment window sits, and where the result leads by game mode,
// clearance, stage and play mode.
#include <gtest/gtest.h>

#include <string>

#include "frame/core/transition.h"
#include "frame/scene.h"
#include "frontend/screens.h"
#include "platform/luna_test.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "screens_fixture.h"

TEST(StageResult, ResultCommentFromDigitsStarsAndFlags) {
    struct Case {
        int stage;
        int32_t points, banked;
        int32_t stars;
        Flags flags;
        const char* picture;
        const char* face;
        int layout, face_cell, comment_cell;
    };
    const Case cases[] = {
        // Tens digit 5 (odd): the second general picture, cell 0 + 2 x (5 - 4).
        {1, 123456, 0, 4, {}, "clear02", "face_report", 1, 11, 2},
        // Tens 8, hundreds 2 (even), flag 7 and two stars: the first row of the first stage.
        {0, 1280, 0, 2, {7}, "clearSt01", "face_reportSt1", 1, 2, 2},
        // Tens 4 is even, but the fourth stage has no first general picture.
        {3, 1240, 0, 3, {}, "clear02", "face_report", 1, 10, 4},
        // Tens 9 with no row holding falls back to the general rule.
        {2, 1290, 0, 3, {}, "clear02", "face_report", 1, 10, 4},
        // Tens 0 and four stars: the fifth row of the third stage.
        {2, 1200, 0, 4, {}, "clearSt03", "face_reportSt3", 1, 0, 0},
        // Odd parity with five stars: cell 1; the first picture keeps it with face 0 ...
        {0, 1220, 1, 5, {}, "clear01", "face_report", 0, 0, 1},
        // ... the second turns it into 0 with face 12.
        {0, 1230, 1, 5, {}, "clear02", "face_report", 1, 12, 0},
        // The last stage always says the same.
        {4, 1280, 0, 2, {7}, "clear02", "face_report", 1, 13, 1},
    };
    for (const Case& c : cases) {
        const ResultComment got = choose_result_comment(c.stage, c.points, c.banked, c.stars, c.flags.f);
        SCOPED_TRACE(std::to_string(c.stage) + ":" + std::to_string(c.points));
        EXPECT_STREQ(got.comment_picture, c.picture);
        EXPECT_STREQ(got.face_picture, c.face);
        EXPECT_EQ(got.layout, c.layout);
        EXPECT_EQ(got.face_cell, c.face_cell);
        EXPECT_EQ(got.comment_cell, c.comment_cell);
    }
}

TEST(StageResult, ResultLeadsOnByModeClearanceStageAndPlayMode) {
    LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Null, false});
    struct Case {
        int32_t mode;
        uint8_t cleared;
        int32_t stage;
        int32_t play;
        int32_t scene_after, stage_after;
    };
    const Case cases[] = {
        {GAME_FULL, 1, 2, PLAY_LIVE, SCENE_GAME, 3},
        {GAME_STAGE_SELECT, 1, 0, PLAY_REPLAY, SCENE_GAME, 1},  // the next stage also in playback
        {GAME_FULL, 1, 4, PLAY_LIVE, SCENE_ENDING, 4},
        {GAME_FULL, 1, 4, PLAY_REPLAY, SCENE_REPLAYS, 4},
        {GAME_FULL, 1, 4, PLAY_DEMO, SCENE_TITLE, 4},
        {GAME_SINGLE, 1, 1, PLAY_LIVE, SCENE_REPORT, 1},
        {GAME_FULL, 0, 1, PLAY_LIVE, SCENE_REPORT, 1},
        {GAME_FULL, 0, 1, PLAY_REPLAY, SCENE_REPLAYS, 1},
        {GAME_FULL, 0, 1, PLAY_DEMO, SCENE_TITLE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.cleared) + "/" + std::to_string(c.stage) + "/" +
                     std::to_string(c.play));
        game_mode = c.mode;
        stage_index = c.stage;
        play_mode = c.play;
        ending_record.after_ending = 0;
        scene = SCENE_RESULT;
        previous_scene = SCENE_GAME;
        scene_first_frame = 0;
        transition_running = 0;
        result_record.state = 90;
        result_record.leaving = 0;
        result_record.stage_cleared = c.cleared;
        run_stage_result();
        EXPECT_EQ(scene, c.scene_after);
        EXPECT_EQ(stage_index, c.stage_after);
        EXPECT_EQ(previous_scene, SCENE_RESULT);
        EXPECT_EQ(scene_first_frame, 1);
        EXPECT_EQ(ending_record.after_ending, c.scene_after == SCENE_ENDING ? SCENE_RESULT : 0);
    }
    LunaShutdownHeadless();
}

class StageResultScreen : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        std::vector<StandinPicture> pictures = screen_pictures();
        pictures.push_back({"cvl1.dat", "window", 512, 256, StandinStyle::Cells, {}});
        write_white_archives(pictures);
    }
};

TEST_F(StageResultScreen, CommentWindowFollowsTheLayoutButNotOnTheLastStage) {
    struct Case {
        int32_t stage, score;
        float window_x;
    };
    const Case cases[] = {
        {0, 1240, 370},    // tens 4: the first general picture, face left
        {1, 123456, 270},  // tens 5: the second, face right
        {4, 123456, 370},  // the last stage: the face right, the window where the face-left layout puts it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        stage_index = c.stage;
        players[0].score = c.score;
        players[0].banked_score = 0;
        players[0].lives = 1;
        scene = SCENE_RESULT;
        scene_first_frame = 1;
        frame();
        std::vector<LunaDrawCall> windows;  // without their shadows
        for (const LunaDrawCall& w : calls_from("window"))
            if (w.color == 0xffffffffu) windows.push_back(w);
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ((windows[0].dst.left + windows[0].dst.right) / 2, c.window_x) << windows[0].dst;
        release_stage_result_pictures();
    }
}
