/*
 * Handles the parts of a frame that the front-end screens have in common. A screen opens its
 * drawing with begin_screen and, only if that returned true, closes it with finish_screen, which
 * lays the side panels over whatever was drawn before. Numbers, glyphs and black bars go through
 * draw_part, which skips a null texture; the blit helpers skip a null surface. Slide counters and
 * key records belong to the caller.
 */
#include "frontend/screen.h"

#include <algorithm>

#include "frame/core/input.h"
#include "frame/core/scene_state.h"
#include "frontend/screens.h"
#include "sound/music.h"
#include "sound/sound.h"

void step_slide(int32_t* s, bool shown) {
    const int32_t target = shown ? 0 : -30;
    if (*s < target) ++*s;
    else if (*s > target) --*s;
}

void draw_part(Texture* tex, float dl, float dt, float dr, float db, float sl, float st, float sr, float sb,
               uint32_t color, int blend) {
    if (!tex) return;
    tex->Draw(LunaRect{dl, dt, dr, db}, 0.0f, LunaRect{sl, st, sr, sb}, color, blend);
}

void draw_number(const DigitCells& cells, int64_t value, int positions, float units_x, float step, float top, float dw,
                 float dh, uint32_t color, uint32_t lead_color) {
    // Adding 1 before negating keeps the lowest int64_t, which has no positive counterpart in that
    // type, from overflowing. The sign is dropped: -45 is drawn as 45.
    const uint64_t magnitude = value < 0 ? uint64_t(-(value + 1)) + 1 : uint64_t(value);
    // Counts the digits, at least 1, so zero still shows one 0 in the main colour.
    int own = 1;
    for (uint64_t v = magnitude; v >= 10; v /= 10) ++own;
    uint64_t rest = magnitude;
    // Runs from the units leftwards. With 1234 in 7 positions, k 1 to 4 draw 4, 3, 2, 1 in color
    // and k 5 to 7 draw zeros in lead_color. Digits beyond positions are not drawn.
    for (int k = 1; k <= positions; ++k) {
        const int d = int(rest % 10);
        rest /= 10;
        const float x = units_x - step * float(k - 1);
        const float sx = cells.x0 + cells.w * float(d);
        draw_part(cells.tex, x, top, x + dw, top + dh, sx, cells.y0, sx + cells.w, cells.y0 + cells.h,
                  k <= own ? color : lead_color);
    }
}

void draw_name_glyph(Texture* name_tex, int32_t index, float left, float top, float right, float bottom,
                     uint32_t color) {
    if (index < 0 || index >= 90) return;
    const float sx = float(30 * (index % 10));
    const float sy = float(25 * (index / 10));
    draw_part(name_tex, left, top, right, bottom, sx, sy, sx + 30, sy + 25, color);
}

bool begin_screen(uint32_t clear_color) {
    if (!BeginScene()) {
        Present();
        return false;
    }
    ClearScreen(clear_color);
    return true;
}

void finish_screen() {
    blit_side_panels();
    EndScene();
    Present();
}

uint32_t alpha_white(int alpha) { return uint32_t(std::clamp(alpha, 0, 255)) << 24 | 0xffffff; }

void blit_part(Surface* s, int x, int y, int left, int top, int right, int bottom) {
    if (s) s->Blit(x, y, left, top, right, bottom);
}

void blit_whole(Surface* s, int x, int y) {
    if (s) s->Blit(x, y, 0, 0, s->Width(), s->Height());
}

// The fades' cell: the one part of the "black" picture known to be plain black (the rest
// holds the bricks, the band and the stages' overlays).
void draw_black(float left, float top, float right, float bottom, uint32_t color) {
    draw_part(black_texture, left, top, right, bottom, 128, 0, 148, 20, color);
}

void draw_letterbox() {
    draw_black(120, 0, 520, 100);
    draw_black(120, 380, 520, 480);
}

void tile_surface(Surface* surface, int offset_x, int offset_y) {
    if (!surface) return;
    // The remainder of a negative number is negative or zero, so 640 is added and the sum reduced
    // again: -10 gives 630. With both offsets in range, the four copies cover the whole 640 x 480.
    const int ox = ((offset_x % 640) + 640) % 640;
    const int oy = ((offset_y % 480) + 480) % 480;
    surface->Blit(ox - 640, oy - 480, 0, 0, 640, 480);
    surface->Blit(ox, oy - 480, 0, 0, 640, 480);
    surface->Blit(ox - 640, oy, 0, 0, 640, 480);
    surface->Blit(ox, oy, 0, 0, 640, 480);
}

void blit_side_panels() {
    if (!side_surface) return;
    side_surface->Blit(0, 0, 0, 0, 120, 480);
    side_surface->Blit(520, 0, 520, 0, 640, 480);
}

uint16_t read_menu_keys(KeyRecord* keys, bool repeating) {
    ButtonMask word = 0;
    read_buttons(0, &word);
    if (repeating) update_keys_repeat(&word, keys);
    else update_keys(&word, keys);
    return word;
}

void end_screen_frame() {
    update_bgm();
    reset_se_frame_flags();
}

void release_screen_pictures() {
    release_opening_pictures();
    release_title_pictures();
    release_replay_browser_pictures();
    release_stage_result_pictures();
    release_report_pictures();
    release_ranking_view_pictures();
    release_ending_pictures();
    release_config_screen_pictures();
}
