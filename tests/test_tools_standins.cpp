// Stand-in art: the picture lists every module gives, the painting rules, and the
// archives the generator writes. The shapes: every shaped cell is still covered, outlined
// in its own colour and labelled small in its corner where it is big enough; turned ones
// carry the +x arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "frame/standins/standin.h"
#include "frame/standins/standin_art.h"
#include "platform/archive.h"
#include "standin_pixels.h"

namespace fs = std::filesystem;

namespace {

// The right and bottom edges are exclusive, as in the cells. Any alpha above 0 counts as paint,
// however faint.
bool any_pixel_outside(const StandinImage& im, int left, int top, int right, int bottom) {
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if ((x < left || x >= right || y < top || y >= bottom) && at(im, x, y).a != 0) return true;
    return false;
}

// Labels are lettered in opaque white, so the tests use this count to tell whether anything is
// written. Each comparison adds 1 or 0.
int opaque_white_count(const StandinImage& im) {
    int n = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) n += at(im, x, y) == Pixel{255, 255, 255, 255};
    return n;
}

// Clears what an earlier run may have left, but does not create the folder: whoever writes into it
// has to do that.
fs::path fresh_folder(const char* name) {
    fs::path dir = fs::path(testing::TempDir()) / name;
    fs::remove_all(dir);
    return dir;
}

// Width and height from a PNG file's header.
std::pair<int, int> png_size(const std::vector<uint8_t>& png) {
    // A PNG starts with an 8-byte signature, then 4 bytes of length and 4 of chunk type, so the
    // width lies at byte 16 and the height at 20. Shorter data gives 0 by 0, which no listed
    // picture has.
    if (png.size() < 24) return {0, 0};
    // The numbers are stored high byte first: 0, 0, 2, 128 is 2 * 256 + 128 = 640.
    auto be = [&](size_t o) { return int(png[o] << 24 | png[o + 1] << 16 | png[o + 2] << 8 | png[o + 3]); };
    return {be(16), be(20)};
}

// The shapes the tests below run through, and also the list outlined_shape() looks in. Box is left
// out because it serves as the one the others are compared with.
constexpr StandinShape shapes[] = {StandinShape::Blob,   StandinShape::Ring, StandinShape::Star,
                                   StandinShape::Bullet, StandinShape::Ship, StandinShape::Pattern};

// Used only to name the shape in a failure's trace.
const char* shape_name(StandinShape s) {
    switch (s) {
    case StandinShape::Box: return "box";
    case StandinShape::Blob: return "blob";
    case StandinShape::Ring: return "ring";
    case StandinShape::Star: return "star";
    case StandinShape::Bullet: return "bullet";
    case StandinShape::Ship: return "ship";
    case StandinShape::Pattern: return "pattern";
    default: return "scenery";
    }
}

// One cell at (8, 8) in a picture with room round it.
StandinImage one_cell(StandinShape shape, int w, int h, const std::string& label, bool arrow = false) {
    // A 96 by 80 cell thus covers (8, 8) to (104, 88) in a picture of 112 by 96. The margin of 8
    // on each side lets a test notice paint that leaves the cell.
    StandinCell c{8, 8, 8 + w, 8 + h, label, arrow};
    c.shape = shape;
    return render_standin({"cvl3.dat", "shapes", w + 16, h + 16, StandinStyle::Cells, {c}});
}

// The last column and row are right - 1 and bottom - 1, as those edges are exclusive. Faint paint
// is enough; a single clear pixel on the outline fails it.
bool border_all_painted(const StandinImage& im, const StandinCell& c) {
    for (int x = c.left; x < c.right; ++x)
        if (at(im, x, c.top).a == 0 || at(im, x, c.bottom - 1).a == 0) return false;
    for (int y = c.top; y < c.bottom; ++y)
        if (at(im, c.left, y).a == 0 || at(im, c.right - 1, y).a == 0) return false;
    return true;
}

// How much of its cell a shape covers at least: a star's spikes leave the most bare.
double least_share(StandinShape s) { return s == StandinShape::Pattern ? 0.05 : s == StandinShape::Star ? 0.15 : 0.25; }

