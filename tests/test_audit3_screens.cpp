// The screens' rules checked against their own worked examples: the result's comment,
// where the result leads, the report's name entry and save prompt, the browser's rows.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/scene.h"
#include "frame/settings.h"
#include "frame/transition.h"
#include "frame_test_support.h"
#include "fresh_start_fixture.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/report.h"
#include "frontend/screens.h"
#include "platform/luna_test.h"
#include "play/play_state.h"

namespace {

// A hundred flags, all zero but the listed numbers, so {7} in a case row raises flag 7 alone and
// {} raises none. The numbers index the array unchecked and must lie in 0..99.
struct Flags {
    uint8_t f[100] = {};
    Flags(std::initializer_list<int> set) {
        for (int n : set) f[n] = 1;
    }
};

}  // namespace

TEST(Audit3Screens, ResultCommentFromDigitsStarsAndFlags) {
    // The stage counts from 0: 3 is the fourth stage and 4 the last. Points are read by their
    // decimal digits, so 1280 has tens 8 and hundreds 2.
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
        // Stage and points together differ in every row, so a failure names its row.
        SCOPED_TRACE(std::to_string(c.stage) + ":" + std::to_string(c.points));
        // The names are compared as text; equal pointers are not required.
        EXPECT_STREQ(got.comment_picture, c.picture);
        EXPECT_STREQ(got.face_picture, c.face);
        EXPECT_EQ(got.layout, c.layout);
        EXPECT_EQ(got.face_cell, c.face_cell);
        EXPECT_EQ(got.comment_cell, c.comment_cell);
    }
}

// Each row sets the globals by hand, places the result in state 90 with no transition running, and
// needs a single call of run_stage_result to change the scene.
TEST(Audit3Screens, ResultLeadsOnByModeClearanceStageAndPlayMode) {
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
        // Cleared for every row: the row that leads to the ending sets it to SCENE_RESULT, and the
        // row after it expects 0.
        ending_record.after_ending = 0;
        scene = SCENE_RESULT;
        // This and scene_first_frame start at values other than the expected ones, so the checks
        // below prove that the call wrote them.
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

namespace {

// Drives step_report directly, one call a frame, with keys put straight into result_para. Every
// test starts in state 30 with an empty name, on key 0 of the lower case keyboard.
class Audit3Report : public ::testing::Test {
protected:
    void SetUp() override {
        ResultPara& rp = result_para;
        build_name_keyboards(&rp.lower_keys, &rp.upper_keys);
        rp.state = 30;
        rp.name_length = 0;
        rp.keyboard = 0;
        rp.key = 0;
        rp.repeat = 0;
        // With the default ranking this total takes first place at difficulty 1 and pushes 1000
        // down to second.
        rp.total = 5000;
        rp.rankin = 0;
        transition_running = 0;
        // With 3 here a confirmed ranking name leads on to the replay prompt, state 50; the test
        // that sets 2 ends in state 90 instead.
        continues = 3;
        difficulty = 1;
        ranking_defaults(&ranking_data);
        // An empty slot holds the space's index, the 82 in the expected names.
        std::fill(std::begin(replay_header.name), std::end(replay_header.name), NAME_INDEX_SPACE);
    }
    // One frame of the report's state machine with these key states.
    static void step(KeyRecord keys) {
        // The whole record is replaced, so a key pressed in one step is up in the next unless it
        // is given again.
        result_para.keys = keys;
        step_report();
    }
    static KeyRecord press_z() { KeyRecord k; k.z = KEY_PRESSED; return k; }
    static KeyRecord press_x() { KeyRecord k; k.x = KEY_PRESSED; return k; }
    // Compares from slot 0 on, as many slots as are listed. The index has already moved on when
    // the message is built, hence the i - 1.
    static void name_is(std::initializer_list<int32_t> want) {
        int i = 0;
        for (int32_t w : want) EXPECT_EQ(replay_header.name[i++], w) << "slot " << i - 1;
    }
};

}  // namespace

TEST_F(Audit3Report, LettersXAndALetterAgainRemoveOnlyTheLast) {
    result_para.keyboard = 1;
    result_para.key = 10;  // A
    step(press_z());
    result_para.key = 11;  // B
    step(press_z());
    step(press_x());
    result_para.key = 12;  // C
    step(press_z());
    EXPECT_EQ(result_para.name_length, 2);
    // A is 40 and C is 42: the upper case letters lie 30 above their key numbers 10 and 12. C took
    // the slot that X had freed from B.
    name_is({40, 42, 82, 82, 82});
}

TEST_F(Audit3Report, HeldRightMovesOnItsFirstTenthFifteenthAndTwentiethFrame) {
    int moved_on[20] = {};
    int last = result_para.key;
    for (int f = 1; f <= 20; ++f) {
        KeyRecord k;
        // Only the first frame is a fresh press; the other nineteen report the key as held, which
        // is what the repeat timing counts.
        k.right = f == 1 ? KEY_PRESSED : KEY_HELD;
        step(k);
        moved_on[f - 1] = result_para.key != last;
        last = result_para.key;
    }
    for (int f = 1; f <= 20; ++f)
        EXPECT_EQ(moved_on[f - 1], f == 1 || f == 10 || f == 15 || f == 20) << "frame " << f;
    // Four moves from key 0 end on key 4, so each went one key to the right.
    EXPECT_EQ(result_para.key, 4);
}

TEST_F(Audit3Report, UpSwitchesTheCaseAndKeepsTheKeyNumber) {
    result_para.key = 12;
    step(press_z());  // c
    step(press_z());  // c
    KeyRecord up;
    up.up = KEY_PRESSED;
    step(up);
    EXPECT_EQ(result_para.keyboard, 1);
    EXPECT_EQ(result_para.key, 12);
    step(press_z());
    // Key 12 gives 12 in lower case and 42 in upper case.
    name_is({12, 12, 42, 82, 82});
}

TEST_F(Audit3Report, ConfirmedRankingNameLeadsToAnEmptyReplayNameAndBack) {
    // Five presses on key 0 fill all five slots; the sixth press then confirms the name instead of
    // adding a letter.
    for (int i = 0; i < 5; ++i) step(press_z());
    EXPECT_EQ(result_para.name_length, 5);
    step(press_z());  // the name goes into the ranking
    EXPECT_EQ(ranking_data.scores[1][0], 5000);
    EXPECT_EQ(ranking_data.name[1][0][0], 0);
    EXPECT_EQ(ranking_data.scores[1][1], 1000);
    EXPECT_EQ(result_para.state, 50);
    // In state 50 name_length doubles as the prompt's choice, 0 for yes and 1 for no, so it must
    // be back at 0 after the five letters.
    EXPECT_EQ(result_para.name_length, 0);  // the choice: yes
    name_is({82, 82, 82, 82, 82});

    step(press_z());  // yes
    EXPECT_EQ(result_para.state, 60);
    EXPECT_EQ(result_para.name_length, 0);
    step(press_x());  // on an empty name: back to the prompt
    EXPECT_EQ(result_para.state, 50);
    KeyRecord right;
    right.right = KEY_PRESSED;
    step(right);
    EXPECT_EQ(result_para.name_length, 1);  // the choice: no
    step(press_z());
    EXPECT_EQ(result_para.state, 90);
}

TEST_F(Audit3Report, RankingNameAfterAContinueEndsTheScreen) {
    continues = 2;
    for (int i = 0; i < 6; ++i) step(press_z());
    EXPECT_EQ(result_para.state, 90);
    EXPECT_EQ(ranking_data.scores[1][0], 5000);
}

TEST(Audit3Screens, BrowserKeepsTheSelectionInItsTenRows) {
    struct Case {
        int selection, count, top;
    };
    // The rows agree with selection - 4, held between 0 and count - 10: 10 of 25 gives 6, 24 of 25
    // stops at 15, and lists of up to ten rows stay at 0.
    const Case cases[] = {{0, 3, 0}, {2, 3, 0}, {24, 25, 15}, {2, 25, 0}, {10, 25, 6}, {0, 0, 0}, {99, 100, 90}};
    for (const Case& c : cases)
        EXPECT_EQ(browser_list_top(c.selection, c.count), c.top) << c.selection << " of " << c.count;
}

namespace {

// The ending run through its own frame function in a scratch folder: no pictures,
// drawing skipped, keys through the platform's scripted input.
class Audit3Ending : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Null, false});
        // The script reads z_ whenever the platform asks for keys, so a test only has to change
        // the member before calling frame().
        LunaSetInputScript([this](uint64_t, std::vector<int>& down) {
            down.clear();
            if (z_) down.push_back('Z');
        });
        system_data = SystemData{};
        std::memset(story_flags.flag, 0, sizeof story_flags.flag);
        scene = SCENE_ENDING;
        previous_scene = SCENE_RESULT;
        // This, the previous scene and after_ending are the values the result screen leaves when
        // it leads to the ending.
        scene_first_frame = 1;
        transition_running = 0;
        ending_record.after_ending = SCENE_RESULT;
    }
    void TearDown() override {
        // The script captures this fixture, so it is removed before the fixture goes away.
        LunaSetInputScript({});
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }
    void frame() {
        // MainLoop runs first so that run_ending sees this frame's scripted keys.
        ASSERT_NE(MainLoop(), 0);
        run_ending();
    }
    bool z_ = false;
};

}  // namespace

