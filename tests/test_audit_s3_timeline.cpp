// The third stage's timeline, rows whose frames are not multiples of their period:
// the mission before the second route's boss sends its right-hand fighters in between
// the left-hand ones.
#include <vector>

#include "frame/transition.h"
#include "stages/formations.h"
#include "stages/timeline.h"
#include "play_fixture.h"

namespace {

class AuditS3Timeline : public PlayStage {
protected:
    void SetUp() override {
        start(2, PLAY_LIVE);
        transition_running = 0;
    }
};

TEST_F(AuditS3Timeline, SectionTwentyEightAlternatesItsFightersEveryThirtyFrames) {
    reset_enemies();
    stage_section = 28;
    background_phase = 0;
    scroll_y = 1;  // no background rule fires
    // Keep one enemy on the field so that the clear-field skip never cuts the wave short.
    const int keeper = spawn_formation_stage3(5);
    enemies[keeper].move_kind = 0;
    std::vector<int> left, right;
    for (int f = 1100; f <= 1400; ++f) {
        timeline_frame = f;
        const size_t before = enemies.size();
        run_timeline_stage3();
        if (enemies.size() == before) continue;
        ASSERT_EQ(enemies.size(), before + 1) << f;
        const Enemy& e = enemies.back();
        EXPECT_EQ(e.move_kind, 327);
        EXPECT_EQ(e.speed, 7.5f);
        EXPECT_GE(e.y, 200.0f);
        EXPECT_LT(e.y, 350.0f);
        if (e.direction == 0.0f) {
            EXPECT_LE(e.x, 0.0f);
            left.push_back(f);
        } else {
            EXPECT_EQ(e.direction, -3.1415927f);
            EXPECT_GE(e.x, 640.0f);
            right.push_back(f);
        }
    }
    EXPECT_EQ(left, (std::vector<int>{1140, 1200, 1260, 1320, 1380}));
    EXPECT_EQ(right, (std::vector<int>{1110, 1170, 1230, 1290, 1350}));
}

}  // namespace