// Pixels of the cell's inside (outline left out) with any paint, as a share of them.
double painted_share(const StandinImage& im, const StandinCell& c) {
    // A 96 by 80 cell has 94 * 78 = 7332 inside pixels, so a least share of 0.25 asks for more
    // than 1833 painted ones. A cell too small to have an inside gives 0 rather than a division by
    // zero.
    int painted = 0, all = 0;
    for (int y = c.top + 1; y < c.bottom - 1; ++y)
        for (int x = c.left + 1; x < c.right - 1; ++x) painted += at(im, x, y).a > 0, ++all;
    return all ? double(painted) / all : 0;
}

}  // namespace

TEST(ToolsStandins, EveryListedPictureIsSound) {
    std::vector<StandinPicture> pictures = all_standin_pictures();
    ASSERT_FALSE(pictures.empty());
    // Keyed by archive and name together, since a name needs to be unique only within its own
    // archive.
    std::set<std::pair<std::string, std::string>> seen;
    for (const StandinPicture& p : pictures) {
        SCOPED_TRACE(p.archive + ":" + p.name);
        EXPECT_NE(std::find(std::begin(standin_archive_names), std::end(standin_archive_names), p.archive),
                  std::end(standin_archive_names));
        EXPECT_TRUE(seen.insert({p.archive, p.name}).second) << "name used twice in one archive";
        EXPECT_GE(p.name.size(), 1u);
        EXPECT_LE(p.name.size(), 63u);
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
        for (const StandinCell& c : p.cells) {
            // A cell may touch the picture's right and bottom edges, as both are exclusive, but it
            // must be at least one pixel wide and high.
            EXPECT_TRUE(c.left >= 0 && c.top >= 0 && c.left < c.right && c.top < c.bottom && c.right <= p.width &&
                        c.bottom <= p.height)
                << "cell " << c.label << " (" << c.left << "," << c.top << ")-(" << c.right << "," << c.bottom
                << ") not inside " << p.width << "x" << p.height;
        }
    }
    // The checker has to agree with the checks made by hand above: no fault in the real lists.
    EXPECT_TRUE(check_standin_pictures(pictures).empty());
}

TEST(ToolsStandins, CheckNamesEachFault) {
    // The cell fills the picture exactly, so moving one edge by a single pixel is enough to make
    // it wrong.
    const StandinPicture good{"cvl3.dat", "ok", 64, 64, StandinStyle::Cells, {{0, 0, 64, 64, "a"}}};
    struct Case {
        const char* what;
        std::vector<StandinPicture> list;
    };
    // Changes a copy, so every case starts from the same good picture and differs from it in one
    // thing.
    auto with = [&](auto change) {
        StandinPicture p = good;
        change(p);
        return std::vector<StandinPicture>{p};
    };
    // Each case must bring out one fault and no second one. That is why the picture without a
    // width also loses its cells: its cell would lie outside it and be reported too.
    const Case cases[] = {
        {"unknown archive", with([](StandinPicture& p) { p.archive = "cvl5.dat"; })},
        {"empty name", with([](StandinPicture& p) { p.name.clear(); })},
        {"64-byte name", with([](StandinPicture& p) { p.name = std::string(64, 'n'); })},
        {"no size", with([](StandinPicture& p) { p.width = 0, p.cells.clear(); })},
        {"cell past the right edge", with([](StandinPicture& p) { p.cells[0].right = 65; })},
        {"cell past the bottom", with([](StandinPicture& p) { p.cells[0].bottom = 65; })},
        {"cell above the top", with([](StandinPicture& p) { p.cells[0].top = -1; })},
        {"cell turned inside out", with([](StandinPicture& p) { p.cells[0].left = 64; })},
        {"name twice in one archive", {good, good}},
    };
    EXPECT_TRUE(check_standin_pictures({good}).empty());
    StandinPicture elsewhere = good;
    elsewhere.archive = "cvl4.dat";
    EXPECT_TRUE(check_standin_pictures({good, elsewhere}).empty()) << "the same name in two archives is fine";
    // Exactly one message each, so a fault that goes unseen and one that is reported twice both
    // fail.
    for (const Case& c : cases) EXPECT_EQ(check_standin_pictures(c.list).size(), 1u) << c.what;
}

