#include "frame/standins/standin_art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <utility>

#include "frame/standins/standin_paint.h"
#include "platform/archive.h"
#include "platform/pixel_font.h"

namespace {

using namespace standin_paint;
using pixel_font::glyph_advance;
using pixel_font::glyph_h;
using pixel_font::glyph_pixel;
using pixel_font::glyph_w;
using pixel_font::line_advance;

constexpr int max_side = 4096;          // larger pictures are refused by the check and clipped
constexpr size_t max_name_length = 63;  // the archive index keeps 63 bytes and a zero

// Neighbouring cells step round the colour wheel by the golden angle, so they differ.
Rgb cell_colour(const std::string& picture, size_t index) {
    return hsv(int((name_hash(picture) % 360 + index * 137) % 360), 200, 255);
}

// A shaft through the middle of the cell pointing to +x, with a head at its right end.
void arrow(StandinImage& im, const StandinCell& cell, Rgb c, int alpha = 255) {
    int w = cell.right - cell.left, h = cell.bottom - cell.top;
    int cy = cell.top + h / 2;
    int thick = std::max(1, h / 12);
    int tip = cell.right - 1 - w / 8;
    fill(im, cell.left + w / 8, cy - thick / 2, tip + 1, cy - thick / 2 + thick, c, alpha);
    int head = std::max(2, std::min(w, h) / 4);
    for (int i = 0; i <= head; ++i) {
        fill(im, tip - i, cy - i - thick / 2, tip - i + thick, cy - i - thick / 2 + thick, c, alpha);
        fill(im, tip - i, cy + i - thick / 2, tip - i + thick, cy + i - thick / 2 + thick, c, alpha);
    }
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n') lines.emplace_back();
        else lines.back() += ch;
    }
    return lines;
}

enum class Fit {
    Shrink,  // the whole text, smaller than the font where the box is small
    Wrap,    // never smaller than the font: broken into lines, and cut where the box ends
    Corner,  // the font's own size in the box's top left corner, wrapped and cut like Wrap
};

// The text's scale in the box: whole multiples of the font where it fits. Alpha scales
// the letters and their rim.
void draw_text(StandinImage& im, int left, int top, int right, int bottom, const std::string& text, Fit fit,
               int alpha = 255) {
    // One pixel of rim round the text.
    int bw = right - left - 2, bh = bottom - top - 2;
    if (bw <= 0 || bh <= 0) return;
    std::vector<std::string> lines = split_lines(text);
    auto longest = [&] {
        size_t n = 0;
        for (const std::string& l : lines) n = std::max(n, l.size());
        return int(n);
    };
    if (longest() == 0) return;
    int units_w = longest() * glyph_advance - 1, units_h = int(lines.size()) * line_advance - 1;
    double scale = std::min(double(bw) / units_w, double(bh) / units_h);
    if (scale < 1.0 && fit != Fit::Shrink) {
        size_t per_line = size_t((bw + 1) / glyph_advance), rows = size_t((bh + 1) / line_advance);
        if (per_line == 0 || rows == 0) return;
        std::vector<std::string> wrapped;
        for (const std::string& l : lines)
            for (size_t at = 0; at == 0 || at < l.size(); at += per_line) wrapped.push_back(l.substr(at, per_line));
        if (wrapped.size() > rows) wrapped.resize(rows);
        lines = std::move(wrapped);
        units_w = longest() * glyph_advance - 1;
        units_h = int(lines.size()) * line_advance - 1;
        scale = 1.0;
    }
    const bool corner = fit == Fit::Corner;
    if (corner) scale = 1.0;
    else if (scale >= 1.0) scale = std::floor(scale);
    int tw = std::max(1, int(units_w * scale)), th = std::max(1, int(units_h * scale));
    int x0 = corner ? left + 1 : left + 1 + (bw - tw) / 2, y0 = corner ? top + 1 : top + 1 + (bh - th) / 2;

    // Nearest-neighbour sampling of the font grid, padded by the rim.
    int mw = tw + 2, mh = th + 2;
    std::vector<uint8_t> mask(size_t(mw) * mh, 0);
    for (int py = 0; py < th; ++py) {
        int uy = std::min(units_h - 1, int((py + 0.5) / scale));
        const std::string& line = lines[size_t(uy / line_advance)];
        int row = uy % line_advance;
        if (row >= glyph_h) continue;
        int lead = corner ? 0 : (units_w - (int(line.size()) * glyph_advance - 1)) / 2;  // each line centred
        for (int px = 0; px < tw; ++px) {
            int ux = int((px + 0.5) / scale) - lead;
            if (ux < 0) continue;
            size_t ch = size_t(ux / glyph_advance);
            int col = ux % glyph_advance;
            if (ch < line.size() && col < glyph_w && glyph_pixel(static_cast<unsigned char>(line[ch]), col, row))
                mask[size_t(py + 1) * mw + px + 1] = 1;
        }
    }
    const Rgb white{255, 255, 255}, dark{0, 0, 0};
    for (int my = 0; my < mh; ++my)
        for (int mx = 0; mx < mw; ++mx) {
            if (mask[size_t(my) * mw + mx]) {
                blend(im, x0 - 1 + mx, y0 - 1 + my, white, alpha);
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    int nx = mx + dx, ny = my + dy;
                    near = nx >= 0 && ny >= 0 && nx < mw && ny < mh && mask[size_t(ny) * mw + nx];
                }
            if (near) blend(im, x0 - 1 + mx, y0 - 1 + my, dark, alpha * 192 / 255);
        }
}

