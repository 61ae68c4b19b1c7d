// The scenery under play and the head-up display's instruments: the stages' backgrounds,
// the cloud layers, the side panels, the transitions' brick, and the round panel, its
// hand, the gauges and the rocket stock.
//
// Everything that moves in play is drawn over the scenery, so the scenery stays dark,
// muted and soft: no point of it is much lighter than its neighbours (a step of more than
// about 40 grey levels between neighbouring pixels is rare), no pure colours, and nothing
// of the pale cyan that belongs to the player's aircraft. Each stage has a look of its own.
// The pictures of one stage tile with each other in every direction: near its edges
// every picture of a stage shows the same ground, and only its inside is its own.
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "frame/standins/standin_paint.h"

namespace standin_paint {

namespace {

constexpr double TAU = 6.283185307179586;

Rgb scaled(Rgb c, double k) { return {int(c.r * k), int(c.g * k), int(c.b * k)}; }

void put(StandinImage& im, int x, int y, Rgb c, int alpha = 255) {
    if (x < 0 || y < 0 || x >= im.width || y >= im.height) return;
    uint8_t* px = &im.rgba[(size_t(y) * im.width + x) * 4];
    px[0] = uint8_t(std::clamp(c.r, 0, 255));
    px[1] = uint8_t(std::clamp(c.g, 0, 255));
    px[2] = uint8_t(std::clamp(c.b, 0, 255));
    px[3] = uint8_t(std::clamp(alpha, 0, 255));
}

uint32_t mix_seed(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// A number 0..1 for a lattice point of a seed.
double hash01(uint32_t seed, int i, int j) {
    return (mix_seed(mix_seed(seed, uint32_t(i) * 73856093u), uint32_t(j) * 19349663u) & 0xFFFFFF) / double(0xFFFFFF);
}

// Octaves of value noise that repeat every w x h pixels: (spacing, weight) pairs.
std::vector<float> noise(uint32_t seed, int w, int h, std::initializer_list<std::pair<int, float>> octaves) {
    std::vector<float> f(size_t(w) * h, 0.0f);
    for (const auto& [spacing, weight] : octaves) {
        add_tile_noise(f, seed, w, h, spacing, weight);
        seed = mix_seed(seed, uint32_t(spacing));
    }
    return f;
}

// One picture of a stage's ground: its fields are the stage's own near the edges and the
// picture's inside, blended over `margin` pixels.
struct Piece {
    int w, h;
    uint32_t stage_seed, own_seed;
    std::vector<float> window;  // 0 on the edges, 1 inside

    Piece(int width, int height, uint32_t stage, uint32_t own, int margin)
        : w(width), h(height), stage_seed(stage), own_seed(own), window(size_t(width) * height) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double d = std::min({x + 0.5, w - x - 0.5, y + 0.5, h - y - 0.5});
                window[size_t(y) * w + x] = float(smoothstep(0, margin, d));
            }
    }
    // The stage's own field, the same in all its pictures.
    std::vector<float> stage_field(uint32_t salt, std::initializer_list<std::pair<int, float>> octaves) const {
        return noise(mix_seed(stage_seed, salt), w, h, octaves);
    }
    std::vector<float> field(uint32_t salt, std::initializer_list<std::pair<int, float>> octaves) const {
        std::vector<float> a = stage_field(salt, octaves);
        const std::vector<float> b = noise(mix_seed(own_seed, salt), w, h, octaves);
        for (size_t i = 0; i < a.size(); ++i) a[i] += (b[i] - a[i]) * window[i];
        return a;
    }
    size_t at(int x, int y) const { return size_t(y) * w + x; }
    // The value at (x, y) of a field, wrapping round the picture.
    float wrapped(const std::vector<float>& f, int x, int y) const { return f[at((x % w + w) % w, (y % h + h) % h)]; }
};

// Round crowns seen from above (tree tops, puffs of cloud), lit from the upper left: one
// in each `spacing` square where the presence field there is over `threshold`, its radius
// between r0 and r1. Crowns near the picture's edges are the stage's (from the stage's
// presence field), so they match across every seam. Per pixel: how much crowns cover it (0..1, soft over their outer
// `soft` share), how high the top is, and its light 0..1. Where crowns meet, their light blends over `blend` pixels of
// height.
struct Crowns {
    std::vector<float> cover, height, light;
};

struct Presence {
    const std::vector<float>& own;    // the picture's
    const std::vector<float>& stage;  // the stage's
};

Crowns crowns(const Piece& pc, uint32_t salt, int spacing, double r0, double r1, Presence presence, double threshold,
              double lift, double soft, double blend) {
    const int nx = pc.w / spacing, ny = pc.h / spacing, reach = int(std::ceil(r1 / spacing)) + 1;
    const int edge_cells = reach + 1;
    struct Crown {
        double x, y, r, base;
        bool present;
    };
    std::vector<Crown> all(size_t(nx) * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const bool near_edge = i < edge_cells || j < edge_cells || i >= nx - edge_cells || j >= ny - edge_cells;
            const uint32_t seed = mix_seed(near_edge ? pc.stage_seed : pc.own_seed, salt);
            Crown& c = all[size_t(j) * nx + i];
            c.x = (i + 0.15 + 0.7 * hash01(seed, i, j)) * spacing;
            c.y = (j + 0.15 + 0.7 * hash01(seed ^ 0xA5u, i, j)) * spacing;
            const double p = pc.wrapped(near_edge ? presence.stage : presence.own, int(c.x), int(c.y));
            c.present = p > threshold + 0.04 * hash01(seed ^ 0x3Cu, i, j);
            c.r = r0 + (r1 - r0) * hash01(seed ^ 0x71u, i, j);
            c.base = lift * p;
        }
    const double lx = -0.48, ly = -0.6, lz = 0.64;  // towards the light
    Crowns out{std::vector<float>(size_t(pc.w) * pc.h, 0), std::vector<float>(size_t(pc.w) * pc.h, 0),
               std::vector<float>(size_t(pc.w) * pc.h, 0)};
    struct Hit {
        double top, light, cover;
    };
    std::vector<Hit> hits;
    for (int y = 0; y < pc.h; ++y)
        for (int x = 0; x < pc.w; ++x) {
            const int ci = x / spacing, cj = y / spacing;
            hits.clear();
            double best = -1, cover = 0;
            for (int j = cj - reach; j <= cj + reach; ++j)
                for (int i = ci - reach; i <= ci + reach; ++i) {
                    const int wi = (i % nx + nx) % nx, wj = (j % ny + ny) % ny;
                    const Crown& c = all[size_t(wj) * nx + wi];
                    if (!c.present) continue;
                    const double dx = x + 0.5 - (c.x + (i - wi) * spacing), dy = y + 0.5 - (c.y + (j - wj) * spacing);
                    const double d2 = dx * dx + dy * dy;
                    if (d2 >= c.r * c.r) continue;
                    const double z = std::sqrt(c.r * c.r - d2);
                    const double at_edge = smoothstep(1.0, 1.0 - soft, std::sqrt(d2) / c.r);
                    hits.push_back({c.base + z, std::max(0.0, (dx * lx + dy * ly + z * lz) / c.r), at_edge});
                    best = std::max(best, c.base + z);
                    cover = std::max(cover, at_edge);
                }
            if (hits.empty()) continue;
            double sum = 0, light = 0;
            for (const Hit& h : hits) {
                const double wgt = std::exp((h.top - best) / blend) * h.cover;
                sum += wgt;
                light += wgt * h.light;
            }
            const size_t k = pc.at(x, y);
            out.cover[k] = float(cover);
            out.height[k] = float(best);
            out.light[k] = float(sum > 0 ? light / sum : 0);
        }
    return out;
}

// ---- the stages' grounds ------------------------------------------------------------

// Fields of a few crops between hedgerows, furrowed each its own way, and woods over them.
void paint_farmland(StandinImage& im, const Piece& pc) {
    static constexpr Rgb crops[] = {{70, 76, 46}, {58, 70, 44}, {78, 70, 50}, {52, 62, 40}, {74, 72, 54}, {64, 66, 42}};
    const Rgb hedge{34, 44, 28}, wood_dark{26, 38, 26}, wood_light{44, 58, 36}, dust{84, 78, 62};
    auto lane_x = [&](int y) {
        const double t = TAU * y / pc.h;
        return pc.w * (0.42 + 0.12 * std::sin(t + 0.6) + 0.05 * std::sin(3 * t));
    };
    const std::vector<float> woods = pc.field(2, {{112, 0.55f}, {40, 0.3f}, {14, 0.15f}});
    const std::vector<float> stage_woods = pc.stage_field(2, {{112, 0.55f}, {40, 0.3f}, {14, 0.15f}});
    const std::vector<float> grain = pc.field(3, {{4, 0.5f}, {9, 0.5f}});
    const std::vector<float> wear = pc.field(4, {{64, 0.6f}, {20, 0.4f}});
    const Crowns trees = crowns(pc, 5, 7, 3.5, 6.5, {woods, stage_woods}, 0.58, 0.0, 0.3, 1.0);
    const Rgb wood_floor{20, 28, 20};
    // The fields: one jittered point per 80 x 80 of the picture, each pixel the field of the
    // nearest one. Every picture of the stage has the same fields; the inner ones their own crops.
    constexpr int cell = 80;
    const int nx = pc.w / cell, ny = pc.h / cell;
    auto point = [&](int i, int j, double* px, double* py) {
        const int wi = (i % nx + nx) % nx, wj = (j % ny + ny) % ny;
        *px = (i + 0.2 + 0.6 * hash01(pc.stage_seed, wi, wj)) * cell;
        *py = (j + 0.2 + 0.6 * hash01(pc.stage_seed ^ 0x55u, wi, wj)) * cell;
    };
    for (int y = 0; y < pc.h; ++y)
        for (int x = 0; x < pc.w; ++x) {
            const int ci = x / cell, cj = y / cell;
            double d1 = 1e9, d2 = 1e9;
            int bi = 0, bj = 0;
            for (int j = cj - 1; j <= cj + 1; ++j)
                for (int i = ci - 1; i <= ci + 1; ++i) {
                    double px, py;
                    point(i, j, &px, &py);
                    const double d = std::hypot(x + 0.5 - px, y + 0.5 - py);
                    if (d < d1) {
                        d2 = d1;
                        d1 = d, bi = i, bj = j;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            const int wi = (bi % nx + nx) % nx, wj = (bj % ny + ny) % ny;
            const bool inner = wi >= 2 && wi < nx - 2 && wj >= 2 && wj < ny - 2;
            const double pick = hash01(inner ? pc.own_seed : pc.stage_seed, wi, wj);
            Rgb c = crops[int(pick * 6) % 6];
            // Furrows: one of four directions, eight pixels apart, so that they tile too.
            const int dir = int(pick * 24) % 4;
            const int along = dir == 0 ? y : dir == 1 ? x : dir == 2 ? x + y : x - y + 8 * pc.h;
            const double furrow = std::sin(TAU * along / 8.0);
            const size_t k = pc.at(x, y);
            c = scaled(c, 1.0 + 0.045 * furrow + 0.12 * (wear[k] - 0.5));
            // Hedgerows: a band of bushes between the fields, thicker here and thinner there.
            const double hedge_width = 4.0 + 5.0 * grain[k];
            c = mix(c, mix(hedge, wood_light, 0.6 * grain[k]), 0.8 * smoothstep(hedge_width, 0.6, d2 - d1));
            // A country lane winding down the whole stage, the same in every picture.
            const double lane = std::abs(x + 0.5 - lane_x(y));
            c = mix(c, dust, 0.85 * smoothstep(4.5, 2.5, lane));
            // Woods: tree tops over a dark floor.
            if (woods[k] > 0.56) c = mix(c, wood_floor, smoothstep(0.56, 0.6, woods[k]));
            if (trees.cover[k] > 0)
                c = mix(c, mix(mix(wood_dark, wood_light, trees.light[k]), {52, 60, 40}, 0.25 * grain[k]),
                        trees.cover[k]);
            put(im, x, y, c);
        }
}

// Open sea: deep and shallower water, a slow swell and a few flecks of foam on its crests.
void paint_sea(StandinImage& im, const Piece& pc) {
    const Rgb deep{16, 26, 42}, shallow{30, 44, 60}, foam{70, 82, 92};
    const std::vector<float> depth = pc.field(1, {{160, 0.6f}, {64, 0.3f}, {24, 0.1f}});
    const std::vector<float> warp = pc.field(2, {{96, 0.7f}, {32, 0.3f}});
    const std::vector<float> fleck = pc.field(3, {{6, 0.6f}, {14, 0.4f}});
    for (int y = 0; y < pc.h; ++y)
        for (int x = 0; x < pc.w; ++x) {
            const size_t k = pc.at(x, y);
            Rgb c = mix(deep, shallow, smoothstep(0.3, 0.75, depth[k]));
            // Crests 16 pixels apart (30 to the picture's height), bent by the warp.
            const double swell = std::sin(TAU * y / 16.0 + 10.0 * warp[k]);
            const double crest = std::pow(std::max(0.0, swell), 3);
            c = scaled(c, 0.94 + 0.16 * crest);
            c = mix(c, foam, 0.45 * crest * smoothstep(0.62, 0.78, fleck[k]));
            put(im, x, y, c);
        }
}

// A city at night from above: streets every 80 pixels, avenues and narrower streets in
// turn, and in each block roofs, a yard or a small park, with soft shadows to the lower
// right and a faint glow at the crossings.
void paint_city(StandinImage& im, const Piece& pc) {
    constexpr int block = 80;
    // Half the width of the street along a block's edge k (k blocks from the picture's edge).
    auto half_street = [](int k) { return k % 2 == 0 ? 8 : 5; };
    const Rgb asphalt{30, 30, 34}, lamp{70, 58, 40}, park_dark{26, 36, 28}, park_light{40, 50, 36};
    static constexpr Rgb roofs[] = {{54, 52, 54}, {62, 58, 54}, {46, 46, 50}, {58, 54, 48}, {66, 62, 60}, {50, 48, 46}};
    const std::vector<float> grime = pc.field(1, {{24, 0.5f}, {6, 0.5f}});
    const std::vector<float> trees = pc.field(2, {{8, 0.6f}, {3, 0.4f}});
    // The building (or yard) a pixel of a block lies in, and where in it: each block is one
    // roof, two side by side, two one above the other, four, or a park.
    struct Lot {
        int kind;  // 0 roof, 1 park
        int left, top, right, bottom;
        double pick;
    };
    auto lot_at = [&](int bx, int by, int lx, int ly) {
        const uint32_t seed = mix_seed(pc.own_seed, uint32_t(bx * 31 + by));
        const double a = hash01(seed, 1, 0), b = hash01(seed, 2, 0);
        const int left = half_street(bx) + 2, right = block - half_street(bx + 1) - 2;
        const int top = half_street(by) + 2, bottom = block - half_street(by + 1) - 2;
        const int cut_x = left + 16 + int(a * 24), cut_y = top + 16 + int(b * 24);
        const int layout = int(hash01(seed, 3, 0) * 10);
        Lot l{0, left, top, right, bottom, hash01(seed, 4, 0)};
        if (layout == 0) l.kind = 1;
        const bool split_x = layout >= 3 && (layout % 3 != 1), split_y = layout >= 3 && (layout % 3 != 0);
        if (split_x) {
            if (lx < cut_x - 2) l.right = cut_x - 2;
            else l.left = cut_x + 2;
        }
        if (split_y) {
            if (ly < cut_y - 2) l.bottom = cut_y - 2;
            else l.top = cut_y + 2;
        }
        l.pick = hash01(seed, 5 + (lx >= cut_x) + 2 * (ly >= cut_y), 0);
        return l;
    };
    for (int y = 0; y < pc.h; ++y)
        for (int x = 0; x < pc.w; ++x) {
            const size_t k = pc.at(x, y);
            const int bx = x / block, by = y / block, lx = x % block, ly = y % block;
            const Lot l = lot_at(bx, by, lx, ly);
            const bool inside = lx >= l.left && lx < l.right && ly >= l.top && ly < l.bottom;
            Rgb c = asphalt;
            if (inside && l.kind == 1) {
                c = mix(park_dark, park_light, smoothstep(0.45, 0.7, trees[k]));
            } else if (inside) {
                c = roofs[int(l.pick * 6) % 6];
                // A soft rim: lit along the top and left, shaded along the bottom and right.
                const int from_left = lx - l.left, from_top = ly - l.top;
                const int from_right = l.right - 1 - lx, from_bottom = l.bottom - 1 - ly;
                if (std::min(from_left, from_top) < 2) c = scaled(c, 1.1);
                else if (std::min(from_right, from_bottom) < 2) c = scaled(c, 0.86);
                // A works roof is ribbed; others carry a plant room or two.
                if (l.pick > 0.7) {
                    c = scaled(c, 1.0 + 0.05 * std::sin(TAU * x / 6.0));
                } else {
                    const int ux = l.left + 4 + int(l.pick * 10), uy = l.top + 4 + int(l.pick * 37) % 9;
                    if (lx >= ux && lx < ux + 7 && ly >= uy && ly < uy + 5) c = scaled(c, 1.12);
                }
            } else {
                // The street: shaded where a building to its upper left casts its shadow.
                const Lot up = lot_at(bx, by, std::max(lx - 4, 0), std::max(ly - 4, 0));
                const int sx = lx - 4, sy = ly - 4;
                if (up.kind == 0 && sx >= up.left && sx < up.right && sy >= up.top && sy < up.bottom)
                    c = scaled(c, 0.8);
                const int gx = std::min(lx, block - lx), gy = std::min(ly, block - ly);
                c = mix(c, lamp, 0.35 * smoothstep(16, 0, std::hypot(gx, gy)));
            }
            c = scaled(c, 0.94 + 0.12 * grime[k]);
            put(im, x, y, c);
        }
}

// Bare rock in the night, broken into ridges and lit faintly from the upper left, and a
// dark river winding down the middle of the canyon.
void paint_canyon(StandinImage& im, const Piece& pc) {
    const Rgb low{24, 22, 30}, high{58, 52, 60}, water{14, 19, 27}, bank{20, 21, 25};
    const std::vector<float> rock = pc.field(1, {{96, 0.5f}, {32, 0.3f}, {11, 0.2f}});
    std::vector<float> height(rock.size());
    auto river_x = [&](int y) {
        const double t = TAU * y / pc.h;
        return pc.w / 2.0 + 0.17 * pc.w * std::sin(t) + 0.06 * pc.w * std::sin(2 * t + 1.0);
    };
    for (int y = 0; y < pc.h; ++y)
        for (int x = 0; x < pc.w; ++x) {
            const size_t k = pc.at(x, y);
            const double ridge = 1.0 - std::abs(2.0 * rock[k] - 1.0);
            const double walls = smoothstep(30, 190, std::abs(x + 0.5 - river_x(y)));
            height[k] = float(0.55 * walls + 0.45 * ridge);
        }
    for (int y = 0; y < pc.h; ++y) {
        const double rx = river_x(y), width = 26 + 8 * std::sin(TAU * 3 * y / pc.h);
        for (int x = 0; x < pc.w; ++x) {
            const size_t k = pc.at(x, y);
            const double slope = height[k] - pc.wrapped(height, x - 2, y - 2);
            Rgb c = scaled(mix(low, high, height[k]), std::clamp(1.0 + 3.0 * slope, 0.7, 1.3));
            const double d = std::abs(x + 0.5 - rx);
            c = mix(c, bank, smoothstep(width + 10, width, d));
            const double sheen = 1.0 + 0.08 * std::sin(TAU * y / 12.0 + 0.05 * x);
            c = mix(c, scaled(water, sheen), smoothstep(width, width - 6, d));
            put(im, x, y, c);
        }
    }
}

// Banks of cloud seen from above at dusk: heaps of round puffs whose tops catch the last
// warm light from the upper left and whose sides fall into violet shadow, over a lower,
// darker deck.
void paint_cloud_sea(StandinImage& im, const Piece& pc) {
    const Rgb deck{28, 24, 42}, deck_light{40, 32, 52}, shadow{44, 34, 58}, lit{104, 76, 80};
    const std::vector<float> banks = pc.field(1, {{160, 0.55f}, {80, 0.3f}, {40, 0.15f}});
    const std::vector<float> stage_banks = pc.stage_field(1, {{160, 0.55f}, {80, 0.3f}, {40, 0.15f}});
    const std::vector<float> haze = pc.field(2, {{32, 0.6f}, {12, 0.4f}});
    const Crowns puffs = crowns(pc, 3, 32, 18, 38, {banks, stage_banks}, 0.47, 90.0, 0.6, 10.0);
    for (int y = 0; y < pc.h; ++y)
        for (int x = 0; x < pc.w; ++x) {
            const size_t k = pc.at(x, y);
            Rgb c = mix(deck, deck_light, haze[k]);
            if (puffs.cover[k] > 0) {
                const double l = puffs.light[k];
                Rgb puff = mix(shadow, lit, l * l * (0.85 + 0.3 * haze[k]));
                puff = mix(puff, deck_light, 0.3 * (1.0 - std::min(1.0, puffs.height[k] / 90.0)));
                c = mix(c, puff, puffs.cover[k]);
            }
            put(im, x, y, c);
        }
}

// ---- cloud layers, side panels and the brick ---------------------------------------------

// Soft wisps over a clear ground: at most about a third opaque, pale grey with a warm tint.
void paint_cloud_layer(StandinImage& im, const StandinPicture& p) {
    const std::vector<float> n = noise(name_hash(p.name), im.width, im.height, {{64, 0.55f}, {24, 0.3f}, {8, 0.15f}});
    const Rgb thin{150, 146, 156}, thick{188, 182, 186};
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            const double v = n[size_t(y) * im.width + x];
            put(im, x, y, mix(thin, thick, smoothstep(0.6, 0.85, v)), int(84 * smoothstep(0.48, 0.78, v)));
        }
}

// Dark brushed metal beside the field, a recessed lip along the field's edge and a row of
// rivets; lighter towards the top.
void paint_bezel(StandinImage& im, const StandinCell& c) {
    const Rgb metal{34, 35, 41}, lip{58, 60, 68}, groove{14, 14, 18};
    const bool left_side = c.left == 0;
    const int field_edge = left_side ? c.right : c.left;  // the column next to the field
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) {
            const double brush = hash01(0xB3E1u, x, 0) * 0.6 + hash01(0xB3E2u, x, y / 7) * 0.4;
            Rgb col = scaled(metal, 0.92 + 0.08 * brush + 0.1 * (1.0 - double(y) / im.height));
            const int e = left_side ? field_edge - 1 - x : x - field_edge;  // 0 at the field
            if (e < 3) col = groove;
            else if (e < 8) col = mix(lip, col, (e - 3) / 5.0);
            // Rivets every 96 pixels, 16 from the lip: lit above, shaded below.
            const double rx = e - 16.0, ry = std::fmod(y + 48.0, 96.0) - 48.0;
            const double r = std::hypot(rx, ry);
            if (r < 3.2) col = scaled(col, 1.0 + 0.35 * (-ry / 3.2));
            put(im, x, y, col);
        }
}

// One tile of the brick wall: slate with a soft bevel and a thin bed of mortar, opaque
// so that the wall covers the screen.
void paint_brick(StandinImage& im, const StandinCell& c) {
    const Rgb slate{46, 46, 56}, mortar{20, 20, 24};
    const int w = c.right - c.left, h = c.bottom - c.top;
    const std::vector<float> grain = noise(0xB41Cu, w, h, {{10, 0.6f}, {4, 0.4f}});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            Rgb col = scaled(slate, 0.92 + 0.16 * grain[size_t(y) * w + x]);
            if (edge < 1) {
                col = mortar;
            } else if (edge < 5) {
                const bool lit = (x < 5 || y < 5) && x + y < w + h - 10 && !(x >= w - 5 || y >= h - 5);
                col = scaled(col, lit ? 1.0 + 0.08 * (5 - edge) : 1.0 - 0.07 * (5 - edge));
            }
            put(im, c.left + x, c.top + y, col);
        }
}