TEST(ToolsStandins, BlackIsOpaqueBlackEverywhere) {
    StandinImage im = render_standin({"cvl1.dat", "black", 256, 256, StandinStyle::Black, {}});
    ASSERT_EQ(im.width, 256);
    ASSERT_EQ(im.height, 256);
    ASSERT_EQ(im.rgba.size(), 256u * 256u * 4u);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(at(im, x, y), (Pixel{0, 0, 0, 255})) << x << "," << y;
}

TEST(ToolsStandins, CellsAreOutlinedInTheirOwnColourOnClearGround) {
    StandinPicture p{"cvl3.dat", "sheet", 128, 64, StandinStyle::Cells, {{0, 0, 32, 32, "a"}, {32, 0, 64, 32, ""}}};
    StandinImage im = render_standin(p);
    ASSERT_EQ(im.width, 128);
    ASSERT_EQ(im.height, 64);
    // The second half of the sheet and everything below row 32 belong to no cell and must stay
    // clear.
    EXPECT_FALSE(any_pixel_outside(im, 0, 0, 64, 32));
    // The top left corners of the two cells, where only the outline is painted.
    Pixel first = at(im, 0, 0), second = at(im, 32, 0);
    EXPECT_EQ(first.a, 255);
    EXPECT_EQ(at(im, 31, 31), first) << "far corner of the same outline";
    EXPECT_EQ(second.a, 255);
    EXPECT_NE(first, second);
    // Inside: a see-through wash of the colour, and a label (the index for the second).
    EXPECT_GT(at(im, 2, 2).a, 0);
    EXPECT_LT(at(im, 2, 2).a, 255);
    // The second cell is cut out by itself, so that the white of the first cell's label cannot be
    // counted for it.
    StandinImage crop{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) {
            // Four bytes a pixel, row after row: in this 128 wide picture, pixel (32, 1) starts at
            // (128 + 32) * 4 = 640.
            const uint8_t* px = &im.rgba[(size_t(y) * im.width + x) * 4];
            crop.rgba.insert(crop.rgba.end(), px, px + 4);
        }
    EXPECT_GT(opaque_white_count(crop), 0) << "the unnamed cell shows its index";
}

TEST(ToolsStandins, TurnedSpritesPointAlongPlusX) {
    StandinCell cell{0, 0, 64, 32, " ", true};  // a blank label keeps the text out of the way
    // The two renderings differ only in the arrow, so any difference between them is the arrow's
    // paint.
    StandinImage with = render_standin({"cvl3.dat", "ship", 64, 32, StandinStyle::Cells, {cell}});
    cell.arrow = false;
    StandinImage without = render_standin({"cvl3.dat", "ship", 64, 32, StandinStyle::Cells, {cell}});
    // The shaft runs through the middle; the head's barbs sit at the right end only.
    EXPECT_EQ(with.rgba.size(), without.rgba.size());
    // The middle of the 64 by 32 cell, which lies on the shaft.
    EXPECT_EQ(at(with, 32, 16).a, 255);
    EXPECT_LT(at(without, 32, 16).a, 255);
    // Counts pixels that are opaque only with the arrow, in two windows that mirror each other:
    // columns 44 to 55 and 8 to 19. Rows 4 to 12 lie above the shaft at row 16, so the shaft
    // itself does not count on either side.
    int right_barbs = 0, left_barbs = 0;
    for (int y = 4; y < 13; ++y) {
        for (int x = 44; x < 56; ++x) right_barbs += at(with, x, y).a == 255 && at(without, x, y).a < 255;
        for (int x = 8; x < 20; ++x) left_barbs += at(with, x, y).a == 255 && at(without, x, y).a < 255;
    }
    EXPECT_GT(right_barbs, 0);
    EXPECT_EQ(left_barbs, 0);
}

