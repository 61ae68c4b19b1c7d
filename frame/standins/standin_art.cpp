#include "frame/standins/standin_art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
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
// Kept inside the cell, however narrow.
void arrow(StandinImage& im, const StandinCell& cell, Rgb c, int alpha = 255) {
    int w = cell.right - cell.left, h = cell.bottom - cell.top;
    int cy = cell.top + h / 2;
    int thick = std::max(1, h / 12);
    int tip = cell.right - 1 - w / 8;
    auto clipped = [&](int l, int t, int r, int b) {
        fill(im, std::max(l, cell.left), std::max(t, cell.top), std::min(r, cell.right), std::min(b, cell.bottom), c,
             alpha);
    };
    clipped(cell.left + w / 8, cy - thick / 2, tip + 1, cy - thick / 2 + thick);
    int head = std::max(2, std::min(w, h) / 4);
    for (int i = 0; i <= head; ++i) {
        clipped(tip - i, cy - i - thick / 2, tip - i + thick, cy - i - thick / 2 + thick);
        clipped(tip - i, cy + i - thick / 2, tip - i + thick, cy + i - thick / 2 + thick);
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

// How lettering is inked: a fall of colour from the top of the letters to their foot, a
// dark rim round them, and a scale that is fixed or (0) the largest that fits. A fixed
// scale too wide for the box narrows the letters, keeping their height.
struct Ink {
    Rgb top{255, 255, 255}, foot{255, 255, 255};
    int alpha = 255;
    int scale = 0;
    int rim_alpha = 192;
};

// The text's scale in the box: whole multiples of the font where it fits. Alpha scales
// the letters and their rim.
void draw_text(StandinImage& im, int left, int top, int right, int bottom, const std::string& text, Fit fit,
               const Ink& ink) {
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
    double sx = scale, sy = scale;
    if (corner) sx = sy = 1.0;
    else if (scale >= 1.0 && ink.scale > 0) {
        sy = std::min(std::floor(double(bh) / units_h), double(ink.scale));
        sx = std::min(std::floor(double(bw) / units_w), sy);
    } else if (scale >= 1.0) sx = sy = std::floor(scale);
    int tw = std::max(1, int(units_w * sx)), th = std::max(1, int(units_h * sy));
    int x0 = corner ? left + 1 : left + 1 + (bw - tw) / 2, y0 = corner ? top + 1 : top + 1 + (bh - th) / 2;

    // Nearest-neighbour sampling of the font grid, padded by the rim.
    int mw = tw + 2, mh = th + 2;
    std::vector<uint8_t> mask(size_t(mw) * mh, 0);
    for (int py = 0; py < th; ++py) {
        int uy = std::min(units_h - 1, int((py + 0.5) / sy));
        const std::string& line = lines[size_t(uy / line_advance)];
        int row = uy % line_advance;
        if (row >= glyph_h) continue;
        int lead = corner ? 0 : (units_w - (int(line.size()) * glyph_advance - 1)) / 2;  // each line centred
        for (int px = 0; px < tw; ++px) {
            int ux = int((px + 0.5) / sx) - lead;
            if (ux < 0) continue;
            size_t ch = size_t(ux / glyph_advance);
            int col = ux % glyph_advance;
            if (ch < line.size() && col < glyph_w && glyph_pixel(static_cast<unsigned char>(line[ch]), col, row))
                mask[size_t(py + 1) * mw + px + 1] = 1;
        }
    }
    const Rgb dark{0, 0, 0};
    const int line_px = std::max(1, int(line_advance * sy));
    for (int my = 0; my < mh; ++my)
        for (int mx = 0; mx < mw; ++mx) {
            if (mask[size_t(my) * mw + mx]) {
                // The fall of colour restarts on every line of text.
                const double t = double((my - 1) % line_px) / std::max(1.0, glyph_h * sy - 1);
                blend(im, x0 - 1 + mx, y0 - 1 + my, mix(ink.top, ink.foot, t), ink.alpha);
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    int nx = mx + dx, ny = my + dy;
                    near = nx >= 0 && ny >= 0 && nx < mw && ny < mh && mask[size_t(ny) * mw + nx];
                }
            if (near) blend(im, x0 - 1 + mx, y0 - 1 + my, dark, ink.alpha * ink.rim_alpha / 255);
        }
}

void draw_text(StandinImage& im, int left, int top, int right, int bottom, const std::string& text, Fit fit,
               int alpha = 255) {
    Ink ink;
    ink.alpha = alpha;
    draw_text(im, left, top, right, bottom, text, fit, ink);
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

// ---------------------------------------------------------------------------
// The game's own lettering and the plates under it.

struct Box {
    int left, top, right, bottom;
};

StandinLook look_of(const StandinPicture& p, const StandinCell& c) {
    if (c.look != StandinLook::Style) return c.look;
    if (c.backdrop) return StandinLook::Panel;
    return p.style == StandinStyle::Text ? StandinLook::Letters : StandinLook::Style;
}

// Where a look letters its label; false for the looks without lettering.
bool lettering_box(StandinLook look, const StandinCell& c, Box* out) {
    const int h = c.bottom - c.top;
    switch (look) {
    case StandinLook::Letters: *out = {c.left, c.top, c.right, c.bottom}; return true;
    case StandinLook::Turned: *out = {0, 0, h, c.right - c.left}; return true;  // its size, lying down
    case StandinLook::Panel: *out = {c.left + 4, c.top + 4, c.right - 4, c.top + std::min(h - 4, 44)}; return true;
    case StandinLook::Button:
    case StandinLook::Dimmed: *out = {c.left + 3, c.top + 3, c.right - 3, c.bottom - 3}; return true;
    case StandinLook::Banner: *out = {c.left + 4, c.top + 3, c.right - 4, c.top + h / 2 + 1}; return true;
    default: return false;
    }
}

bool blank(const std::string& s) { return s.find_first_not_of(" \n") == std::string::npos; }

// The largest whole scale at which the text fits the box inside its one-pixel rim, across
// and down; 0 when the font's own size is too large.
std::pair<int, int> fitting_scales(const std::string& text, const Box& b) {
    const std::vector<std::string> lines = split_lines(text);
    size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, l.size());
    const int units_w = int(longest) * glyph_advance - 1, units_h = int(lines.size()) * line_advance - 1;
    if (units_w <= 0) return {0, 0};
    return {std::max(0, (b.right - b.left - 2) / units_w), std::max(0, (b.bottom - b.top - 2) / units_h)};
}

int fitting_scale(const std::string& text, const Box& b) {
    const auto [across, down] = fitting_scales(text, b);
    return std::min(across, down);
}

// The most a box of that height is lettered at: headings large, rows of a list smaller.
int height_cap(const Box& b) {
    const int h = b.bottom - b.top;
    return std::clamp((h - 2) / 10, h >= 18 ? 2 : 1, 4);
}

// The scale of every cell's lettering (its height): -1 where nothing is lettered, 0 where
// the label is too long for the font's own size and is shrunk. Cells of one look whose
// lettering boxes are of one height share the smallest scale any of them fits at, unless a
// cell asks for its own, which it keeps where its box is high enough (a label too long for
// it across is narrowed).
std::vector<int> lettering_scales(const StandinPicture& p) {
    std::vector<int> out(p.cells.size(), -1);
    std::map<std::pair<int, int>, int> shared;
    auto key = [&](const StandinCell& c, const Box& b) { return std::make_pair(int(look_of(p, c)), b.bottom - b.top); };
    for (const StandinCell& c : p.cells) {
        Box b{};
        if (c.text_scale > 0 || blank(c.label) || !lettering_box(look_of(p, c), c, &b)) continue;
        const int fit = std::min(fitting_scale(c.label, b), height_cap(b));
        if (fit == 0) continue;
        auto [it, fresh] = shared.emplace(key(c, b), fit);
        if (!fresh) it->second = std::min(it->second, fit);
    }
    for (size_t i = 0; i < p.cells.size(); ++i) {
        const StandinCell& c = p.cells[i];
        Box b{};
        if (blank(c.label) || !lettering_box(look_of(p, c), c, &b)) continue;
        const auto [across, down] = fitting_scales(c.label, b);
        const int fit = std::min(across, down);
        out[i] = fit == 0 ? 0 : c.text_scale > 0 ? std::min(c.text_scale, down) : shared[key(c, b)];
    }
    return out;
}

// A vertical fall of colour over the rectangle, opaque.
void gradient(StandinImage& im, int left, int top, int right, int bottom, Rgb from, Rgb to) {
    const int h = std::max(1, bottom - top - 1);
    for (int y = top; y < bottom; ++y) fill(im, left, y, right, y + 1, mix(from, to, double(y - top) / h), 255);
}

// Rings of colour from the rectangle's edge inward, one pixel each.
void rims(StandinImage& im, int left, int top, int right, int bottom, std::initializer_list<Rgb> colours) {
    int k = 0;
    for (Rgb c : colours) {
        if (right - left <= 2 * k || bottom - top <= 2 * k) return;
        outline(im, left + k, top + k, right - k, bottom - k, c);
        ++k;
    }
}

// A five-pointed star filling the cell: inside test in cell units.
bool in_star(double u, double v) {
    const double r = std::sqrt(u * u + v * v);
    if (r < 1e-9) return true;
    const double pi = 3.14159265358979;
    // Angle from the upward point, folded into one of the ten half-spikes.
    double a = std::atan2(u, -v);
    a = std::fmod(std::abs(a), 2 * pi / 5);
    if (a > pi / 5) a = 2 * pi / 5 - a;
    const double outer = 0.95, inner = 0.4;
    // The edge from the outer point (angle 0) to the inner corner (angle pi/5).
    const double ox = 0, oy = outer, ix = inner * std::sin(pi / 5), iy = inner * std::cos(pi / 5);
    const double px = r * std::sin(a), py = r * std::cos(a);
    return (ix - ox) * (py - oy) - (iy - oy) * (px - ox) <= 0;
}

void paint_star(StandinImage& im, const StandinCell& c, bool hollow) {
    const double px = 2.0 / std::max(1, std::min(c.right - c.left, c.bottom - c.top));
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        if (!in_star(u, v)) return 0;
        const bool edge = !in_star(u - 1.5 * px, v) || !in_star(u + 1.5 * px, v) || !in_star(u, v - 1.5 * px) ||
                          !in_star(u, v + 1.5 * px);
        if (hollow) {
            *out = edge ? Rgb{150, 150, 160} : Rgb{40, 40, 48};
            return edge ? 255 : 200;
        }
        *out = edge ? Rgb{90, 50, 0} : mix(Rgb{255, 240, 150}, Rgb{230, 150, 20}, (v + 1) / 2);
        return 255;
    });
}

