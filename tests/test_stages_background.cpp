// Backgrounds and cloud planes: key frames through the recording draw mode, and the
// scroll and pan steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/scene.h"
#include "fresh_start_fixture.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/stage_table.h"
#include "stages/background.h"

namespace {

// A row is indexed by the zero-based stage. Slots without a name are null, and load stops at the
// first null. The row for stage 2 fills all nine slots, so it has no null to end it.
const char* const STAGE_BACKGROUNDS[5][9] = {
    {"bgp01-1", "bgp01-2", "bgp01-3"},
    {"bgp02", "bgp02_2", "bgp02_3", "bgp02_4"},
    {"bgp03", "bgp03_2", "bgp03_3", "bgp03_4", "bgp03_5", "bgp03_6", "bgp03_7", "bgp03_8", "bgp03_9"},
    {"bgp05"},
    {"bgp04_1", "bgp04_2", "bgp04_3", "bgp04_4", "bgp04_5"},
};
const char* const STAGE_CLOUDS[5][2] = {{"cloud01", "cloud05"}, {"cloud02"}, {}, {}, {"cloud03", "cloud04"}};
// load copies the stage's entry into parallax_divisor. The sideways shift is the player's distance
// from x 320 divided by it: at x 120, stage 0 shifts (320 - 120) / 4 = 50 pixels.
const float STAGE_DIVISORS[5] = {4.0f, 5.0f, 2.0f, 10.0f, 300.0f};

class BackgroundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Record, false});
        // Held outside stage_textures, so release() leaves it alone and one load serves the whole
        // suite.
        black_texture = CreateTextureFromArchive("cvl1.dat", "black", 0, nullptr);
    }
    void TearDown() override { release(); }

    // A freshly loaded stage with the player at x.
    void load(int stage, float x) {
        // A test may call load many times, as ScrollSteps does. Without this, the pointers of the
        // previous stage would be overwritten before their Release.
        release();
        LunaSetDrawMode(LunaDrawMode::Record);
        stage_index = stage;
        frame_count = 0;
        scroll_y = 0;
        // Stage 3 starts with a pan of -100, which the offsets worked out in
        // FourthStageClampsTheLeftEdge build on.
        scroll_y2 = stage == 3 ? -100 : 0;
        background_phase = 0;
        stage_section = 0;
        shake = 0;
        streak_count = 0;
        parallax_divisor = STAGE_DIVISORS[stage];
        players[0].x = x;
        // The bound is tested before the name is read, because a full row of nine has no null
        // behind it.
        for (int i = 0; i < 9 && STAGE_BACKGROUNDS[stage][i]; ++i)
            stage_textures.background_surfaces[i] =
                CreateSurfaceFromArchive("cvl2.dat", STAGE_BACKGROUNDS[stage][i], 1, nullptr);
        for (int i = 0; i < 2 && STAGE_CLOUDS[stage][i]; ++i) {
            stage_textures.cloud_textures[i] = CreateTextureFromArchive("cvl1.dat", STAGE_CLOUDS[stage][i], 1, nullptr);
            stage_textures.cloud_planes[i] = CreatePlaneModel(320.0f, 240.0f, 2, 2, 1.0f, nullptr);
            stage_textures.cloud_planes[i]->SetTexture(0, stage_textures.cloud_textures[i], -1, -1);
        }
    }
    static void release() {
        for (Surface*& s : stage_textures.background_surfaces)
            if (s) s->Release();
        for (Model*& m : stage_textures.cloud_planes)
            if (m) m->Release();
        for (Texture*& t : stage_textures.cloud_textures)
            if (t) t->Release();
        // Clearing the pointers lets release() run twice in a row, as TearDown followed by the
        // next load does, without releasing anything a second time.
        stage_textures = StageTextures{};
    }
    // Draws the whole background afresh on each call and keeps the records of one kind in drawing
    // order. A test that wants two kinds calls it twice, with the globals unchanged in between.
    static std::vector<LunaDrawCall> drawn(LunaDrawCall::Kind kind) {
        LunaClearDrawLog();
        draw_background();
        std::vector<LunaDrawCall> out;
        for (const LunaDrawCall& c : LunaDrawLog())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

// x and y are the place on the screen. The other four are source edges within the picture, with
// right and bottom exclusive: 120 to 520 is 400 pixels wide.
struct BlitRect {
    std::string picture;
    int x, y, left, top, right, bottom;
};

// Only the left and top of dst are compared, since a blit is placed by its corner and takes its
// size from the source rectangle.
void expect_blit(const LunaDrawCall& c, const BlitRect& e) {
    EXPECT_EQ(c.picture, e.picture);
    EXPECT_EQ(c.dst.left, e.x) << e.picture;
    EXPECT_EQ(c.dst.top, e.y) << e.picture;
    EXPECT_EQ(c.src.left, e.left) << e.picture;
    EXPECT_EQ(c.src.top, e.top) << e.picture;
    EXPECT_EQ(c.src.right, e.right) << e.picture;
    EXPECT_EQ(c.src.bottom, e.bottom) << e.picture;
}

// The expected alpha falls by 10 every five frames: at frame 129 it is 255 - 25 * 10 = 5, and at
// 130 it would be -5 and is held at 0. The picture is still drawn, fully transparent, up to frame
// 499.
TEST_F(BackgroundTest, FirstStageFadesInOverFiveHundredFrames) {
    const struct {
        int frame;
        bool drawn;
        uint32_t colour;
    } cases[] = {
        {0, true, 0xFFFFFFFFu},   {5, true, 0xF5FFFFFFu},   {129, true, 0x05FFFFFFu},
        {130, true, 0x00FFFFFFu}, {499, true, 0x00FFFFFFu}, {500, false, 0},
    };
    load(0, 240.0f);
    for (const auto& c : cases) {
        frame_count = c.frame;
        std::vector<LunaDrawCall> draws = drawn(LunaDrawCall::Draw);
        ASSERT_EQ(draws.size(), c.drawn ? 1u : 0u) << c.frame;
        // With no draw expected, draws is empty and draws[0] must not be read.
        if (!c.drawn) continue;
        EXPECT_EQ(draws[0].picture, "black");
        EXPECT_EQ(draws[0].color, c.colour) << c.frame;
        EXPECT_EQ(draws[0].src.left, 128);
        EXPECT_EQ(draws[0].src.bottom, 242);
        EXPECT_EQ(draws[0].dst.left, 120);
        EXPECT_EQ(draws[0].dst.right, 520);
    }
}

// At scroll_y 100 the current picture moves down 100 rows and shows its top 380. The gap above is
// filled with rows 380 to 480 of the next picture.
TEST_F(BackgroundTest, ParallaxAndWrapOfTheTwoPieces) {
    load(0, 320.0f);
    scroll_y = 100;
    background_phase = 1;  // bgp01-2 comes in from the top
    std::vector<LunaDrawCall> b = drawn(LunaDrawCall::Blit);
    ASSERT_EQ(b.size(), 2u);
    expect_blit(b[0], {"bgp01-1", 120, 100, 120, 0, 520, 380});
    expect_blit(b[1], {"bgp01-2", 120, 0, 120, 380, 520, 480});

    players[0].x = 120.0f;  // (320 - 120) / 4 = 50 to the left
    b = drawn(LunaDrawCall::Blit);
    ASSERT_EQ(b.size(), 2u);
    expect_blit(b[0], {"bgp01-1", 120, 100, 70, 0, 470, 380});
}

// The jolt is 50 / 3 = 16 in whole numbers, and its sign follows the parity of frame_count / 3:
// 600 / 3 = 200 is even and gives 120 + 16 = 136, 603 / 3 = 201 is odd and gives 104.
TEST_F(BackgroundTest, ShakeJoltsByAThirdEveryThreeFrames) {
    load(0, 320.0f);
    shake = 50;
    scroll_y = 100;
    const int expected_left[] = {136, 136, 136, 104, 104, 104, 136};
    for (int f = 0; f < 7; ++f) {
        frame_count = 600 + f;
        std::vector<LunaDrawCall> b = drawn(LunaDrawCall::Blit);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0].src.left, expected_left[f]) << f;
    }
}

