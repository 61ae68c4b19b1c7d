// What moves in play, painted for the part it plays: the aircraft, its shots and rockets,
// the enemies and their parts, bullets, coins and effects. No labels, arrows or outlines:
// each thing is a shape with soft shading, and a dark rim where it has to read against
// the scenery. Shapes are signed distances in pixels (negative inside), so that every
// edge is smoothed over one pixel; a sprite the game turns has its heading along +x.
#include <array>
#include <cmath>

#include "frame/standins/standin_paint.h"

namespace standin_paint {

namespace {

constexpr double pi = 3.14159265358979323846;

const Rgb white{255, 255, 255}, black{0, 0, 0};

Rgb scale(Rgb c, double k) {
    return {std::clamp(int(c.r * k), 0, 255), std::clamp(int(c.g * k), 0, 255), std::clamp(int(c.b * k), 0, 255)};
}

// Coverage of a pixel by a shape at signed distance d from its edge.
double cover(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

struct Vec {
    double x, y;
};

double circle(Vec p, Vec c, double r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

// An ellipse's distance, near enough for edges a pixel wide.
double ellipse(Vec p, Vec c, double rx, double ry) {
    const double u = (p.x - c.x) / rx, v = (p.y - c.y) / ry;
    const double k = std::hypot(u, v);
    if (k == 0) return -std::min(rx, ry);
    const double gx = u / rx, gy = v / ry;  // gradient of k
    return (k - 1) / std::max(1e-6, std::hypot(gx, gy));
}

// A round-ended bar from a to b, r thick on each side.
double capsule(Vec p, Vec a, Vec b, double r) {
    const double bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const double t = std::clamp((px * bx + py * by) / std::max(1e-9, bx * bx + by * by), 0.0, 1.0);
    return std::hypot(px - bx * t, py - by * t) - r;
}

// A box of half sizes hx x hy with its corners rounded by r.
double box(Vec p, Vec c, double hx, double hy, double r) {
    const double qx = std::abs(p.x - c.x) - hx + r, qy = std::abs(p.y - c.y) - hy + r;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

template <size_t N>
double polygon(Vec p, const std::array<Vec, N>& v) {
    double d = 1e18;
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y, wx = p.x - v[i].x, wy = p.y - v[i].y;
        const double t = std::clamp((wx * ex + wy * ey) / std::max(1e-9, ex * ex + ey * ey), 0.0, 1.0);
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < ex * (p.y - v[i].y) / ey + v[i].x) inside = !inside;
    }
    return inside ? -d : d;
}

// The same polygon mirrored across y = 0 (shapes symmetric about their heading).
template <size_t N>
double mirrored(Vec p, const std::array<Vec, N>& v) {
    return polygon(Vec{p.x, std::abs(p.y)}, v);
}
// Mirrored across x = 0 (the aircraft, nose up).
template <size_t N>
double mirrored_x(Vec p, const std::array<Vec, N>& v) {
    return polygon(Vec{std::abs(p.x), p.y}, v);
}

Vec turn(Vec p, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};  // p seen from a frame turned by angle
}

// Paints f(p, &colour) -> alpha 0..1 at every pixel centre of the cell, p in pixels from
// the cell's centre. Under: the paint goes below what the cell already holds.
template <typename F>
void paint(StandinImage& im, const StandinCell& c, F f, bool under = false) {
    const double cx = (c.left + c.right) / 2.0, cy = (c.top + c.bottom) / 2.0;
    for (int y = std::max(c.top, 0); y < std::min(c.bottom, im.height); ++y)
        for (int x = std::max(c.left, 0); x < std::min(c.right, im.width); ++x) {
            Rgb col{0, 0, 0};
            const double a = std::clamp(f(Vec{x + 0.5 - cx, y + 0.5 - cy}, &col), 0.0, 1.0);
            const int alpha = int(a * 255 + 0.5);
            if (alpha <= 0) continue;
            if (!under) {
                blend(im, x, y, col, alpha);
                continue;
            }
            uint8_t* px = &im.rgba[(size_t(y) * im.width + x) * 4];
            const int top = px[3];
            const int out = top + alpha * (255 - top) / 255;
            if (out == 0) continue;
            const int src[3] = {col.r, col.g, col.b};
            for (int i = 0; i < 3; ++i) px[i] = uint8_t((px[i] * top + src[i] * alpha * (255 - top) / 255) / out);
            px[3] = uint8_t(out);
        }
}

// The outward direction of a shape's edge at p, from its distance function.
template <typename D>
Vec gradient(D d, Vec p) {
    const double e = 0.5;
    const double gx = d(Vec{p.x + e, p.y}) - d(Vec{p.x - e, p.y}), gy = d(Vec{p.x, p.y + e}) - d(Vec{p.x, p.y - e});
    const double n = std::hypot(gx, gy);
    return n > 0 ? Vec{gx / n, gy / n} : Vec{0, 0};
}

// How lit a solid is at distance d inside its edge: its sides, bevel wide, slope away
// and catch the light from light_dir (where the edge faces it) or lose it.
double bevel_light(double d, Vec g, double bevel, Vec light_dir) {
    const double slope = 1 - std::clamp(-d / bevel, 0.0, 1.0);
    return slope * (g.x * light_dir.x + g.y * light_dir.y);
}

// ---------------------------------------------------------------- the player's aircraft

// Ice white and cyan: no other sprite and no scenery wears these.
const Rgb ice_light{236, 252, 255}, ice_mid{120, 218, 245}, ice_deep{40, 150, 200}, ice_rim{6, 22, 40};

// Nose up, seen from above, rolled by `bank` steps of 18 degrees (right positive): the
// wings shorten, the lower one darkens, the canopy and spine slide to the raised side.
void paint_aircraft(StandinImage& im, const StandinCell& c) {
    const double roll = c.step * 18 * pi / 180, cs = std::cos(roll), sn = std::sin(roll);
    static const std::array<Vec, 4> wing = {Vec{5, -8}, Vec{44, 14}, Vec{44, 21}, Vec{5, 17}};
    static const std::array<Vec, 4> tail = {Vec{4, 20}, Vec{17, 30}, Vec{17, 34}, Vec{4, 31}};
    static const std::array<Vec, 9> body = {Vec{0, -37}, Vec{5, -27}, Vec{7, -8},  Vec{7, 22},  Vec{5, 33},
                                            Vec{-5, 33}, Vec{-7, 22}, Vec{-7, -8}, Vec{-5, -27}};
    auto planform = [&](Vec p) {
        const Vec flat{p.x / cs, p.y};  // the wings at the centre line's height
        const Vec raised{(p.x - 4 * sn) / cs, p.y};
        return std::min({mirrored_x(flat, wing) * cs, mirrored_x(flat, tail) * cs, polygon(raised, body) * cs});
    };
    paint(im, c, [&](Vec p, Rgb* out) {
        const double d = planform(p);
        if (d > 1.0) return 0.0;
        const Vec raised{(p.x - 4 * sn) / cs, p.y};
        const bool on_body = polygon(raised, body) * cs < 0.3;
        // The wings: lit from above, the one rolled down darker, the leading edges bright.
        double light;
        if (on_body) {
            const double across = std::clamp(raised.x / 7, -1.0, 1.0);
            light = 0.72 - 0.28 * across * (0.6 + sn) + 0.2 * (1 - across * across);
        } else {
            const double side = p.x > 4 * sn ? 1 : -1;
            light = 0.7 - 0.55 * side * sn + 0.12 * std::clamp((8 - p.y) / 30, -1.0, 1.0);
        }
        Rgb col = light > 0.6 ? mix(ice_mid, ice_light, (light - 0.6) / 0.4) : mix(ice_deep, ice_mid, light / 0.6);
        // A faint panel seam along each wing root, and the engine's glow at the tail.
        if (!on_body)
            col = mix(col, ice_deep,
                      0.25 * cover(std::abs(std::abs(raised.x) - 16) - 0.4) * (p.y > -2 && p.y < 18 ? 1 : 0));
        const double canopy = ellipse(Vec{(p.x - 7 * sn) / cs, p.y}, Vec{0, -15}, 3.6, 8.5);
        if (canopy < 0.5) {
            const Rgb glass = mix(Rgb{16, 48, 96}, Rgb{150, 210, 255}, std::clamp(-(p.y + 19) / 5.0, 0.0, 1.0));
            col = mix(col, glass, cover(canopy));
        }
        const double engine = ellipse(raised, Vec{0, 32}, 3.5, 2.5);
        col = mix(col, white, cover(engine));
        // The dark rim that makes it read on any ground.
        col = mix(col, ice_rim, smoothstep(-2.2, -1.0, d));
        *out = col;
        return cover(d);
    });
}

// The glow over the nose while the guns fire: faint, flickering through its steps.
void paint_muzzle(StandinImage& im, const StandinCell& c) {
    const double h = c.bottom - c.top;
    const double size = 3.0 + c.step;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double r = std::hypot(p.x / 1.4, p.y + h / 2 - 9) / size;
        *out = mix(white, ice_mid, r);
        return 0.55 * std::max(0.0, 1 - r * r);
    });
}