bool whole_picture_shape(StandinShape s) {
    switch (s) {
    case StandinShape::Farmland:
    case StandinShape::Sea:
    case StandinShape::City:
    case StandinShape::Canyon:
    case StandinShape::CloudSea:
    case StandinShape::CloudLayer:
    case StandinShape::Bezel:
    case StandinShape::Brick: return true;
    default: return false;
    }
}

// ---- instruments --------------------------------------------------------------------

// Antialiased coverage 0..1 of "inside" at a signed distance d (negative inside), in pixels.
double cover(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

// The round panel: a small dark instrument just large enough for its hand (the hand is
// drawn 80 pixels wide in the middle of the panel's 208), a bezel of dark metal lit from
// the upper left, a ring of ticks, and a soft shadow to the lower right. The rest of the
// panel's square is clear, so that the labels of the top strip beside it stay readable.
void paint_round_panel(StandinImage& im, const StandinCell& c) {
    const double radius = (c.right - c.left) / 2.0;
    constexpr double face = 0.305, bezel = 0.335;  // of the half width
    const Rgb glass{20, 22, 28}, metal{66, 68, 76}, tick{118, 112, 96}, groove{10, 10, 14};
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        const double r = std::hypot(u, v), px = r * radius;  // pixels from the centre
        const double in = cover(px - bezel * radius);
        if (in <= 0) {
            // The shadow the instrument casts, away from the light.
            const double sr = std::hypot(u - 0.03, v - 0.04);
            *out = {0, 0, 0};
            return int(90 * smoothstep(bezel + 0.05, bezel, sr));
        }
        if (r > face + 0.01) {
            const double light = -(u + v) / (std::max(r, 1e-9) * 1.414);
            *out = scaled(metal, 1.0 + 0.3 * light);
            return int(245 * in);
        }
        if (r > face) {
            *out = groove;
            return 245;
        }
        *out = mix(glass, {32, 34, 40}, 1.0 - r / face);
        // Twelve ticks round the hand's reach, four of them longer.
        const double angle = std::atan2(v, u), step = TAU / 12;
        const double off = std::abs(std::sin(angle - std::round(angle / step) * step)) * px;
        const bool major = int(std::lround(angle / step) + 12) % 3 == 0;
        const double inner = major ? 0.2 : 0.23, outer = 0.28;
        if (r > inner && r < outer && off < 1.6) *out = mix(*out, tick, std::clamp(1.6 - off, 0.0, 1.0));
        return 235;
    });
}

