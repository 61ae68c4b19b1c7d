// Stand-in art, cell by cell: the game draws a picture one source rectangle at a time, so
// whatever a cell paints outside its own rectangle turns up in some other drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "frame/standins/standin.h"
#include "frame/standins/standin_art.h"

namespace {

// Painted pixels of the image that lie outside the rectangle.
int pixels_outside(const StandinImage& im, const StandinCell& c) {
    int n = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if ((x < c.left || x >= c.right || y < c.top || y >= c.bottom) &&
                im.rgba[(size_t(y) * im.width + x) * 4 + 3] != 0)
                ++n;
    return n;
}

}  // namespace

// Each cell of a sheet (Cells and Text pictures: a clear ground with something painted
// per cell) painted alone must leave every pixel outside its rectangle clear. Opaque and
// black pictures are one painting throughout, which their cells only cut up.
TEST(StandinCellPaint, EveryCellPaintsOnlyInsideItsRectangle) {
    std::ostringstream spills;
    int cells = 0;
    for (const StandinPicture& p : all_standin_pictures()) {
        if (p.style != StandinStyle::Cells && p.style != StandinStyle::Text) continue;
        for (const StandinCell& c : p.cells) {
            StandinPicture alone = p;
            alone.cells = {c};
            const int outside = pixels_outside(render_standin(alone), c);
            ++cells;
            if (outside > 0)
                spills << p.archive << ":" << p.name << " cell \"" << c.label << "\" (" << c.left << "," << c.top
                       << ")-(" << c.right << "," << c.bottom << "): " << outside << " pixels outside\n";
        }
    }
    EXPECT_GT(cells, 1000);
    EXPECT_EQ(spills.str(), "");
}

// The painters themselves, on cells placed with room round them: every style and shape
// keeps to the rectangle, the smallest cells and those at the picture's edge included.
TEST(StandinCellPaint, EveryStyleAndShapeKeepsToItsRectangle) {
    struct Case {
        StandinStyle style;
        StandinShape shape;
        int left, top, w, h;
        bool arrow, backdrop;
        const char* label;
    };
    const Case cases[] = {
        {StandinStyle::Text, StandinShape::Box, 10, 10, 60, 20, false, false, "LONG LINE OF LETTERS"},
        {StandinStyle::Text, StandinShape::Box, 10, 10, 3, 3, false, false, "X"},
        {StandinStyle::Text, StandinShape::Box, 0, 0, 40, 30, false, true, "PANEL"},
        {StandinStyle::Text, StandinShape::Box, 10, 10, 30, 90, false, false, "TWO\nLINES"},
        {StandinStyle::Cells, StandinShape::Box, 10, 10, 50, 30, true, false, "turned"},
        {StandinStyle::Cells, StandinShape::Box, 0, 0, 2, 2, false, false, "tiny"},
        {StandinStyle::Cells, StandinShape::Blob, 10, 10, 40, 40, true, false, "blob"},
        {StandinStyle::Cells, StandinShape::Ring, 10, 10, 60, 40, false, false, "ring"},
        {StandinStyle::Cells, StandinShape::Star, 10, 10, 40, 40, true, false, "star"},
        {StandinStyle::Cells, StandinShape::Bullet, 10, 10, 12, 30, true, false, "bullet"},
        {StandinStyle::Cells, StandinShape::Ship, 10, 10, 100, 80, false, false, "ship"},
        {StandinStyle::Cells, StandinShape::Pattern, 10, 10, 64, 64, false, false, "cloud"},
    };
    for (const Case& k : cases) {
        StandinCell c{k.left, k.top, k.left + k.w, k.top + k.h, k.label, k.arrow, k.backdrop, k.shape};
        const StandinPicture p{"cvl3.dat", "cells", k.left + k.w + 20, k.top + k.h + 20, k.style, {c}};
        EXPECT_EQ(pixels_outside(render_standin(p), c), 0) << k.label;
    }
}