// A narrow pale streak, its bright head at +x.
void paint_shot(StandinImage& im, const StandinCell& c) {
    const double hw = (c.right - c.left) / 2.0;
    const Vec head{hw - 4, 0}, tail{-hw + 3, 0};
    paint(im, c, [&](Vec p, Rgb* out) {
        const double along = std::clamp((p.x - tail.x) / (head.x - tail.x), 0.0, 1.0);
        const double core = capsule(p, tail, head, 0.9 + 1.1 * along);
        const double halo = capsule(p, tail, head, 2.6 + 1.4 * along);
        *out = mix(ice_mid, white, smoothstep(0.5, -1.0, core));
        return std::max(cover(core) * (0.45 + 0.55 * along), 0.35 * cover(halo) * along * smoothstep(2.5, -1, halo));
    });
}

// A small missile of the player's own colours, nose to +x.
void paint_rocket(StandinImage& im, const StandinCell& c) {
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double len = hw - 6, r = std::max(4.0, hh * 0.26);
    static const std::array<Vec, 4> unit_fin = {Vec{-0.55, 0.2}, Vec{-0.95, 0.75}, Vec{-1.0, 0.75}, Vec{-0.92, 0.2}};
    std::array<Vec, 4> fin;
    for (size_t i = 0; i < 4; ++i) fin[i] = {unit_fin[i].x * len, unit_fin[i].y * hh * 0.8};
    auto shape = [&](Vec p) {
        const double body = capsule(p, Vec{-len + r, 0}, Vec{len - 2.2 * r, 0}, r);
        static const std::array<Vec, 3> unit_nose = {Vec{0, -1}, Vec{2.4, 0}, Vec{0, 1}};
        std::array<Vec, 3> nose;
        for (size_t i = 0; i < 3; ++i) nose[i] = {len - 2.4 * r + unit_nose[i].x * r, unit_nose[i].y * r};
        return std::min({body, polygon(p, nose), mirrored(p, fin)});
    };
    paint(im, c, [&](Vec p, Rgb* out) {
        const double d = shape(p);
        if (d > 1) return 0.0;
        const double round = std::clamp(p.y / r, -1.0, 1.0);
        Rgb col = mix(Rgb{200, 216, 226}, white, 0.6 - 0.6 * round);
        if (p.x > len - 2.4 * r) col = mix(Rgb{230, 90, 60}, Rgb{255, 190, 160}, 0.5 - 0.5 * round);  // the warhead
        if (std::abs(p.x + len * 0.2) < 2.5 && std::abs(p.y) < r) col = ice_mid;                     // a band
        if (std::abs(p.y) > r + 0.5) col = ice_deep;                                                    // the fins
        col = mix(col, ice_rim, smoothstep(-1.8, -0.8, d));
        *out = col;
        return cover(d);
    });
}