// Inside a rectangle with corners rounded by radius rad (pixel centres).
bool in_rounded(double x, double y, double l, double t, double r, double b, double rad) {
    if (x < l || x > r || y < t || y > b) return false;
    const double cx = std::clamp(x, l + rad, r - rad), cy = std::clamp(y, t + rad, b - rad);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad;
}

// The balloon: a rounded body over the cell's top, a tail under its middle; each of the
// sheet's balloons has a rim colour of its own.
void paint_balloon(StandinImage& im, const StandinCell& c, size_t index) {
    static constexpr Rgb rim_colours[] = {{190, 208, 240}, {250, 196, 120}, {160, 230, 180}, {214, 180, 240}};
    const Rgb rim = rim_colours[index % std::size(rim_colours)];
    // Even about the line half a pixel right of the middle: the mirrored source starts one
    // column further right.
    const double mid = c.left + (c.right - c.left) / 2.0 + 0.5;
    const double l = c.left + 4, r = 2 * mid - l, t = c.top + 3, body_b = c.bottom - 16;
    auto inside = [&](double x, double y) {
        if (in_rounded(x, y, l, t, r, body_b, 16)) return true;
        // The tail: a narrowing wedge down from the body's foot.
        const double depth = (y - (body_b - 2)) / (c.bottom - 3 - (body_b - 2));
        return depth >= 0 && depth <= 1 && std::abs(x - mid) <= 12 * (1 - depth);
    };
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (!inside(px, py)) continue;
            const bool edge = !inside(px - 2, py) || !inside(px + 2, py) || !inside(px, py - 2) || !inside(px, py + 2);
            const bool outer = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
            const Rgb body = mix(Rgb{30, 38, 60}, Rgb{14, 18, 30}, (py - t) / (c.bottom - t));
            blend(im, x, y, outer ? Rgb{8, 10, 16} : edge ? rim : body, 255);
        }
}

