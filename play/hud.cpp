// The head-up display.
#include "play/hud.h"

#include "enemies/framework.h"
#include "frame/core/maths.h"
#include "frame/core/settings.h"
#include "platform/luna.h"
#include "play/missions/missions.h"
#include "play/objects/draw_util.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/panels.h"

namespace {

// Draws the in-game display on top of the play field, from players[0], the shared slide and notice
// counters and the mission globals. draw_hud covers the part gauges, rocket strip and score strip,
// while the stage title and the two corner panels are separate calls, so the frame can put other
// layers between them. Colours pass through white_with, and a strip or panel turns half
// transparent when the player flies near it. Drawing leaves the play state alone except in
// draw_stage_title, which also advances its own timer.
bool translucent_hud() { return config.extra_options && config.translucent_hud; }

// Puts alpha in the top byte over full white, so 0x80 gives 0x80ffffff. Alpha must stay within 0
// to 255, or the product overflows 32 bits.
uint32_t white_with(uint32_t alpha) { return alpha * 0x1000000u + 0xffffffu; }
uint32_t top_alpha() { return (translucent_hud() && players[0].y < 200.0f) ? 0x80u : 0xffu; }
uint32_t bottom_alpha() { return (translucent_hud() && players[0].y > 400.0f) ? 0x80u : 0xffu; }

// A bob of +-3 pixels with a period of 100 frames, from the phase (frame_count mod 100) x step.
int bob_of(float phase) { return ftrunc(fmul(3.0f, fsin(phase))); }
int bob(float step) { return bob_of(static_cast<float>(frame_count % 100) * step); }
// The labels' bob takes its phase as (frame_count mod 100) x 0.01 x 2 pi, in that order.
int label_bob() { return bob_of((static_cast<float>(frame_count % 100) * 0.01f) * TWO_PI_F); }

void draw_rocket_strip() {
    const PlayerState& p = players[0];
    Texture* sheet = stage_textures.picture_texture;
    const int b = hud_bottom_shift;
    const uint32_t colour = white_with(bottom_alpha());
    draw_cell(sheet, 110, float(b + 445), 246, float(b + 485), 300, 180, 469, 219, colour);
    // The step is 2 pi / 100, so the phase closes a full turn just as frame_count % 100 wraps, and
    // the bob does not jump. The half-size m swings around 20, between 17 and 23.
    const int m = 20 + bob(0.06283186f);
    for (int k = 0; k < 5; ++k) {
        int x = 130 + 25 * k;
        int y = b + 479;
        // While the launch timer runs, the first four slots are shifted right and the fifth down.
        // At 5 that is 10 pixels right and 15 down; at 0 every slot is in place.
        if (p.launch_timer > 0) {
            if (k < 4) x += 2 * p.launch_timer;
            else y += 3 * p.launch_timer;
        }
        if (k < p.rocket_stock) {
            if (k > 0) {
                draw_cell(sheet, float(x - m), float(y - 18 - m), float(x + m), float(y - 18 + m), 0, 240, 39, 299,
                          colour);
            } else if (p.charge == 30) {
                // A full charge has a fixed size and swaps between two pictures, two frames each.
                const bool blink = frame_count % 4 == 0 || frame_count % 4 == 1;
                draw_cell(sheet, float(x - 36), float(y - 70), float(x + 36), float(y), blink ? 80.0f : 0.0f, 240,
                          blink ? 119.0f : 39.0f, 299, colour);
            } else {
                // Below full charge the first rocket grows with it. With m at 20 and a charge of
                // 15, q is 0.5 and the half-sizes are 29 and 37.
                const float q = static_cast<float>(p.charge) / 30.0f;
                const int hw = ftrunc(static_cast<float>(m) + 18.0f * q);
                const int hh = ftrunc(static_cast<float>(m) + 35.0f * q);
                draw_centred(sheet, x, y - 18, hw, hh, 0, 240, 39, 299, colour);
            }
        } else {
            draw_cell(sheet, float(x - 18), float(y - 34), float(x + 18), float(y), 40, 240, 79, 299, colour);
            // Only the first empty slot shows progress to the next rocket, which takes 5 coins
            // with none in stock, 10 with one, and so on. Screen and source heights are cut by the
            // same fraction, so the picture is uncovered from the bottom, not squashed. With a
            // stock of 5 no slot matches and no gauge is drawn.
            if (k == p.rocket_stock) {
                const float q = static_cast<float>(p.stock_coins) / static_cast<float>(5 * p.rocket_stock + 5);
                draw_cell(sheet, float(x - 18), float(y - ftrunc(35.0f * q) + 1), float(x + 18), float(y), 80,
                          float(300 - ftrunc(60.0f * q)), 119, 299, colour);
            }
        }
    }
}

void draw_top_strip() {
    const PlayerState& p = players[0];
    const StageTextures& tx = stage_textures;
    const int t = 2 - hud_top_shift;
    const uint32_t alpha = top_alpha();
    const uint32_t white = white_with(alpha);
    const uint32_t grey = alpha * 0x1000000u + 0xc8c8c8u;

    draw_cell(tx.picture_texture, 145, float(t), 225, float(t + 24), 120, 240, 199, 264, white);
    const int shown = p.banked_score + p.score_shown;
    // The white places are counted from the real score, the digits come from score_shown, so the
    // two can differ. Places beyond the count are drawn grey.
    const int lit = count_digits(p.banked_score + p.score);
    // k counts places from the right, starting at x 336. A digit picks a 20-pixel column of the
    // sheet: 7 reads from 140 to 160.
    for (int k = 1; k <= 8; ++k) {
        const int x = 352 - 16 * k;
        const int d = digit_at(shown, k);
        draw_cell(tx.picture_texture, float(x), float(t), float(x + 20), float(t + 25), float(20 * d), 300,
                  float(20 * d + 20), 324, k <= lit ? white : grey);
    }
    draw_cell(tx.picture_texture, 231, float(t + 22), 291, float(t + 40), 370, 475, 469, 499, white);
    const int lit_cancel = count_digits(p.cancel_shown);
    for (int k = 1; k <= 5; ++k) {
        const int x = 351 - 12 * k;
        const int d = digit_at(p.cancel_shown, k);
        draw_cell(tx.stage_title_texture, float(x), float(t + 24), float(x + 14), float(t + 40), float(280 + 20 * d),
                  470, float(300 + 20 * d), 494, k <= lit_cancel ? white : grey);
    }
    draw_cell(tx.picture_texture, 390, float(t), 470, float(t + 24), 120, 265, 199, 289, white);
    // Shows the lives left after the current one: 3 lives read as 2. Zero lives is held at 0,
    // since -1 would pick a column off the sheet, and only the last digit is kept above 9.
    int lives_digit = p.lives - 1;
    if (lives_digit < 0) lives_digit = 0;
    lives_digit %= 10;
    draw_cell(tx.picture_texture, 470, float(t), 490, float(t + 24), float(20 * lives_digit), 300,
              float(20 * lives_digit + 20), 324, white);
}

// The round panel picture and its dial, mirrored when mirror is set.
void draw_round_panel(int x, int y, bool mirror, float turn, uint32_t colour) {
    const StageTextures& t = stage_textures;
    // Swapping the left and right edges flips the picture, so both corners share one source cell.
    const float l = mirror ? float(x + 104) : float(x - 104);
    const float r = mirror ? float(x - 104) : float(x + 104);
    draw_cell(t.missile_texture, l, float(y - 104), r, float(y + 104), 0, 240, 259, 499, colour);
    const float dl = mirror ? float(x + 40) : float(x - 40);
    const float dr = mirror ? float(x - 40) : float(x + 40);
    draw_cell_rotated(t.picture_texture, dl, float(y - 40), dr, float(y + 40), 400, 80, 499, 179, -RadianToAngle(turn),
                      colour);
}

// half is the half-height, fed by a notice counter, so the label opens from a thin line as the
// counter rises. The bob w is added on all four sides.
void draw_label(int x, int mid_y, int half, int w, float sl, float st, float sr, float sb, uint32_t colour) {
    draw_cell(stage_textures.missile_texture, float(x - 65 - w), float(mid_y - half - w), float(x + 65 + w),
              float(mid_y + half + w), sl, st, sr, sb, colour);
}

}  // namespace