TEST(ToolsStandins, TextIsWrittenInsideItsCellOnly) {
    StandinPicture p{
        "cvl4.dat", "menu", 256, 128, StandinStyle::Text, {{16, 16, 144, 48, "EASY"}, {16, 64, 144, 96, "HARD"}}};
    StandinImage im = render_standin(p);
    // This box takes in both cells and the gap between them, so the gap is checked separately
    // below.
    EXPECT_FALSE(any_pixel_outside(im, 16, 16, 144, 96));
    for (int y = 48; y < 64; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(at(im, x, y).a, 0) << "gap between the cells";
    // Lettered at the size the cells' height gives, the same for both: "EASY" is 23 font
    // columns, drawn at three times the font in cells 32 high.
    EXPECT_EQ(standin_text_scale(p, 0), 3);
    EXPECT_EQ(standin_text_scale(p, 1), 3);
    // The limits start crossed, so the first white pixel sets both.
    int min_x = 256, max_x = -1;
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 144; ++x)
            if (at(im, x, y) == Pixel{255, 255, 255, 255}) min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    // Four letters of 5 columns with one column between them make 4 * 6 - 1 = 23 font columns, or
    // 69 pixels at three times the size. Only the white is measured.
    EXPECT_EQ(max_x - min_x + 1, 23 * 3);
    // A different word paints differently.
    bool differs = false;
    // Row y of one cell is held against row y of the other, 48 pixels lower; the search stops at
    // the first difference.
    for (int y = 0; y < 32 && !differs; ++y)
        for (int x = 16; x < 144 && !differs; ++x) differs = !(at(im, x, 16 + y) == at(im, x, 64 + y));
    EXPECT_TRUE(differs);
}

TEST(ToolsStandins, FontHasADistinctGlyphForEveryPrintableCharacter) {
    std::map<std::vector<uint8_t>, char> shapes;
    // From '!' to '~'. The space is left out because it has nothing to paint.
    for (int c = 33; c <= 126; ++c) {
        StandinImage im{7, 9, std::vector<uint8_t>(7 * 9 * 4, 0)};
        draw_standin_text(im, 0, 0, 7, 9, std::string(1, char(c)));
        EXPECT_GT(opaque_white_count(im), 0) << char(c);
        // The whole picture is the key, so two characters that paint the same pixels meet in one
        // entry, and the entry still names the first of them.
        auto [it, fresh] = shapes.emplace(im.rgba, char(c));
        EXPECT_TRUE(fresh) << char(c) << " looks like " << it->second;
    }
    // Characters outside the font are written as '?'.
    StandinImage q{7, 9, std::vector<uint8_t>(7 * 9 * 4, 0)}, odd = q;
    draw_standin_text(q, 0, 0, 7, 9, "?");
    draw_standin_text(odd, 0, 0, 7, 9, "\x80");
    EXPECT_EQ(q.rgba, odd.rgba);
}

TEST(ToolsStandins, OpaquePicturesAreFullyPaintedAndPicturesCoverTheirCells) {
    StandinImage im = render_standin({"cvl2.dat", "side", 640, 480, StandinStyle::Opaque, {}});
    ASSERT_EQ(im.width, 640);
    // Colours are packed into one number without alpha, which has already been asserted to be 255
    // for each pixel.
    std::set<uint32_t> colours;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            Pixel p = at(im, x, y);
            ASSERT_EQ(p.a, 255);
            colours.insert(uint32_t(p.r << 16 | p.g << 8 | p.b));
        }
    EXPECT_GT(colours.size(), 8u) << "a pattern, not a flat fill";
    EXPECT_EQ(opaque_white_count(im), 0) << "no name written on it";

    // With no cell to outline or label, the sheet itself gets both.
    StandinImage bare = render_standin({"cvl3.dat", "bare", 64, 32, StandinStyle::Cells, {}});
    EXPECT_EQ(at(bare, 0, 0).a, 255) << "a sheet without cells is outlined whole";
    EXPECT_GT(opaque_white_count(bare), 0);

    // The cell reaches past the declared 16 by 16. Rendering makes the picture large enough to
    // hold it, although the checker reports such a cell as a fault.
    StandinImage grown = render_standin({"cvl3.dat", "small", 16, 16, StandinStyle::Cells, {{0, 0, 40, 24, "big"}}});
    EXPECT_EQ(grown.width, 40);
    EXPECT_EQ(grown.height, 24);
}

