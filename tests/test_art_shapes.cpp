// Stand-in art shapes: every shaped cell is still covered, outlined in its own colour and
// labelled small in its corner where it is big enough; turned ones carry the +x arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "frame/standin.h"
#include "frame/standin_art.h"

namespace {

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

Pixel at(const StandinImage& im, int x, int y) {
    const uint8_t* p = &im.rgba[(size_t(y) * im.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

constexpr StandinShape shapes[] = {StandinShape::Blob,   StandinShape::Ring, StandinShape::Star,
                                   StandinShape::Bullet, StandinShape::Ship, StandinShape::Pattern};

const char* shape_name(StandinShape s) {
    switch (s) {
    case StandinShape::Box: return "box";
    case StandinShape::Blob: return "blob";
    case StandinShape::Ring: return "ring";
    case StandinShape::Star: return "star";
    case StandinShape::Bullet: return "bullet";
    case StandinShape::Ship: return "ship";
    case StandinShape::Pattern: return "pattern";
    }
    return "?";
}

// One cell at (8, 8) in a picture with room round it.
StandinImage one_cell(StandinShape shape, int w, int h, const std::string& label, bool arrow = false) {
    StandinCell c{8, 8, 8 + w, 8 + h, label, arrow};
    c.shape = shape;
    return render_standin({"cvl3.dat", "shapes", w + 16, h + 16, StandinStyle::Cells, {c}});
}

bool border_all_painted(const StandinImage& im, const StandinCell& c) {
    for (int x = c.left; x < c.right; ++x)
        if (at(im, x, c.top).a == 0 || at(im, x, c.bottom - 1).a == 0) return false;
    for (int y = c.top; y < c.bottom; ++y)
        if (at(im, c.left, y).a == 0 || at(im, c.right - 1, y).a == 0) return false;
    return true;
}

// How much of its cell a shape covers at least: a star's spikes leave the most bare.
double least_share(StandinShape s) {
    return s == StandinShape::Pattern ? 0.05 : s == StandinShape::Star ? 0.15 : 0.25;
}

// Pixels of the cell's inside (outline left out) with any paint, as a share of them.
double painted_share(const StandinImage& im, const StandinCell& c) {
    int painted = 0, all = 0;
    for (int y = c.top + 1; y < c.bottom - 1; ++y)
        for (int x = c.left + 1; x < c.right - 1; ++x) painted += at(im, x, y).a > 0, ++all;
    return all ? double(painted) / all : 0;
}

}  // namespace

TEST(ArtShapes, EachShapeIsCoveredOutlinedInItsColourAndLabelledSmallInTheCorner) {
    const StandinImage box = one_cell(StandinShape::Box, 96, 80, " ");
    const StandinCell cell{8, 8, 104, 88, ""};
    for (StandinShape shape : shapes) {
        SCOPED_TRACE(shape_name(shape));
        StandinImage labelled = one_cell(shape, 96, 80, "label");
        StandinImage blank = one_cell(shape, 96, 80, " ");
        for (int y = 0; y < labelled.height; ++y)
            for (int x = 0; x < labelled.width; ++x) {
                if (x < 8 || y < 8 || x >= 104 || y >= 88) {
                    ASSERT_EQ(at(labelled, x, y).a, 0) << x << "," << y;
                }
            }
        EXPECT_TRUE(border_all_painted(blank, cell));
        if (shape != StandinShape::Pattern) {
            // The shape leaves the corners to the outline: the box's colour, fainter.
            Pixel corner = at(blank, 8, 8), box_corner = at(box, 8, 8);
            EXPECT_EQ((Pixel{corner.r, corner.g, corner.b, 255}), box_corner);
            EXPECT_LT(corner.a, 255);
            EXPECT_EQ(at(blank, 103, 87), corner);
        }
        EXPECT_GT(painted_share(blank, cell), least_share(shape)) << "the shape fills much of its cell";
        // The label: within the top left corner, at the font's own size (5 columns a letter).
        int min_x = 1000, max_x = -1, max_y = -1;
        for (int y = 0; y < labelled.height; ++y)
            for (int x = 0; x < labelled.width; ++x)
                if (!(at(labelled, x, y) == at(blank, x, y)))
                    min_x = std::min(min_x, x), max_x = std::max(max_x, x), max_y = std::max(max_y, y);
        ASSERT_GE(max_x, 0) << "labelled";
        EXPECT_LE(min_x, 11);
        EXPECT_LE(max_y, 8 + 12);
        EXPECT_LE(max_x - min_x + 1, 5 * 6 - 1 + 2) << "one font pixel per picture pixel, with the rim";
    }
    // Small bullets stay unlabelled, so that they read as bullets; they are still outlined.
    StandinImage small = one_cell(StandinShape::Bullet, 30, 30, "b102"), bare = one_cell(StandinShape::Bullet, 30, 30, " ");
    EXPECT_EQ(small.rgba, bare.rgba);
    EXPECT_TRUE(border_all_painted(small, {8, 8, 38, 38, ""}));
}

TEST(ArtShapes, TurnedShapesPointAlongPlusX) {
    const int w = 96, h = 64;
    for (StandinShape shape : shapes) {
        SCOPED_TRACE(shape_name(shape));
        StandinImage with = one_cell(shape, w, h, " ", true), without = one_cell(shape, w, h, " ");
        // The arrow's head spreads above its shaft at the right end only.
        const int cy = 8 + h / 2, head = std::min(w, h) / 4, tip = 8 + w - 1 - w / 8;
        int right = 0, left = 0;
        for (int y = cy - head; y < cy - std::max(1, h / 12); ++y)
            for (int dx = 0; dx < head; ++dx) {
                right += !(at(with, tip - dx, y) == at(without, tip - dx, y));
                left += !(at(with, 8 + w / 8 + dx, y) == at(without, 8 + w / 8 + dx, y));
            }
        EXPECT_GT(right, head);
        EXPECT_EQ(left, 0);
    }
}

TEST(ArtShapes, ShipPointsUpAndRingIsHollow) {
    StandinImage ship = one_cell(StandinShape::Ship, 100, 80, " ");
    auto row_width = [&](int y) {
        int n = 0;
        for (int x = 9; x < 107; ++x) n += at(ship, x, y).a == 255;
        return n;
    };
    EXPECT_GT(row_width(8 + 5), 0) << "the nose reaches the top";
    EXPECT_LT(row_width(8 + 12), row_width(8 + 55) / 3) << "narrow nose, wide wings";
    EXPECT_EQ(at(ship, 8 + 50, 8 + 5).a, 255) << "the nose is in the middle";

    StandinImage ring = one_cell(StandinShape::Ring, 80, 80, " ");
    const int centre = 8 + 40;
    EXPECT_LT(at(ring, centre, centre).a, 64);
    EXPECT_GT(at(ring, centre + 28, centre).a, 200);
}

TEST(ArtShapes, PatternsTileWithoutSeamsAcrossCellsAndThePicture) {
    // Like a cloud texture: 4 x 4 cells that the game repeats over the field.
    StandinPicture p{"cvl1.dat", "cloud_test", 256, 256, StandinStyle::Cells, {}};
    add_standin_grid(p, 0, 0, 64, 64, 4, 4, "c");
    for (StandinCell& c : p.cells) c.shape = StandinShape::Pattern;
    StandinImage im = render_standin(p);
    // Across a seam (the cells' edges at 63|64, and the picture's at 255|0) the pattern
    // goes on: pixels two apart either side of the outlines differ little.
    int worst_inner = 0, worst_wrap = 0;
    for (int y = 0; y < 256; ++y) {
        if (y % 64 < 14 || y % 64 == 63) continue;  // the outlines and the labels
        worst_inner = std::max(worst_inner, std::abs(at(im, 62, y).a - at(im, 65, y).a));
        worst_wrap = std::max(worst_wrap, std::abs(at(im, 254, y).a - at(im, 1, y).a));
    }
    EXPECT_LE(worst_inner, 24);
    EXPECT_LE(worst_wrap, 24);
    // Soft and see-through: never opaque away from the labels.
    for (int y = 14; y < 63; ++y)
        for (int x = 1; x < 63; ++x) ASSERT_LT(at(im, x, y).a, 160) << x << "," << y;
}

TEST(ArtShapes, PaintedPicturesKeepTheirNameSmallInACorner) {
    StandinImage im = render_standin({"cvl2.dat", "bgp_test", 640, 480, StandinStyle::Opaque, {}});
    int top = 480;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (at(im, x, y) == Pixel{255, 255, 255, 255}) top = std::min(top, y);
    EXPECT_GE(top, 480 - 12) << "the name only in the bottom band";
    // Cells over it (the backgrounds' grid) are faint outlines, not boxes.
    StandinCell c{0, 0, 320, 240, "a,b"};
    c.shape = StandinShape::Pattern;
    StandinImage gridded = render_standin({"cvl2.dat", "bgp_test", 640, 480, StandinStyle::Opaque, {c}});
    int changed = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) changed += !(at(gridded, x, y) == at(im, x, y));
    EXPECT_GT(changed, 2 * (320 + 240) - 8) << "outlined all round";
    EXPECT_LT(changed, 2 * (320 + 240) + 400) << "and labelled small";
}

TEST(ArtShapes, EveryShapedCellOfTheListsIsOutlinedAndFilled) {
    for (const StandinPicture& p : all_standin_pictures()) {
        if (p.style != StandinStyle::Cells) continue;
        if (std::none_of(p.cells.begin(), p.cells.end(), [](const StandinCell& c) { return c.shape != StandinShape::Box; }))
            continue;
        StandinImage im = render_standin(p);
        for (const StandinCell& c : p.cells) {
            if (c.shape == StandinShape::Box) continue;
            SCOPED_TRACE(p.name + ":" + c.label);
            EXPECT_TRUE(border_all_painted(im, c));
            EXPECT_GT(painted_share(im, c), least_share(c.shape));
        }
    }
}
