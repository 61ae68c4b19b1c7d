// Small wrappers over the library's textured draws: every in-game draw is depth 0,
// alpha blended, from a stage picture that may be absent (tests run without pictures).
#pragma once

#include <cstdint>

#include "platform/luna.h"

inline void draw_cell(Texture* t, float l, float tp, float r, float b, float sl, float st, float sr, float sb,
                      uint32_t color) {
    if (!t) return;
    t->Draw(LunaRect{l, tp, r, b}, 0.0f, LunaRect{sl, st, sr, sb}, color, BLEND_ALPHA);
}

inline void draw_cell_rotated(Texture* t, float l, float tp, float r, float b, float sl, float st, float sr, float sb,
                              int angle, uint32_t color) {
    if (!t) return;
    t->DrawRotate(LunaRect{l, tp, r, b}, 0.0f, LunaRect{sl, st, sr, sb}, angle, color, BLEND_ALPHA);
}

// A square or rectangle of half sizes (hw, hh) around an integer centre.
inline void draw_centred(Texture* t, int cx, int cy, int hw, int hh, float sl, float st, float sr, float sb,
                         uint32_t color) {
    draw_cell(t, float(cx - hw), float(cy - hh), float(cx + hw), float(cy + hh), sl, st, sr, sb, color);
}
inline void draw_centred_rotated(Texture* t, int cx, int cy, int hw, int hh, float sl, float st, float sr, float sb,
                                 int angle, uint32_t color) {
    draw_cell_rotated(t, float(cx - hw), float(cy - hh), float(cx + hw), float(cy + hh), sl, st, sr, sb, angle, color);
}
