// Scene 11: the settings screen. Every edit goes straight into the settings record;
// nothing is undone on leaving.
#include "frontend/config_screen.h"

#include <algorithm>

#include "frame/core/maths.h"
#include "frame/core/scene_state.h"
#include "frame/core/settings.h"
#include "frame/core/transition.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "sound/music.h"
#include "sound/sound.h"

// Runs the settings scene one frame at a time on a single shared record. Each frame reads the
// keys, draws, and then steps the state, so a change shows on screen in the frame after the key
// press. The state goes from fade-in to editing, from there into the button capture and back, and
// at last to fade-out, which sets the leaving flag. Edits go into the global config as they
// happen; the leaving step saves it, frees the pictures and hands over to the title scene.
ConfigScreenRecord config_screen;

namespace {

ConfigScreenRecord& cs = config_screen;

constexpr int VOLUME_MAX = 10;

void load_config_screen() {
    cs.leaving = 0;
    cs.frame = 0;
    cs.state = CONFIG_FADE_IN;
    cs.cursor = 0;
    cs.title_zoom = 0;
    cs.bgp_config = load_surface("cvl2.dat", "bgp_config");
    cs.title3 = load_texture("cvl1.dat", "title3");
    cs.config_window = load_texture("cvl1.dat", "config_window");
    start_transition(TRANSITION_BRICKS_UNCOVER);
    // Cleared so that run_config_screen does not load everything again on the next frame.
    scene_first_frame = 0;
}

// The on/off byte of items 0 to 3.
uint8_t* toggle_of(int item) {
    switch (item) {
    case CONFIG_ITEM_COLOR_SCREEN: return &config.full_color_screen;
    case CONFIG_ITEM_COLOR_TEXTURE: return &config.full_color_texture;
    case CONFIG_ITEM_FULL_SCREEN: return &config.full_screen;
    case CONFIG_ITEM_TALKS: return &config.show_talks;
    // The callers dereference the result unchecked, so they may pass only the four items above.
    default: return nullptr;
    }
}

// Right raises, left lowers, within 0..10; each press is applied at once, even at an end.
template <class Apply>
void step_volume(int16_t* volume, Apply apply) {
    // The two keys are tested separately, so both in one frame cancel out in mid-range: 5 goes to
    // 6 and back to 5, with apply called twice.
    if (pressed(cs.keys.right)) {
        *volume = static_cast<int16_t>(std::min(VOLUME_MAX, *volume + 1));
        apply();
    }
    if (pressed(cs.keys.left)) {
        *volume = static_cast<int16_t>(std::max(0, *volume - 1));
        apply();
    }
}

// Moves the cursor first and then acts on the item it landed on, so a left, right or Z pressed in
// the same frame counts for the new item. X only jumps to the back item; leaving still takes Z
// there.
void step_editing() {
    const KeyRecord& k = cs.keys;
    if (pressed(k.up)) {
        // Wraps at both ends: up from item 0 goes to 7, and down from 7 goes to 0.
        cs.cursor = cs.cursor == 0 ? CONFIG_ITEM_COUNT - 1 : cs.cursor - 1;
        play_se(SE_CURSOR);
    }
    if (pressed(k.down)) {
        cs.cursor = cs.cursor == CONFIG_ITEM_COUNT - 1 ? 0 : cs.cursor + 1;
        play_se(SE_CURSOR);
    }
    if (pressed(k.x)) {
        cs.cursor = CONFIG_ITEM_BACK;
        play_se(SE_BACK);
    }
    switch (cs.cursor) {
    case CONFIG_ITEM_COLOR_SCREEN:
    case CONFIG_ITEM_COLOR_TEXTURE:
    case CONFIG_ITEM_FULL_SCREEN:
    case CONFIG_ITEM_TALKS:
        // Left writes 1 and right writes 0, matching draw_item, which puts the cell for 1 on the
        // left. Neither flips the old value, so a repeated press changes nothing.
        if (pressed(k.left)) {
            *toggle_of(cs.cursor) = 1;
            play_se(SE_TOGGLE);
        }
        if (pressed(k.right)) {
            *toggle_of(cs.cursor) = 0;
            play_se(SE_TOGGLE);
        }
        break;
    case CONFIG_ITEM_BGM_VOLUME: step_volume(&config.bgm_volume, [] { apply_bgm_volume(); }); break;
    case CONFIG_ITEM_SE_VOLUME:
        step_volume(&config.se_volume, [] {
            apply_se_volume(SE_TOGGLE);  // the sample of the effect volume
            play_se(SE_TOGGLE);
        });
        break;
    case CONFIG_ITEM_PAD:
        // Without a pad Z does nothing here, as step_capture would end on its first frame.
        if (pressed(k.z) && is_pad_present(0)) {
            // Every button counts as held, so one already down is not taken.
            std::fill(std::begin(cs.pad_states), std::end(cs.pad_states), uint16_t{KEY_HELD});
            cs.capture_slide = 30;
            cs.state = CONFIG_CAPTURE;
            // From here on the cursor counts captured buttons, not items.
            cs.cursor = 0;
            play_se(SE_OPEN);
        }
        break;
    case CONFIG_ITEM_BACK:
        if (pressed(k.z)) {
            start_transition(TRANSITION_BRICKS_COVER);
            cs.state = CONFIG_FADE_OUT;
            play_se(SE_CONFIRM);
        }
        break;
    default: break;
    }
}

// Ends both a finished and a broken-off capture. The cursor must go back to an item number, since
// step_editing would take a leftover 0 to 3 for one of the first four items.
void end_capture() {
    cs.state = CONFIG_EDITING;
    cs.cursor = CONFIG_ITEM_PAD;
    cs.keys.x = KEY_HELD;  // an X held on the keyboard is not a fresh press
}

void step_capture() {
    // A pad pulled out ends the capture, keeping the buttons taken so far: without it
    // there would be no way back to the menu.
    if (!is_pad_present(0)) {
        end_capture();
        return;
    }
    read_pad_buttons(0, cs.pad_states);
    // Takes at most one button a frame, the lowest-numbered one newly pressed. If buttons 2 and 5
    // go down together at step 1, entry 1 gets 2 and the loop stops, leaving step 2 for a later
    // press.
    for (int button = 0; button < 16; ++button) {
        if (cs.pad_states[button] != KEY_PRESSED) continue;
        config.pad_map[CONFIG_CAPTURED_PAD_ENTRIES[cs.cursor]] = button;
        ++cs.cursor;
        play_se(SE_TOGGLE);
        // Stopping here also keeps the cursor below 3 whenever it indexes the three-entry table.
        break;
    }
    if (cs.cursor >= 3) end_capture();
}

void step_config_screen() {
    switch (cs.state) {
    case CONFIG_FADE_IN:
        // Keys are read during the fade but not acted on until the transition has ended.
        if (!transition_running) cs.state = CONFIG_EDITING;
        break;
    case CONFIG_EDITING: step_editing(); break;
    case CONFIG_CAPTURE: step_capture(); break;
    case CONFIG_FADE_OUT:
        if (!transition_running) cs.leaving = 1;
        break;
    default: break;
    }
}

void leave_config_screen() {
    // Editing applies the effect volume for SE_TOGGLE alone; this call carries it to the other
    // effects.
    apply_se_volume_all();
    release_config_screen_pictures();
    save_config();
    scene = SCENE_TITLE;
    scene_first_frame = 1;
}

// ---------------------------------------------------------------------------

constexpr float ROW_Y[CONFIG_ITEM_COUNT] = {125, 155, 185, 215, 275, 305, 365, 395};
// Left and top of each label in "title3"; draw_item adds 199 and 29 to get the far corner.
constexpr float LABEL_CELL[CONFIG_ITEM_COUNT][2] = {{0, 30},  {0, 60},  {0, 90},  {200, 180},
                                                    {0, 120}, {0, 150}, {0, 180}, {0, 210}};

struct RowColours {
    uint32_t bright, dim;
};

// Only the selected item gets the full colours, and only while editing: in a capture the cursor
// holds a button step, which would otherwise light up one of the first rows.
RowColours row_colours(int item) {
    if (cs.state == CONFIG_EDITING && cs.cursor == item) return {0xffffffffu, 0x96969696u};
    return {0x64ffffffu, 0x64646464u};
}

// A cell of "title3" (left, top, right, bottom as the sheet gives them) drawn in a row.
void draw_row_cell(float left, float right, float y, float sl, float st, float sr, float sb, uint32_t colour) {
    draw_part(cs.title3, left, y, right, y + 30, sl, st, sr, sb, colour);
}

void draw_item(int item) {
    const RowColours c = row_colours(item);
    const float y = ROW_Y[item];
    const float label_left = item == CONFIG_ITEM_BACK ? 150 : 170;
    const float sx = LABEL_CELL[item][0], sy = LABEL_CELL[item][1];
    draw_row_cell(label_left, label_left + 200, y, sx, sy, sx + 199, sy + 29, c.bright);
    switch (item) {
    case CONFIG_ITEM_COLOR_SCREEN:
    case CONFIG_ITEM_COLOR_TEXTURE:
    case CONFIG_ITEM_TALKS: {
        const uint8_t value = *toggle_of(item);
        draw_row_cell(370, 410, y, 240, 30, 279, 59, value == 1 ? c.bright : c.dim);
        draw_row_cell(410, 430, y, 220, 30, 239, 59, c.bright);
        draw_row_cell(430, 470, y, 280, 30, 319, 59, value == 0 ? c.bright : c.dim);
        break;
    }
    case CONFIG_ITEM_FULL_SCREEN:
        draw_row_cell(290, 410, y, 200, 60, 319, 89, config.full_screen == 1 ? c.bright : c.dim);
        draw_row_cell(410, 430, y, 220, 30, 239, 59, c.bright);
        draw_row_cell(430, 510, y, 320, 60, 399, 89, config.full_screen == 0 ? c.bright : c.dim);
        break;
    case CONFIG_ITEM_BGM_VOLUME:
    case CONFIG_ITEM_SE_VOLUME: {
        const int volume = item == CONFIG_ITEM_BGM_VOLUME ? config.bgm_volume : config.se_volume;
        // A volume of 7 lights bars 0 to 6, at x 290 to 410, and dims 7 to 9; at 0 all ten are
        // dim.
        for (int k = 0; k < 10; ++k) {
            const float x = float(290 + 20 * k);
            draw_row_cell(x, x + 20, y, 200, 30, 219, 59, k < volume ? c.bright : c.dim);
        }
        break;
    }
    default: break;
    }
}

void draw_capture_panel() {
    const float x = float(320 + slide_offset(cs.capture_slide));
    draw_part(cs.title3, x - 200, 140, x + 200, 340, 0, 240, 399, 439);
    const DigitCells digits{cs.title3, 0, 0, 18, 24};
    for (int k = 0; k < 3; ++k) {
        const uint32_t c = cs.state == CONFIG_CAPTURE && cs.cursor == k ? 0xffffffffu : 0x64ffffffu;
        // Row 1 lies at y 233 and takes its label from sheet rows 120 to 149.
        const float top = float(198 + 35 * k);
        draw_part(cs.title3, x - 140, top, x + 60, top + 30, 200, float(90 + 30 * k), 399, float(119 + 30 * k), c);
        // The number being asked for is hidden for 15 of every 30 frames. Once end_capture has set
        // the cursor to 6 no row matches, so the numbers stop blinking.
        if (k == cs.cursor && (cs.frame / 15) % 2 != 0) continue;
        draw_number(digits, config.pad_map[CONFIG_CAPTURED_PAD_ENTRIES[k]], 2, x + 117, 16, top + 3, 18, 25, c, c);
    }
    if ((cs.frame / 30) % 2 == 0) draw_part(cs.title3, x - 125, 300, x + 125, 325, 0, 440, 249, 464);
}

void draw_heading() {
    // At zoom 0 the heading is about 260 wide with no height; at 50 it is 130 by 50, the size of
    // its cell in the sheet. The cast keeps the edges on whole pixels.
    const float hw = float(static_cast<int>(65.0f + 1.3f * float(50 - cs.title_zoom)));
    const float hh = float(cs.title_zoom / 2);
    draw_part(cs.title3, 320 - hw, 50 - hh, 320 + hw, 50 + hh, 250, 440, 379, 489);
}

void draw_config_screen() {
    // A false result skips only the drawing; run_config_screen still steps the state in that
    // frame.
    if (!begin_screen(0xffaa9955u)) return;
    tile_surface(cs.bgp_config, cs.frame, cs.frame);
    draw_part(cs.config_window, 112, 80, 532, 440, 0, 0, 419, 359);
    for (int item = 0; item < CONFIG_ITEM_COUNT; ++item) draw_item(item);
    draw_capture_panel();
    draw_heading();
    draw_transition();
    finish_screen();
}

}  // namespace

void run_config_screen() {
    if (scene_first_frame) load_config_screen();
    read_menu_keys(&cs.keys, true);
    draw_config_screen();
    step_config_screen();
    // Comes after the state step, so the panel follows the state just chosen.
    step_slide(&cs.capture_slide, cs.state == CONFIG_CAPTURE);
    // Starts at frame 51 and adds 2 a frame from 0, so it lands exactly on 50 after 25 frames.
    if (cs.frame > 50 && cs.title_zoom < 50) cs.title_zoom += 2;
    ++cs.frame;
    // Must follow the drawing, because leaving releases the pictures it uses.
    if (cs.leaving) leave_config_screen();
    end_screen_frame();
}

void release_config_screen_pictures() {
    release(config_screen.bgp_config);
    release(config_screen.title3);
    release(config_screen.config_window);
}
