// Scene 7: the report after a run, the ranking name entry, the save prompt and the
// replay's name entry; then the ranking view.
#include "frontend/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/core/maths.h"
#include "frame/core/scene_state.h"
#include "frame/core/transition.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "play/objects/play_state.h"
#include "sound/music.h"
#include "sound/sound.h"

// The scene's state from frame to frame; load_report resets it on entry.
ResultPara result_para;

namespace {

ResultPara& rp = result_para;

// Runs before the scene's first drawing and clears scene_first_frame at its end, so it runs once
// per visit. Panels start with a slide of -30; opening one sets its slide to 30.
void load_report() {
    rp.replay_name_slide = rp.name_slide = rp.prompt_slide = rp.report_slide = -30;
    rp.keys = KeyRecord{};
    rp.state = rp.name_length = rp.frame = rp.repeat = rp.title_zoom = 0;
    rp.leaving = 0;
    char path[256];
    // Used for display on the replay name panel; write_replay searches again when it saves. -1
    // means that no number is free.
    rp.replay_number = find_free_replay_number(path);
    // A single-stage run starts at the save prompt and so passes by the report panel and the
    // ranking's name entry.
    if (game_mode == GAME_SINGLE) {
        rp.state = 50;
        rp.prompt_slide = 30;
        play_se(SE_OPEN);
    }
    // Needed before ranking_position, which takes the total. A result of 4 or less later opens the
    // ranking's name entry.
    rp.total = sum_stage_scores(replay_session.stage_score, 5);
    build_name_keyboards(&rp.lower_keys, &rp.upper_keys);
    rp.keyboard = 0;
    rp.key = 0;
    std::fill(std::begin(replay_header.name), std::end(replay_header.name), NAME_INDEX_SPACE);
    rp.rankin = ranking_position(ranking_data, difficulty, rp.total);
    Log("RANK %d : total %d\n", rp.rankin, rp.total);
    rp.name = load_texture("cvl1.dat", "name");
    rp.result = load_texture("cvl1.dat", "result");
    rp.result2 = load_texture("cvl1.dat", "result2");
    rp.result3 = load_texture("cvl1.dat", "result3");
    rp.report10 = load_surface("cvl2.dat", "report10");
    start_transition(TRANSITION_BRICKS_UNCOVER);
    scene_first_frame = 0;
}

const std::vector<int32_t>& current_keys() { return rp.keyboard == 0 ? rp.lower_keys : rp.upper_keys; }

void move_key(int step) {
    const int count = int(current_keys().size());
    // Adding count before the remainder lets a step to the left wrap: with 49 keys, (0 - 1 + 49) %
    // 49 = 48.
    rp.key = (rp.key + step + count) % count;
    play_se(SE_CURSOR);
}

void clear_name() { std::fill(std::begin(replay_header.name), std::end(replay_header.name), NAME_INDEX_SPACE); }

// In state 50 name_length holds the choice, not a length: 0 goes on to save, 1 leaves. Resetting
// it here preselects saving.
void open_prompt() {
    rp.state = 50;
    rp.prompt_slide = 30;
    rp.name_length = 0;
}

// State 90 reads no keys; it waits for the cover transition to end.
void fade_out() {
    start_transition(TRANSITION_BRICKS_COVER);
    rp.state = 90;
}

// States 30 (the ranking's name) and 60 (the replay's name).
void step_name_entry(int state) {
    // Both entries type into these same five slots, which is why the ranking's name is cleared
    // before the replay's entry begins.
    int32_t* name = replay_header.name;
    if (rp.name_length < 5) {
        if (pressed(rp.keys.left)) {
            move_key(-1);
            rp.repeat = 1;
        }
        if (pressed(rp.keys.right)) {
            move_key(1);
            rp.repeat = 1;
        }
        // A press sets repeat to 1 and holding counts it up; the key moves again at 10, 15, 20 and
        // so on. The counter rises only while a key is held, as && stops before the increment
        // otherwise.
        if (held(rp.keys.left) && ++rp.repeat >= 10 && rp.repeat % 5 == 0) move_key(-1);
        if (held(rp.keys.right) && ++rp.repeat >= 10 && rp.repeat % 5 == 0) move_key(1);
    }
    if (pressed(rp.keys.up) || pressed(rp.keys.down)) {
        // Both keyboards have the same length and layout, so key stays valid and position 10
        // changes from a to A.
        rp.keyboard = 1 - rp.keyboard;
        play_se(SE_OPEN);
    }
    if (pressed(rp.keys.z)) {
        // z types until five slots are filled, and the next z confirms. A shorter name has to be
        // filled up with the keyboard's space.
        if (rp.name_length < 5) {
            name[rp.name_length++] = current_keys()[size_t(rp.key)];
            play_se(SE_TOGGLE);
        } else if (state == 30) {
            insert_ranking();
            rp.name_length = 0;
            clear_name();
            // The same condition as in state 10 of step_report, so the save prompt is offered
            // alike with and without a ranking entry.
            if (continues == 3) open_prompt();
            else fade_out();
            play_se(SE_CONFIRM);
        } else {
            write_replay(rp.total);
            fade_out();
            play_se(SE_CONFIRM);
        }
    }
    if (pressed(rp.keys.x)) {
        if (rp.name_length > 0) {
            // The length drops first and then names the last filled slot: 5 becomes 4 and slot 4
            // is blanked. With nothing typed, x returns from the replay's entry to the prompt.
            name[--rp.name_length] = NAME_INDEX_SPACE;
            play_se(SE_BACK);
        } else if (state == 30) {
            play_se(SE_BACK);
        } else {
            name[0] = NAME_INDEX_SPACE;
            open_prompt();
            play_se(SE_BACK);
        }
    }
}

void leave_report() {
    release_report_pictures();
    save_ranking();
    // Must be taken before scene is overwritten on the next line.
    previous_scene = scene;
    scene = SCENE_RANKING;
    ranking_view.tab = std::clamp(difficulty, 0, 2);
    ranking_view.highlight = rp.rankin;
    scene_first_frame = 1;
}

// ---------------------------------------------------------------------------

bool blink() { return (rp.frame / 10) % 2 == 0; }

void draw_report_panel() {
    const float x = float(320 + slide_offset(rp.report_slide));
    draw_part(rp.result3, x - 200, 88, x + 200, 408, 0, 0, 399, 319);
    const DigitCells digits{rp.result, 240, 90, 18, 24};
    for (int k = 0; k <= 5; ++k) {
        // The stage rows stand 40 apart from 118 to 278; the total at 338 is set 20 lower than a
        // sixth row would be.
        const float y = k < 5 ? float(118 + 40 * k) : 338;
        const float sy = float(270 + 40 * k);
        draw_part(rp.result, x - 180, y, x - 20, y + 40, 0, sy, 159, sy + 39);
        const int64_t value = k < 5 ? replay_session.stage_score[k] : rp.total;
        draw_number(digits, value, 8, x + 101, 16, y + 8, 18, 24, WHITE, 0x00c8c8c8);
        draw_part(rp.result, x + 120, y + 10, x + 180, y + 34, 380, 50, 439, 74);
    }
    if (rp.rankin <= 4) {
        // One pulse every 100 frames: half the width swings between 66 and 74, half the height
        // between 13 and 17.
        const double s = std::sin(2 * 3.14159265358979 * double(rp.frame % 100) / 100);
        const float hw = float(int(4 * s + 70)), hh = float(int(2 * s + 15));
        const float sy = rp.rankin == 0 ? 230 : 260;
        draw_part(rp.result, x + 90 - hw, 388 - hh, x + 90 + hw, 388 + hh, 160, sy, 299, sy + 29);
    }
}

void draw_name_panel(float x) {
    draw_part(rp.result2, x - 200, 88, x + 200, 408, 0, 0, 399, 319);
    draw_part(rp.result, x - 120, 120, x + 120, 180, 0, 0, 239, 59);
    for (int i = 0; i < 5; ++i) {
        const float sx = x - 75 + float(30 * i);
        // The slot to be filled next drops by 5 for 10 frames out of 20; with five characters
        // typed, no slot does.
        const float drop = i == rp.name_length && blink() ? 5 : 0;
        draw_part(rp.result, sx, 218 + drop, sx + 30, 243 + drop, 420, 90, 449, 114);
        draw_name_glyph(rp.name, replay_header.name[i], sx, 213, sx + 30, 238);
    }
    if (rp.name_length < 5) {
        const std::vector<int32_t>& keys = current_keys();
        const int count = int(keys.size());
        for (int j = 0; j <= 10; ++j) {
            // Eleven keys are shown with the selected one at j = 5. % keeps the sign in C++, so
            // count is added before a second remainder: key 2 at j = 0 gives -3, then 46 of 49.
            const int k = ((rp.key - 5 + j) % count + count) % count;
            const float kx = x - 125 + float(22 * j);
            draw_name_glyph(rp.name, keys[size_t(k)], kx, 268, kx + 30, 293);
        }
        draw_part(rp.result, x - 20, 265, x + 20, 295, 400, 120, 439, 149);
        if (blink()) {
            draw_part(rp.result, x - 145, 265, x - 115, 295, 440, 120, 469, 149);
            draw_part(rp.result, x + 115, 265, x + 145, 295, 470, 120, 499, 149);
        }
        draw_part(rp.result, x - 180, 315, x + 180, 345, 0, 120, 399, 149);
    } else if (blink()) {
        draw_part(rp.result, x - 120, 295, x + 120, 345, 0, 150, 239, 199);
    }
}

void draw_prompt_panel() {
    const float x = float(320 + slide_offset(rp.prompt_slide));
    draw_part(rp.result2, x - 200, 125, x + 200, 295, 0, 340, 399, 509);
    draw_part(rp.result, x - 120, 150, x + 120, 210, 0, 60, 239, 119);
    const bool yes = rp.name_length == 0;
    draw_part(rp.result, x - 70, 215, x - 10, 265, 390, 0, 449, 49, yes ? WHITE : 0xff646464);
    draw_part(rp.result, x + 10, 215, x + 70, 265, 450, 0, 509, 49, yes ? 0xff646464 : WHITE);
    draw_part(rp.result, x - 10, 225, x + 10, 255, 450, 90, 469, 119);
}

void draw_replay_name_panel() {
    const float x = float(320 + slide_offset(rp.replay_name_slide));
    draw_name_panel(x);
    draw_part(rp.result, x - 160, 355, x + 150, 385, 0, 200, 319, 229);
    if (rp.replay_number >= 0)
        draw_number(DigitCells{rp.result, 240, 90, 18, 24}, rp.replay_number, 3, x - 55, 13, 362, 14, 20, WHITE,
                    0xffc8c8c8);
}

void draw_report() {
    // Without a screen this frame is not drawn, but run_report still reads the keys and advances
    // the states.
    if (!begin_screen(0xffff8855)) return;
    tile_surface(rp.report10, rp.frame, rp.frame);
    draw_report_panel();
    draw_name_panel(float(320 + slide_offset(rp.name_slide)));
    draw_prompt_panel();
    draw_replay_name_panel();
    const float hw = float(int(75 + 1.5 * (50 - rp.title_zoom)));
    const float hh = float(rp.title_zoom / 2);
    draw_part(rp.result, 320 - hw, 50 - hh, 320 + hw, 50 + hh, 240, 0, 389, 49);
    draw_transition();
    finish_screen();
}

}  // namespace