void draw_hud() {
    draw_all_part_gauges();
    draw_rocket_strip();
    draw_top_strip();
    if (play_mode == PLAY_DEMO && (frame_count / 20) % 2 == 0) {
        draw_cell(stage_textures.stage_title_texture, 290, 440, 510, 480, 180, 310, 399, 349, 0xffffffffu);
    }
}

void draw_stage_title() {
    // A negative timer means no title is showing.
    if (stage_title_timer < 0) return;
    const int T = stage_title_timer;
    int x = 320;
    // The squared distance makes the title slow down into the centre and speed up out of it. At T
    // = 0 x is 945, so the left edge at 745 is off the screen; from 50 to 400 it rests at 320, and
    // it leaves to the right again.
    if (T < 50) x = 320 + (T - 50) * (T - 50) / 4;
    else if (T > 400) x = 320 + (T - 400) * (T - 400) / 4;
    const int s = stage_index;
    draw_cell(stage_textures.stage_title_texture, float(x - 200), 130, float(x + 200), 170, 0, float(40 * s), 399,
              float(40 * s + 39), 0xffffffffu);
    // Drawing goes on while the game is paused, so without this test the title would run out
    // behind the pause panel.
    if (!pause_active) {
        stage_title_timer += 1;
        if (stage_title_timer > 450) stage_title_timer = -1;
    }
}

