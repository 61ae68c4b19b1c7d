// Drawing and bookkeeping shared by the front-end screens: slide counters, numbers
// drawn digit by digit, name glyphs, tiled backgrounds and the side panels.
#pragma once

#include <cstdint>

#include "frame/core/input.h"
#include "frame/core/pictures.h"
#include "platform/luna.h"

constexpr uint32_t WHITE = 0xffffffff;

// One step per frame toward 0 (shown) or -30 (hidden).
void step_slide(int32_t* s, bool shown);

// Draws src of tex onto dst (both left, top, right, bottom).
void draw_part(Texture* tex, float dl, float dt, float dr, float db, float sl, float st, float sr, float sb,
               uint32_t color = WHITE, int blend = BLEND_ALPHA);

// Digit d of a number picture: the cell at (x0 + w x d, y0), w by h pixels.
struct DigitCells {
    Texture* tex;
    float x0, y0, w, h;
};
// A number right-aligned in `positions` digit places: the units place's left edge at
// units_x, each further place `step` pixels to the left, each drawn dw x dh from top.
// Places beyond the number's own digits are drawn in lead_color.
void draw_number(const DigitCells& cells, int64_t value, int positions, float units_x, float step, float top, float dw,
                 float dh, uint32_t color, uint32_t lead_color);

// Glyph `index` of the "name" picture (30 x 25 cells, ten to a row) into the rectangle;
// an index outside the alphabet draws nothing.
void draw_name_glyph(Texture* name_tex, int32_t index, float left, float top, float right, float bottom,
                     uint32_t color = WHITE);

// A frame's drawing: begin_screen clears to the colour and returns false (the frame
// already presented) when the device cannot draw; finish_screen copies the side panels
// over everything and presents. Each screen calls draw_transition in between.
bool begin_screen(uint32_t clear_color);
void finish_screen();

// White with the alpha given, held within 0 to 255.
uint32_t alpha_white(int alpha);
// A 1:1 copy of the surface's rectangle to (x, y); the whole surface for blit_whole.
void blit_part(Surface* s, int x, int y, int left, int top, int right, int bottom);
void blit_whole(Surface* s, int x, int y);
// The "black" picture over a rectangle; the two bars that leave the band y 100..380.
void draw_black(float left, float top, float right, float bottom, uint32_t color = WHITE);
void draw_letterbox();

// The surface repeated over the screen, shifted by (offset_x, offset_y) and wrapping.
void tile_surface(Surface* surface, int offset_x, int offset_y);
// The two side panels, copied over x 0..120 and 520..640.
void blit_side_panels();

// True on the frame the key went down.
inline bool pressed(int32_t state) { return state == 3; }
inline bool held(int32_t state) { return state == 2; }

// Reads pad 0 into a word and steps the record (repeating directions when asked).
uint16_t read_menu_keys(KeyRecord* keys, bool repeating);
// The end of every front-end frame: music, then the once-per-frame sound flags.
void end_screen_frame();