// At o = -130 the source would start at 120 - 130 = -10 and is held at 0. The lower piece ends at
// 520 - 130 = 390, while the upper one is expected to span 0 to 400.
TEST_F(BackgroundTest, FourthStageClampsTheLeftEdge) {
    load(3, 120.0f);  // o = -100 - 20 = -120
    shake = 30;
    frame_count = 3;  // odd third: o - 10 = -130
    streak_count = 100;
    scroll_y = 40;
    std::vector<LunaDrawCall> b = drawn(LunaDrawCall::Blit);
    ASSERT_EQ(b.size(), 2u);
    expect_blit(b[0], {"bgp05", 120, 40, 0, 0, 390, 440});
    expect_blit(b[1], {"bgp05", 120, 0, 0, 440, 400, 480});
    frame_count = 0;  // o + 10 = -110: no clamp
    b = drawn(LunaDrawCall::Blit);
    ASSERT_EQ(b.size(), 2u);
    expect_blit(b[0], {"bgp05", 120, 40, 10, 0, 410, 440});
    expect_blit(b[1], {"bgp05", 120, 0, 10, 440, 410, 480});
    std::vector<LunaDrawCall> d = drawn(LunaDrawCall::Draw);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].color, 0x4BC8C8C8u);  // 100 streaks: alpha 75
    // Each streak accounts for two line records, so 100 streaks give 200.
    EXPECT_EQ(drawn(LunaDrawCall::Line).size(), 200u);
}