TEST_F(Audit3Ending, StepsRunInOrderAndLeadToTheReport) {
    std::vector<int> states;
    int frames = 0;
    // The frame limit turns an ending that never finishes into a failed check instead of a hang.
    while (scene == SCENE_ENDING && frames < 20000) {
        frame();
        ++frames;
        // Only changes are recorded, so a state lasting many frames appears once in the list.
        if (states.empty() || states.back() != ending_record.state) states.push_back(ending_record.state);
    }
    const std::vector<int> want = {0, 10, 11, 20, 21, 30, 31, 40, 41, 52, 53, 54, 55, 60, 61, 70, 71, 80};
    EXPECT_EQ(states, want);
    EXPECT_EQ(scene, SCENE_REPORT);
    EXPECT_EQ(previous_scene, SCENE_RESULT);  // left as it was
    EXPECT_EQ(system_data.endings_reached, 1);
    // With every story flag clear, ending 1 is the one chosen.
    EXPECT_EQ(ending_record.ending, 1);
    EXPECT_EQ(system_data.ending_seen[1], 1);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "system" / "system.dat"));
}

TEST_F(Audit3Ending, ZIsIgnoredOnTheNumberAndSkipsFromTheFirstScene) {
    z_ = true;
    for (int f = 0; f < 150; ++f) {
        frame();
        z_ = !z_;  // a fresh press every other frame
    }
    EXPECT_EQ(ending_record.state, 0);
    EXPECT_EQ(ending_record.leaving, 0);
    // Z is let go while the number runs out, so the press that follows counts as a new one.
    z_ = false;
    while (ending_record.state == 0) frame();
    EXPECT_EQ(ending_record.state, 10);
    z_ = true;
    frame();
    EXPECT_EQ(ending_record.leaving, 1);
    z_ = false;
    int frames = 0;
    while (scene == SCENE_ENDING && frames++ < 1000) frame();
    EXPECT_EQ(scene, SCENE_REPORT);
    // Skipping leaves from the state it was pressed in; the later steps are not run through.
    EXPECT_EQ(ending_record.state, 10);
}