TEST(ToolsStandins, ArchivesReadBackWithEveryNameAndAreRewrittenOnlyWhenChanged) {
    std::vector<StandinPicture> pictures = all_standin_pictures();
    fs::path dir = fresh_folder("standin_archives");
    // The result is the number of archives written. The folder is new, so that must be all of
    // them.
    ASSERT_EQ(write_standin_archives(dir.string(), pictures), int(std::size(standin_archive_names)));

    for (const char* file : standin_archive_names) {
        SCOPED_TRACE(file);
        std::string path = (dir / file).string();
        // Kept in the order of the list, since the archive has to return its names in that same
        // order and not merely the same set.
        std::vector<std::string> expected;
        for (const StandinPicture& p : pictures)
            if (p.archive == file) expected.push_back(p.name);
        EXPECT_EQ(list_archive(path), expected);
        for (const StandinPicture& p : pictures) {
            if (p.archive != file) continue;
            auto png = read_archive_entry(path, p.name);
            ASSERT_TRUE(png.has_value()) << p.name;
            EXPECT_EQ(png_size(*png), std::make_pair(p.width, p.height)) << p.name;
        }
    }

    // A second run finds every file right and touches none; a damaged one is mended.
    fs::path first = dir / standin_archive_names[0];
    // Set a day back, so that a rewrite would show clearly in the file's time, however coarse the
    // clock of the file system is.
    auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(first, old_time);
    EXPECT_EQ(write_standin_archives(dir.string(), pictures), 0);
    EXPECT_EQ(fs::last_write_time(first), old_time);
    // One byte short is enough to count as damaged. Only this archive may then be written again,
    // which is why the next call must return exactly 1.
    fs::resize_file(first, fs::file_size(first) - 1);
    EXPECT_EQ(write_standin_archives(dir.string(), pictures), 1);
    EXPECT_FALSE(list_archive(first.string()).empty());
    fs::remove_all(dir);
}

TEST(ToolsStandins, GenerationIsDeterministic) {
    std::vector<StandinPicture> pictures = all_standin_pictures();
    pictures.push_back({"cvl3.dat", "extra", 96, 48, StandinStyle::Cells, {}});
    // Three columns and two rows of 32 by 24 cells, numbered along the rows. Index 4 is in row 4 /
    // 3 = 1 and column 4 % 3 = 1, so it starts at (32, 24).
    add_standin_grid(pictures.back(), 0, 0, 32, 24, 3, 2, "f", true);
    ASSERT_EQ(pictures.back().cells.size(), 6u);
    EXPECT_EQ(pictures.back().cells[4].label, "f4");
    EXPECT_EQ(pictures.back().cells[4].left, 32);
    EXPECT_EQ(pictures.back().cells[4].top, 24);
    // Two builds from the same list must agree byte for byte; the rewriting only of changed
    // archives depends on it.
    std::vector<StandinArchive> a = build_standin_archives(pictures), b = build_standin_archives(pictures);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].file;
}

