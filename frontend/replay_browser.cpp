// Scene 4: the saved replays, the choice of the stage to watch, and the start of
// playback; playback comes back here.
#include <algorithm>
#include <cstring>

#include "frame/core/maths.h"
#include "frame/core/scene_state.h"
#include "frame/core/transition.h"
#include "frontend/replay_file.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/music.h"
#include "sound/sound.h"

// selection and stage_cursor have to survive the scene change, since the return from playback
// picks up at the same replay and stage.
BrowserRecord browser;

namespace {

BrowserRecord& b = browser;

constexpr uint32_t DIM = 0xff968c82;

// The cast to int keeps list_size() - 1 at -1 for an empty list instead of wrapping around.
int list_size() { return int(replay_list.size()); }

void load_replay_browser() {
    std::fill(std::begin(b.stage_slide), std::end(b.stage_slide), -30);
    // Coming back from playback reopens the stage choice without waiting for the uncover, with its
    // panels sliding in again. title_zoom is not reset on this path, so the heading keeps its
    // size.
    if (previous_scene == SCENE_RESULT || previous_scene == SCENE_GAME) {
        b.state = 20;
        b.frame = 0;
        b.leaving = 0;
        std::fill(std::begin(b.stage_slide), std::end(b.stage_slide), 30);
        request_bgm(BGM_TITLE);
    } else {
        b.state = 0;
        b.frame = b.selection = b.list_top = 0;
        b.leaving = 0;
        b.title_zoom = 0;
    }
    b.keys = KeyRecord{};
    b.exit_scene = SCENE_TITLE;
    b.name = load_texture("cvl1.dat", "name");
    b.memory = load_texture("cvl1.dat", "memory");
    b.title2 = load_texture("cvl1.dat", "title2");
    b.memory_window = load_texture("cvl1.dat", "memory_window");
    b.bgp_memory = load_surface("cvl2.dat", "bgp_memory");
    scan_replays();
    // The folder may have changed while the replay played: keep the selection inside
    // the new listing, and with nothing left to choose from fall back to the list.
    b.selection = std::clamp(b.selection, 0, std::max(list_size() - 1, 0));
    // Worked out again because the new listing may be shorter or longer than the one the old value
    // was made for.
    b.list_top = browser_list_top(b.selection, list_size());
    b.stage_cursor = std::clamp(b.stage_cursor, 0, 4);
    if (list_size() == 0 && b.state == 20) b.state = 0;
    start_transition(TRANSITION_BRICKS_UNCOVER);
    scene_first_frame = 0;
}

// State 90 stops the input, and the scene changes once the bricks have closed. exit_scene carries
// the destination until then.
void fade_to(int exit_scene, int se) {
    b.exit_scene = exit_scene;
    start_transition(TRANSITION_BRICKS_COVER);
    b.state = 90;
    play_se(se);
}

void step_list() {
    const int count = list_size();
    // With nothing to choose, both keys go back. Returning here also protects the wrap-around
    // below, which would set the selection to -1 for a count of 0.
    if (count == 0) {
        if (pressed(b.keys.z) || pressed(b.keys.x)) fade_to(SCENE_TITLE, SE_BACK);
        return;
    }
    if (pressed(b.keys.z)) {
        b.state = 20;
        b.stage_cursor = 0;
        std::fill(std::begin(b.stage_slide), std::end(b.stage_slide), 30);
        play_se(SE_OPEN);
    }
    // Tested after Z, so when both keys are pressed in one frame the way back to the title wins
    // over the stage choice.
    if (pressed(b.keys.x)) fade_to(SCENE_TITLE, SE_BACK);
    if (pressed(b.keys.up)) {
        b.selection = b.selection - 1 < 0 ? count - 1 : b.selection - 1;
        play_se(SE_CURSOR);
    }
    if (pressed(b.keys.down)) {
        b.selection = b.selection + 1 >= count ? 0 : b.selection + 1;
        play_se(SE_CURSOR);
    }
    b.list_top = browser_list_top(b.selection, count);
}

// Needs a list with entries. That holds because step_list enters state 20 with a count above 0 and
// the load falls back to state 0 when the listing is empty.
void step_stage_choice() {
    if (pressed(b.keys.z)) {
        // A stage that the replay does not contain is refused with the back sound, and the cursor
        // stays where it is.
        if (replay_list[size_t(b.selection)].present[b.stage_cursor]) fade_to(SCENE_GAME, SE_CONFIRM);
        else play_se(SE_BACK);
    }
    if (pressed(b.keys.x)) {
        b.state = 10;
        play_se(SE_BACK);
    }
    if (pressed(b.keys.up)) {
        b.stage_cursor = b.stage_cursor - 1 < 0 ? 4 : b.stage_cursor - 1;
        play_se(SE_CURSOR);
    }
    if (pressed(b.keys.down)) {
        b.stage_cursor = b.stage_cursor + 1 > 4 ? 0 : b.stage_cursor + 1;
        play_se(SE_CURSOR);
    }
}

void step_replay_browser() {
    switch (b.state) {
    case 0:
        if (!transition_running) b.state = 10;
        break;
    case 10: step_list(); break;
    case 20: step_stage_choice(); break;
    case 90:
        if (!transition_running) b.leaving = 1;
        break;
    default: break;
    }
}

void leave_replay_browser() {
    release_replay_browser_pictures();
    previous_scene = scene;
    // The replay is loaded here, after the fade. If that fails, the browser starts again;
    // previous_scene is then the browser itself, so the load takes its plain branch and begins at
    // the top of the list.
    if (b.exit_scene == SCENE_GAME)
        scene = begin_replay_playback(b.selection, b.stage_cursor) ? SCENE_GAME : SCENE_REPLAYS;
    else scene = SCENE_TITLE;
    scene_first_frame = 1;
}

// ---------------------------------------------------------------------------

void draw_list() {
    static const float HEADING_X[4] = {137, 205, 315, 415};
    static const float HEADING_Y[4] = {0, 30, 60, 120};
    for (int i = 0; i < 4; ++i)
        draw_part(b.memory, HEADING_X[i], 85, HEADING_X[i] + 70, 115, 300, HEADING_Y[i], 369, HEADING_Y[i] + 29);
    const DigitCells digits{b.memory, 0, 100, 18, 24};
    for (int row = 0; row < 10; ++row) {
        // e is the index in the whole listing, and the loop stops at its end when fewer than ten
        // entries are left.
        const int e = b.list_top + row;
        if (e < 0 || e >= list_size()) break;
        const ReplayHeader& h = replay_list[size_t(e)];
        const float y = float(120 + 30 * row);
        const uint32_t c = e == b.selection ? WHITE : 0x64ffffff;
        draw_number(digits, e, 2, 167, 10, y, 12, 20, c, 0x00c8c8c8);
        for (int i = 0; i < 5; ++i) {
            const float gx = float(190 + 18 * i);
            draw_name_glyph(b.name, h.name[i], gx, y - 2, gx + 30, y + 23, c);
        }
        draw_number(digits, h.total_score, 8, 395, 14, y - 2, 18, 25, c, 0x00c8c8c8);
        // The value comes from a replay's header; clamping keeps the cell inside the three labels
        // at 60, 90 and 120.
        const float dy = float(60 + 30 * std::clamp(h.difficulty, 0, 2));
        draw_part(b.memory, 415, y - 5, 485, y + 25, 370, dy, 439, dy + 29, c);
    }
}

void draw_stage_choice() {
    const ReplayHeader& h = replay_list[size_t(b.selection)];
    for (int k = 0; k < 5; ++k) {
        const float y = float(55 + 80 * k);
        // The panels are drawn in the list state too, and it is the slide counter that moves them
        // away when the stage choice is closed.
        const float x = float(320 + slide_offset(b.stage_slide[k]));
        const bool lit = b.state == 20 && k == b.stage_cursor;
        const uint32_t c = lit ? WHITE : DIM;
        const uint32_t lead = lit ? 0x00c8c8c8 : 0x00646464;
        // The sheet has one strip of 80 pixels per stage, and a sixth at 400 for a stage that is
        // absent. Such a stage gets no score or stars.
        const float sy = h.present[k] ? float(80 * k) : 400;
        draw_part(b.title2, x - 200, y, x + 200, y + 80, 0, sy, 399, sy + 79, c);
        if (!h.present[k]) continue;
        draw_part(b.memory, x - 75, y + 40, x - 5, y + 70, 300, 60, 369, 89, c);
        draw_number(DigitCells{b.memory, 0, 100, 18, 24}, h.stage_score[k], 7, x + 91, 16, y + 43, 18, 25, c, lead);
        draw_part(b.memory, x + 110, y + 43, x + 170, y + 68, 180, 100, 239, 124, c);
        for (int m = 0; m < 5; ++m) {
            // The count picks the cell as well as the number of filled places: with 3 stars, the
            // first three places use the cell at 90 and the other two the cell at 0.
            const float sx = m < h.stars[k] ? float(30 * h.stars[k]) : 0;
            const float mx = x - 162 + float(16 * m);
            draw_part(b.memory, mx, y + 45, mx + 24, y + 69, sx, 245, sx + 30, 275, c);
        }
    }
}

void draw_replay_browser() {
    if (!begin_screen(0xff664433)) return;
    tile_surface(b.bgp_memory, b.frame, b.frame);
    draw_part(b.memory_window, 110, 68, 530, 428, 0, 0, 419, 359);
    const bool blink = (b.frame / 30) % 2 == 0;
    // This test also guards draw_stage_choice, which reads the selected entry without checking the
    // size.
    if (list_size() == 0) {
        if (blink) draw_part(b.memory, 170, 170, 470, 230, 0, 40, 299, 99);
    } else {
        draw_list();
        if (b.state == 10 && blink) draw_part(b.memory, 170, 420, 470, 480, 0, 125, 299, 184);
        draw_stage_choice();
    }
    // The heading opens from a line of 600 by 0 pixels at zoom 0 to 300 by 40 at zoom 50.
    const float hw = float(150 + 3 * (50 - b.title_zoom)), hh = float(int(0.4f * float(b.title_zoom)));
    draw_part(b.memory, 320 - hw, 40 - hh, 320 + hw, 40 + hh, 0, 0, 299, 39);
    draw_transition();
    finish_screen();
}

}  // namespace

