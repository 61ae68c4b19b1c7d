// The ending chosen from the story flags and the cycle of endings seen; the ending run
// through its own frame function, its steps in order and where Z skips.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "frame/core/settings.h"
#include "frame/core/transition.h"
#include "frame/scene.h"
#include "frame_test_support.h"
#include "fresh_start_fixture.h"
#include "frontend/screens.h"
#include "platform/luna_test.h"
#include "play/objects/play_state.h"
#include "screens_fixture.h"

TEST(FrontendEnding, ChoiceFromStoryFlags) {
    const uint8_t none[30] = {};
    uint8_t seen2[30] = {};
    seen2[2] = 1;
    uint8_t seen2_8[30] = {};
    seen2_8[2] = seen2_8[8] = 1;
    struct Case {
        Flags flags;
        const uint8_t* seen;
        int ending;
    } cases[] = {
        {Flags{}, none, 1},                                 // nothing set: the fall-back
        {Flags{5, 35}, none, 2},
        {Flags{5, 35, 25}, seen2, 8},                       // seen this cycle: the next that holds
        {Flags{5, 35, 25}, seen2_8, 2},                     // all seen: the second pass
        {Flags{11, 16}, none, 1},                           // flag 11 blocks ending 4
        {Flags{16}, none, 4},
        {Flags{81, 12, 96}, none, 5},
        {Flags{16, 33, 68, 75, 96}, none, 4},               // ending 4 comes first
        {Flags{16, 33, 54, 75, 96, 11}, none, 10},
        {Flags{33, 54, 75, 96, 16, 11}, seen2_8, 10},
        {Flags{96}, none, 18},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_ending_for(c.flags.f, c.seen), c.ending);

    // Ending 1 by its own test: everything else it needs is seen this cycle.
    uint8_t most[30] = {};
    for (int n : {4, 10, 16, 18}) most[n] = 1;
    EXPECT_EQ(choose_ending_for(Flags{16, 33, 54, 75, 96}.f, most), 1);
    most[1] = 1;  // and once ending 1 is seen too, the second pass gives the first that holds
    EXPECT_EQ(choose_ending_for(Flags{16, 33, 54, 75, 96}.f, most), 4);
}

TEST(FrontendEnding, EighteenSeenClosesTheCycle) {
    system_data = SystemData{};
    std::memset(story_flags.flag, 0, sizeof story_flags.flag);
    for (int n = 2; n <= 18; ++n) system_data.ending_seen_round[n] = 1;
    system_data.ending_seen[1] = 1;
    uint8_t first = 9, complete = 9;
    EXPECT_EQ(mark_ending_seen(&first, &complete), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(system_data.endings_reached, 1);
    for (uint8_t b : system_data.ending_seen_round) EXPECT_EQ(b, 0);

    // A progress file with stray marks beyond the endings still closes the cycle.
    system_data = SystemData{};
    for (int n = 0; n < 30; ++n) system_data.ending_seen_round[n] = n != 1;
    EXPECT_EQ(mark_ending_seen(&first, &complete), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(complete, 1);

    system_data = SystemData{};
    EXPECT_EQ(mark_ending_seen(&first, &complete), 1);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(system_data.ending_seen_round[1], 1);
    EXPECT_EQ(system_data.ending_seen[1], 1);
}

namespace {

// The ending run through its own frame function in a scratch folder: no pictures,
// drawing skipped, keys through the platform's scripted input.
class EndingSequence : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Null, false});
        LunaSetInputScript([this](uint64_t, std::vector<int>& down) {
            down.clear();
            if (z_) down.push_back('Z');
        });
        system_data = SystemData{};
        std::memset(story_flags.flag, 0, sizeof story_flags.flag);
        scene = SCENE_ENDING;
        previous_scene = SCENE_RESULT;
        scene_first_frame = 1;
        transition_running = 0;
        ending_record.after_ending = SCENE_RESULT;
    }
    void TearDown() override {
        LunaSetInputScript({});
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }
    void frame() {
        ASSERT_NE(MainLoop(), 0);
        run_ending();
    }
    bool z_ = false;
};

}  // namespace

TEST_F(EndingSequence, StepsRunInOrderAndLeadToTheReport) {
    std::vector<int> states;
    int frames = 0;
    while (scene == SCENE_ENDING && frames < 20000) {
        frame();
        ++frames;
        if (states.empty() || states.back() != ending_record.state) states.push_back(ending_record.state);
    }
    const std::vector<int> want = {0, 10, 11, 20, 21, 30, 31, 40, 41, 52, 53, 54, 55, 60, 61, 70, 71, 80};
    EXPECT_EQ(states, want);
    EXPECT_EQ(scene, SCENE_REPORT);
    EXPECT_EQ(previous_scene, SCENE_RESULT);  // left as it was
    EXPECT_EQ(system_data.endings_reached, 1);
    EXPECT_EQ(ending_record.ending, 1);
    EXPECT_EQ(system_data.ending_seen[1], 1);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "system" / "system.dat"));
}

TEST_F(EndingSequence, ZIsIgnoredOnTheNumberAndSkipsFromTheFirstScene) {
    z_ = true;
    for (int f = 0; f < 150; ++f) {
        frame();
        z_ = !z_;  // a fresh press every other frame
    }
    EXPECT_EQ(ending_record.state, 0);
    EXPECT_EQ(ending_record.leaving, 0);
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
    EXPECT_EQ(ending_record.state, 10);
}