TEST(ArtShapes, EachShapeIsCoveredOutlinedInItsColourAndLabelledSmallInTheCorner) {
    // The plain box of the same size gives the colour that the outlines of the other shapes are
    // compared with.
    const StandinImage box = one_cell(StandinShape::Box, 96, 80, " ");
    // The same place one_cell() gives a cell of 96 by 80.
    const StandinCell cell{8, 8, 104, 88, ""};
    for (StandinShape shape : shapes) {
        SCOPED_TRACE(shape_name(shape));
        StandinImage labelled = one_cell(shape, 96, 80, "label");
        // The same picture without lettering: outline and fill are judged on this one, and the
        // label is found by comparing the two.
        StandinImage blank = one_cell(shape, 96, 80, " ");
        for (int y = 0; y < labelled.height; ++y)
            for (int x = 0; x < labelled.width; ++x) {
                if (x < 8 || y < 8 || x >= 104 || y >= 88) {
                    ASSERT_EQ(at(labelled, x, y).a, 0) << x << "," << y;
                }
            }
        EXPECT_TRUE(border_all_painted(blank, cell));
        // Patterns are left out here because this comparison takes a corner to hold nothing but
        // the outline.
        if (shape != StandinShape::Pattern) {
            // The shape leaves the corners to the outline: the box's colour, fainter.
            Pixel corner = at(blank, 8, 8), box_corner = at(box, 8, 8);
            // With its alpha raised to 255 the corner must equal the box's, so the colour is the
            // same and only the strength differs.
            EXPECT_EQ((Pixel{corner.r, corner.g, corner.b, 255}), box_corner);
            EXPECT_LT(corner.a, 255);
            // The last pixel inside the exclusive edges 104 and 88.
            EXPECT_EQ(at(blank, 103, 87), corner);
        }
        EXPECT_GT(painted_share(blank, cell), least_share(shape)) << "the shape fills much of its cell";
        // The label: within the top left corner, at the font's own size (5 columns a letter).
        int min_x = 1000, max_x = -1, max_y = -1;
        for (int y = 0; y < labelled.height; ++y)
            for (int x = 0; x < labelled.width; ++x)
                if (!(at(labelled, x, y) == at(blank, x, y)))
                    min_x = std::min(min_x, x), max_x = std::max(max_x, x), max_y = std::max(max_y, y);
        // Must come before the limits: with no label at all max_x would still be -1, and the upper
        // limits would pass.
        ASSERT_GE(max_x, 0) << "labelled";
        EXPECT_LE(min_x, 11);
        EXPECT_LE(max_y, 8 + 12);
        // Five letters of 5 columns with one column between them are 29 wide; the rim adds one on
        // each side, so 31 is the most.
        EXPECT_LE(max_x - min_x + 1, 5 * 6 - 1 + 2) << "one font pixel per picture pixel, with the rim";
    }
    // Small bullets stay unlabelled, so that they read as bullets; they are still outlined.
    StandinImage small = one_cell(StandinShape::Bullet, 30, 30, "b102"),
                 bare = one_cell(StandinShape::Bullet, 30, 30, " ");
    // A 30 by 30 bullet is too small for a label, so its name must not change a single pixel.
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
        // For this 96 by 64 cell cy is 40, head is 16 and tip is 91. Rows 24 to 34 are compared,
        // above the shaft, in columns 76 to 91 on the right and 20 to 35 on the left.
        int right = 0, left = 0;
        for (int y = cy - head; y < cy - std::max(1, h / 12); ++y)
            for (int dx = 0; dx < head; ++dx) {
                // Any change counts here, not only opaque paint, because the shape beneath may
                // already be opaque where the arrow crosses it.
                right += !(at(with, tip - dx, y) == at(without, tip - dx, y));
                left += !(at(with, 8 + w / 8 + dx, y) == at(without, 8 + w / 8 + dx, y));
            }
        // More than one row's worth of changed pixels is asked for, so a thin line alone would not
        // pass as a head.
        EXPECT_GT(right, head);
        EXPECT_EQ(left, 0);
    }
}

TEST(ArtShapes, ShipPointsUpAndRingIsHollow) {
    StandinImage ship = one_cell(StandinShape::Ship, 100, 80, " ");
    // Counts the opaque pixels in a row of the ship. Columns 8 and 107 are the outline and are
    // left out.
    auto row_width = [&](int y) {
        int n = 0;
        for (int x = 9; x < 107; ++x) n += at(ship, x, y).a == 255;
        return n;
    };
    EXPECT_GT(row_width(8 + 5), 0) << "the nose reaches the top";
    // Row 12 of the cell lies in the nose and row 55 in the wings; the nose must be less than a
    // third as wide.
    EXPECT_LT(row_width(8 + 12), row_width(8 + 55) / 3) << "narrow nose, wide wings";
    EXPECT_EQ(at(ship, 8 + 50, 8 + 5).a, 255) << "the nose is in the middle";

    StandinImage ring = one_cell(StandinShape::Ring, 80, 80, " ");
    const int centre = 8 + 40;
    // The hole may carry a faint wash but no solid paint.
    EXPECT_LT(at(ring, centre, centre).a, 64);
    // The ring's band is looked for 28 pixels from the centre, where the cell's edge is 40 away.
    EXPECT_GT(at(ring, centre + 28, centre).a, 200);
}