// Head and shoulders, lit from the top left, in colours picked by the cell's place.
void paint_portrait(StandinImage& im, const StandinCell& c, const std::string& picture, size_t index) {
    const uint32_t h = name_hash(picture) + uint32_t(index) * 2654435761u;
    const Rgb ground_top = hsv(int(h % 360), 90, 110), ground_foot = hsv(int(h % 360), 110, 50);
    const Rgb hair = hsv(int((h >> 9) % 360), 120 + int((h >> 3) % 80), 70 + int((h >> 5) % 120));
    const Rgb coat = hsv(int((h >> 17) % 360), 150, 150);
    const Rgb skin{236, 198, 164};
    gradient(im, c.left, c.top, c.right, c.bottom, ground_top, ground_foot);
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        const double head = (u * u) / 0.13 + (v + 0.18) * (v + 0.18) / 0.2;
        const double cap = (u * u) / 0.17 + (v + 0.3) * (v + 0.3) / 0.2;
        const double shoulders = (u * u) / 0.55 + (v - 1.05) * (v - 1.05) / 0.3;
        const double light = std::clamp(0.75 - 0.35 * (u + v), 0.4, 1.0);
        auto lit = [&](Rgb col) { return Rgb{int(col.r * light), int(col.g * light), int(col.b * light)}; };
        if (head < 1 && !(cap < 1 && v < -0.28)) {
            *out = lit(skin);
            return 255;
        }
        if (cap < 1) {
            *out = lit(hair);
            return 255;
        }
        if (shoulders < 1) {
            *out = lit(coat);
            return 255;
        }
        return 0;
    });
    rims(im, c.left, c.top, c.right, c.bottom, {{8, 10, 16}, {190, 204, 230}});
}