void draw_multiplier_panel() {
    const PlayerState& p = players[0];
    // At a slide of 0 the centre is at -125 and the right edge at -21, just off the screen.
    const int x = hud_panel_slide - 125;
    const int y = 45 - hud_top_shift;
    const uint32_t colour = white_with(top_alpha());
    // The dial turns by the share of the reload that mult_timer holds; the test avoids dividing by
    // zero.
    const float turn = p.mult_reload != 0
                           ? (2.0f * PI_F * static_cast<float>(p.mult_timer)) / static_cast<float>(p.mult_reload)
                           : 0.0f;
    draw_round_panel(x, y, false, turn, colour);
    if (p.mult_level >= 2) {
        // Pictures start at level 2, four to a row. Level 7 gives n = 5, so column 1 of row 1, at
        // 308, 380.
        const int n = p.mult_level - 2;
        const float sl = float(260 + 48 * (n % 4)), st = float(340 + 40 * (n / 4));
        draw_cell(stage_textures.missile_texture, float(x - 9), float(y + 20 - mult_notice), float(x + 39),
                  float(y + 20 + mult_notice), sl, st, sl + 48.0f, st + 39.0f, colour);
    }
    if (boss_notice > 0) {
        const int w = label_bob();
        draw_label(x, 25 - hud_top_shift, boss_notice, w, 260, 420, 389, 469, colour);
    }
}

void draw_mission_panel() {
    // Mirrors the multiplier panel: at a slide of 0 the left edge is at 661, past the right side
    // of the screen.
    const int x = 765 - mission_panel_slide;
    const int y = 45 - hud_top_shift;
    const uint32_t colour = white_with(top_alpha());
    const float turn = mission_limit != 0
                           ? (2.0f * PI_F * static_cast<float>(mission_time)) / static_cast<float>(mission_limit)
                           : 0.0f;
    draw_round_panel(x, y, true, turn, colour);
    if (mission_notice > 0) {
        const int w = label_bob();
        draw_label(x, 65 - hud_top_shift, mission_notice, w, 260, 190, 389, 239, colour);
    }
}
