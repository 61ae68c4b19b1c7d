// Painting primitives the stand-in painters share: colours, compositing, fills, soft
// tiling noise and a per-pixel shader over one cell. Each kind of art paints in a file of
// its own (standin_art.cpp the text and the fallbacks, standin_sprites.cpp what moves in
// play, standin_scenery.cpp the backgrounds) on top of these.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/standins/standin.h"
#include "frame/standins/standin_art.h"

namespace standin_paint {

struct Rgb {
    int r, g, b;
};

// FNV-1a: a fixed number for every name, the same on every build.
uint32_t name_hash(const std::string& s);
// Hue 0..359, saturation and value 0..255.
Rgb hsv(int hue, int sat, int val);
Rgb mix(Rgb a, Rgb b, double t);
double smoothstep(double e0, double e1, double x);

// Source-over compositing of one colour onto a pixel; the image is clipped.
void blend(StandinImage& im, int x, int y, Rgb c, int alpha);
void fill(StandinImage& im, int left, int top, int right, int bottom, Rgb c, int alpha);
void outline_alpha(StandinImage& im, int left, int top, int right, int bottom, Rgb c, int alpha);
void outline(StandinImage& im, int left, int top, int right, int bottom, Rgb c);

// Value noise that repeats every width x height pixels, so a picture painted with it tiles
// without seams: lattice points every `spacing` pixels or so, smoothly blended. 0..1.
void add_tile_noise(std::vector<float>& out, uint32_t seed, int width, int height, int spacing, float weight);
// Two octaves of the noise over a whole picture: soft shapes that tile with it.
std::vector<float> soft_pattern(const std::string& name, int width, int height, int spacing);

// Paints one pixel per call over the cell: shade(u, v) gives the colour and alpha at the
// pixel centre, u and v running -1..1 across the cell's width and height.
template <typename Shade>
void shade_cell(StandinImage& im, const StandinCell& c, Shade shade) {
    const double cx = (c.left + c.right) / 2.0, cy = (c.top + c.bottom) / 2.0;
    const double rx = (c.right - c.left) / 2.0, ry = (c.bottom - c.top) / 2.0;
    for (int y = std::max(c.top, 0); y < std::min(c.bottom, im.height); ++y)
        for (int x = std::max(c.left, 0); x < std::min(c.right, im.width); ++x) {
            Rgb col{0, 0, 0};
            int alpha = shade((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry, &col);
            blend(im, x, y, col, std::clamp(alpha, 0, 255));
        }
}

// Cells of what moves in play (standin_sprites.cpp): paints the cell and returns true, or
// returns false for a shape it does not paint.
bool paint_sprite_cell(StandinImage& im, const StandinPicture& p, const StandinCell& c, size_t index);
// Scenery (standin_scenery.cpp): paints the whole picture and returns true when one of its
// cells has a scenery shape (backgrounds, cloud layers, side panels, the brick), whatever
// the picture's style; returns false for any other picture.
bool paint_scenery(StandinImage& im, const StandinPicture& p);
// The head-up display's instruments (standin_scenery.cpp): paints the cell and returns
// true, or returns false for a shape it does not paint.
bool paint_instrument_cell(StandinImage& im, const StandinCell& c);

}  // namespace standin_paint