void paint_planet(StandinImage& im, const StandinCell& c) {
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        const double r2 = u * u + v * v;
        if (r2 > 0.9 * 0.9) return 0;
        const double z = std::sqrt(std::max(0.0, 0.81 - r2)) / 0.9;
        const double light = std::clamp(0.15 + 0.85 * (z * 0.6 - u * 0.35 - v * 0.45), 0.08, 1.0);
        // Bands of sea and land across the globe.
        const double band = std::sin(v * 9 + std::sin(u * 5) * 1.2);
        const Rgb ground = band > 0.35 ? Rgb{92, 130, 84} : Rgb{44, 86, 150};
        *out = {int(ground.r * light), int(ground.g * light), int(ground.b * light)};
        const double edge = (0.9 - std::sqrt(r2)) / 0.02;
        return int(255 * std::clamp(edge, 0.0, 1.0));
    });
}

void paint_emblem(StandinImage& im, const StandinCell& c) {
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        const double r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
        if (r > 0.96) return 0;
        const bool ring = (r > 0.82 && r < 0.94) || (r > 0.5 && r < 0.56);
        const bool spoke = r > 0.56 && r < 0.82 && std::abs(std::sin(a * 4)) < 0.12;
        const bool hub = r < 0.22;
        if (!ring && !spoke && !hub) return 0;
        *out = hub ? Rgb{250, 214, 120} : mix(Rgb{230, 236, 250}, Rgb{120, 140, 180}, r);
        return 200;
    });
}