// With the player at 320 the offset is scroll_y2 alone. The source starts at 120 + 400 = 520, so
// 120 columns remain before the picture's edge at 640 and the neighbour supplies the other 280.
// The split at scroll_y doubles both parts to four blits.
TEST_F(BackgroundTest, ThirdStagePanoramaShowsItsNeighbour) {
    load(2, 320.0f);
    scroll_y2 = 400;  // o = 400
    scroll_y = 100;
    std::vector<LunaDrawCall> b = drawn(LunaDrawCall::Blit);
    ASSERT_EQ(b.size(), 4u);
    expect_blit(b[0], {"bgp03", 120, 100, 520, 0, 640, 380});     // screen 120..240
    expect_blit(b[1], {"bgp03", 120, 0, 520, 380, 640, 480});
    expect_blit(b[2], {"bgp03_2", 240, 100, 0, 0, 280, 380});     // screen 240..520
    expect_blit(b[3], {"bgp03_2", 240, 0, 0, 380, 280, 480});

    // The window now ends at 120 + 120 + 400 = 640, exactly on the picture's edge.
    scroll_y2 = 120;  // o = 120: the neighbour's source is empty
    background_phase = 30;
    b = drawn(LunaDrawCall::Blit);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].picture, "bgp03");
}

TEST_F(BackgroundTest, SecondStageDarkensInFourSteps) {
    load(1, 320.0f);
    const struct {
        int phase, scroll;
        uint32_t alpha;
    } cases[] = {
        {4, 200, 40}, {4, 300, 80}, {4, 500, 120}, {4, 800, 160}, {5, 0, 160}, {5, 900, 160},
    };
    for (const auto& c : cases) {
        background_phase = c.phase;
        scroll_y = c.scroll;
        std::vector<LunaDrawCall> d = drawn(LunaDrawCall::Draw);
        ASSERT_EQ(d.size(), 1u);
        // The top byte of the colour is its alpha. In phase 5 it stays at 160 even with the scroll
        // back at 0.
        EXPECT_EQ(d[0].color >> 24, c.alpha) << c.phase << " " << c.scroll;
        EXPECT_EQ(drawn(LunaDrawCall::Plane).size(), 1u);
    }
    background_phase = 3;
    EXPECT_TRUE(drawn(LunaDrawCall::Draw).empty());
    EXPECT_TRUE(drawn(LunaDrawCall::Plane).empty());
}

