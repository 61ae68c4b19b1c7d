// Screen transitions: timing of every kind, what their frames draw, and the values part-way
// through.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frame/core/transition.h"
#include "frame/scene.h"
#include "frame_test_support.h"
#include "platform/luna_test.h"

namespace {

class FrameTransition : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        write_frame_archives();
        LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Record, false});
        black_texture = CreateTextureFromArchive("cvl1.dat", "black", 0, nullptr);
        transition_running = 0;
        transition_finished = 0;
        for (TransitionCell& c : transition_cells) c = {0.0f, 0};
    }
    void TearDown() override {
        black_texture->Release();
        black_texture = nullptr;
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }
    // The draws of one call of draw_transition.
    static std::vector<LunaDrawCall> draw_once() {
        LunaClearDrawLog();
        draw_transition();
        return LunaDrawLog();
    }
    // Draw calls until transition_running drops, the dropping call included.
    static int calls_until_idle() {
        int calls = 0;
        while (transition_running != 0 && calls < 10000) {
            draw_transition();
            ++calls;
        }
        return calls;
    }
    // Calls until transition_finished is set.
    static int calls_until_finished() {
        int calls = 0;
        while (transition_finished == 0 && calls < 10000) {
            draw_transition();
            ++calls;
        }
        return calls;
    }
    static bool rect_is(const LunaRect& r, float l, float t, float rr, float b) {
        return r.left == l && r.top == t && r.right == rr && r.bottom == b;
    }
};

}  // namespace

TEST_F(FrameTransition, TimingOfEachKind) {
    struct Case {
        int kind;
        float speed_override;  // 0: keep the kind's own speed
        int calls_to_finish;
    };
    const Case cases[] = {
        {10, 0, 95}, {11, 0, 95}, {20, 0, 51}, {21, 0, 51},      {22, 0, 51},
        {23, 0, 51}, {24, 0, 20}, {25, 0, 51}, {21, 0.01f, 101}, {23, 0.01f, 101},
    };
    for (const Case& c : cases) {
        start_transition(c.kind);
        if (c.speed_override != 0) transition_speed = c.speed_override;
        EXPECT_EQ(calls_until_finished(), c.calls_to_finish) << "kind " << c.kind;
        EXPECT_EQ(transition_running, 1);
        EXPECT_EQ(calls_until_idle(), 1) << "kind " << c.kind;  // dropped on the next call
    }
}

TEST_F(FrameTransition, SpeedsAndStartValues) {
    const std::pair<int, float> speeds[] = {{10, 0.025f}, {11, 0.025f}, {20, 0.02f}, {21, 0.02f},
                                            {22, 0.02f},  {23, 0.02f},  {24, 0.05f}, {25, 0.02f}};
    for (auto [kind, speed] : speeds) {
        start_transition(kind);
        EXPECT_EQ(transition_kind, kind);
        EXPECT_EQ(transition_speed, speed) << kind;
        const bool covers = kind == 10 || kind == 20 || kind == 22 || kind == 24;
        EXPECT_EQ(transition_cells[0].value, covers ? 0.0f : 1.0f) << kind;
    }
    start_transition(10);
    EXPECT_EQ(transition_cells[12 * 5 + 11].delay, 0);  // bottom-right brick starts at once
    EXPECT_EQ(transition_cells[0].delay, -54);          // top-left brick waits 54 frames
    EXPECT_EQ(transition_cells[12 * 2 + 3].delay, -54 + 12 + 4);
}

TEST_F(FrameTransition, CoverLeavesOnThe96thCallFullyCovered) {
    start_transition(10);
    std::vector<LunaDrawCall> last;
    int calls = 0;
    while (transition_running != 0) {
        last = draw_once();
        ++calls;
    }
    EXPECT_EQ(calls, 96);
    ASSERT_EQ(last.size(), 72u);
    // Full-size bricks in their running bond: column 0, rows 0 and 1.
    EXPECT_TRUE(rect_is(last[0].dst, 100, 0, 180, 40));
    EXPECT_TRUE(rect_is(last[1].dst, 60, 40, 140, 80));
    for (const LunaDrawCall& d : last) {
        EXPECT_EQ(d.picture, "black");
        EXPECT_TRUE(rect_is(d.src, 0, 128, 80, 168));
        EXPECT_EQ(d.color, 0xffffffffu);
        EXPECT_EQ(d.blend, BLEND_ALPHA);
        EXPECT_EQ(d.dst.right - d.dst.left, 80.0f);
    }
}