void paint_vignette(StandinImage& im, const StandinCell& c) {
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        *out = {6, 8, 16};
        const double d = std::max(std::abs(u), std::abs(v));
        return int(230 * smoothstep(0.7, 1.0, d));
    });
}

void paint_band(StandinImage& im, const StandinCell& c, const std::string& picture) {
    const Rgb tint = hsv(int(name_hash(picture) % 360), 150, 230), deep = mix(tint, {0, 0, 0}, 0.7);
    const int h = c.bottom - c.top, period = 32;
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) {
            const int row = y - c.top;
            const bool edge = row < 3 || row >= h - 3;
            const bool stripe = ((x - c.left) + row) % period < period / 2;
            blend(im, x, y, edge ? mix(tint, {255, 255, 255}, 0.5) : stripe ? tint : deep, edge ? 230 : 170);
        }
}

void paint_look(StandinImage& im, const StandinPicture& p, const StandinCell& c, size_t index, int scale) {
    const StandinLook look = look_of(p, c);
    const int l = c.left, t = c.top, r = c.right, b = c.bottom, w = r - l;
    Ink ink;
    ink.top = {255, 255, 255};
    ink.foot = {196, 214, 244};
    ink.rim_alpha = 230;
    switch (look) {
    case StandinLook::Panel:
        gradient(im, l, t, r, b, {36, 46, 70}, {14, 18, 30});
        rims(im, l, t, r, b, {{8, 10, 16}, {170, 190, 224}, {64, 80, 112}});
        break;
    case StandinLook::Button:
        gradient(im, l, t, r, b, {92, 118, 170}, {34, 46, 80});
        rims(im, l, t, r, b, {{8, 10, 16}, {214, 226, 250}});
        break;
    case StandinLook::Banner:
        gradient(im, l, t, r, b, {58, 80, 132}, {22, 30, 56});
        rims(im, l, t, r, b, {{8, 10, 16}, {184, 204, 238}, {70, 90, 136}});
        break;
    case StandinLook::Dimmed:
        gradient(im, l, t, r, b, {62, 62, 68}, {34, 34, 38});
        rims(im, l, t, r, b, {{8, 8, 10}, {112, 112, 118}});
        ink.top = {168, 168, 172};
        ink.foot = {128, 128, 134};
        break;
    case StandinLook::Frame: {
        // Drawn round one key of a row whose keys stand closer than the cell is wide: the
        // sides keep to the middle, clear of the neighbours' letters.
        const int inset = std::max(0, (w - 26) / 2);
        rims(im, l + inset, t, r - inset, b, {{8, 10, 16}, {236, 242, 255}, {236, 242, 255}, {8, 10, 16}});
        break;
    }
    case StandinLook::Ribbon: {
        const int bar = std::max(2, w / 3), bl = l + (w - bar) / 2;
        for (int x = bl; x < bl + bar; ++x) {
            const double d = std::abs(x + 0.5 - (bl + bar / 2.0)) / (bar / 2.0);
            const Rgb col = x == bl || x == bl + bar - 1 ? Rgb{60, 36, 8} : mix({255, 226, 140}, {176, 120, 36}, d);
            fill(im, x, t, x + 1, b, col, 255);
        }
        break;
    }
    case StandinLook::Star: paint_star(im, c, blank(c.label)); break;
    case StandinLook::Balloon: paint_balloon(im, c, index); break;
    case StandinLook::Portrait: paint_portrait(im, c, p.name, index); break;
    case StandinLook::Planet: paint_planet(im, c); break;
    case StandinLook::Emblem: paint_emblem(im, c); break;
    case StandinLook::Vignette: paint_vignette(im, c); break;
    case StandinLook::Band: paint_band(im, c, p.name); break;
    default: break;
    }
    Box box{};
    if (scale < 0 || !lettering_box(look, c, &box)) return;
    ink.scale = scale;
    const std::string label = c.label.empty() ? std::to_string(index) : c.label;
    if (look == StandinLook::Turned) {
        // Lettered lying down, then stood in the cell: its top to the cell's right.
        StandinImage flat;
        flat.width = box.right;
        flat.height = box.bottom;
        flat.rgba.assign(size_t(flat.width) * flat.height * 4, 0);
        draw_text(flat, 0, 0, flat.width, flat.height, label, scale == 0 ? Fit::Wrap : Fit::Shrink, ink);
        for (int y = 0; y < flat.height; ++y)
            for (int x = 0; x < flat.width; ++x) {
                const uint8_t* px = &flat.rgba[(size_t(y) * flat.width + x) * 4];
                blend(im, r - 1 - y, t + x, {px[0], px[1], px[2]}, px[3]);
            }
        return;
    }
    // Too long for the font's own size: wrapped at that size rather than shrunk.
    draw_text(im, box.left, box.top, box.right, box.bottom, label, scale == 0 ? Fit::Wrap : Fit::Shrink, ink);
}

void paint_cells(StandinImage& im, const StandinPicture& p, bool filled) {
    std::vector<float> pattern;
    const std::vector<int> scales = lettering_scales(p);
    for (size_t i = 0; i < p.cells.size(); ++i) {
        const StandinCell& c = p.cells[i];
        if (c.look != StandinLook::Style) {
            paint_look(im, p, c, i, scales[i]);
            continue;
        }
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
    const std::vector<int> scales = lettering_scales(p);
    for (size_t i = 0; i < p.cells.size(); ++i) paint_look(im, p, p.cells[i], i, scales[i]);
}

// A calm backdrop for the screens and pictures without a painting of their own: a dark
// ground in one of a few deep colours, picked by the name, under soft light clouds. It
// tiles with the picture (the screens tile some of them, drifting), and anything its
// cells letter is painted over it.
void paint_opaque(StandinImage& im, const StandinPicture& p) {
    static constexpr int hues[] = {222, 200, 256, 318, 20};
    const int hue = hues[name_hash(p.name) % std::size(hues)];
    const Rgb deep = hsv(hue, 170, 30), mid = hsv(hue + 10, 130, 64), glow = hsv(hue + 24, 80, 112);
    const std::vector<float> broad = soft_pattern(p.name, im.width, im.height, 160);
    const std::vector<float> fine = soft_pattern(p.name + " fine", im.width, im.height, 40);
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            const size_t i = size_t(y) * im.width + x;
            const double n = broad[i], f = fine[i];
            Rgb c = mix(deep, mid, smoothstep(0.2, 0.8, n));
            c = mix(c, glow, 0.4 * smoothstep(0.55, 0.95, n) * (0.55 + 0.45 * f));
            uint8_t* px = &im.rgba[i * 4];
            px[0] = uint8_t(c.r);
            px[1] = uint8_t(c.g);
            px[2] = uint8_t(c.b);
            px[3] = 255;
        }
    paint_cells(im, p, false);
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

void add_look(StandinPicture& picture, int left, int top, int w, int h, const std::string& label, StandinLook look,
              int text_scale) {
    StandinCell c{left, top, left + w, top + h, label};
    c.look = look;
    c.text_scale = text_scale;
    picture.cells.push_back(c);
}

int standin_text_scale(const StandinPicture& picture, size_t cell) {
    return cell < picture.cells.size() ? lettering_scales(picture)[cell] : -1;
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
