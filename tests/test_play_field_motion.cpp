// How each stage's field moves in the update pass: which stages shift the field with the
// player across (scroll_x), and which ease the player's side speed for the second scroll.
#include "tests/play_fixture.h"

namespace {

struct MotionCase {
    int stage;
    bool pans_with_player;
    float side_step;  // one frame held to the right, no rockets, divisor 4
};

class FieldMotionByStage : public PlayStage {};

TEST_F(FieldMotionByStage, ScrollXAndTheSideSpeedFollowTheStage) {
    // clang-format off
    const MotionCase cases[] = {
        {0, false, 5.4f}, {1, false, 5.4f}, {2, true, 5.15f}, {3, false, 5.15f}, {4, true, 5.4f},
        {-1, false, 5.4f}, {5, false, 5.4f},  // outside the table
    };
    // clang-format on
    for (const MotionCase& c : cases) {
        start(c.stage >= 0 && c.stage < 5 ? c.stage : 0, PLAY_LIVE);
        stage_index = c.stage;
        stage_section = 34;  // the leaving section: no timeline rows
        PlayerState& p = players[0];
        p.invincible = 0;
        p.rocket_stock = 0;
        p.x = 200.0f;
        hold({VK_RIGHT});
        for (int pass = 0; pass < 2; ++pass) {  // pressed, then held
            MainLoop();
            parallax_divisor = 4.0f;
            run_update_pass();
        }
        const float before = p.x;
        MainLoop();
        parallax_divisor = 4.0f;
        run_update_pass();
        EXPECT_NEAR(p.x - before, c.side_step, 1e-4f) << "stage " << c.stage;
        EXPECT_EQ(scroll_x, c.pans_with_player ? (320.0f - p.x) / 4.0f : 0.0f) << "stage " << c.stage;
    }
}

}  // namespace