// A flame from the nozzle at +x, flickering through its steps.
void paint_exhaust(StandinImage& im, const StandinCell& c) {
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double reach = 0.78 + 0.1 * (c.step % 3);
    paint(im, c, [&](Vec p, Rgb* out) {
        const double along = (hw - 1 - p.x) / (2 * hw * reach);  // 0 at the nozzle, 1 at the flame's end
        if (along < 0 || along > 1) return 0.0;
        // A teardrop: full just behind the nozzle, drawn out to a point.
        const double width = hh * 0.85 * std::sin(pi / 2 * std::min(1.0, 0.3 + along * 1.6)) *
                             std::pow(1 - along, 0.7) * std::min(1.0, 0.55 + along * 3);
        const double r = std::abs(p.y) / std::max(0.5, width);
        if (r >= 1) return 0.0;
        *out = mix(mix(white, Rgb{255, 226, 130}, along * 2.2), Rgb{255, 110, 30}, r * 0.8 + along * 0.6);
        return (1 - r * r) * (1 - along * 0.6);
    });
}

// A gold coin turning about its upright axis.
void paint_coin(StandinImage& im, const StandinCell& c) {
    const double R = std::min(c.right - c.left, c.bottom - c.top) / 2.0 - 3;
    const double spin = std::max(0.16, std::abs(std::cos(pi * c.step / std::max(1, c.steps))));
    const double rx = R * spin;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double d = ellipse(p, Vec{0, 0}, rx, R);
        if (d > 1) return 0.0;
        const double u = p.x / rx, v = p.y / R;
        const double k = std::hypot(u, v);
        Rgb col = mix(Rgb{255, 232, 120}, Rgb{214, 150, 36}, std::clamp(0.5 + 0.4 * (u + v), 0.0, 1.0));
        col = mix(col, Rgb{170, 110, 20}, 0.6 * cover(std::abs(k - 0.68) * R - 0.7));  // the raised ring
        col = mix(col, Rgb{255, 250, 215}, 0.8 * std::max(0.0, 1 - std::hypot(u + 0.35, v + 0.4) / 0.3));
        col = mix(col, Rgb{92, 54, 8}, smoothstep(-2.0, -0.8, d));
        *out = col;
        return cover(d);
    });
}

// -------------------------------------------------------------------------- bullets

// Rim colours of the enemies' bullets: hot and saturated, never the aircraft's cyan nor
// the coins' gold.
Rgb bullet_rim(int variant) {
    static const Rgb rims[] = {{255, 50, 36}, {240, 40, 220}, {255, 40, 140}, {255, 30, 80}, {170, 70, 255}};
    return rims[size_t(std::abs(variant)) % std::size(rims)];
}

// White-hot in the core, a saturated rim, a dark edge; longer along +x when turned.
void paint_bullet(StandinImage& im, const StandinCell& c) {
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double R = std::min(hw, hh) * 0.48;
    const double rx = c.arrow ? std::min(hw - 1.5, R * 1.4) : R, ry = R;
    const Rgb rim = bullet_rim(c.variant);
    paint(im, c, [&](Vec p, Rgb* out) {
        const double d = ellipse(p, Vec{0, 0}, rx, ry);
        if (d > 1) return 0.0;
        const double k = std::hypot(p.x / rx, p.y / ry);
        // A white core of a quarter of its pixels or more, so that it reads on dark ground;
        // the dark edge, as many, on light ground.
        Rgb col = mix(white, rim, smoothstep(0.42, 0.62, k));
        col = mix(col, scale(rim, 0.18), smoothstep(0.7, 0.84, k));
        *out = col;
        return cover(d);
    });
}

// ------------------------------------------------------------------------- effects

// A lumpy edge for fire and smoke: a few waves round the centre, fixed by the cell.
double lumps(Vec p, uint32_t seed) {
    const double a = std::atan2(p.y, p.x);
    const double s1 = (seed % 628) / 100.0, s2 = (seed / 628 % 628) / 100.0;
    return 0.035 * std::sin(7 * a + s1) + 0.03 * std::sin(4 * a + s2) + 0.02 * std::sin(11 * a + s1 * 2);
}

// A soft round puff: colour from the core to the edge, alpha at most `alpha`, radius a
// share of the cell's half size.
template <typename Colour>
void paint_puff(StandinImage& im, const StandinCell& c, double radius, double alpha, uint32_t seed, Colour colour,
                bool under = false) {
    const double R = std::min(c.right - c.left, c.bottom - c.top) / 2.0 * radius;
    paint(
        im, c,
        [&](Vec p, Rgb* out) {
            const double r = std::hypot(p.x, p.y) / R * (1 - lumps(p, seed));
            if (r >= 1) return 0.0;
            // Soft billows inside, fixed by the cell.
            const double s1 = (seed % 97) / 10.0, s2 = (seed / 97 % 89) / 10.0;
            const double billow = 0.5 + 0.25 * std::sin(p.x * 5.0 / R + s1) * std::sin(p.y * 4.3 / R + s2) +
                                  0.25 * std::sin((p.x + p.y) * 7.1 / R + s2);
            *out = mix(colour(r), colour(std::min(1.0, r + 0.35)), billow * 0.6);
            return alpha * smoothstep(1.0, 0.4, r) * (0.8 + 0.2 * billow);
        },
        under);
}

