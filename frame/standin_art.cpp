/*
 * Paints labelled substitute pictures from lists of source rectangles and packs them as PNG files
 * into archives. render_standin makes a transparent RGBA buffer and passes it to the painter for
 * the picture's style; the painters draw through blend, fill and draw_text. build_standin_archives
 * renders the chosen pictures on several threads and packs them in list order, and
 * write_standin_archives replaces only the files whose bytes differ. Painting uses no clock or
 * random source, so the same list gives the same pixels on each run. check_standin_pictures stands
 * apart: it reports faults in a list and changes nothing.
 */
#include "frame/standin_art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <utility>

#include "platform/archive.h"
#include "platform/pixel_font.h"

namespace {

using pixel_font::glyph_advance;
using pixel_font::glyph_h;
using pixel_font::glyph_pixel;
using pixel_font::glyph_w;
using pixel_font::line_advance;

constexpr int max_side = 4096;          // larger pictures are refused by the check and clipped
constexpr size_t max_name_length = 63;  // the archive index keeps 63 bytes and a zero

struct Rgb {
    int r, g, b;
};

// FNV-1a: a fixed colour for every name, the same on every build.
uint32_t name_hash(const std::string& s) {
    uint32_t h = 2166136261u;
    // The bytes are taken as unsigned so that those above 127 are not sign-extended into the hash.
    // The multiplication is meant to wrap at 32 bits.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Hue 0..359, saturation and value 0..255.
Rgb hsv(int hue, int sat, int val) {
    // Taking the remainder twice brings negative hues into range as well: -30 becomes 330.
    hue = ((hue % 360) + 360) % 360;
    int sector = hue / 60, f = (hue % 60) * 255 / 60;
    // Integer version of the usual conversion. Hue 90, saturation 200 and value 255 give sector 1
    // and f = 127, so p = 55, q = 156 and the colour is 156, 255, 55.
    int p = val * (255 - sat) / 255;
    int q = val * (255 - sat * f / 255) / 255;
    int t = val * (255 - sat * (255 - f) / 255) / 255;
    switch (sector) {
    case 0: return {val, t, p};
    case 1: return {q, val, p};
    case 2: return {p, val, t};
    case 3: return {p, q, val};
    case 4: return {t, p, val};
    default: return {val, p, q};
    }
}

// Neighbouring cells step round the colour wheel by the golden angle, so they differ.
Rgb cell_colour(const std::string& picture, size_t index) {
    // With a name whose hash gives hue 350, cells 0, 1 and 2 get hues 350, 127 and 264.
    return hsv(int((name_hash(picture) % 360 + index * 137) % 360), 200, 255);
}

// Source-over compositing of one colour onto a pixel; the image is clipped.
void blend(StandinImage& im, int x, int y, Rgb c, int alpha) {
    // draw_text passes coordinates without clipping them and relies on this test to stay inside
    // the buffer.
    if (x < 0 || y < 0 || x >= im.width || y >= im.height || alpha <= 0) return;
    uint8_t* p = &im.rgba[(size_t(y) * im.width + x) * 4];
    int dst_a = p[3];
    // Colours are stored unmultiplied, hence the division by out_a below. Alpha 64 on an empty
    // pixel keeps the full colour with alpha 64; alpha 128 on an opaque pixel stays at 255 and
    // mixes the two colours about evenly.
    int out_a = alpha + dst_a * (255 - alpha) / 255;
    if (out_a == 0) return;
    const int src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        p[i] = uint8_t((src[i] * alpha + p[i] * dst_a * (255 - alpha) / 255) / out_a);
    p[3] = uint8_t(out_a);
}

// Right and bottom are exclusive, as in the cells. The loops are clipped to the image first, so an
// oversized or inverted rectangle costs nothing extra.
void fill(StandinImage& im, int left, int top, int right, int bottom, Rgb c, int alpha) {
    for (int y = std::max(top, 0); y < std::min(bottom, im.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, im.width); ++x) blend(im, x, y, c, alpha);
}

// The frame lies wholly inside the rectangle, since the last row and column are bottom - 1 and
// right - 1. Neighbouring cells that share an edge therefore do not paint over each other.
void outline(StandinImage& im, int left, int top, int right, int bottom, Rgb c) {
    fill(im, left, top, right, top + 1, c, 255);
    fill(im, left, bottom - 1, right, bottom, c, 255);
    fill(im, left, top + 1, left + 1, bottom - 1, c, 255);
    fill(im, right - 1, top + 1, right, bottom - 1, c, 255);
}

// A shaft through the middle of the cell pointing to +x, with a head at its right end.
void arrow(StandinImage& im, const StandinCell& cell, Rgb c) {
    // In a 64 by 64 cell at the origin the shaft is 5 thick and covers x 8 to 55 and y 30 to 34,
    // and the head reaches back 16 pixels from the tip.
    int w = cell.right - cell.left, h = cell.bottom - cell.top;
    int cy = cell.top + h / 2;
    int thick = std::max(1, h / 12);
    int tip = cell.right - 1 - w / 8;
    fill(im, cell.left + w / 8, cy - thick / 2, tip + 1, cy - thick / 2 + thick, c, 255);
    int head = std::max(2, std::min(w, h) / 4);
    // Each step goes one pixel back from the tip and one further up and down, which draws the two
    // strokes of the head at 45 degrees.
    for (int i = 0; i <= head; ++i) {
        fill(im, tip - i, cy - i - thick / 2, tip - i + thick, cy - i - thick / 2 + thick, c, 255);
        fill(im, tip - i, cy + i - thick / 2, tip - i + thick, cy + i - thick / 2 + thick, c, 255);
    }
}

std::vector<std::string> split_lines(const std::string& text) {
    // Starting with one line means the result is never empty: empty text gives one empty line, and
    // a closing newline adds another.
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

enum class Fit {
    Shrink,  // the whole text, smaller than the font where the box is small
    Wrap,    // never smaller than the font: broken into lines, and cut where the box ends
};

// The text's scale in the box: whole multiples of the font where it fits.
void draw_text(StandinImage& im, int left, int top, int right, int bottom, const std::string& text, Fit fit) {
    // One pixel of rim round the text.
    int bw = right - left - 2, bh = bottom - top - 2;
    // A box with no room inside its rim gets no text at all.
    if (bw <= 0 || bh <= 0) return;
    std::vector<std::string> lines = split_lines(text);
    // Captures lines by reference, so calling it again after wrapping measures the new lines.
    auto longest = [&] {
        size_t n = 0;
        for (const std::string& l : lines) n = std::max(n, l.size());
        return int(n);
    };
    if (longest() == 0) return;
    // The last glyph and the last line need no gap after them, hence the - 1.
    int units_w = longest() * glyph_advance - 1, units_h = int(lines.size()) * line_advance - 1;
    double scale = std::min(double(bw) / units_w, double(bh) / units_h);
    if (scale < 1.0 && fit == Fit::Wrap) {
        // The + 1 gives back the gap that the last glyph and the last row do not need, so text
        // that fits exactly is not broken too early.
        size_t per_line = size_t((bw + 1) / glyph_advance), rows = size_t((bh + 1) / line_advance);
        if (per_line == 0 || rows == 0) return;
        std::vector<std::string> wrapped;
        // Ten characters at four per line become pieces of 4, 4 and 2. The at == 0 test lets the
        // inner loop run once for an empty line, which keeps blank rows.
        for (const std::string& l : lines)
            for (size_t at = 0; at == 0 || at < l.size(); at += per_line) wrapped.push_back(l.substr(at, per_line));
        // Rows beyond the box are dropped, and the measurements are then taken again so that the
        // centring below uses the wrapped text.
        if (wrapped.size() > rows) wrapped.resize(rows);
        lines = std::move(wrapped);
        units_w = longest() * glyph_advance - 1;
        units_h = int(lines.size()) * line_advance - 1;
        scale = 1.0;
    }
    // Whole multiples keep the font's pixels even. A 100 by 50 inner box with text of 30 by 7
    // units allows 3.33, which becomes 3, so the text is drawn 90 by 21. A scale below 1 stays
    // fractional and is reached only with Fit::Shrink.
    if (scale >= 1.0) scale = std::floor(scale);
    int tw = std::max(1, int(units_w * scale)), th = std::max(1, int(units_h * scale));
    int x0 = left + 1 + (bw - tw) / 2, y0 = top + 1 + (bh - th) / 2;

    // Nearest-neighbour sampling of the font grid, padded by the rim.
    int mw = tw + 2, mh = th + 2;
    // The mask is one pixel larger than the text on each side, so the dark rim has somewhere to go
    // and text pixels are stored at an offset of 1.
    std::vector<uint8_t> mask(size_t(mw) * mh, 0);
    for (int py = 0; py < th; ++py) {
        // Samples at pixel centres: at scale 2, rows 0 and 1 read font row 0 and row 2 reads font
        // row 1. The minimum guards against rounding past the last row.
        int uy = std::min(units_h - 1, int((py + 0.5) / scale));
        const std::string& line = lines[size_t(uy / line_advance)];
        int row = uy % line_advance;
        if (row >= glyph_h) continue;
        // units_w belongs to the longest line, so shorter lines move right by half the difference.
        int lead = (units_w - (int(line.size()) * glyph_advance - 1)) / 2;  // each line centred
        for (int px = 0; px < tw; ++px) {
            int ux = int((px + 0.5) / scale) - lead;
            if (ux < 0) continue;
            size_t ch = size_t(ux / glyph_advance);
            int col = ux % glyph_advance;
            // Glyphs are looked up byte by byte, so a multi-byte character takes several places.
            // The cast keeps bytes above 127 from turning negative, and the col test skips the gap
            // between glyphs.
            if (ch < line.size() && col < glyph_w && glyph_pixel(static_cast<unsigned char>(line[ch]), col, row))
                mask[size_t(py + 1) * mw + px + 1] = 1;
        }
    }
    const Rgb white{255, 255, 255}, dark{0, 0, 0};
    // Text pixels become opaque white, and empty pixels touching one, diagonals included, get the
    // dark rim. Each pixel is blended at most once, so the translucent rim does not build up where
    // letters are close.
    for (int my = 0; my < mh; ++my)
        for (int mx = 0; mx < mw; ++mx) {
            if (mask[size_t(my) * mw + mx]) {
                blend(im, x0 - 1 + mx, y0 - 1 + my, white, 255);
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    int nx = mx + dx, ny = my + dy;
                    near = nx >= 0 && ny >= 0 && nx < mw && ny < mh && mask[size_t(ny) * mw + nx];
                }
            if (near) blend(im, x0 - 1 + mx, y0 - 1 + my, dark, 192);
        }
}

std::string cell_label(const StandinCell& cell, size_t index) {
    return cell.label.empty() ? std::to_string(index) : cell.label;
}

// filled is set for the Cells style, whose ground is transparent. paint_opaque leaves it off so
// that its painted ground shows through the cells.
void paint_cells(StandinImage& im, const StandinPicture& p, bool filled) {
    for (size_t i = 0; i < p.cells.size(); ++i) {
        const StandinCell& c = p.cells[i];
        Rgb col = cell_colour(p.name, i);
        if (filled) fill(im, c.left + 1, c.top + 1, c.right - 1, c.bottom - 1, col, 64);
        outline(im, c.left, c.top, c.right, c.bottom, col);
        int label_bottom = c.bottom - 1;
        if (c.arrow) {
            arrow(im, c, col);
            // Ends the label above the arrow's shaft. In a 64 high cell at the top of the picture
            // the label stops at 27 and the shaft starts at 30.
            label_bottom = c.top + (c.bottom - c.top) / 2 - std::max(1, (c.bottom - c.top) / 12);
        }
        draw_text(im, c.left + 1, c.top + 1, c.right - 1, label_bottom, cell_label(c, i), Fit::Wrap);
    }
}

// Uses Fit::Shrink, so a long label gets smaller instead of being cut as it would be in
// paint_cells.
void paint_text(StandinImage& im, const StandinPicture& p) {
    for (size_t i = 0; i < p.cells.size(); ++i) {
        const StandinCell& c = p.cells[i];
        if (c.backdrop) {
            fill(im, c.left, c.top, c.right, c.bottom, {24, 32, 48}, 224);
            outline(im, c.left, c.top, c.right, c.bottom, cell_colour(p.name, i));
        }
        draw_text(im, c.left, c.top, c.right, c.bottom, cell_label(c, i), Fit::Shrink);
    }
}

// A gradient in the name's colour with a checker and a grid, so that scrolling and
// stretching show; the name written small on every tile and, unless cells are listed
// (they carry their own labels), large in the middle.
void paint_opaque(StandinImage& im, const StandinPicture& p) {
    Rgb base = hsv(int(name_hash(p.name) % 360), 150, 200);
    for (int y = 0; y < im.height; ++y) {
        // Darkens from 255 in the top row to 105 in the bottom one. The maximum avoids dividing by
        // zero in a picture one pixel high.
        int shade = 255 - 150 * y / std::max(1, im.height - 1);
        for (int x = 0; x < im.width; ++x) {
            int s = ((x / 32 + y / 32) & 1) ? shade : shade * 7 / 8;
            bool grid = x % 64 == 0 || y % 64 == 0;
            uint8_t* px = &im.rgba[(size_t(y) * im.width + x) * 4];
            // Grid lines go halfway to white, so a base of 100 becomes 178; elsewhere the base
            // colour is scaled by the shade.
            px[0] = uint8_t(grid ? 255 - (255 - base.r) / 2 : base.r * s / 255);
            px[1] = uint8_t(grid ? 255 - (255 - base.g) / 2 : base.g * s / 255);
            px[2] = uint8_t(grid ? 255 - (255 - base.b) / 2 : base.b * s / 255);
            px[3] = 255;
        }
    }
    // Pictures under 128 pixels on both sides skip the repeated small name.
    if (im.width >= 128 || im.height >= 128)
        for (int y = 0; y < im.height; y += 128)
            for (int x = 0; x < im.width; x += 128) draw_text(im, x + 2, y + 2, x + 126, y + 14, p.name, Fit::Wrap);
    if (p.cells.empty()) {
        int mx = im.width / 8, my = im.height / 3;
        draw_text(im, mx, my, im.width - mx, im.height - my, p.name, Fit::Shrink);
    }
    paint_cells(im, p, false);
}

}  // namespace

void add_standin_grid(StandinPicture& picture, int left, int top, int cell_width, int cell_height, int columns,
                      int rows, const std::string& prefix, bool arrow) {
    // Numbers run along the rows from 0: with 3 columns, row 1 and column 2 give 5 after the
    // prefix. Cells are appended to those already listed, and the numbering starts again at 0 in
    // each call.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int x = left + c * cell_width, y = top + r * cell_height;
            picture.cells.push_back({x, y, x + cell_width, y + cell_height,
                                     prefix + std::to_string(r * columns + c), arrow});
        }
}

// Gathers the faults of the whole list instead of stopping at the first, so one picture can add
// several lines. An empty result means none of these checks failed.
std::vector<std::string> check_standin_pictures(const std::vector<StandinPicture>& pictures) {
    std::vector<std::string> faults;
    std::set<std::pair<std::string, std::string>> seen;
    for (const StandinPicture& p : pictures) {
        std::string where = p.archive + ":" + p.name;
        if (std::find(std::begin(standin_archive_names), std::end(standin_archive_names), p.archive) ==
            std::end(standin_archive_names))
            faults.push_back(where + ": unknown archive");
        if (p.name.empty() || p.name.size() > max_name_length || p.name.find('\0') != std::string::npos)
            faults.push_back(where + ": name must be 1 to 63 bytes");
        // The archive is part of the key, so the same name may appear in two different archives.
        if (!seen.insert({p.archive, p.name}).second) faults.push_back(where + ": listed twice");
        if (p.width <= 0 || p.height <= 0 || p.width > max_side || p.height > max_side)
            faults.push_back(where + ": size " + std::to_string(p.width) + "x" + std::to_string(p.height));
        for (size_t i = 0; i < p.cells.size(); ++i) {
            const StandinCell& c = p.cells[i];
            // Right and bottom are exclusive and may equal the picture's width and height. A cell
            // without area counts as a fault.
            if (c.left < 0 || c.top < 0 || c.left >= c.right || c.top >= c.bottom || c.right > p.width ||
                c.bottom > p.height)
                faults.push_back(where + ": cell " + cell_label(c, i) + " (" + std::to_string(c.left) + "," +
                                 std::to_string(c.top) + ")-(" + std::to_string(c.right) + "," +
                                 std::to_string(c.bottom) + ") outside the picture");
        }
    }
    return faults;
}

StandinImage render_standin(const StandinPicture& picture) {
    StandinImage im;
    im.width = picture.width;
    im.height = picture.height;
    // The image grows to take in cells that reach past the declared size: a 100 wide picture with
    // a cell ending at 120 is made 120 wide. The clamp afterwards limits it to 4096 and raises a
    // zero or negative size to 1.
    for (const StandinCell& c : picture.cells) {
        im.width = std::max(im.width, c.right);
        im.height = std::max(im.height, c.bottom);
    }
    im.width = std::clamp(im.width, 1, max_side);
    im.height = std::clamp(im.height, 1, max_side);
    // All zeros is transparent black, the ground that the Cells and Text styles draw on.
    im.rgba.assign(size_t(im.width) * im.height * 4, 0);
    // A sheet listed without cells is shown whole, under its own name.
    StandinPicture whole;
    const StandinPicture* p = &picture;
    // The copy called whole is declared outside this block because p still points to it during
    // painting. Opaque pictures do not need it, as paint_opaque writes the name itself.
    if (picture.cells.empty() && (picture.style == StandinStyle::Cells || picture.style == StandinStyle::Text)) {
        whole = picture;
        whole.cells.push_back({0, 0, im.width, im.height, picture.name});
        p = &whole;
    }
    switch (picture.style) {
    case StandinStyle::Cells: paint_cells(im, *p, true); break;
    case StandinStyle::Text: paint_text(im, *p); break;
    case StandinStyle::Opaque: paint_opaque(im, picture); break;
    case StandinStyle::Black:
        // The colour bytes are already zero, so setting each pixel's alpha byte is enough.
        for (size_t i = 3; i < im.rgba.size(); i += 4) im.rgba[i] = 255;
        break;
    }
    return im;
}

std::vector<StandinArchive> build_standin_archives(const std::vector<StandinPicture>& pictures) {
    // Which pictures go where, in list order, the first of a repeated name winning.
    std::vector<std::vector<const StandinPicture*>> chosen(std::size(standin_archive_names));
    // jobs lists the chosen pictures archive by archive, and the packing loop at the end counts
    // through them in that same order. Both lists hold pointers into pictures, which must not
    // change meanwhile.
    std::vector<const StandinPicture*> jobs;
    // Entries with an unknown archive, an unusable name or a repeated name are left out without a
    // message; check_standin_pictures is what reports them.
    for (size_t a = 0; a < chosen.size(); ++a) {
        std::set<std::string> names;
        for (const StandinPicture& p : pictures)
            if (p.archive == standin_archive_names[a] && !p.name.empty() && p.name.size() <= max_name_length &&
                p.name.find('\0') == std::string::npos && names.insert(p.name).second) {
                chosen[a].push_back(&p);
                jobs.push_back(&p);
            }
    }
    // Painting and encoding are independent per picture: spread them over a few threads.
    std::vector<std::vector<uint8_t>> png(jobs.size());
    // The shared counter gives each index to one thread, and each thread writes only its own slot
    // of the already sized png vector, so no lock is needed.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            StandinImage im = render_standin(*jobs[i]);
            png[i] = encode_png(im.width, im.height, im.rgba);
        }
    };
    // The calling thread works too, hence the - 1. Eight hardware threads give 7 helpers, but 12
    // jobs cut that to 3 and fewer than 4 jobs use none. The lower limit of 1 covers a hardware
    // count reported as 0.
    unsigned helpers = std::min(std::max(1u, std::thread::hardware_concurrency()), 8u) - 1;
    helpers = std::min<unsigned>(helpers, unsigned(jobs.size() / 4));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    // Joining has to come before the results are read, since a helper may still be encoding when
    // the calling thread runs out of jobs.
    for (std::thread& t : threads) t.join();

    std::vector<StandinArchive> out;
    size_t job = 0;
    for (size_t a = 0; a < chosen.size(); ++a) {
        std::vector<ArchiveEntry> entries;
        for (const StandinPicture* p : chosen[a]) entries.push_back({p->name, std::move(png[job++])});
        // An archive is added for each known name, even when no picture was chosen for it.
        out.push_back({standin_archive_names[a], build_archive(entries)});
    }
    return out;
}

