// The ending chosen from the story flags and the cycle of endings seen.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "frame/settings.h"
#include "frontend/screens.h"
#include "play/play_state.h"

namespace {

struct Flags {
    uint8_t f[100] = {};
    Flags(std::initializer_list<int> set) {
        for (int n : set) f[n] = 1;
    }
};

}  // namespace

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