void paint_explosion(StandinImage& im, const StandinCell& c) {
    const double t = c.steps > 1 ? double(c.step) / (c.steps - 1) : 0;
    const uint32_t seed = name_hash(c.label);
    const Rgb hot = mix(Rgb{255, 250, 220}, Rgb{255, 170, 60}, t * 1.5);
    const Rgb edge = mix(Rgb{255, 120, 30}, Rgb{90, 70, 64}, t);
    paint_puff(im, c, 0.75 + 0.23 * t, 0.95 - 0.55 * t, seed, [&](double r) { return mix(hot, edge, r * 1.2); });
}

void paint_smoke(StandinImage& im, const StandinCell& c, bool thin) {
    const double t = c.steps > 1 ? double(c.step) / (c.steps - 1) : 0;
    const uint32_t seed = name_hash(c.label);
    const Rgb core = thin ? Rgb{236, 240, 244} : Rgb{170, 164, 158}, edge = thin ? Rgb{180, 188, 196} : Rgb{96, 92, 90};
    paint_puff(im, c, (thin ? 0.5 : 0.6) + (thin ? 0.45 : 0.38) * t, (thin ? 0.5 : 0.62) * (1 - 0.8 * t), seed,
               [&](double r) { return mix(core, edge, r); });
}

// A rocket's blast: a soft pale ring with a faint fill, the cells a little apart.
void paint_blast(StandinImage& im, const StandinCell& c) {
    const double R = std::min(c.right - c.left, c.bottom - c.top) / 2.0;
    const double ring = 0.68 + 0.08 * c.step;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double r = std::hypot(p.x, p.y) / R;
        const double band = std::max(0.0, 1 - std::abs(r - ring) / 0.2);
        *out = mix(Rgb{200, 240, 255}, white, band);
        return 0.55 * smoothstep(0, 1, band) + (r < ring ? 0.1 * (r / ring) : 0.0);
    });
}

void paint_fireball(StandinImage& im, const StandinCell& c) {
    const uint32_t seed = name_hash(c.label);
    paint_puff(im, c, 0.82 + 0.1 * c.step, 0.78, seed,
               [&](double r) { return mix(mix(Rgb{255, 246, 200}, Rgb{255, 150, 40}, r * 1.6), Rgb{200, 60, 20}, r); });
}

// The spark of a hit: four soft rays and a glow.
void paint_spark(StandinImage& im, const StandinCell& c) {
    const double R = std::min(c.right - c.left, c.bottom - c.top) / 2.0;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double r = std::hypot(p.x, p.y) / R;
        const double a = std::atan2(p.y, p.x);
        const double ray = std::pow(std::abs(std::cos(2 * a)), 16) * std::max(0.0, 1 - r) +
                           0.5 * std::pow(std::abs(std::cos(2 * a + pi / 4)), 16) * std::max(0.0, 1 - 1.6 * r);
        const double glow = std::max(0.0, 1 - r / 0.4);
        *out = mix(white, Rgb{255, 230, 160}, r * 1.5);
        return std::min(1.0, ray * 1.2 + glow * glow);
    });
}

// A hazard cloud: rolling fire with smoke at its edges, painted under any bullet that
// shares its cell.
void paint_cloud(StandinImage& im, const StandinCell& c) {
    const uint32_t seed = name_hash(c.label);
    paint_puff(
        im, c, 0.95, 0.85, seed,
        [&](double r) { return mix(mix(Rgb{255, 220, 120}, Rgb{240, 90, 30}, r * 1.5), Rgb{80, 36, 30}, r * r); },
        true);
}

// A soft white flash, four-rayed.
void paint_flash(StandinImage& im, const StandinCell& c) {
    const double R = std::min(c.right - c.left, c.bottom - c.top) / 2.0;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double r = std::hypot(p.x, p.y) / R;
        const double a = std::atan2(p.y, p.x);
        const double ray = std::pow(std::abs(std::cos(2 * a)), 10) * std::max(0.0, 1 - r);
        const double glow = std::max(0.0, 1 - r / 0.7);
        *out = mix(white, Rgb{255, 210, 140}, r);
        return std::min(1.0, 0.8 * ray + glow * glow);
    });
}

// ----------------------------------------------------------------- enemy missiles

// An enemy missile, nose to +x: a dark steel body, red warhead and fins, a dark rim.
// Variant 1 is long and slim, 2 a dart, 3 a finless bomb.
void paint_missile(StandinImage& im, const StandinCell& c) {
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double len = hw * (c.variant == 3 ? 0.7 : 0.86);
    const double r = std::min(hh * (c.variant == 1 ? 0.32 : c.variant == 3 ? 0.55 : 0.42), len * 0.3);
    const double fin_h = c.variant == 3 ? 0 : std::min(hh * 0.85, r * 2.2);
    const std::array<Vec, 4> fin = {Vec{-len * 0.55, r * 0.6}, Vec{-len, fin_h}, Vec{-len * 1.02, fin_h},
                                    Vec{-len * 0.95, r * 0.6}};
    const double blink = c.steps > 1 ? (c.step == 0 ? 1.0 : 0.25) : 0.6;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double body = capsule(p, Vec{-len + r, 0}, Vec{len - r, 0}, r);
        const double d = fin_h > 0 ? std::min(body, mirrored(p, fin)) : body;
        if (d > 1) return 0.0;
        // Dark steel, so that it is never taken for the aircraft's white rockets.
        const double round = std::clamp(p.y / r, -1.0, 1.0);
        Rgb col = mix(Rgb{58, 56, 66}, Rgb{150, 146, 160}, 0.6 - 0.5 * round);
        if (p.x > len - 2.6 * r) col = mix(Rgb{230, 50, 30}, Rgb{255, 170, 120}, 0.5 - 0.5 * round);
        if (body > 0.5) col = Rgb{190, 40, 34};  // fins
        col = mix(col, Rgb{255, 255, 200}, blink * cover(circle(p, Vec{len - 3.2 * r, 0}, r * 0.35)));
        col = mix(col, Rgb{20, 16, 24}, smoothstep(-1.8, -0.8, d));
        *out = col;
        return cover(d);
    });
}

// A round enemy missile: 0 a spiked mine, 1 a fire orb, 2 a large bomb with a glowing
// eye, 3 a spinning blade, 4 an energy ball.
void paint_mine(StandinImage& im, const StandinCell& c) {
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double R = std::min(hw, hh) * (c.variant == 3 ? 0.9 : 0.72);
    switch (c.variant) {
    case 1:
    case 4: {
        const Rgb rim = c.variant == 1 ? Rgb{255, 120, 20} : Rgb{210, 70, 255};
        paint(im, c, [&](Vec p, Rgb* out) {
            const double d = circle(p, Vec{0, 0}, R * 0.8);
            const double k = std::hypot(p.x, p.y) / (R * 0.8);
            Rgb col = mix(white, rim, smoothstep(0.2, 0.7, k));
            col = mix(col, scale(rim, 0.25), smoothstep(0.75, 0.95, k));
            *out = col;
            return cover(d);
        });
        return;
    }
    default: break;
    }
    paint(im, c, [&](Vec p, Rgb* out) {
        const double a = std::atan2(p.y, p.x), k = std::hypot(p.x / hw, p.y / hh) * std::min(hw, hh);
        double d;
        if (c.variant == 0) d = k - R * (0.78 + 0.22 * std::pow(std::abs(std::cos(4 * a)), 6));
        else if (c.variant == 3) d = k - R * (0.7 + 0.3 * std::pow(0.5 + 0.5 * std::sin(3 * a), 3));
        else d = circle(p, Vec{0, 0}, R);
        if (d > 1) return 0.0;
        const Vec g{p.x / std::max(1.0, k), p.y / std::max(1.0, k)};
        const double lit = 0.6 - 0.35 * (g.x * 0.6 + g.y * 0.8) * std::min(1.0, k / R);
        Rgb col = mix(Rgb{60, 58, 70}, Rgb{190, 186, 200}, lit);
        const double eye = circle(p, Vec{0, 0}, R * (c.variant == 2 ? 0.3 : 0.25));
        col = mix(col, Rgb{255, 80, 40}, cover(eye));
        col = mix(col, Rgb{255, 230, 180}, cover(eye + R * 0.12));
        col = mix(col, Rgb{20, 16, 24}, smoothstep(-1.8, -0.8, d));
        *out = col;
        return cover(d);
    });
}

// -------------------------------------------------------------------------- enemies

// Each stage's machines wear its own colours: a hull colour, its light and dark, a dark
// rim, and the colour of their lamps and engines.
struct Palette {
    Rgb base, light, dark, rim, lamp;
};
const Palette& stage_palette(int stage) {
    static const Palette palettes[] = {
        {{120, 124, 74}, {186, 184, 124}, {58, 62, 34}, {22, 24, 12}, {255, 170, 60}},     // olive and khaki
        {{104, 114, 130}, {172, 180, 192}, {48, 54, 66}, {16, 18, 26}, {255, 120, 70}},    // naval blue-grey
        {{146, 88, 56}, {206, 150, 104}, {70, 38, 24}, {26, 12, 8}, {255, 214, 90}},      // rust
        {{132, 46, 52}, {200, 150, 86}, {62, 20, 24}, {24, 6, 8}, {255, 180, 70}},        // crimson and bronze
        {{96, 92, 114}, {162, 152, 190}, {42, 38, 56}, {14, 12, 22}, {214, 120, 255}},    // gunmetal and violet
    };
    return palettes[size_t(std::clamp(stage, 0, 4))];
}

// The plating of a hull: soft seams every `panel` pixels, a light rivet at each corner.
double plating(Vec p, double panel) {
    const double u = p.x / panel + 0.5, v = p.y / panel + 0.5;
    const double fu = std::abs(u - std::floor(u) - 0.5) * panel, fv = std::abs(v - std::floor(v) - 0.5) * panel;
    const double seam = std::max(cover(panel / 2 - fu - 0.6), cover(panel / 2 - fv - 0.6));
    return -0.1 * seam;
}
double rivets(Vec p, double panel) {
    const double u = p.x / panel, v = p.y / panel;
    const double du = (u - std::round(u)) * panel, dv = (v - std::round(v)) * panel;
    const double k = panel / 2 - 3;
    double best = 1e9;
    for (double sx : {-k, k})
        for (double sy : {-k, k}) best = std::min(best, std::hypot(du - sx, dv - sy));
    return 0.08 * cover(best - 0.9);
}

// Shades a solid machine: base colour by its light, plating, the bevelled sides, the dark
// rim; lamp: where a lamp glows (0..1).
Rgb machine(const Palette& pal, double light, double d, double lamp) {
    Rgb col = light >= 0 ? mix(pal.base, pal.light, light) : mix(pal.base, pal.dark, -light);
    col = mix(col, pal.lamp, lamp);
    col = mix(col, mix(pal.lamp, white, 0.6), std::max(0.0, lamp * 2 - 1));
    return mix(col, pal.rim, smoothstep(-2.4, -0.9, d));
}