TEST_F(FrameTransition, BrickPlacesAtBothEnds) {
    start_transition(10);
    std::vector<LunaDrawCall> first = draw_once();
    ASSERT_EQ(first.size(), 72u);
    // Value 0: half size, 720 pixels above, spread from the middle (column 0: 60 left).
    EXPECT_TRUE(rect_is(first[0].dst, 60, -710, 100, -690));

    start_transition(11);
    first = draw_once();
    ASSERT_EQ(first.size(), 72u);
    // Kind 11's first frame is fully covered, every brick in place.
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 12; ++r) {
            const float x = static_cast<float>(80 * c + 140 - 40 * (r % 2));
            const float y = static_cast<float>(40 * r + 20);
            EXPECT_TRUE(rect_is(first[12 * c + r].dst, x - 40, y - 20, x + 40, y + 20)) << c << "," << r;
        }
    }
}

TEST_F(FrameTransition, FadeSquaresAndSteps) {
    start_transition(20);
    std::vector<LunaDrawCall> draws = draw_once();
    ASSERT_EQ(draws.size(), 120u);
    EXPECT_TRUE(rect_is(draws[0].dst, 120, 0, 160, 40));
    EXPECT_TRUE(rect_is(draws[11].dst, 120, 440, 160, 480));
    EXPECT_TRUE(rect_is(draws[12].dst, 160, 0, 200, 40));
    EXPECT_TRUE(rect_is(draws[119].dst, 480, 440, 520, 480));
    EXPECT_TRUE(rect_is(draws[0].src, 128, 0, 148, 20));
    EXPECT_EQ(draws[0].color, 0x00ffffffu);
    draws = draw_once();
    EXPECT_EQ(draws[0].color >> 24, 5u);  // trunc(0.02 x 255)

    start_transition(23);
    transition_speed = 0.01f;
    std::set<uint32_t> alphas;
    while (transition_running != 0) {
        for (const LunaDrawCall& d : draw_once()) {
            alphas.insert(d.color >> 24);
            EXPECT_TRUE(rect_is(d.src, 192, 0, 212, 20));
        }
    }
    EXPECT_EQ(alphas, (std::set<uint32_t>{0, 50, 100, 150, 200, 250}));
}

TEST_F(FrameTransition, BandCoversAndUncovers) {
    for (int kind : {24, 25}) {
        start_transition(kind);
        std::vector<uint32_t> alphas;
        while (transition_running != 0) {
            const std::vector<LunaDrawCall> draws = draw_once();
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_TRUE(rect_is(draws[0].dst, 0, 100, 640, 380));
            EXPECT_TRUE(rect_is(draws[0].src, 192, 192, 255, 255));
            alphas.push_back(draws[0].color >> 24);
        }
        EXPECT_EQ(alphas.front(), kind == 24 ? 0u : 255u);
        EXPECT_EQ(alphas.back(), kind == 24 ? 255u : 0u);
    }
}

TEST_F(FrameTransition, IdleTransitionNeitherDrawsNorAdvances) {
    start_transition(20);
    transition_running = 0;  // cut short, as the opening does
    EXPECT_TRUE(draw_once().empty());
    EXPECT_EQ(transition_cells[0].value, 0.0f);
}

TEST_F(FrameTransition, RestartMidWayTakesOverAtOnce) {
    start_transition(21);  // leaves every cell at 0 once done
    calls_until_idle();
    start_transition(11);
    for (int i = 0; i < 60; ++i) draw_transition();
    EXPECT_EQ(transition_cells[12 * 5 + 11].value, 0.0f);  // the first brick is gone
    EXPECT_GT(transition_cells[0].value, 0.5f);            // the last one has just begun to fall

    start_transition(10);
    EXPECT_EQ(transition_running, 1);
    EXPECT_EQ(transition_finished, 0);
    EXPECT_EQ(transition_cells[0].value, 0.0f);
    EXPECT_EQ(transition_cells[0].delay, -54);
    for (int i = 0; i < 40; ++i) draw_transition();
    EXPECT_LT(transition_cells[100].value, 1.0f);  // left at 0 by kind 11: 41 steps to cover
    draw_transition();
    for (int n = 72; n < 120; ++n) EXPECT_EQ(transition_cells[n].value, 1.0f) << n;
    EXPECT_EQ(calls_until_idle(), 96 - 41);
}

namespace {

// Transitions part-way through: every size, drift, drop and alpha is truncated toward
// zero, which the end values alone (all whole numbers) cannot tell from rounding or floor.
class TransitionMidWay : public FrameTransition {
protected:
    void TearDown() override {
        transition_running = 0;
        FrameTransition::TearDown();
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

TEST_F(TransitionMidWay, MidWayValuesAreTruncatedTowardZero) {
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
