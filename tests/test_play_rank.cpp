// The star rating of a stage.
#include <gtest/gtest.h>

#include "play/game.h"
#include "play/objects/play_state.h"

namespace {

// Runs stage_rank() over a table of inputs and expected stars. The function takes its input from
// globals, so the loop sets all five of them before each call.
struct RankCase {
    int stage;
    bool flag49;
    int rank_points, deaths, section_deaths;
    int stars;
};

// Thresholds are exclusive: on stage 0, 3201 points give five stars and 3200 give four. Deaths
// cost points first: on stage 3 one death takes 250, so 3151 counts as 2901 and still earns five,
// while 3150 does not.
TEST(PlayStageRank, TableOfThresholds) {
    // clang-format off
    const RankCase cases[] = {
        {0, false, 3201, 0, 0, 5}, {0, false, 3200, 0, 0, 4}, {0, false, 2701, 0, 0, 4}, {0, false, 2700, 0, 0, 3},
        {0, false, 2201, 0, 0, 3}, {0, false, 1801, 0, 0, 2}, {0, false, 1800, 0, 0, 1}, {0, false, 3600, 2, 0, 4},
        {1, false, 3301, 0, 0, 5}, {1, false, 3300, 0, 0, 4}, {1, false, 1901, 0, 0, 2},
        {2, false, 3101, 0, 0, 5}, {2, false, 2800, 0, 0, 4}, {2, true, 2701, 0, 0, 5}, {2, true, 1501, 0, 0, 2},
        {3, false, 2901, 0, 0, 5}, {3, false, 3151, 1, 0, 5}, {3, false, 3150, 1, 0, 4},
        {4, false, 4701, 0, 0, 5}, {4, false, 5300, 1, 1, 4}, {4, false, 5301, 1, 1, 5}, {4, false, 2001, 0, 0, 2},
        {0, false, 100, 10, 10, 1},  // negative points
        {7, false, 99999, 0, 0, 1},  // unknown stage
    };
    // clang-format on
    for (const RankCase& c : cases) {
        stage_index = c.stage;
        story_flags.flag[49] = c.flag49 ? 1 : 0;
        rankp = c.rank_points;
        deaths = c.deaths;
        section_deaths = c.section_deaths;
        EXPECT_EQ(stage_rank(), c.stars) << "stage " << c.stage << " p " << c.rank_points;
    }
    // The flag is shared story state, so it is cleared for later tests.
    story_flags.flag[49] = 0;
}

}  // namespace