// A hull seen from above: one of a few forms by its graphic, a raised deck, plating,
// lamps blinking through its steps; the light from the top left.
void paint_hull(StandinImage& im, const StandinCell& c) {
    const Palette& pal = stage_palette(c.stage);
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double m = 1.5 + 0.04 * std::min(hw, hh);
    const double ax = hw - m, ay = hh - m;
    // A turned hull is bow first to +x; an unturned one takes one of three forms.
    const int form = c.arrow ? 3 : int(name_hash(std::to_string(c.variant)) % 3);
    const double small = std::min(ax, ay);
    const double panel = std::clamp(small * 0.55, 10.0, 26.0);
    auto shape = [&](Vec p) {
        switch (form) {
        case 0: {  // a chamfered block
            const double chamfer = (std::abs(p.x) + std::abs(p.y) - (ax + ay - small * 0.45)) * 0.7071;
            return std::max(box(p, Vec{0, 0}, ax, ay, 2), chamfer);
        }
        case 1:  // a rounded hull
            return box(p, Vec{0, 0}, ax, ay, small * 0.45);
        case 3: {  // bow first
            const double bow = std::min(ax * 0.4, ay * 0.9);
            const std::array<Vec, 8> hull = {Vec{-ax, -ay * 0.85}, Vec{-ax * 0.92, -ay}, Vec{ax - bow, -ay},
                                             Vec{ax, -ay * 0.18},  Vec{ax, ay * 0.18},   Vec{ax - bow, ay},
                                             Vec{-ax * 0.92, ay},  Vec{-ax, ay * 0.85}};
            return polygon(p, hull);
        }
        default: {  // a shield, pointed toward the player
            const std::array<Vec, 7> hull = {Vec{-ax, -ay * 0.7},       Vec{-ax * 0.5, -ay},       Vec{ax * 0.5, -ay},
                                             Vec{ax, -ay * 0.7},        Vec{ax * 0.85, ay * 0.35}, Vec{0, ay},
                                             Vec{-ax * 0.85, ay * 0.35}};
            return polygon(p, hull);
        }
        }
    };
    const double bevel = std::max(3.0, small * 0.18);
    const Vec light_dir{-0.6, -0.8};
    const double blink = c.steps > 1 ? 0.5 + 0.5 * std::cos(2 * pi * c.step / c.steps) : 0.7;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double d = shape(p);
        if (d > 1) return 0.0;
        const Vec g = gradient(shape, p);
        // Unturned, lit from the top left; turned, along its keel.
        double light = form == 3
                           ? -0.2 + 0.4 * (1 - std::abs(p.y) / ay) - 0.9 * bevel_light(d, g, bevel, Vec{0, -1})
                           : 0.15 - 0.25 * (p.y / ay) - 0.1 * (p.x / ax) - 0.9 * bevel_light(d, g, bevel, light_dir);
        // A raised deck in the middle, bevelled the same way.
        const Vec deck_at{form == 3 ? -ax * 0.12 : 0, form == 3 ? 0 : -ay * 0.05};
        auto deck_shape = [&](Vec q) { return box(q, deck_at, ax * 0.5, ay * 0.5, small * 0.2); };
        const double deck = deck_shape(p);
        if (deck < 1) {
            const Vec gd = gradient(deck_shape, p);
            light += 0.12 * cover(deck) - 0.4 * bevel_light(deck, gd, 2.5, light_dir) * cover(deck);
        }
        light += plating(p, panel) + rivets(p, panel);
        if (small >= 24) {
            if (form == 3) {
                // A bridge toward the stern, raised and bevelled.
                auto bridge = [&](Vec q) { return box(q, Vec{-ax * 0.3, 0}, ax * 0.14, ay * 0.3, 2); };
                const double db = bridge(p);
                if (db < 1) light += cover(db) * (0.18 - 0.6 * bevel_light(db, gradient(bridge, p), 2.5, Vec{0, -1}));
            } else {
                // Two hatches on the deck: dark rings round lighter lids.
                const double hatch = circle(Vec{std::abs(p.x), p.y}, Vec{ax * 0.26, ay * 0.12}, small * 0.14);
                light += 0.08 * cover(hatch) - 0.3 * cover(std::abs(hatch) - 0.9);
            }
        }
        // Vents across the stern (the top, unturned): dark slots in a row.
        const Vec along = form == 3 ? Vec{p.y, p.x} : p;  // along the vents, then across them
        const double across_at = form == 3 ? -ax * 0.72 : -ay * 0.72, vents_w = form == 3 ? ay : ax;
        const double slot = std::clamp(small * 0.08, 1.5, 5.0);
        const double k = along.x / (slot * 2.5);
        if (std::abs(along.x) < vents_w * 0.4)
            light -= 0.35 * cover(std::abs(along.y - across_at) - slot) *
                     cover(std::abs(k - std::round(k)) * slot * 2.5 - slot * 0.6);
        const double lamp_r = std::clamp(small * 0.035, 1.4, 4.0);
        const Vec lamp_at = form == 3 ? Vec{ax * 0.3, ay * 0.62} : Vec{ax * 0.62, ay * 0.55};
        const Vec q = form == 3 ? Vec{p.x, std::abs(p.y)} : Vec{std::abs(p.x), p.y};
        const double lamp_d = circle(q, lamp_at, lamp_r);
        const double lamp =
            (0.45 + 0.55 * blink) * std::max(cover(lamp_d), 0.5 * std::max(0.0, 1 - lamp_d / (lamp_r * 2.5)));
        *out = machine(pal, light, d, lamp);
        return cover(d);
    });
}

