// The pause and continue panels.
#include "play/panels.h"

#include "enemies/fire/missiles.h"
#include "enemies/framework.h"
#include "frame/core/maths.h"
#include "frame/core/transition.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/draw_util.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"
#include "stages/timeline.h"

// Runs both panels as small state machines that slide in, take a choice and slide out. An open
// call sets the start values, the run call then advances one frame at a time, and the slide
// counter falls from 30 through 0 to below -30. Menu input goes through the player's own key
// record, so the pause panel saves the keys and puts them back when it closes. Choices that end
// the stage go through start_leaving_stage.
int32_t pause_state = 0;
int32_t pause_cursor = 0;
int32_t pause_slide = 0;

uint8_t continue_active = 0;
int32_t continue_state = 0;
int32_t continue_choice = 0;
int32_t continue_slide = 0;

namespace {

enum : int32_t { PANEL_SLIDING_IN = 0, PANEL_CHOOSING = 10, PANEL_SLIDING_OUT = 90 };

uint32_t item_colour(bool chosen) { return chosen ? 0xffffffffu : 0xff646464u; }

}  // namespace

void start_leaving_stage(int reason) {
    quit_reason = reason;
    start_transition(TRANSITION_BRICKS_COVER);
    stage_section = SECTION_LEAVING;
}

void open_pause() {
    pause_active = 1;
    pause_state = PANEL_SLIDING_IN;
    pause_cursor = 0;
    pause_slide = 30;
    // Has to be saved before run_pause first writes menu input into p.keys.
    pause_saved_keys = players[0].keys;
    play_se(SE_OPEN);
}

void run_pause() {
    PlayerState& p = players[0];
    ButtonMask mask = 0;
    read_buttons(0, &mask);
    update_keys_repeat(&mask, &p.keys);
    const KeyRecord& k = p.keys;
    // Every test of the choosing state runs, in this order.
    if (pause_state == PANEL_SLIDING_IN) {
        pause_slide -= 1;
        // Input is ignored for the 30 frames of sliding in.
        if (pause_slide == 0) pause_state = PANEL_CHOOSING;
    } else if (pause_state == PANEL_CHOOSING) {
        // Row 0 just closes the panel. The choice is acted on here, so a cursor move in the same
        // frame does not change it.
        if (k.z == KEY_PRESSED) {
            pause_state = PANEL_SLIDING_OUT;
            if (pause_cursor == 1) start_leaving_stage(QUIT_RETRY);
            if (pause_cursor == 2) start_leaving_stage(QUIT_QUIT);
            play_se(SE_CONFIRM);
        }
        if (k.x == KEY_PRESSED || k.t == KEY_PRESSED) {
            pause_state = PANEL_SLIDING_OUT;
            play_se(SE_BACK);
        }
        if (k.up == KEY_PRESSED) {
            // Wraps round the three rows: up from 0 goes to 2, and down from 2 goes to 0.
            pause_cursor = pause_cursor == 0 ? 2 : pause_cursor - 1;
            play_se(SE_CURSOR);
        }
        if (k.down == KEY_PRESSED) {
            pause_cursor = pause_cursor == 2 ? 0 : pause_cursor + 1;
            play_se(SE_CURSOR);
        }
    } else if (pause_state == PANEL_SLIDING_OUT) {
        pause_slide -= 1;
        // Sliding out takes 31 frames, from 0 to -31; play stays paused until then.
        if (pause_slide < -30) {
            pause_active = 0;
            p.keys = pause_saved_keys;
            // Marked as held so that a T still down from closing the panel does not count as a new
            // press. Both records need it, as live_keys follows the real buttons during a replay.
            p.keys.t = KEY_HELD;
            p.live_keys.t = KEY_HELD;
        }
    }
}

void draw_pause() {
    if (!pause_active) return;
    const int c = slide_offset(pause_slide);
    for (int i = 0; i < 3; ++i) {
        // Rows are 40 high and 45 apart on screen, at 80, 125 and 170, but packed 40 apart in the
        // texture.
        draw_cell(stage_textures.pause_texture, float(c + 120), float(80 + 45 * i), float(c + 480), float(120 + 45 * i),
                  0, float(40 * i), 359, float(40 * i + 39), item_colour(i == pause_cursor));
    }
}

void open_continue() {
    continue_active = 1;
    continue_state = PANEL_SLIDING_IN;
    // Choice 0, the left one, continues; choice 1 gives up.
    continue_choice = 0;
    continue_slide = 30;
    play_se(SE_OPEN);
}

void run_continue() {
    PlayerState& p = players[0];
    ButtonMask mask = 0;
    read_buttons(0, &mask);
    update_keys(&mask, &p.keys);
    const KeyRecord& k = p.keys;
    if (continue_state == PANEL_SLIDING_IN) {
        continue_slide -= 1;
        if (continue_slide == 0) continue_state = PANEL_CHOOSING;
    } else if (continue_state == PANEL_CHOOSING) {
        if (k.z == KEY_PRESSED) {
            if (continue_choice == 0) {
                continues -= 1;
                // Restores three lives, clears the score and discards the recorded inputs. It also
                // clears p.keys, which k refers to, so the left and right tests below see an empty
                // record.
                reset_player(0);
                // Must follow the reset, which sets invincible to 0.
                p.invincible = 100;
                play_se(SE_CONFIRM);
            } else {
                start_leaving_stage(QUIT_STAGE_OVER);
                play_se(SE_BACK);
            }
            continue_state = PANEL_SLIDING_OUT;
        }
        if (k.left == KEY_PRESSED) {
            continue_choice = 0;
            play_se(SE_TOGGLE);
        }
        if (k.right == KEY_PRESSED) {
            continue_choice = 1;
            play_se(SE_TOGGLE);
        }
    } else if (continue_state == PANEL_SLIDING_OUT) {
        continue_slide -= 1;
        if (continue_slide < -30) continue_active = 0;
    }
}

void draw_continue() {
    if (!continue_active) return;
    const StageTextures& t = stage_textures;
    const int c = slide_offset(continue_slide);
    const float x = float(c);
    const uint32_t white = 0xffffffffu;
    draw_cell(t.pause_texture, x + 120, 150, x + 520, 330, 0, 270, 399, 449, white);
    draw_cell(t.pause_texture, x + 195, 180, x + 445, 240, 0, 210, 249, 269, white);
    const int n = continues;
    // The digit's column is picked by the continues left: 2 takes texture columns 40 to 59.
    draw_cell(t.picture_texture, x + 385, 186, x + 405, 210, float(20 * n), 300, float(20 * n + 19), 324, white);
    draw_cell(t.pause_texture, x + 250, 255, x + 310, 305, 250, 210, 309, 259, item_colour(continue_choice == 0));
    draw_cell(t.pause_texture, x + 330, 255, x + 390, 305, 310, 210, 369, 259, item_colour(continue_choice == 1));
}
