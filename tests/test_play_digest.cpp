// The state digest covers the values part scripts keep from call to call, which a stage
// load puts back.
#include <gtest/gtest.h>

#include <vector>

#include "parts/stage5_scripts.h"
#include "play/digest.h"
#include "play/stage_table.h"

namespace {

TEST(StateDigest, TheScriptsKeptValuesAreInItAndTheStageLoadResetsThemAll) {
    reset_stage_scripts();
    std::vector<float> kept;
    append_stage_script_values(kept);
    // Three difficulties each: the third stage's three held headings, the fourth stage's
    // strike target, the last mid-boss's two side-gun headings.
    ASSERT_EQ(kept.size(), 3u * 3u + 3u * 2u + 3u * 2u);
    for (float v : kept) EXPECT_EQ(v, 0.0f);

    const uint64_t before = play_digest();
    stage5::side_gun_heading[1][0] = 0.5f;
    const uint64_t held = play_digest();
    EXPECT_NE(held, before);

    kept.clear();
    append_stage_script_values(kept);
    EXPECT_EQ(kept[kept.size() - 4], 0.5f);  // NORMALY's first side gun

    reset_stage_scripts();
    EXPECT_EQ(play_digest(), before);
}

}  // namespace