// A craft flying nose first to +x (or to `heading` for a cell picked by direction):
// fuselage, swept wings and tail, a canopy, engines glowing at the back.
void paint_craft(StandinImage& im, const StandinCell& c, double heading) {
    const Palette& pal = stage_palette(c.stage);
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double m = 1.5 + 0.03 * std::min(hw, hh);
    // A craft picked by direction is square and turned: it fits the smaller half size.
    const bool square = c.role == StandinRole::Pointer;
    const double ax = square ? std::min(hw, hh) - m : hw - m, ay = square ? std::min(hw, hh) - m : hh - m;
    const uint32_t h = name_hash(std::to_string(c.variant));
    // Three kinds by the graphic: a swept-wing fighter, a delta, a straight-winged gunship
    // with an engine pod under each wing.
    const int kind = int(h % 3);
    const double sweep = 0.25 + 0.1 * (h / 3 % 4), span = 0.85 + 0.04 * (h / 12 % 4);
    std::array<Vec, 4> wing = {Vec{ax * 0.3, ay * 0.12}, Vec{ax * (0.3 - sweep - 0.25), ay * span},
                               Vec{ax * (0.1 - sweep - 0.45), ay * span}, Vec{ax * -0.38, ay * 0.12}};
    if (kind == 1)
        wing = {Vec{ax * 0.4, ay * 0.12}, Vec{-ax * 0.72, ay * span}, Vec{-ax * 0.86, ay * span * 0.92},
                Vec{-ax * 0.72, ay * 0.1}};
    else if (kind == 2)
        wing = {Vec{ax * 0.18, ay * 0.12}, Vec{ax * 0.08, ay * span}, Vec{-ax * 0.2, ay * span},
                Vec{-ax * 0.26, ay * 0.12}};
    const std::array<Vec, 4> tail = {Vec{-ax * 0.62, ay * 0.08}, Vec{-ax * 0.92, ay * 0.42}, Vec{-ax * 0.99, ay * 0.42},
                                     Vec{-ax * 0.9, ay * 0.05}};
    const double body_r = std::max(2.5, ay * (kind == 2 ? 0.2 : 0.22));
    const double pod_r = std::max(2.0, ay * 0.09);
    auto shape = [&](Vec p) {
        double d = std::min(ellipse(p, Vec{ax * 0.02, 0}, ax * 0.98, body_r), mirrored(p, wing));
        if (kind != 1) d = std::min(d, mirrored(p, tail));
        if (kind == 2)
            d = std::min(d,
                         capsule(Vec{p.x, std::abs(p.y)}, Vec{-ax * 0.3, ay * 0.52}, Vec{ax * 0.3, ay * 0.52}, pod_r));
        return d;
    };
    const double blink = c.steps > 1 ? 0.5 + 0.5 * std::cos(2 * pi * c.step / c.steps) : 0.7;
    paint(im, c, [&](Vec screen, Rgb* out) {
        const Vec p = turn(screen, heading);
        const double d = shape(p);
        if (d > 1) return 0.0;
        const Vec g = gradient(shape, p);
        // Lit along the spine: the sides and the wing tips fall into shade.
        const double spine = std::clamp(1 - std::abs(p.y) / ay, 0.0, 1.0);
        double light = -0.3 + 0.55 * spine - 0.5 * bevel_light(d, g, std::max(2.5, body_r * 0.7), Vec{-0.5, 0});
        const double on_body = ellipse(p, Vec{ax * 0.02, 0}, ax * 0.98, body_r);
        if (on_body < 0) light += 0.25 * std::clamp(1 - std::abs(p.y) / body_r, 0.0, 1.0);
        light += plating(Vec{p.x, p.y}, std::clamp(ay * 0.45, 9.0, 22.0)) * (on_body < 0 ? 0 : 1);
        Rgb col = machine(pal, light, d, 0);
        // The canopy near the nose, dark glass with a gleam.
        const double canopy = ellipse(p, Vec{ax * 0.5, 0}, std::max(2.0, ax * 0.12), body_r * 0.42);
        col = mix(col, mix(Rgb{44, 52, 70}, Rgb{170, 180, 200}, std::clamp(-p.y / body_r, 0.0, 0.7)), cover(canopy));
        // Engines at the back.
        const double engine = ellipse(p, Vec{-ax * 0.94, 0}, std::max(1.5, ax * 0.06), body_r * 0.5);
        col = mix(col, mix(pal.lamp, white, 0.4 * blink), cover(engine) * (0.6 + 0.4 * blink));
        *out = col;
        return cover(d);
    });
}

// A turned gun: a plated round base and a barrel (two on a wide cell) to +x.
void paint_turret(StandinImage& im, const StandinCell& c) {
    const Palette& pal = stage_palette(c.stage);
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double R = std::min(hw, hh) * 0.62;
    const bool twin = hh >= 18 && hw < hh * 1.6;
    const double thick = std::max(1.6, R * (twin ? 0.16 : 0.22));
    const double reach = hw - 1.5;
    auto barrels = [&](Vec p) {
        if (!twin) return capsule(p, Vec{0, 0}, Vec{reach - thick, 0}, thick);
        return capsule(Vec{p.x, std::abs(p.y)}, Vec{0, R * 0.34}, Vec{reach - thick, R * 0.34}, thick);
    };
    auto base = [&](Vec p) {
        const double a = std::atan2(p.y, p.x);
        return std::hypot(p.x, p.y) - R * (1 - 0.05 * std::pow(std::abs(std::cos(4 * a)), 4));
    };
    const double blink = c.steps > 1 ? 0.5 + 0.5 * std::cos(2 * pi * c.step / c.steps) : 0.5;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double db = base(p), dg = barrels(p);
        const double d = std::min(db, dg);
        if (d > 1) return 0.0;
        double light;
        if (db < 0.5) {
            const Vec g = gradient(base, p);
            light = 0.15 - 0.6 * bevel_light(db, g, std::max(2.5, R * 0.3), Vec{-0.6, -0.8});
            light += plating(p, std::max(8.0, R * 0.7));
            // The hatch in the middle.
            light -= 0.2 * cover(std::abs(circle(p, Vec{-R * 0.1, 0}, R * 0.32)) - 0.6);
        } else {
            const double across = twin ? std::abs(std::abs(p.y) - R * 0.34) / thick : std::abs(p.y) / thick;
            light = -0.25 + 0.75 * (1 - std::min(1.0, across));
            if (p.x > reach - thick * 2.6) light -= 0.35;  // the muzzle
        }
        const double lamp = (0.4 + 0.6 * blink) * cover(circle(p, Vec{-R * 0.55, 0}, std::max(1.2, R * 0.1)));
        *out = machine(pal, light, d, lamp);
        return cover(d);
    });
}