std::string cell_label(const StandinCell& cell, size_t index) {
    return cell.label.empty() ? std::to_string(index) : cell.label;
}

constexpr int faint_outline = 112;     // the shapes' outline: seen, but under the shape
constexpr int min_bullet_label = 48;  // smaller bullets go unlabelled

// The cell's label at the font's own size in its top left corner, inside the outline.
void corner_label(StandinImage& im, int left, int top, int right, int bottom, const std::string& text, int alpha) {
    draw_text(im, left + 1, top + 1, right - 1, bottom - 1, text, Fit::Corner, alpha);
}

// The player's ship seen from above, nose up: a point-in-polygon test in cell units.
bool in_ship(double u, double v) {
    static constexpr double hull[][2] = {{0.0, -0.92}, {0.22, -0.2},  {0.88, 0.45},  {0.85, 0.68},
                                         {0.3, 0.5},   {0.26, 0.82},  {0.0, 0.62},   {-0.26, 0.82},
                                         {-0.3, 0.5},  {-0.85, 0.68}, {-0.88, 0.45}, {-0.22, -0.2}};
    constexpr size_t n = std::size(hull);
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double* a = hull[i];
        const double* b = hull[j];
        if ((a[1] > v) != (b[1] > v) && u < (b[0] - a[0]) * (v - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
    }
    return inside;
}

// pattern: the picture's soft pattern, made by the first Pattern cell that needs it.
void paint_shape(StandinImage& im, const StandinPicture& p, const StandinCell& c, Rgb col, bool filled,
                 std::vector<float>* pattern) {
    const Rgb white{255, 255, 255};
    const double pixel = 2.0 / std::max(1, std::min(c.right - c.left, c.bottom - c.top));  // one pixel in cell units
    switch (c.shape) {
    case StandinShape::Box: break;
    case StandinShape::Blob:
        shade_cell(im, c, [&](double u, double v, Rgb* out) {
            double r = std::sqrt(u * u + v * v) / 0.95;
            *out = mix(white, col, r * 1.4);
            return r >= 1 ? 0 : int(235 * std::pow(1 - r * r, 1.5));
        });
        break;
    case StandinShape::Ring:
        shade_cell(im, c, [&](double u, double v, Rgb* out) {
            double r = std::sqrt(u * u + v * v);
            double band = std::max(0.0, 1 - std::abs(r - 0.7) / 0.22);
            *out = mix(col, white, band * 0.5);
            return int(235 * smoothstep(0, 1, band)) + (r < 0.7 ? 36 : 0);
        });
        break;
    case StandinShape::Star:
        shade_cell(im, c, [&](double u, double v, Rgb* out) {
            double r = std::sqrt(u * u + v * v);
            double spike = std::pow(std::abs(std::cos(4 * std::atan2(v, u))), 10);
            double reach = 0.28 + 0.66 * spike;
            double a = std::max(0.0, 1 - r / reach);
            *out = mix(white, col, r * 1.8);
            return int(255 * std::pow(a, 0.7));
        });
        break;
    case StandinShape::Bullet: {
        const Rgb rim = mix(col, {0, 0, 0}, 0.6);
        shade_cell(im, c, [&](double u, double v, Rgb* out) {
            double r = std::sqrt(u * u + v * v) / 0.82;
            double glint = std::sqrt((u + 0.3) * (u + 0.3) + (v + 0.3) * (v + 0.3));
            *out = r > 1 - 1.5 * pixel ? rim : mix(white, col, glint * 1.6);
            return int(255 * std::clamp((1 + pixel - r) / pixel, 0.0, 1.0));
        });
        break;
    }
    case StandinShape::Ship:
        shade_cell(im, c, [&](double u, double v, Rgb* out) {
            if (!in_ship(u, v)) return 0;
            bool edge =
                !in_ship(u - pixel, v) || !in_ship(u + pixel, v) || !in_ship(u, v - pixel) || !in_ship(u, v + pixel);
            double cockpit = (u / 0.13) * (u / 0.13) + ((v + 0.2) / 0.26) * ((v + 0.2) / 0.26);
            *out = edge          ? mix(col, white, 0.7)
                   : cockpit < 1 ? Rgb{170, 230, 255}
                                 : mix(col, {0, 0, 0}, 0.15 + 0.3 * (v + 1) / 2);
            return 255;
        });
        break;
    case StandinShape::Pattern: {
        // In picture coordinates, not the cell's: neighbouring cells join without a seam.
        if (!filled) break;
        const Rgb tint = mix(hsv(int(name_hash(p.name) % 360), 60, 255), white, 0.4);
        if (pattern->empty()) *pattern = soft_pattern(p.name, im.width, im.height, 48);
        for (int y = std::max(c.top, 0); y < std::min(c.bottom, im.height); ++y)
            for (int x = std::max(c.left, 0); x < std::min(c.right, im.width); ++x)
                blend(im, x, y, tint, int(120 * smoothstep(0.35, 0.85, (*pattern)[size_t(y) * im.width + x])));
        break;
    }
    default: break;  // the scenery's and the instruments' shapes paint themselves
    }
}

void paint_cells(StandinImage& im, const StandinPicture& p, bool filled) {
    std::vector<float> pattern;
    for (size_t i = 0; i < p.cells.size(); ++i) {
        const StandinCell& c = p.cells[i];
        if (paint_instrument_cell(im, c)) continue;
        if (paint_sprite_cell(im, p, c, i)) continue;
        Rgb col = cell_colour(p.name, i);
        const int w = c.right - c.left, h = c.bottom - c.top;
        if (c.shape == StandinShape::Box) {
            // Today's box: a wash, the outline, the label as large as fits.
            if (filled) fill(im, c.left + 1, c.top + 1, c.right - 1, c.bottom - 1, col, 64);
            outline(im, c.left, c.top, c.right, c.bottom, col);
            int label_bottom = c.bottom - 1;
            if (c.arrow) {
                arrow(im, c, col);
                label_bottom = c.top + h / 2 - std::max(1, h / 12);
            }
            draw_text(im, c.left + 1, c.top + 1, c.right - 1, label_bottom, cell_label(c, i), Fit::Wrap);
            continue;
        }
        const bool faint = c.shape == StandinShape::Pattern;
        paint_shape(im, p, c, col, filled, &pattern);
        outline_alpha(im, c.left, c.top, c.right, c.bottom, col, faint ? 56 : faint_outline);
        const bool bullet = c.shape == StandinShape::Bullet;
        if (c.arrow)
            arrow(im, c, bullet ? mix(col, {0, 0, 0}, 0.55) : mix(col, {255, 255, 255}, 0.5), bullet ? 150 : 210);
        // A bullet's label would hide it: only big ones carry it.
        if (!bullet || std::min(w, h) >= min_bullet_label)
            corner_label(im, c.left, c.top, c.right, c.bottom, cell_label(c, i), faint ? 110 : 170);
    }
}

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

// A calm top-down landscape in the name's colour: soft patches of two shades that tile
// with the picture, a gentle fall of light down the picture and a faint grid so that
// scrolling and stretching show; the name small in the bottom left corner.
void paint_opaque(StandinImage& im, const StandinPicture& p) {
    const int hue = int(name_hash(p.name) % 360);
    const Rgb low = hsv(hue, 150, 120), high = hsv(hue + 40, 110, 200), ridge = hsv(hue + 20, 60, 230);
    const std::vector<float> field = soft_pattern(p.name, im.width, im.height, 96);
    for (int y = 0; y < im.height; ++y) {
        // Light and shades in steps: flat runs keep the pictures small and quick to pack.
        double light = 1.0 - 0.25 * std::floor(16.0 * y / std::max(1, im.height)) / 16;
        for (int x = 0; x < im.width; ++x) {
            double n = field[size_t(y) * im.width + x];
            // Terraces: the patches step, with a lighter ridge where one meets the next.
            double step = std::floor(n * 6) / 6, frac = n * 6 - std::floor(n * 6);
            Rgb c = mix(low, high, step);
            if (frac < 0.08) c = mix(c, ridge, 0.35);
            if (x % 80 == 0 || y % 80 == 0) c = mix(c, {255, 255, 255}, 0.12);
            uint8_t* px = &im.rgba[(size_t(y) * im.width + x) * 4];
            px[0] = uint8_t(std::clamp(int(c.r * light), 0, 255));
            px[1] = uint8_t(std::clamp(int(c.g * light), 0, 255));
            px[2] = uint8_t(std::clamp(int(c.b * light), 0, 255));
            px[3] = 255;
        }
    }
    paint_cells(im, p, false);
    corner_label(im, 1, im.height - line_advance - 4, im.width, im.height, p.name, 255);
}

}  // namespace