// The hand: a tapered pale needle from a dark hub along +x, with a dark edge.
void paint_needle(StandinImage& im, const StandinCell& c) {
    const double radius = (c.right - c.left) / 2.0;
    const Rgb blade{226, 200, 150}, edge{20, 18, 16}, hub{50, 50, 56}, hub_rim{110, 110, 116};
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        const double r = std::hypot(u, v);
        if (r < 0.14) {
            *out = r > 0.1 ? hub_rim : hub;
            return int(255 * cover((r - 0.14) * radius));
        }
        if (u < -0.16 || u > 0.7) return 0;
        const double half = 0.015 + 0.06 * (0.7 - u) / 0.86;
        const double d = (std::abs(v) - half) * radius;  // pixels outside the blade
        if (d > 1.5) return 0;
        *out = d > -0.5 ? edge : blade;
        return int(255 * cover(d - 1.0));
    });
}

// A rounded rectangle's signed distance in pixels (negative inside).
double rounded_box(double x, double y, double w, double h, double corner) {
    const double qx = std::abs(x - w / 2) - (w / 2 - corner), qy = std::abs(y - h / 2) - (h / 2 - corner);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - corner;
}

// A dark see-through plate with a rim a shade lighter: the gauge's trough and the rocket plate.
void paint_plate(StandinImage& im, const StandinCell& c, int rim, int fill_alpha) {
    const double w = c.right - c.left, h = c.bottom - c.top;
    const Rgb dark{16, 18, 24}, edge{84, 88, 98};
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) {
            const double d = rounded_box(x - c.left + 0.5, y - c.top + 0.5, w, h, std::min(w, h) * 0.25);
            const double in = cover(d);
            if (in <= 0) continue;
            const bool on_rim = d > -rim;
            const double top_light = 1.0 + 0.25 * (1.0 - (y - c.top) / h);
            put(im, x, y, on_rim ? scaled(edge, top_light) : dark, int((on_rim ? 230 : fill_alpha) * in));
        }
}

