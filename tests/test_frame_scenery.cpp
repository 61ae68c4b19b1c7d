// The stand-in scenery and instruments as the build paints them: backgrounds that join
// without a seam wherever the game joins them, dark and soft enough for what moves over
// them; see-through cloud layers; the brick wall; and the head-up display's instruments
// inside their cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "frame/standins/standin.h"
#include "frame/standins/standin_art.h"
#include "standin_pixels.h"
#include "tools/art_figures.h"

namespace {

bool is_ground(StandinShape s) {
    return s == StandinShape::Farmland || s == StandinShape::Sea || s == StandinShape::City ||
           s == StandinShape::Canyon || s == StandinShape::CloudSea;
}

// The stages' backgrounds by look, each painted once (the opening's and the ending's
// scenes wear the same looks, but the game never joins them).
const std::map<StandinShape, std::vector<StandinImage>>& grounds() {
    static const std::map<StandinShape, std::vector<StandinImage>> painted = [] {
        std::map<StandinShape, std::vector<StandinImage>> out;
        std::vector<StandinPicture> stages;
        standin_pictures_stages(stages);
        for (const StandinPicture& p : stages)
            if (p.cells.size() == 1 && is_ground(p.cells[0].shape)) out[p.cells[0].shape].push_back(render_standin(p));
        return out;
    }();
    return painted;
}

// Mean luminance step between two lines of pixels, each given by a function of its index.
template <typename A, typename B>
double step(int n, A a, B b) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += std::abs(luma(a(i)) - luma(b(i)));
    return sum / n;
}

TEST(SceneryPictures, EveryStageHasItsOwnLookOnEveryBackground) {
    ASSERT_EQ(grounds().size(), 5u) << "one look per stage";
    size_t pictures = 0;
    for (const auto& [look, images] : grounds()) pictures += images.size();
    EXPECT_EQ(pictures, 3u + 4u + 9u + 1u + 5u);
}

TEST(SceneryPictures, JoinWithoutSeamsWhereTheGameJoinsThem) {
    // The game shows one picture's top row under another's bottom row (the same picture or
    // the next of its stage), and the third stage's pictures side by side. Across such a
    // seam the ground changes no more than between any two neighbouring rows (or columns)
    // inside a picture.
    for (const auto& [look, images] : grounds()) {
        SCOPED_TRACE("look " + std::to_string(int(look)));
        double rows = 0, columns = 0;  // the largest steps inside
        for (const StandinImage& a : images) {
            for (int y = 0; y + 1 < a.height; ++y)
                rows = std::max(
                    rows, step(a.width, [&](int x) { return at(a, x, y); }, [&](int x) { return at(a, x, y + 1); }));
            for (int x = 0; x + 1 < a.width; ++x)
                columns = std::max(
                    columns,
                    step(a.height, [&](int y) { return at(a, x, y); }, [&](int y) { return at(a, x + 1, y); }));
        }
        for (const StandinImage& a : images)
            for (const StandinImage& b : images) {
                const int w = a.width, h = a.height;
                EXPECT_LE(step(w, [&](int x) { return at(a, x, 0); }, [&](int x) { return at(b, x, h - 1); }), rows);
                EXPECT_LE(step(h, [&](int y) { return at(a, w - 1, y); }, [&](int y) { return at(b, 0, y); }), columns);
            }
    }
}

TEST(SceneryPictures, StayDarkMutedAndSoftUnderWhatMoves) {
    for (const auto& [look, images] : grounds()) {
        for (const StandinImage& im : images) {
            SCOPED_TRACE("look " + std::to_string(int(look)));
            std::vector<double> lumas;
            int vivid = 0, pale_cyan = 0;
            art_figures::Frame frame;
            for (int y = 0; y < im.height; ++y)
                for (int x = 0; x < im.width; ++x) {
                    const Pixel p = at(im, x, y);
                    ASSERT_EQ(p.a, 255);
                    lumas.push_back(luma(p));
                    vivid += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60;
                    pale_cyan += p.b > p.r + 40 && p.g > p.r + 30 && luma(p) > 100;
                    frame.push_back(0xFF000000u | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b));
                }
            std::sort(lumas.begin(), lumas.end());
            const double mean = std::accumulate(lumas.begin(), lumas.end(), 0.0) / double(lumas.size());
            EXPECT_GT(mean, 20.0) << "not black";
            EXPECT_LT(mean, 75.0);
            EXPECT_LT(lumas[lumas.size() * 99 / 100], 105.0) << "nothing much lighter than the rest";
            EXPECT_LT(lumas[lumas.size() * 99 / 100] - lumas[lumas.size() / 100], 75.0) << "low in contrast";
            EXPECT_EQ(vivid, 0) << "no pure colours";
            EXPECT_EQ(pale_cyan, 0) << "the aircraft's colour is its own";
            EXPECT_LT(art_figures::strong_edge_share(frame), 0.001) << "no strong edges where it is shown";
        }
    }
}

