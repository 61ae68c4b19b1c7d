// The measures of how the play field reads (tools/art_figures.h) on pictures whose answer
// is known.
#include <gtest/gtest.h>

#include "tools/art_figures.h"

namespace {

using art_figures::Frame;

constexpr uint32_t BLACK = 0xFF000000u, WHITE = 0xFFFFFFFFu;

uint32_t grey(int v) { return 0xFF000000u | uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v); }

Frame flat(uint32_t colour) { return Frame(size_t(art_figures::SCREEN_W) * art_figures::SCREEN_H, colour); }

// Columns from x on take the colour.
void paint_from_column(Frame& f, int x, uint32_t colour) {
    for (int y = 0; y < art_figures::SCREEN_H; ++y)
        for (int c = x; c < art_figures::SCREEN_W; ++c) f[size_t(y) * art_figures::SCREEN_W + c] = colour;
}

std::vector<int> square(int left, int top, int side) {
    std::vector<int> out;
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x) out.push_back(y * art_figures::SCREEN_W + x);
    return out;
}

void paint(Frame& f, const std::vector<int>& pixels, uint32_t colour) {
    for (int p : pixels) f[size_t(p)] = colour;
}

TEST(StrongEdgeShare, CountsTheFieldPixelsBesideAStepAboveTheThreshold) {
    // A step of s grey levels gives |Sobel x| = 4 s in the two columns beside it: over
    // 384 from a step of 97 on. Every row of one column is 1/400 of the field.
    struct Case {
        int at, from, to;
        double share;
    };
    const Case cases[] = {
        {300, 0, 255, 2.0 / 400},  // both columns beside the step
        {300, 100, 196, 0.0},      // 4 x 96 = 384 is not over it
        {300, 100, 197, 2.0 / 400}, {60, 0, 255, 0.0},         // in the left panel
        {120, 0, 255, 1.0 / 400},  // on the field's edge: only its own first column
        {520, 0, 255, 1.0 / 400},  // and its last
    };
    for (const Case& c : cases) {
        Frame f = flat(grey(c.from));
        paint_from_column(f, c.at, grey(c.to));
        EXPECT_DOUBLE_EQ(art_figures::strong_edge_share(f), c.share)
            << "step at x " << c.at << " " << c.from << " to " << c.to;
    }
    EXPECT_EQ(art_figures::strong_edge_share(flat(WHITE)), 0.0);
}

TEST(ObjectContrast, IsTheWcagRatioOfTheCoreOrTheRimAgainstTheRing) {
    const std::vector<int> object = square(300, 200, 8);
    struct Case {
        const char* what;
        uint32_t ground, body, outline;  // outline: the object's outer pixel frame
        double ratio;
    };
    const Case cases[] = {
        {"white on black", BLACK, WHITE, WHITE, 21.0},
        {"the same grey", grey(128), grey(128), grey(128), 1.0},
        {"dark rim on white ground", WHITE, WHITE, BLACK, 21.0},
        {"white core in a dark rim on black", BLACK, WHITE, grey(20), 21.0},
    };
    for (const Case& c : cases) {
        Frame f = flat(c.ground);
        paint(f, object, c.outline);
        paint(f, square(301, 201, 6), c.body);
        EXPECT_NEAR(art_figures::object_contrast(f, object), c.ratio, 1e-9) << c.what;
    }
    // Grey 100 on black is about 3.5:1, grey 85 about 2.8:1: the 3:1 line lies between.
    Frame f = flat(BLACK);
    paint(f, object, grey(100));
    EXPECT_GT(art_figures::object_contrast(f, object), 3.0);
    paint(f, object, grey(85));
    EXPECT_LT(art_figures::object_contrast(f, object), 3.0);
}

TEST(ObjectContrast, TakesItsGroundFromThreePixelsAroundTheObjectOnly) {
    const std::vector<int> object = square(300, 200, 4);
    Frame f = flat(BLACK);
    paint(f, object, WHITE);
    // White four pixels away is not part of its ring; three pixels away it is.
    paint(f, square(296, 196, 1), WHITE);
    EXPECT_NEAR(art_figures::object_contrast(f, object), 21.0, 1e-9);
    paint(f, square(297, 197, 1), WHITE);
    EXPECT_LT(art_figures::object_contrast(f, object), 21.0);
    EXPECT_EQ(art_figures::object_contrast(f, {}), 0.0);
}