bool begin_replay_playback(int selection, int stage) {
    // The player is reset even when the start fails afterwards.
    reset_player(0);
    // The stage is tested first, so a bad one loads nothing, and it must be in 0..4 before it
    // indexes present below.
    if (stage < 0 || stage > 4 || !load_replay(selection)) return false;
    const ReplayHeader& h = replay_list[size_t(selection)];
    if (!h.present[stage]) return false;
    // The shared run settings are written after the last check, so a refused start leaves them as
    // they were.
    difficulty = h.difficulty;
    stage_index = stage;
    game_mode = h.game_mode;
    play_mode = PLAY_REPLAY;
    std::memcpy(story_flags.flag, h.story_flags, sizeof story_flags.flag);
    // Set after reset_player so that the reset cannot overwrite it.
    players[0].banked_score = sum_stage_scores(h.stage_score, stage);
    return true;
}

int browser_list_top(int selection, int count) {
    // Keeps the selection on the fifth of ten rows where it can. Of 25 entries, selection 12 gives
    // top 8; selection 23 would give 19 but is held at 15, so the last page stays full. With fewer
    // than ten entries the result is 0.
    int top = selection - 4;
    if (top + 10 > count) top = count - 10;
    return std::max(top, 0);
}

void run_replay_browser() {
    if (scene_first_frame) load_replay_browser();
    draw_replay_browser();
    read_menu_keys(&b.keys, true);
    step_replay_browser();
    // Stepped after the input, so a panel just put at 30 already moves before it is first drawn.
    for (int& s : b.stage_slide) step_slide(&s, b.state == 20);
    // Opens the heading from frame 51 on, in 25 steps of 2.
    if (b.frame > 50 && b.title_zoom < 50) b.title_zoom += 2;
    ++b.frame;
    // Leaving comes after the drawing, because it releases the pictures that the drawing uses.
    if (b.leaving) leave_replay_browser();
    end_screen_frame();
}

void release_replay_browser_pictures() {
    release(browser.name);
    release(browser.memory);
    release(browser.title2);
    release(browser.memory_window);
    release(browser.bgp_memory);
}
