// The report's name entry and save prompt: letters and the X that removes the last, the
// held cursor's repeat, the case switch, and where a confirmed ranking name leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "frame/core/transition.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/report.h"
#include "play/objects/play_state.h"

namespace {

// Checks name entry and the save prompt by feeding one KeyRecord per frame to step_report() and
// reading back the globals it works on: result_para, replay_header and ranking_data. SetUp puts
// those globals at the start of name entry before each test, so a test sets only what differs.
// Since step() hands over key states directly, two presses in a row count as two without a
// released frame between them.
class ReportNameEntry : public ::testing::Test {
protected:
    void SetUp() override {
        ResultPara& rp = result_para;
        build_name_keyboards(&rp.lower_keys, &rp.upper_keys);
        rp.state = 30;
        rp.name_length = 0;
        rp.keyboard = 0;
        rp.key = 0;
        rp.repeat = 0;
        rp.total = 5000;
        rp.rankin = 0;
        transition_running = 0;
        continues = 3;
        difficulty = 1;
        ranking_defaults(&ranking_data);
        // Slots that a test leaves untyped must read as blank, which the expected names below show
        // as 82.
        std::fill(std::begin(replay_header.name), std::end(replay_header.name), NAME_INDEX_SPACE);
    }
    // One frame of the report's state machine with these key states.
    static void step(KeyRecord keys) {
        result_para.keys = keys;
        step_report();
    }
    static KeyRecord press_z() {
        KeyRecord k;
        k.z = KEY_PRESSED;
        return k;
    }
    static KeyRecord press_x() {
        KeyRecord k;
        k.x = KEY_PRESSED;
        return k;
    }
    static void name_is(std::initializer_list<int32_t> want) {
        int i = 0;
        // The index has already moved on when the failure message is built, hence i - 1.
        for (int32_t w : want) EXPECT_EQ(replay_header.name[i++], w) << "slot " << i - 1;
    }
};

}  // namespace

TEST_F(ReportNameEntry, LettersXAndALetterAgainRemoveOnlyTheLast) {
    result_para.keyboard = 1;
    result_para.key = 10;  // A
    step(press_z());
    result_para.key = 11;  // B
    step(press_z());
    step(press_x());
    result_para.key = 12;  // C
    step(press_z());
    EXPECT_EQ(result_para.name_length, 2);
    // On keyboard 1, key 10 gives 40 and key 12 gives 42. X removed B's 41, so C lands in the
    // second slot.
    name_is({40, 42, 82, 82, 82});
}

TEST_F(ReportNameEntry, HeldRightMovesOnItsFirstTenthFifteenthAndTwentiethFrame) {
    int moved_on[20] = {};
    int last = result_para.key;
    for (int f = 1; f <= 20; ++f) {
        KeyRecord k;
        k.right = f == 1 ? KEY_PRESSED : KEY_HELD;
        step(k);
        // Compared with the frame before, not with the start, so each frame's own move shows.
        moved_on[f - 1] = result_para.key != last;
        last = result_para.key;
    }
    for (int f = 1; f <= 20; ++f) EXPECT_EQ(moved_on[f - 1], f == 1 || f == 10 || f == 15 || f == 20) << "frame " << f;
    // Four moves from key 0 end on key 4; a move of two keys would pass the loop above but fail
    // here.
    EXPECT_EQ(result_para.key, 4);
}

TEST_F(ReportNameEntry, UpSwitchesTheCaseAndKeepsTheKeyNumber) {
    result_para.key = 12;
    step(press_z());  // c
    step(press_z());  // c
    KeyRecord up;
    up.up = KEY_PRESSED;
    step(up);
    EXPECT_EQ(result_para.keyboard, 1);
    EXPECT_EQ(result_para.key, 12);
    step(press_z());
    // Key 12 gives 12 before the switch and 42 after it; letters already typed keep their case.
    name_is({12, 12, 42, 82, 82});
}

TEST_F(ReportNameEntry, ConfirmedRankingNameLeadsToAnEmptyReplayNameAndBack) {
    for (int i = 0; i < 5; ++i) step(press_z());
    EXPECT_EQ(result_para.name_length, 5);
    // With all five slots full, Z confirms instead of typing a sixth letter.
    step(press_z());  // the name goes into the ranking
    EXPECT_EQ(ranking_data.scores[1][0], 5000);
    EXPECT_EQ(ranking_data.name[1][0][0], 0);
    // The former best score moves down one place.
    EXPECT_EQ(ranking_data.scores[1][1], 1000);
    EXPECT_EQ(result_para.state, 50);
    // At the prompt name_length holds the choice, 0 for yes and 1 for no; in state 60 it counts
    // letters again.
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

TEST_F(ReportNameEntry, RankingNameAfterAContinueEndsTheScreen) {
    // With continues at 2 instead of 3, the confirmed name still enters the ranking, but state 90
    // follows instead of the save prompt at 50.
    continues = 2;
    for (int i = 0; i < 6; ++i) step(press_z());
    EXPECT_EQ(result_para.state, 90);
    EXPECT_EQ(ranking_data.scores[1][0], 5000);
}