// Returns how many files were replaced, 0 when they were all up to date, or -1 at the first
// failure. Archives written before a failure stay in place.
int write_standin_archives(const std::string& folder, const std::vector<StandinPicture>& pictures) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    int written = 0;
    for (const StandinArchive& a : build_standin_archives(pictures)) {
        fs::path path = fs::path(folder) / a.file;
        // Comparing sizes first avoids reading a file that must differ. A missing file sets ec and
        // so goes on to be written, while an identical one is skipped and keeps its modification
        // time.
        if (fs::file_size(path, ec) == a.bytes.size() && !ec) {
            std::vector<uint8_t> old(a.bytes.size());
            std::ifstream in(path, std::ios::binary);
            if (in.read(reinterpret_cast<char*>(old.data()), std::streamsize(old.size())) && old == a.bytes) continue;
        }
        // A half-written archive never replaces a good one.
        fs::path temp = path;
        // The temporary file sits in the same folder as the target, so the rename stays within one
        // file system.
        temp += ".tmp";
        {
            // The enclosing block closes the stream, which flushes its buffer, before the rename
            // puts the file in place.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(a.bytes.data()), std::streamsize(a.bytes.size()));
            if (!out) return -1;
        }
        fs::rename(temp, path, ec);
        if (ec) return -1;
        ++written;
    }
    return written;
}

// Gives code outside this unit the shrinking form of draw_text: the whole text is drawn, centred,
// and scaled down where the box is small.
void draw_standin_text(StandinImage& image, int left, int top, int right, int bottom, const std::string& text) {
    draw_text(image, left, top, right, bottom, text, Fit::Shrink);
}