// The gauge's bar: pale, lighter along its top, so that the colour it is drawn in shows.
void paint_gauge_bar(StandinImage& im, const StandinCell& c) {
    const double h = c.bottom - c.top;
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) {
            const double t = (y - c.top + 0.5) / h;
            const int g = int(250 - 80 * t);
            put(im, x, y, {g, g, g + 4});
        }
}

// A rocket seen from the side, nose up, in cell units (u across, v down, -1..1): the
// signed distance to its outline, negative inside, in units of the cell's half width.
double rocket_distance(double u, double v, int* part) {
    const double body = 0.3;
    double d = 1e9;
    *part = 0;
    // nose cone, body, nozzle, fins
    if (v >= -0.9 && v < -0.42) {
        const double reach = body * std::sqrt((v + 0.9) / 0.48);
        d = std::abs(u) - reach;
        *part = 1;
    } else if (v >= -0.42 && v <= 0.62) {
        d = std::abs(u) - body;
    } else if (v > 0.62 && v <= 0.8) {
        d = std::abs(u) - 0.18;
        *part = 3;
    }
    if (v < -0.9) d = std::max(std::abs(u), -0.9 - v);
    if (v > 0.8) d = std::max(std::abs(u) - 0.18, v - 0.8);
    if (v > 0.28 && v <= 0.86) {
        const double fin = body + 0.5 * (v - 0.28) / 0.58 - std::abs(u);
        const double fd = std::max(-fin, std::max(body - std::abs(u), v - 0.86));
        if (fd < d) *part = 2;
        d = std::min(d, fd);
    }
    return d;
}