// Cells of one kind are lettered at one size: in every picture, cells of one look and one
// height share a scale unless a cell asks for its own, and cells of one look and one size
// always do. No label is too long for the font's own size.
TEST(StandinLettering, CellsOfOneKindAreLetteredAtOneSize) {
    for (const StandinPicture& p : all_standin_pictures()) {
        std::map<std::pair<int, int>, int> by_height;
        std::map<std::tuple<int, int, int>, int> by_size;
        for (size_t i = 0; i < p.cells.size(); ++i) {
            const int scale = standin_text_scale(p, i);
            if (scale < 0) continue;
            const StandinCell& c = p.cells[i];
            const std::string where = p.name + ":" + c.label;
            EXPECT_GE(scale, 1) << where << " is shrunk below the font's size";
            const int look = int(c.look), w = c.right - c.left, h = c.bottom - c.top;
            auto [sized, fresh] = by_size.emplace(std::make_tuple(look, w, h), scale);
            EXPECT_TRUE(fresh || sized->second == scale)
                << where << " at " << scale << ", its like at " << sized->second;
            if (c.text_scale > 0) continue;
            auto [high, first] = by_height.emplace(std::make_pair(look, h), scale);
            EXPECT_TRUE(first || high->second == scale)
                << where << " at " << scale << ", others as high at " << high->second;
        }
    }
}

// The game mirrors the right-hand speaker's balloon (its source from column 128k + 128
// back to 128k + 1): the balloons read the same either way round.
TEST(StandinLettering, BalloonsReadTheSameMirrored) {
    const std::vector<StandinPicture> all = all_standin_pictures();
    const auto sheet = std::find_if(all.begin(), all.end(), [](const StandinPicture& p) { return p.name == "window"; });
    ASSERT_NE(sheet, all.end());
    const StandinImage im = render_standin(*sheet);
    for (int k = 0; k < 4; ++k) {
        int differ = 0, painted = 0;
        for (int y = 0; y < 256; ++y)
            for (int j = 0; j < 128; ++j) {
                const uint8_t* a = &im.rgba[(size_t(y) * im.width + 128 * k + j) * 4];
                const int mx = 128 * k + 128 - j;
                if (mx >= im.width) continue;
                const uint8_t* b = &im.rgba[(size_t(y) * im.width + mx) * 4];
                painted += a[3] > 0;
                differ += std::abs(a[3] - b[3]) > 8 || std::abs(a[0] - b[0]) > 24;
            }
        EXPECT_GT(painted, 128 * 256 / 2) << "balloon " << k << " is a window";
        EXPECT_LT(differ, 128 * 256 / 100) << "balloon " << k;
    }
}

// A turned cell is lettered reading down it, the letters' tops to its right: after the
// game's quarter turn back it reads left to right.
TEST(StandinLettering, TurnedLetteringReadsDownTheCell) {
    StandinCell c{10, 10, 40, 160, "ENDING"};
    c.look = StandinLook::Turned;
    const StandinImage im = render_standin({"cvl4.dat", "turned", 60, 180, StandinStyle::Text, {c}});
    int top = 180, bottom = -1, left = 60, right = -1;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if (im.rgba[(size_t(y) * im.width + x) * 4 + 3] > 0)
                top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x),
                right = std::max(right, x);
    EXPECT_GT(bottom - top, 3 * (right - left)) << "a line down the cell";
    // The E's long back is its left side lying down: the cell's top row of ink is a bar
    // across the letter's height.
    int bar = 0;
    for (int x = left; x <= right; ++x) bar += im.rgba[(size_t(top + 1) * im.width + x) * 4 + 3] > 0;
    EXPECT_GT(bar, (right - left) / 2);
}

// What the screens draw text over is opaque: every panel, button, banner (dimmed or not)
// and portrait of the lists covers its whole cell, so nothing under it shows through.
TEST(StandinLettering, PlatesUnderTextAreOpaque) {
    auto is_plate = [](const StandinCell& c) {
        const StandinLook look = c.backdrop && c.look == StandinLook::Style ? StandinLook::Panel : c.look;
        return look == StandinLook::Panel || look == StandinLook::Button || look == StandinLook::Banner ||
               look == StandinLook::Dimmed || look == StandinLook::Portrait;
    };
    int plates = 0;
    for (const StandinPicture& p : all_standin_pictures()) {
        if (std::none_of(p.cells.begin(), p.cells.end(), is_plate)) continue;
        const StandinImage im = render_standin(p);
        for (const StandinCell& c : p.cells) {
            if (!is_plate(c)) continue;
            ++plates;
            int clear = 0;
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = c.left; x < c.right; ++x) clear += im.rgba[(size_t(y) * im.width + x) * 4 + 3] != 255;
            EXPECT_EQ(clear, 0) << p.name << ":" << c.label << " at (" << c.left << "," << c.top << ")";
        }
    }
    EXPECT_GT(plates, 50);
}
