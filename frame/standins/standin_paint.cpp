/*
 * Does the pixel work under the painters: it makes colours, composites them onto a StandinImage
 * and generates tiling noise. Every write to an image ends in blend, which clips and mixes one
 * pixel; fill loops over it and the outlines are built from fills. The noise goes into a separate
 * float field instead, and starts from a hash of a name, so the same name and size give the same
 * pattern.
 */
#include "frame/standins/standin_paint.h"

#include <cmath>

namespace standin_paint {

uint32_t name_hash(const std::string& s) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps the hash of non-ASCII names the same whether plain char is
    // signed or not.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

Rgb hsv(int hue, int sat, int val) {
    // The second modulo brings negative hues into range: -30 becomes 330.
    hue = ((hue % 360) + 360) % 360;
    int sector = hue / 60, f = (hue % 60) * 255 / 60;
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

void blend(StandinImage& im, int x, int y, Rgb c, int alpha) {
    if (x < 0 || y < 0 || x >= im.width || y >= im.height || alpha <= 0) return;
    uint8_t* p = &im.rgba[(size_t(y) * im.width + x) * 4];
    int dst_a = p[3];
    int out_a = alpha + dst_a * (255 - alpha) / 255;
    if (out_a == 0) return;
    const int src[3] = {c.r, c.g, c.b};
    // Colours are stored unpremultiplied, so the weighted sum is divided by the new alpha. Over a
    // fully transparent pixel the old colour drops out and the source colour is stored as is.
    for (int i = 0; i < 3; ++i) p[i] = uint8_t((src[i] * alpha + p[i] * dst_a * (255 - alpha) / 255) / out_a);
    p[3] = uint8_t(out_a);
}

void fill(StandinImage& im, int left, int top, int right, int bottom, Rgb c, int alpha) {
    for (int y = std::max(top, 0); y < std::min(bottom, im.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, im.width); ++x) blend(im, x, y, c, alpha);
}

void outline_alpha(StandinImage& im, int left, int top, int right, int bottom, Rgb c, int alpha) {
    fill(im, left, top, right, top + 1, c, alpha);
    fill(im, left, bottom - 1, right, bottom, c, alpha);
    // The sides skip the top and bottom rows, or a translucent outline would be blended twice at
    // its corners.
    fill(im, left, top + 1, left + 1, bottom - 1, c, alpha);
    fill(im, right - 1, top + 1, right, bottom - 1, c, alpha);
}

void outline(StandinImage& im, int left, int top, int right, int bottom, Rgb c) {
    outline_alpha(im, left, top, right, bottom, c, 255);
}

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
}

// The edges must differ, since their distance is the divisor.
double smoothstep(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void add_tile_noise(std::vector<float>& out, uint32_t seed, int width, int height, int spacing, float weight) {
    // Rounds to a whole number of lattice cells, which the wrap needs: width 100 at spacing 30
    // gives 3 cells of about 33 pixels.
    const int nx = std::max(1, (width + spacing / 2) / spacing), ny = std::max(1, (height + spacing / 2) / spacing);
    std::vector<float> lattice(size_t(nx) * ny);
    for (int iy = 0; iy < ny; ++iy)
        for (int ix = 0; ix < nx; ++ix) {
            uint32_t h = seed ^ (uint32_t(ix) * 73856093u) ^ (uint32_t(iy) * 19349663u);
            h = (h ^ (h >> 13)) * 1274126177u;
            lattice[size_t(iy) * nx + ix] = float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
        }
    // Where each column and row falls between lattice points, worked out once.
    struct Span {
        int a, b;
        float t;
    };
    auto spans = [](int size, int n) {
        std::vector<Span> s(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) {
            double f = (i + 0.5) * n / size;
            int k = int(std::floor(f));
            // The last cell blends back to point 0, which closes the seam: with size 8 and n 2,
            // pixel 7 has f = 1.875 and lies between points 1 and 0.
            s[size_t(i)] = {k % n, (k + 1) % n, float(smoothstep(0, 1, f - k))};
        }
        return s;
    };
    const std::vector<Span> cols = spans(width, nx), rows = spans(height, ny);
    for (int y = 0; y < height; ++y) {
        const Span& r = rows[size_t(y)];
        const float* top = &lattice[size_t(r.a) * nx];
        const float* bottom = &lattice[size_t(r.b) * nx];
        float* line = &out[size_t(y) * width];
        for (int x = 0; x < width; ++x) {
            const Span& c = cols[size_t(x)];
            float t = top[c.a] + (top[c.b] - top[c.a]) * c.t;
            float b = bottom[c.a] + (bottom[c.b] - bottom[c.a]) * c.t;
            // Adds to what is there, so octaves can be stacked; out must already hold width x
            // height values.
            line[x] += weight * (t + (b - t) * r.t);
        }
    }
}

std::vector<float> soft_pattern(const std::string& name, int width, int height, int spacing) {
    std::vector<float> field(size_t(width) * height, 0.0f);
    add_tile_noise(field, name_hash(name), width, height, spacing, 0.7f);
    // The changed seed gives the finer octave its own lattice, and weights of 0.7 and 0.3 keep the
    // sum within 0..1.
    add_tile_noise(field, name_hash(name) * 31u + 7u, width, height, std::max(1, spacing / 3), 0.3f);
    return field;
}

}  // namespace standin_paint