enum class RocketLook { Stock, Slot, Charged };

void paint_rocket(StandinImage& im, const StandinCell& c, RocketLook look) {
    const double half = (c.right - c.left) / 2.0;
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        int part = 0;
        const double d = rocket_distance(u, v, &part) * half;  // pixels
        if (d > 1.5) return 0;
        const bool rim = d > -1.2;
        switch (look) {
        case RocketLook::Stock: {
            static constexpr Rgb paint[] = {{206, 204, 196}, {196, 88, 62}, {110, 112, 124}, {80, 80, 88}};
            *out = rim ? Rgb{16, 16, 20} : scaled(paint[part], 1.08 - 0.3 * std::abs(u + 0.15));
            return int(255 * cover(d - 1.0));
        }
        case RocketLook::Slot:
            *out = rim ? Rgb{84, 86, 96} : Rgb{26, 28, 34};
            return int((rim ? 220 : 190) * cover(d - 1.0));
        case RocketLook::Charged:
            *out = rim ? Rgb{60, 30, 12} : mix({255, 232, 170}, {236, 150, 62}, std::abs(u) * 2.5);
            return int(255 * cover(d - 1.0));
        }
        return 0;
    });
}

// Four corner brackets with a dark edge round a clear middle: the aircraft's marker.
void paint_reticle(StandinImage& im, const StandinCell& c) {
    const double half = (c.right - c.left) / 2.0;
    const Rgb amber{236, 188, 92}, edge{24, 18, 10};
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        const double au = std::abs(u), av = std::abs(v);
        // distance in pixels to the L of the nearest corner: arms from 0.88 inwards to 0.5
        const double arm = 0.88, inner = 0.5, thick = 0.05;
        auto segment = [&](double along, double across) {
            const double da = std::max({inner - along, along - arm, 0.0});
            return std::hypot(da, std::abs(across - arm)) - thick;
        };
        const double d = std::min(segment(au, av), segment(av, au)) * half;
        if (d > 1.5) return 0;
        *out = d > -0.8 ? edge : amber;
        return int(240 * cover(d - 1.0));
    });
}