// An engine, a lamp or a glowing core: a soft glow in the stage's lamp colour, beating
// through its steps.
void paint_light(StandinImage& im, const StandinCell& c) {
    const Palette& pal = stage_palette(c.stage);
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double beat = c.steps > 1 ? 0.8 + 0.2 * std::cos(2 * pi * c.step / c.steps) : 1.0;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double r = std::hypot(p.x / (hw * 0.92), p.y / (hh * 0.92)) / beat;
        if (r >= 1) return 0.0;
        *out = mix(white, pal.lamp, smoothstep(0.1, 0.7, r));
        return 0.9 * smoothstep(1.0, 0.35, r);
    });
}

// Where the aircraft can be hit: a white pip in a ring of its own cyan, rimmed dark.
void paint_hit_dot(StandinImage& im, const StandinCell& c) {
    const double R = std::min(c.right - c.left, c.bottom - c.top) / 2.0 - 1;
    paint(im, c, [&](Vec p, Rgb* out) {
        const double k = std::hypot(p.x, p.y) / R;
        *out = mix(mix(white, ice_mid, smoothstep(0.35, 0.5, k)), ice_rim, smoothstep(0.72, 0.85, k));
        return cover((k - 1) * R);
    });
}

// A target marker: four corner brackets in hot red with a dark edge, and a faint ring.
void paint_reticle(StandinImage& im, const StandinCell& c) {
    const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
    const double arm = std::min(hw, hh) * 0.38, t = std::max(1.5, std::min(hw, hh) * 0.05);
    const Rgb hot{255, 70, 50};
    paint(im, c, [&](Vec p, Rgb* out) {
        const Vec q{std::abs(p.x), std::abs(p.y)};
        const Vec corner{hw - 2 - t, hh - 2 - t};
        const double bracket = std::min(capsule(q, corner, Vec{corner.x - arm, corner.y}, t),
                                        capsule(q, corner, Vec{corner.x, corner.y - arm}, t));
        const double ring = std::abs(std::hypot(p.x, p.y) - std::min(hw, hh) * 0.62) - t * 0.5;
        if (bracket < 1.5) {
            *out = mix(hot, Rgb{40, 6, 4}, smoothstep(-0.6, 0.9, bracket));
            return cover(bracket - 1.2);
        }
        *out = hot;
        return 0.45 * cover(ring);
    });
}

// True when the cells listed after `index` cover all of its rectangle: their paint is
// what the game shows there, for this cell too.
bool covered_by_later_cells(const StandinPicture& p, size_t index) {
    const StandinCell& c = p.cells[index];
    auto covers = [](StandinRole r) { return r != StandinRole::None && r != StandinRole::Cloud; };  // clouds go under
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) {
            bool in = false;
            for (size_t k = index + 1; k < p.cells.size() && !in; ++k) {
                const StandinCell& o = p.cells[k];
                in = covers(o.role) && x >= o.left && x < o.right && y >= o.top && y < o.bottom;
            }
            if (!in) return false;
        }
    return true;
}

}  // namespace

bool paint_sprite_cell(StandinImage& im, const StandinPicture& p, const StandinCell& c, size_t index) {
    if (c.role == StandinRole::None) return false;
    if (covered_by_later_cells(p, index)) return true;
    switch (c.role) {
    case StandinRole::None: return false;
    case StandinRole::Aircraft: paint_aircraft(im, c); break;
    case StandinRole::Muzzle: paint_muzzle(im, c); break;
    case StandinRole::Shot: paint_shot(im, c); break;
    case StandinRole::Rocket: paint_rocket(im, c); break;
    case StandinRole::Exhaust: paint_exhaust(im, c); break;
    case StandinRole::Coin: paint_coin(im, c); break;
    case StandinRole::Spark: paint_spark(im, c); break;
    case StandinRole::Explosion: paint_explosion(im, c); break;
    case StandinRole::Smoke: paint_smoke(im, c, false); break;
    case StandinRole::Trail: paint_smoke(im, c, true); break;
    case StandinRole::Blast: paint_blast(im, c); break;
    case StandinRole::Fireball: paint_fireball(im, c); break;
    case StandinRole::Bullet: paint_bullet(im, c); break;
    case StandinRole::Cloud: paint_cloud(im, c); break;
    case StandinRole::Flash: paint_flash(im, c); break;
    case StandinRole::Missile: paint_missile(im, c); break;
    case StandinRole::Mine: paint_mine(im, c); break;
    case StandinRole::Hull: paint_hull(im, c); break;
    case StandinRole::Craft: paint_craft(im, c, 0); break;
    case StandinRole::Turret: paint_turret(im, c); break;
    case StandinRole::Pointer: paint_craft(im, c, c.heading < 0 ? pi / 2 : -pi + c.heading * pi / 4); break;
    case StandinRole::Light: paint_light(im, c); break;
    case StandinRole::HitDot: paint_hit_dot(im, c); break;
    case StandinRole::Reticle: paint_reticle(im, c); break;
    }
    return true;
}

}  // namespace standin_paint