TEST(ArtShapes, PatternsTileWithoutSeamsAcrossCellsAndThePicture) {
    // Like a cloud texture: 4 x 4 cells that the game repeats over the field.
    StandinPicture p{"cvl1.dat", "cloud_test", 256, 256, StandinStyle::Cells, {}};
    // Sixteen cells of 64 by 64 fill the picture exactly, so its outer edges are cell edges too
    // and can be tested for wrapping.
    add_standin_grid(p, 0, 0, 64, 64, 4, 4, "c");
    for (StandinCell& c : p.cells) c.shape = StandinShape::Pattern;
    StandinImage im = render_standin(p);
    // Across a seam (the cells' edges at 63|64, and the picture's at 255|0) the pattern
    // goes on: pixels two apart either side of the outlines differ little.
    int worst_inner = 0, worst_wrap = 0;
    for (int y = 0; y < 256; ++y) {
        // This leaves rows 14 to 62 of each cell, where neither a top or bottom outline nor a
        // label can upset the comparison.
        if (y % 64 < 14 || y % 64 == 63) continue;  // the outlines and the labels
        // Columns 63 and 64 are the outlines of neighbouring cells, so the nearest pure pattern
        // pixels are 62 and 65.
        worst_inner = std::max(worst_inner, std::abs(at(im, 62, y).a - at(im, 65, y).a));
        // The same across the picture's edge: columns 255 and 0 are outlines, which leaves 254 and
        // 1 to meet when the picture is repeated.
        worst_wrap = std::max(worst_wrap, std::abs(at(im, 254, y).a - at(im, 1, y).a));
    }
    EXPECT_LE(worst_inner, 24);
    EXPECT_LE(worst_wrap, 24);
    // Soft and see-through: never opaque away from the labels.
    for (int y = 14; y < 63; ++y)
        for (int x = 1; x < 63; ++x) ASSERT_LT(at(im, x, y).a, 160) << x << "," << y;
}

TEST(ArtShapes, PlainBackdropsCarryNoLetteringAndPatternCellsOnlyAFaintOutline) {
    StandinImage im = render_standin({"cvl2.dat", "bgp_test", 640, 480, StandinStyle::Opaque, {}});
    // Stays at 480, one past the last row, when no white pixel is found.
    int top = 480;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (at(im, x, y) == Pixel{255, 255, 255, 255}) top = std::min(top, y);
    EXPECT_GE(top, 480 - 12) << "no lettering above the bottom band";
    EXPECT_EQ(top, 480) << "a backdrop the screens draw under their panels carries no name at all";
    // Cells over it (the backgrounds' grid) are faint outlines, not boxes.
    StandinCell c{0, 0, 320, 240, "a,b"};
    // Only the pattern shape is drawn this lightly over a backdrop, and the comparison below
    // depends on that.
    c.shape = StandinShape::Pattern;
    StandinImage gridded = render_standin({"cvl2.dat", "bgp_test", 640, 480, StandinStyle::Opaque, {c}});
    // The outline of a 320 by 240 cell is 2 * (320 + 240) - 4 = 1116 pixels. More than 1112 must
    // change, which allows a few that happen to have the outline's colour already, and fewer than
    // 1520, which leaves about 400 for the label. A filled cell would change far more.
    int changed = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) changed += !(at(gridded, x, y) == at(im, x, y));
    EXPECT_GT(changed, 2 * (320 + 240) - 8) << "outlined all round";
    EXPECT_LT(changed, 2 * (320 + 240) + 400) << "and labelled small";
}

// True for the shapes in the list above, and so false for Box and for scenery.
bool outlined_shape(StandinShape s) { return std::find(std::begin(shapes), std::end(shapes), s) != std::end(shapes); }

// Sprites (cells with a role) are painted for their part instead: see test_frame_sprites.
TEST(ArtShapes, EveryShapedCellOfTheListsIsOutlinedAndFilled) {
    // Both conditions are needed: a cell with a role may have one of these shapes and still be
    // painted by other rules.
    auto by_shape = [](const StandinCell& c) { return outlined_shape(c.shape) && c.role == StandinRole::None; };
    for (const StandinPicture& p : all_standin_pictures()) {
        if (p.style != StandinStyle::Cells) continue;
        // Pictures without such a cell are passed over before the rendering, which is the costly
        // step.
        if (std::none_of(p.cells.begin(), p.cells.end(), by_shape)) continue;
        StandinImage im = render_standin(p);
        for (const StandinCell& c : p.cells) {
            if (!by_shape(c)) continue;
            SCOPED_TRACE(p.name + ":" + c.label);
            EXPECT_TRUE(border_all_painted(im, c));
            // The least share depends on the shape, so a star or a thin pattern is not held to
            // what a blob must cover.
            EXPECT_GT(painted_share(im, c), least_share(c.shape));
        }
    }
}