StandinCell standin_cell(int left, int top, int right_incl, int bottom_incl, const std::string& label, bool arrow,
                         StandinShape shape) {
    StandinCell c;
    c.left = left;
    c.top = top;
    c.right = right_incl + 1;
    c.bottom = bottom_incl + 1;
    c.label = label;
    c.arrow = arrow;
    c.shape = shape;
    return c;
}

void add_box(StandinPicture& picture, int left, int top, int w, int h, const std::string& label, bool backdrop) {
    picture.cells.push_back({left, top, left + w, top + h, label, false, backdrop});
}

void add_standin_grid(StandinPicture& picture, int left, int top, int cell_width, int cell_height, int columns,
                      int rows, const std::string& prefix, bool arrow) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int x = left + c * cell_width, y = top + r * cell_height;
            picture.cells.push_back(
                {x, y, x + cell_width, y + cell_height, prefix + std::to_string(r * columns + c), arrow});
        }
}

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
        if (!seen.insert({p.archive, p.name}).second) faults.push_back(where + ": listed twice");
        if (p.width <= 0 || p.height <= 0 || p.width > max_side || p.height > max_side)
            faults.push_back(where + ": size " + std::to_string(p.width) + "x" + std::to_string(p.height));
        for (size_t i = 0; i < p.cells.size(); ++i) {
            const StandinCell& c = p.cells[i];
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
    for (const StandinCell& c : picture.cells) {
        im.width = std::max(im.width, c.right);
        im.height = std::max(im.height, c.bottom);
    }
    im.width = std::clamp(im.width, 1, max_side);
    im.height = std::clamp(im.height, 1, max_side);
    im.rgba.assign(size_t(im.width) * im.height * 4, 0);
    // A sheet listed without cells is shown whole, under its own name.
    StandinPicture whole;
    const StandinPicture* p = &picture;
    if (picture.cells.empty() && (picture.style == StandinStyle::Cells || picture.style == StandinStyle::Text)) {
        whole = picture;
        whole.cells.push_back({0, 0, im.width, im.height, picture.name});
        p = &whole;
    }
    if (paint_scenery(im, picture)) return im;
    switch (picture.style) {
    case StandinStyle::Cells: paint_cells(im, *p, true); break;
    case StandinStyle::Text: paint_text(im, *p); break;
    case StandinStyle::Opaque: paint_opaque(im, picture); break;
    case StandinStyle::Black:
        for (size_t i = 3; i < im.rgba.size(); i += 4) im.rgba[i] = 255;
        break;
    }
    return im;
}