// The entries are positions in name_alphabet. Each list has 49: ten digits, 26 letters, twelve
// symbols and a space, at matching places.
void build_name_keyboards(std::vector<int32_t>* lower, std::vector<int32_t>* upper) {
    lower->clear();
    upper->clear();
    for (int i = 0; i <= 9; ++i) lower->push_back(i), upper->push_back(i);
    for (int i = 0; i < 26; ++i) lower->push_back(10 + i), upper->push_back(40 + i);
    for (int i = 70; i <= 82; ++i) lower->push_back(i), upper->push_back(i);
}

// A full path is 0 (wait for the uncovering), 10 (report), 30 (ranking name), 50 (save prompt), 60
// (replay name), 90 (fade). State 30 is skipped without a place in the ranking, and 50 and 60
// unless continues is 3.
void step_report() {
    switch (rp.state) {
    case 0:
        if (!transition_running) {
            rp.state = 10;
            rp.report_slide = 30;
            play_se(SE_OPEN);
        }
        break;
    case 10:
        if (!pressed(rp.keys.z)) break;
        if (rp.rankin <= 4) {
            rp.state = 30;
            rp.name_slide = 30;
            rp.name_length = 0;
            play_se(SE_OPEN);
        } else if (continues == 3) {
            open_prompt();
        } else {
            fade_out();
        }
        break;
    case 30:
    case 60: step_name_entry(rp.state); break;
    case 50:
        if (pressed(rp.keys.z)) {
            if (rp.name_length == 0) {
                rp.state = 60;
                rp.name_length = 0;
                rp.replay_name_slide = 30;
            } else {
                fade_out();
            }
            play_se(SE_OPEN);
        }
        // The choice keys act only while the prompt is still open in this frame.
        if (rp.state != 50) break;
        if (pressed(rp.keys.left)) {
            rp.name_length = 0;
            play_se(SE_CURSOR);
        }
        if (pressed(rp.keys.right)) {
            rp.name_length = 1;
            play_se(SE_CURSOR);
        }
        break;
    case 90:
        // Just a flag: run_report calls leave_report later in the frame, after the slides have
        // moved.
        if (!transition_running) rp.leaving = 1;
        break;
    default: break;
    }
}

// Drawing comes before the keys are read, so a key press shows in the next frame. The slides are
// stepped after step_report and therefore follow a state change at once. leave_report comes late
// because it releases the pictures and changes the scene.
void run_report() {
    if (scene_first_frame) load_report();
    draw_report();
    read_menu_keys(&rp.keys, false);
    step_report();
    step_slide(&rp.report_slide, rp.state == 10);
    step_slide(&rp.name_slide, rp.state == 30);
    step_slide(&rp.prompt_slide, rp.state == 50);
    step_slide(&rp.replay_name_slide, rp.state == 60);
    // Starts at frame 51 and reaches 50 after 25 steps.
    if (rp.frame > 50 && rp.title_zoom < 50) rp.title_zoom += 2;
    ++rp.frame;
    if (rp.leaving) leave_report();
    end_screen_frame();
}

void release_report_pictures() {
    release(result_para.name);
    release(result_para.result);
    release(result_para.result2);
    release(result_para.result3);
    release(result_para.report10);
}
