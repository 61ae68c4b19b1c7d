// Reading the pixels of a painted stand-in picture, for the tests of the stand-in art.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/standins/standin_art.h"

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

inline Pixel at(const StandinImage& im, int x, int y) {
    const uint8_t* p = &im.rgba[(size_t(y) * im.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Luminance 0..255 (0.299 R + 0.587 G + 0.114 B).
inline double luma(const Pixel& p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }
