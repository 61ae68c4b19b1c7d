// Screen transitions: the brick wall that drops in or falls away, the play-field fades
// and the band fade, all drawn with the "black" picture.
#include "frame/core/transition.h"

#include "frame/core/scene_state.h"
#include "platform/luna.h"

uint8_t transition_running = 0;
uint8_t transition_finished = 0;
int32_t transition_kind = 0;
float transition_speed = 0.0f;
TransitionCell transition_cells[120] = {};

namespace {

constexpr int CELL_COUNT = 120;
constexpr int BRICK_COLUMNS = 6;
constexpr int BRICK_ROWS = 12;
constexpr int FADE_COLUMNS = 10;
constexpr int FADE_ROWS = 12;

constexpr LunaRect BRICK_SOURCE = {0, 128, 80, 168};
constexpr LunaRect FADE_SOURCE = {128, 0, 148, 20};
constexpr LunaRect STEPPED_FADE_SOURCE = {192, 0, 212, 20};
constexpr LunaRect BAND_SOURCE = {192, 192, 255, 255};
constexpr LunaRect BAND_DESTINATION = {0, 100, 640, 380};

bool is_brick_kind(int kind) { return kind == TRANSITION_BRICKS_COVER || kind == TRANSITION_BRICKS_UNCOVER; }

bool is_covering_kind(int kind) {
    return kind == TRANSITION_BRICKS_COVER || kind == TRANSITION_FIELD_COVER || kind == TRANSITION_FIELD_COVER_ALIKE ||
           kind == TRANSITION_BAND_COVER;
}

// Alpha goes into the top byte over white, so it must stay within 0..255; 128 gives 0x80ffffff.
uint32_t alpha_colour(int alpha) { return (static_cast<uint32_t>(alpha) << 24) | 0x00ffffffu; }

void draw_black(const LunaRect& dst, const LunaRect& src, uint32_t colour) {
    if (black_texture != nullptr) black_texture->Draw(dst, 0.0f, src, colour, BLEND_ALPHA);
}

void draw_bricks() {
    for (int c = 0; c < BRICK_COLUMNS; ++c) {
        for (int r = 0; r < BRICK_ROWS; ++r) {
            // Cells are stored column by column, 12 to a column, so bricks use only the first 72
            // of the 120.
            const float v = transition_cells[12 * c + r].value;
            // The scale runs from 0.5 to 1, and w and h are half sizes: a brick grows from 40 by
            // 20 to 80 by 40.
            const float d = 0.5f * v + 0.5f;
            const int w = static_cast<int>(40.0f * d);
            const int h = static_cast<int>(20.0f * d);
            // The sideways spread vanishes at v = 1. At v = 0 column 0 sits 60 to the left of its
            // place and column 5 sits 40 to the right.
            const int t = static_cast<int>(-20.0f * (1.0f - v) * static_cast<float>(c - 3));
            const float q = (v - 1.0f) * 3.0f;
            // The squared distance from rest makes bricks slow down as they settle: v = 0 puts
            // them 720 above their place, v = 0.5 only 180. Uncovering flips the sign, so they
            // leave downwards.
            int k = static_cast<int>(80.0f * (q * q));
            if (transition_kind == TRANSITION_BRICKS_UNCOVER) k = static_cast<int>(-80.0f * (q * q));
            // Odd rows shift left by half a brick to give the masonry pattern.
            const int x = 80 * c + 140 - t - 40 * (r % 2);
            const int y = 40 * r + 20 - k;
            const LunaRect dst = {static_cast<float>(x - w), static_cast<float>(y - h), static_cast<float>(x + w),
                                  static_cast<float>(y + h)};
            draw_black(dst, BRICK_SOURCE, 0xffffffffu);
        }
    }
}

void draw_field_fade(const LunaRect& src, bool stepped) {
    for (int n = 0; n < FADE_COLUMNS * FADE_ROWS; ++n) {
        int alpha = static_cast<int>(transition_cells[n].value * 255.0f);
        // Integer division rounds alpha down to a multiple of 50, so 130 is drawn as 100.
        if (stepped) alpha = (alpha / 50) * 50;
        const float x = static_cast<float>(120 + 40 * (n / FADE_ROWS));
        const float y = static_cast<float>(40 * (n % FADE_ROWS));
        draw_black({x, y, x + 40.0f, y + 40.0f}, src, alpha_colour(alpha));
    }
}

void draw_band() {
    // One cell is enough, because start_transition gives all cells the same value and no delay for
    // this kind.
    const int alpha = static_cast<int>(transition_cells[0].value * 255.0f);
    draw_black(BAND_DESTINATION, BAND_SOURCE, alpha_colour(alpha));
}

// One step of every cell; true when all of them are at their end value.
bool advance_cells() {
    const bool covering = is_covering_kind(transition_kind);
    int done = 0;
    for (TransitionCell& cell : transition_cells) {
        // A cell with delay -54 waits 54 calls and first moves on the 55th.
        if (cell.delay < 0) {
            ++cell.delay;
            continue;
        }
        if (covering) {
            cell.value = cell.value + transition_speed;
            // A finished cell passes its end again on each later call and is clamped and counted
            // anew, so done can start from zero every time.
            if (cell.value >= 1.0f) {
                cell.value = 1.0f;
                ++done;
            }
        } else {
            cell.value = cell.value - transition_speed;
            if (cell.value <= 0.0f) {
                cell.value = 0.0f;
                ++done;
            }
        }
    }
    return done == CELL_COUNT;
}

}  // namespace

void start_transition(int kind) {
    transition_kind = kind;
    transition_running = 1;
    transition_finished = 0;
    const float start_value = is_covering_kind(kind) ? 0.0f : 1.0f;
    if (is_brick_kind(kind)) {
        transition_speed = 0.025f;
        for (int c = 0; c < BRICK_COLUMNS; ++c) {
            for (int r = 0; r < BRICK_ROWS; ++r) {
                TransitionCell& cell = transition_cells[12 * c + r];
                // Delays run from -54 at the top left to 0 at the bottom right, so the wall starts
                // moving from that lower corner. Cells 72 to 119 are not set here, yet they still
                // step and must reach their end before the transition finishes.
                cell.delay = -54 + 4 * r + 2 * c;
                cell.value = start_value;
            }
        }
        return;
    }
    // The band cover takes about 20 steps and the other fades about 50, including the band
    // uncover.
    transition_speed = (kind == TRANSITION_BAND_COVER) ? 0.05f : 0.02f;
    for (TransitionCell& cell : transition_cells) {
        cell.delay = 0;
        cell.value = start_value;
    }
}

void draw_transition() {
    if (transition_running == 0) return;
    switch (transition_kind) {
    case TRANSITION_BRICKS_COVER:
    case TRANSITION_BRICKS_UNCOVER: draw_bricks(); break;
    case TRANSITION_FIELD_COVER:
    case TRANSITION_FIELD_UNCOVER:
    case TRANSITION_FIELD_COVER_ALIKE: draw_field_fade(FADE_SOURCE, false); break;
    case TRANSITION_FIELD_STEPPED_UNCOVER: draw_field_fade(STEPPED_FADE_SOURCE, true); break;
    case TRANSITION_BAND_COVER:
    case TRANSITION_BAND_UNCOVER: draw_band(); break;
    default: break;
    }
    // Checked after drawing, so the end values reached in the previous call are shown once before
    // the transition stops. The finished flag stays 1 until the next start.
    if (transition_finished == 1) {
        transition_running = 0;
        return;
    }
    if (advance_cells()) transition_finished = 1;
}