TEST_F(BackgroundTest, FirstStageCloudPlanes) {
    load(0, 320.0f);
    frame_count = 960;
    scroll_y = 240;
    background_phase = 1;
    std::vector<LunaDrawCall> p = drawn(LunaDrawCall::Plane);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].picture, "cloud01");
    EXPECT_FLOAT_EQ(p[0].u, 0.25f);   // 960 of 3840 frames
    EXPECT_FLOAT_EQ(p[0].v, -0.5f);   // half a picture scrolled
    EXPECT_EQ(p[1].picture, "cloud05");

    // q is (320 - 160) / 4, using the divisor load set for stage 0.
    players[0].x = 160.0f;  // q = 40: the clouds shift 40 / 640 of a texture
    background_phase = 2;
    p = drawn(LunaDrawCall::Plane);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_FLOAT_EQ(p[0].u, 0.25f - 0.0625f);

    background_phase = 4;
    EXPECT_TRUE(drawn(LunaDrawCall::Plane).empty());
}

// The planes come in the reverse of their order in STAGE_CLOUDS, so cloud03 is drawn over cloud04.
TEST_F(BackgroundTest, FifthStageCloudOrderAndDusk) {
    load(4, 320.0f);
    background_phase = 6;
    frame_count = 8000;
    std::vector<LunaDrawCall> p = drawn(LunaDrawCall::Plane);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].picture, "cloud04");
    EXPECT_EQ(p[1].picture, "cloud03");
    std::vector<LunaDrawCall> d = drawn(LunaDrawCall::Draw);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].color, 0x96FFFFFFu);  // 8000 / 80 + 50 held at 150
    EXPECT_EQ(d[0].src.left, 192);
    background_phase = 11;
    EXPECT_TRUE(drawn(LunaDrawCall::Plane).empty());
}

// Step and wrap depend on the phase as well as the stage: from 958, stage 1 goes to 0 in phase 2
// but to 959 in phase 3. A wrap keeps the excess, as in 476 + 6 = 482, which becomes 2.
TEST_F(BackgroundTest, ScrollSteps) {
    const struct {
        int stage, phase, start, after;
    } cases[] = {
        {0, 0, 478, 479}, {0, 0, 479, 0}, {1, 2, 958, 0}, {1, 3, 958, 959}, {2, 35, 476, 2},
        {2, 44, 0, 7},    {2, 0, 0, 4},   {3, 0, 10, 11}, {4, 9, 950, 2},   {4, 20, 5, 6},
    };
    for (const auto& c : cases) {
        load(c.stage, 320.0f);
        // Set after load, which zeroes both the phase and the scroll.
        background_phase = c.phase;
        scroll_y = c.start;
        update_background_scroll();
        EXPECT_EQ(scroll_y, c.after) << c.stage << " " << c.phase;
    }
}

// In sections 16, 18, 21 and 22 the expected divisor is 2 + pan / 320, taken from the pan after
// its step: 399 gives 3.246875, and the pan's end at 640 gives 4. Section 29 lowers the divisor by
// 0.0025 while it is above 2, so 2.001 ends just below 2, and exactly 2 stays put.
TEST_F(BackgroundTest, ThirdStagePanFollowsTheSections) {
    // clang-format off
    const struct { int section, frame, pan; float divisor; int pan_after; float divisor_after; } cases[] = {
        {16, 400, 0, 2.0f, 0, 2.0f},         // waits
        {16, 401, 0, 2.0f, 1, 2.003125f},    // then pans as 18
        {18, 0, 640, 2.0f, 640, 4.0f},
        {23, 0, 10, 2.5f, 9, 3.0f},
        {21, 0, 400, 2.0f, 399, 3.246875f},
        {22, 0, 100, 2.0f, 101, 2.315625f},
        {25, 0, 10, 2.0f, 10, 3.0f},
        {29, 0, 10, 2.001f, 10, 2.001f - 0.0025f},
        {29, 0, 10, 2.0f, 10, 2.0f},
        {5, 0, 320, 3.0f, 320, 3.0f},
    };
    // clang-format on
    for (const auto& c : cases) {
        load(2, 320.0f);
        stage_section = c.section;
        frame_count = c.frame;
        scroll_y2 = c.pan;
        parallax_divisor = c.divisor;
        update_background_scroll();
        EXPECT_EQ(scroll_y2, c.pan_after) << c.section;
        // The divisor steps are not all exact in binary, so it is compared with a float tolerance,
        // while the whole-number pan must match exactly.
        EXPECT_FLOAT_EQ(parallax_divisor, c.divisor_after) << c.section;
    }
}

}  // namespace