// A ring with four ticks pointing in, with a dark edge: a rocket's target on a part.
void paint_target_marker(StandinImage& im, const StandinCell& c) {
    const double half = (c.right - c.left) / 2.0;
    const Rgb red{232, 96, 64}, edge{30, 10, 8};
    shade_cell(im, c, [&](double u, double v, Rgb* out) {
        const double r = std::hypot(u, v);
        double d = std::abs(r - 0.8) - 0.05;
        const double au = std::abs(u), av = std::abs(v);
        const double tick_u = std::max(std::abs(av) - 0.04, std::max(0.45 - au, au - 0.8));
        const double tick_v = std::max(std::abs(au) - 0.04, std::max(0.45 - av, av - 0.8));
        d = std::min({d, tick_u, tick_v}) * half;
        if (d > 1.5) return 0;
        *out = d > -0.8 ? edge : red;
        return int(240 * cover(d - 1.0));
    });
}

}  // namespace

bool paint_scenery(StandinImage& im, const StandinPicture& p) {
    if (std::none_of(p.cells.begin(), p.cells.end(), [](const StandinCell& c) { return whole_picture_shape(c.shape); }))
        return false;
    if (p.style != StandinStyle::Cells)
        for (size_t i = 3; i < im.rgba.size(); i += 4) im.rgba[i] = 255;  // opaque black under it all
    for (const StandinCell& c : p.cells) {
        // A ground is the stage's near the picture's edges: its seed is the look's.
        auto piece = [&] { return Piece(im.width, im.height, mix_seed(uint32_t(c.shape), 17), name_hash(p.name), 72); };
        switch (c.shape) {
        case StandinShape::Farmland: paint_farmland(im, piece()); break;
        case StandinShape::Sea: paint_sea(im, piece()); break;
        case StandinShape::City: paint_city(im, piece()); break;
        case StandinShape::Canyon: paint_canyon(im, piece()); break;
        case StandinShape::CloudSea: paint_cloud_sea(im, piece()); break;
        case StandinShape::CloudLayer: paint_cloud_layer(im, p); break;
        case StandinShape::Bezel: paint_bezel(im, c); break;
        case StandinShape::Brick: paint_brick(im, c); break;
        default: break;  // the rest of the picture stays as it is under the scenery
        }
    }
    return true;
}

bool paint_instrument_cell(StandinImage& im, const StandinCell& c) {
    switch (c.shape) {
    case StandinShape::RoundPanel: paint_round_panel(im, c); return true;
    case StandinShape::Needle: paint_needle(im, c); return true;
    case StandinShape::GaugeFrame: paint_plate(im, c, 2, 210); return true;
    case StandinShape::GaugeBar: paint_gauge_bar(im, c); return true;
    case StandinShape::RocketPlate: paint_plate(im, c, 1, 200); return true;
    case StandinShape::RocketIcon: paint_rocket(im, c, RocketLook::Stock); return true;
    case StandinShape::RocketSlot: paint_rocket(im, c, RocketLook::Slot); return true;
    case StandinShape::RocketCharged: paint_rocket(im, c, RocketLook::Charged); return true;
    case StandinShape::Reticle: paint_reticle(im, c); return true;
    case StandinShape::TargetMarker: paint_target_marker(im, c); return true;
    default: return false;
    }
}

}  // namespace standin_paint