std::vector<StandinArchive> build_standin_archives(const std::vector<StandinPicture>& pictures) {
    // Which pictures go where, in list order, the first of a repeated name winning.
    std::vector<std::vector<const StandinPicture*>> chosen(std::size(standin_archive_names));
    std::vector<const StandinPicture*> jobs;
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
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            StandinImage im = render_standin(*jobs[i]);
            png[i] = encode_png(im.width, im.height, im.rgba);
        }
    };
    unsigned helpers = std::min(std::max(1u, std::thread::hardware_concurrency()), 8u) - 1;
    helpers = std::min<unsigned>(helpers, unsigned(jobs.size() / 4));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    std::vector<StandinArchive> out;
    size_t job = 0;
    for (size_t a = 0; a < chosen.size(); ++a) {
        std::vector<ArchiveEntry> entries;
        for (const StandinPicture* p : chosen[a]) entries.push_back({p->name, std::move(png[job++])});
        out.push_back({standin_archive_names[a], build_archive(entries)});
    }
    return out;
}

int write_standin_archives(const std::string& folder, const std::vector<StandinPicture>& pictures) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    int written = 0;
    for (const StandinArchive& a : build_standin_archives(pictures)) {
        fs::path path = fs::path(folder) / a.file;
        if (fs::file_size(path, ec) == a.bytes.size() && !ec) {
            std::vector<uint8_t> old(a.bytes.size());
            std::ifstream in(path, std::ios::binary);
            if (in.read(reinterpret_cast<char*>(old.data()), std::streamsize(old.size())) && old == a.bytes) continue;
        }
        // A half-written archive never replaces a good one.
        fs::path temp = path;
        temp += ".tmp";
        {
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

void draw_standin_text(StandinImage& image, int left, int top, int right, int bottom, const std::string& text) {
    draw_text(image, left, top, right, bottom, text, Fit::Shrink);
}