TEST(CoveredPixels, FollowTheSheetsOpaqueTexelsThroughTheDrawAndItsTurn) {
    // A sheet whose cell (0, 0)-(20, 10) is opaque in its left half only.
    StandinImage sheet;
    sheet.width = 32;
    sheet.height = 32;
    sheet.rgba.assign(size_t(32 * 32 * 4), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) sheet.rgba[(size_t(y) * 32 + x) * 4 + 3] = 255;
    LunaDrawCall call;
    call.kind = LunaDrawCall::Draw;
    call.src = {0, 0, 20, 10};
    call.dst = {100, 100, 140, 120};  // twice the size
    call.color = 0x7FFFFFFFu;         // under half opaque: covers nothing
    EXPECT_TRUE(art_figures::covered_pixels(call, sheet).empty());
    call.color = 0xFFFFFFFFu;
    std::vector<int> straight = art_figures::covered_pixels(call, sheet);
    EXPECT_EQ(straight.size(), 20u * 20u);
    for (int p : straight) {
        EXPECT_GE(p % art_figures::SCREEN_W, 100);
        EXPECT_LT(p % art_figures::SCREEN_W, 120);
    }
    // A quarter turn clockwise about the centre (120, 110): the opaque half now lies above it.
    call.kind = LunaDrawCall::DrawRotate;
    call.angle = DegreeToAngle(90.0f);
    std::vector<int> turned = art_figures::covered_pixels(call, sheet);
    EXPECT_EQ(turned.size(), 20u * 20u);
    for (int p : turned) {
        EXPECT_GE(p % art_figures::SCREEN_W, 110);
        EXPECT_LT(p % art_figures::SCREEN_W, 130);
        EXPECT_GE(p / art_figures::SCREEN_W, 90);
        EXPECT_LT(p / art_figures::SCREEN_W, 110);
    }
}

// A sheet whose every texel is opaque.
StandinImage solid_sheet() {
    StandinImage sheet;
    sheet.width = sheet.height = 64;
    sheet.rgba.assign(size_t(64 * 64 * 4), 255);
    return sheet;
}

TEST(CoveredPixels, OfABlitAreItsWholeRectangle) {
    LunaDrawCall blit;
    blit.kind = LunaDrawCall::Blit;
    blit.dst = {520, 0, 0, 0};      // x, y
    blit.src = {520, 0, 640, 480};  // left, top, right, bottom
    EXPECT_EQ(art_figures::covered_pixels(blit, StandinImage{}).size(), 120u * 480u);
}

TEST(SeenDraws, AreWhatNoLaterDrawCoversOpaquely) {
    const StandinImage sheet = solid_sheet();
    auto draw = [](float left, float top, float right, float bottom, uint32_t colour) {
        LunaDrawCall c;
        c.kind = LunaDrawCall::Draw;
        c.archive = "test.dat";
        c.picture = "solid";
        c.src = {0, 0, 32, 32};
        c.dst = {left, top, right, bottom};
        c.color = colour;
        return c;
    };
    struct Case {
        const char* what;
        LunaDrawCall later;
        size_t seen;  // of the first draw's 20 x 20
    };
    const Case cases[] = {
        {"an opaque draw over its left half", draw(100, 100, 110, 120, 0xFFFFFFFFu), 200},
        {"a faint fade over all of it", draw(0, 0, 640, 480, 0x20FFFFFFu), 400},
        {"an opaque draw over all of it", draw(90, 90, 130, 130, 0xFFFFFFFFu), 0},
    };
    for (const Case& c : cases) {
        const std::vector<LunaDrawCall> log = {draw(100, 100, 120, 120, 0xFFFFFFFFu), c.later};
        art_figures::SheetLookup lookup = [&](const std::string&, const std::string&) { return &sheet; };
        const art_figures::SeenDraws seen = art_figures::seen_draws(log, {0}, lookup);
        ASSERT_EQ(seen.visible.size(), 1u);
        EXPECT_EQ(seen.covered[0], 400u) << c.what;
        EXPECT_EQ(seen.visible[0].size(), c.seen) << c.what;
    }
    EXPECT_TRUE(art_figures::mostly_seen(100, 400));
    EXPECT_FALSE(art_figures::mostly_seen(99, 400));
    EXPECT_FALSE(art_figures::mostly_seen(7, 8));
}

}  // namespace

namespace {

// The figures on the stand-in art as built (scripts/measure_art.sh prints them): at most
// 3.5% of the field on a strong edge in any stage and 2.5% in the median one; in every
// stage the aircraft always, and at least 95% of the enemy bullets, at 3:1 or more against
// their ground.
TEST(PlayFieldFigures, EdgesAndContrastStayWithinTheirLimits) {
    std::vector<double> edges;
    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        edges.push_back(art_figures::stage_edge_share(stage));
        EXPECT_LE(edges.back(), 0.035);
        art_figures::ContrastOptions o;
        o.stage = stage;
        const art_figures::ContrastTally t = art_figures::stage_contrast(o);
        ASSERT_TRUE(t.runs_agree);
        EXPECT_GT(t.aircraft, 50) << "the aircraft was seen";
        EXPECT_GT(t.bullets, 100) << "bullets were seen";
        EXPECT_EQ(t.aircraft_clear, t.aircraft) << "lowest " << t.worst_aircraft;
        EXPECT_GE(t.bullet_share(), 0.95);
    }
    std::sort(edges.begin(), edges.end());
    EXPECT_LE(edges[2], 0.025) << "the median stage";
}

}  // namespace
