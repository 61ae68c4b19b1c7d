// Transitions part-way through: every size, drift, drop and alpha is truncated toward
// zero, which the end values alone (all whole numbers) cannot tell from rounding or floor.
#include <gtest/gtest.h>

#include <vector>

#include "frame/scene.h"
#include "frame/transition.h"
#include "frame_test_support.h"
#include "platform/luna_test.h"

namespace {

class Audit6Transition : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        write_frame_archives();
        LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Record, false});
        black_texture = CreateTextureFromArchive("cvl1.dat", "black", 0, nullptr);
    }
    void TearDown() override {
        black_texture->Release();
        black_texture = nullptr;
        transition_running = 0;
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }
    // Starts kind, puts value into cell, and returns the draws of the next call.
    static std::vector<LunaDrawCall> draw_with(int kind, int cell, float value) {
        start_transition(kind);
        transition_cells[cell].value = value;
        LunaClearDrawLog();
        draw_transition();
        return LunaDrawLog();
    }
};

}  // namespace

TEST_F(Audit6Transition, MidWayValuesAreTruncatedTowardZero) {
    // Value 0.375 (exact in a float), brick column 4, row 1 (cell 49):
    // d = 0.6875, w = trunc(27.5) = 27, h = trunc(13.75) = 13,
    // t = trunc(-20 x 0.625 x 1) = trunc(-12.5) = -12, k = trunc(+-80 x 1.875^2) = +-281,
    // x = 320 + 140 + 12 - 40 = 432, y = 60 -+ 281.
    struct BrickCase {
        int kind;
        float left, top, right, bottom;
    };
    const BrickCase bricks[] = {
        {10, 405, -234, 459, -208},
        {11, 405, 328, 459, 354},
    };
    for (const BrickCase& c : bricks) {
        const std::vector<LunaDrawCall> draws = draw_with(c.kind, 49, 0.375f);
        ASSERT_EQ(draws.size(), 72u);
        const LunaRect& r = draws[49].dst;
        EXPECT_EQ(r.left, c.left) << c.kind;
        EXPECT_EQ(r.top, c.top) << c.kind;
        EXPECT_EQ(r.right, c.right) << c.kind;
        EXPECT_EQ(r.bottom, c.bottom) << c.kind;
    }

    // Alpha trunc(0.375 x 255) = trunc(95.625) = 95; the stepped fade takes 95 / 50 x 50.
    struct AlphaCase {
        int kind;
        uint32_t alpha;
    };
    const AlphaCase alphas[] = {{20, 95}, {21, 95}, {23, 50}, {24, 95}, {25, 95}};
    for (const AlphaCase& c : alphas) {
        const std::vector<LunaDrawCall> draws = draw_with(c.kind, 0, 0.375f);
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws[0].color, (c.alpha << 24) | 0x00ffffffu) << c.kind;
    }
}