TEST(SceneryPictures, CloudLayersAreSoftSeeThroughAndTile) {
    int layers = 0;
    for (const StandinPicture& p : all_standin_pictures()) {
        if (p.cells.size() != 1 || p.cells[0].shape != StandinShape::CloudLayer) continue;
        SCOPED_TRACE(p.name);
        ++layers;
        const StandinImage im = render_standin(p);
        int clear = 0, most = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                clear += at(im, x, y).a == 0;
                most = std::max(most, at(im, x, y).a);
            }
        EXPECT_GT(clear, im.width * im.height / 3) << "clear between the wisps";
        EXPECT_GT(most, 40) << "but there are wisps";
        EXPECT_LE(most, 100) << "see-through everywhere";
        // The plane repeats the picture: its edges join as its inside does.
        int seam = 0, inside = 0;
        for (int i = 0; i < im.width; ++i) {
            seam = std::max(seam, std::abs(at(im, i, 0).a - at(im, i, im.height - 1).a));
            seam = std::max(seam, std::abs(at(im, 0, i).a - at(im, im.width - 1, i).a));
            inside = std::max(inside, std::abs(at(im, i, 100).a - at(im, i, 101).a));
        }
        EXPECT_LE(seam, inside + 2);
    }
    EXPECT_EQ(layers, 5);
}

TEST(SceneryPictures, TheBrickIsAnOpaqueTileAndTheFadesStayBlack) {
    for (const StandinPicture& p : all_standin_pictures()) {
        if (p.name != "black") continue;
        const StandinImage im = render_standin(p);
        double brick = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                const Pixel px = at(im, x, y);
                ASSERT_EQ(px.a, 255) << x << "," << y;
                const bool in_brick = x < 80 && y >= 128 && y < 168;
                if (in_brick) brick += luma(px);
                else ASSERT_EQ(px.r + px.g + px.b, 0) << x << "," << y;
            }
        brick /= 80.0 * 40.0;
        EXPECT_GT(brick, 25.0) << "a tile, not a hole";
        EXPECT_LT(brick, 70.0) << "dark, like the scenery it covers";
        return;
    }
    FAIL() << "no \"black\" picture";
}

// One instrument cell alone in a picture with room round it.
StandinImage instrument(StandinShape shape, int w, int h) {
    StandinCell c{8, 8, 8 + w, 8 + h, "label"};
    c.shape = shape;
    return render_standin({"cvl3.dat", "instrument", w + 16, h + 16, StandinStyle::Cells, {c}});
}

TEST(Instruments, PaintInsideTheirCellsWithoutLabels) {
    struct Case {
        StandinShape shape;
        int w, h;
        double least_cover, most_mean_luma;  // share of the cell painted; mean luminance of the paint
    };
    const Case cases[] = {
        {StandinShape::RoundPanel, 260, 260, 0.1, 60}, {StandinShape::Needle, 100, 100, 0.03, 200},
        {StandinShape::GaugeFrame, 108, 30, 0.8, 50},  {StandinShape::GaugeBar, 100, 20, 1.0, 255},
        {StandinShape::RocketPlate, 170, 40, 0.8, 50}, {StandinShape::RocketIcon, 40, 60, 0.2, 200},
        {StandinShape::RocketSlot, 40, 60, 0.2, 60},   {StandinShape::RocketCharged, 40, 60, 0.2, 255},
        {StandinShape::Reticle, 90, 90, 0.05, 200},    {StandinShape::TargetMarker, 90, 90, 0.05, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shape));
        const StandinImage im = instrument(c.shape, c.w, c.h);
        int painted = 0;
        double sum = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                const Pixel p = at(im, x, y);
                if (p.a == 0) continue;
                ASSERT_TRUE(x >= 8 && y >= 8 && x < 8 + c.w && y < 8 + c.h) << x << "," << y;
                ++painted;
                sum += luma(p);
            }
        EXPECT_GE(painted, int(c.least_cover * c.w * c.h));
        EXPECT_LE(sum / std::max(painted, 1), c.most_mean_luma);
    }
}

TEST(Instruments, TheRoundPanelIsNoWiderThanItsHandAndLeavesTheStripBesideItClear) {
    // The hand is drawn 80 pixels wide in the middle of the panel's 208: the instrument
    // reaches little further, and beyond it only a shadow falls, to the lower right; above
    // it, where the top strip's labels are, the panel is clear.
    const StandinImage panel = instrument(StandinShape::RoundPanel, 260, 260);
    for (int y = 8; y < 268; ++y)
        for (int x = 8; x < 268; ++x) {
            const double u = (x + 0.5 - 138) / 130, v = (y + 0.5 - 138) / 130;
            if (std::hypot(u, v) > 0.4 && v < -0.15) {
                ASSERT_EQ(at(panel, x, y).a, 0) << x << "," << y;
            }
            if (std::hypot(u, v) < 0.29) {
                ASSERT_GT(at(panel, x, y).a, 200) << "an opaque face round the hand";
            }
        }
}

TEST(Instruments, TheHandPointsAlongPlusXAndTheBarTakesItsTint) {
    const StandinImage hand = instrument(StandinShape::Needle, 100, 100);
    int right = 0, left = 0;
    for (int y = 8; y < 108; ++y)
        for (int x = 8; x < 108; ++x)
            if (at(hand, x, y).a == 0) continue;
            else if (x >= 58 + 16) ++right;
            else if (x < 58 - 16) ++left;
    EXPECT_GT(right, 5 * left) << "the blade lies right of the hub";
    // The bar is pale in every channel, so the colour it is drawn with is the colour seen.
    const StandinImage bar = instrument(StandinShape::GaugeBar, 100, 20);
    for (int y = 8; y < 28; ++y)
        for (int x = 8; x < 108; ++x) ASSERT_GE(std::min({at(bar, x, y).r, at(bar, x, y).g, at(bar, x, y).b}), 160);
}

}  // namespace
