// Scene 3: the title menu with the difficulty and stage lists and, when idle, the
// demonstration.
#include <algorithm>
#include <cstring>

#include "frame/core/maths.h"
#include "frame/core/scene_state.h"
#include "frame/core/settings.h"
#include "frame/core/transition.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/music.h"
#include "sound/sound.h"

// Menu state kept between frames. state selects the step that runs: 0 waits for the uncovering
// transition, 10 is the main menu, 30 the difficulty list, 20 the stage list, and 90 waits for the
// covering transition before the scene changes. One cursor serves all three lists, so whoever
// changes state must also leave it in range for the new list.
TitleRecord title_record;
// Kept outside the record and not reset by init_title, so the rotation carries on from where it
// was when the title is entered again.
int32_t title_spin = 0;

namespace {

TitleRecord& t = title_record;

constexpr uint32_t DIM = 0xff968c82;

// Runs once per visit, before the first draw, which needs the pictures loaded here. State 0 keeps
// the menu from reacting to keys until the transition started below has ended.
void init_title() {
    std::fill(std::begin(t.main_slide), std::end(t.main_slide), 60);
    std::fill(std::begin(t.difficulty_slide), std::end(t.difficulty_slide), -30);
    std::fill(std::begin(t.stage_slide), std::end(t.stage_slide), -30);
    t.keys = KeyRecord{};
    t.state = t.cursor = t.idle = 0;
    t.leaving = 0;
    t.exit_scene = SCENE_GAME;
    t.bgp_menu = load_surface("cvl2.dat", "bgp_menu");
    t.title = load_texture("cvl1.dat", "title");
    t.title2 = load_texture("cvl1.dat", "title2");
    t.title3 = load_texture("cvl1.dat", "title3");
    t.title_puro = load_texture("cvl1.dat", "title_puro");
    players[0].keys = KeyRecord{};
    players[0].live_keys = KeyRecord{};
    start_transition(TRANSITION_BRICKS_UNCOVER);
    request_bgm(BGM_TITLE);
    play_se(SE_OPEN);
    scene_first_frame = 0;
}

// Only starts the departure. The scene itself changes in leave_title, once step_title sees in
// state 90 that the transition is over.
void leave_to(int exit_scene) {
    t.exit_scene = exit_scene;
    t.state = 90;
    start_transition(TRANSITION_BRICKS_COVER);
}

// Wraps at both ends: with count 6, up from 0 gives 5 and down from 5 gives 0. The keys are tested
// independently, so up and down pressed in one frame cancel out.
void move_cursor(int count) {
    if (pressed(t.keys.up)) {
        t.cursor = t.cursor - 1 < 0 ? count - 1 : t.cursor - 1;
        play_se(SE_CURSOR);
    }
    if (pressed(t.keys.down)) {
        t.cursor = t.cursor + 1 >= count ? 0 : t.cursor + 1;
        play_se(SE_CURSOR);
    }
}

void open_difficulty_list() {
    t.state = 30;
    t.cursor = 0;
    std::fill(std::begin(t.difficulty_slide), std::end(t.difficulty_slide), 30);
    play_se(SE_OPEN);
}

// cursor is the main menu row to land on, so the player returns to the entry that opened the list:
// 0 for the full game, 1 for stage select.
void back_to_main_menu(int cursor) {
    play_se(SE_BACK);
    t.state = 10;
    std::fill(std::begin(t.main_slide), std::end(t.main_slide), 30);
    t.cursor = cursor;
}

void step_main_menu() {
    if (pressed(t.keys.z)) {
        switch (t.cursor) {
        case 0:
            open_difficulty_list();
            // step_difficulty_list reads this mode to decide whether a confirmed difficulty starts
            // the game or opens the stage list.
            game_mode = GAME_FULL;
            stage_index = 0;
            break;
        case 1:
            open_difficulty_list();
            game_mode = GAME_STAGE_SELECT;
            break;
        case 2:
        case 3:
        case 4:
            leave_to(t.cursor == 2 ? SCENE_RANKING : t.cursor == 3 ? SCENE_REPLAYS : SCENE_SETTINGS);
            play_se(SE_CONFIRM);
            break;
        default:
            leave_to(SCENE_QUIT);
            play_se(SE_CONFIRM);
            break;
        }
    }
    // The cursor keys belong to the main menu only: once Z has opened the difficulty
    // list, the same frame's up or down must not put its cursor outside 0..2.
    if (t.state != 30) move_cursor(6);
    // idle counts frames in a row without key input, so the demonstration starts on the 1001st.
    // Only the main menu tests it, and leave_to moves to state 90, so it fires once.
    if (t.idle > 1000) {
        leave_to(SCENE_GAME);
        stage_index = 2;
        game_mode = GAME_STAGE_SELECT;
        play_mode = PLAY_DEMO;
    }
}

void step_difficulty_list() {
    if (pressed(t.keys.z)) {
        difficulty = std::clamp(t.cursor, 0, 2);
        // The full game already has its stage from the main menu and can leave at once. Stage
        // select still needs one, so the shared cursor goes back to 0 for the next list.
        if (game_mode == GAME_FULL) {
            leave_to(SCENE_GAME);
            play_mode = PLAY_LIVE;
            play_se(SE_CONFIRM);
        } else {
            t.state = 20;
            t.cursor = 0;
            std::fill(std::begin(t.stage_slide), std::end(t.stage_slide), 30);
            play_se(SE_OPEN);
        }
    }
    if (pressed(t.keys.x)) back_to_main_menu(game_mode != GAME_FULL ? 1 : 0);
    move_cursor(3);
}

bool stage_cleared_on(int diff, int stage) {
    // The flags lie in blocks of 20 stages per difficulty: difficulty 1, stage 3 is entry 23.
    // Clamping both values keeps the index within 0 to 59.
    return system_data.stage_cleared[std::clamp(diff, 0, 2) * 20 + std::clamp(stage, 0, 19)] == 1;
}

void step_stage_list() {
    if (pressed(t.keys.z)) {
        // A stage can be started only if it was cleared on the chosen difficulty; otherwise the
        // list stays open and just the back sound plays.
        if (stage_cleared_on(difficulty, t.cursor)) {
            stage_index = t.cursor;
            game_mode = GAME_SINGLE;
            play_se(SE_CONFIRM);
            leave_to(SCENE_GAME);
            play_mode = PLAY_LIVE;
        } else {
            play_se(SE_BACK);
        }
    }
    // Goes past the difficulty list straight to the stage select row of the main menu.
    if (pressed(t.keys.x)) back_to_main_menu(1);
    move_cursor(5);
}

void leave_title() {
    release_title_pictures();
    // Must be saved before scene is overwritten on the next line.
    previous_scene = scene;
    scene = t.exit_scene;
    // A live game starts with a fresh player, 3 continues, and no story flags or stars left from
    // an earlier run. The demonstration resets the player too, but leaves the other three alone.
    if (t.exit_scene == SCENE_GAME && play_mode == PLAY_LIVE) {
        reset_player(0);
        continues = 3;
        std::memset(story_flags.flag, 0, sizeof story_flags.flag);
        std::fill(std::begin(replay_session.stars), std::end(replay_session.stars), 0);
    }
    if (t.exit_scene == SCENE_GAME && play_mode == PLAY_DEMO) {
        Log("デモンストレーション\n");
        reset_player(0);
        // Without a demo replay there is nothing to play, so the opening scene runs instead. The
        // early return has to set scene_first_frame itself so that the opening initialises.
        if (!load_demo_replay()) {
            t.exit_scene = SCENE_OPENING;
            scene = SCENE_OPENING;
            scene_first_frame = 1;
            return;
        }
    }
    if (scene == SCENE_QUIT) RequestQuit();
    scene_first_frame = 1;
}

void draw_title() {
    if (!begin_screen(0xffaa9955)) return;
    if (t.bgp_menu) t.bgp_menu->Blit(0, 0, 0, 0, 640, 480);
    title_spin += 1;
    if (title_spin > 360) title_spin -= 360;
    if (t.title_puro) {
        // Turns twice as fast as the second copy and the opposite way. The modulo keeps the angle
        // below a full turn: a spin of 200 gives 400, drawn as 40 degrees.
        t.title_puro->DrawRotate(LunaRect{10, -110, 230, 110}, 0, LunaRect{0, 0, 219, 219},
                                 DegreeToAngle(float((2 * title_spin) % 360)), WHITE, BLEND_ALPHA);
        t.title_puro->DrawRotate(LunaRect{440, 410, 600, 570}, 0, LunaRect{0, 0, 219, 219},
                                 -DegreeToAngle(float(title_spin)), WHITE, BLEND_ALPHA);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = float(300 + slide_offset(t.main_slide[i]));
        const uint32_t c = t.state == 10 && t.cursor == i ? WHITE : DIM;
        draw_part(t.title, x - 180, float(90 + 40 * i), x + 180, float(130 + 40 * i), 0, float(40 * i), 359,
                  float(40 * i + 39), c);
    }
    for (int i = 0; i < 3; ++i) {
        const float x = float(300 + slide_offset(t.difficulty_slide[i]));
        const uint32_t c = t.state == 30 && t.cursor == i ? WHITE : DIM;
        // The difficulty cells follow the six main menu cells of 40 rows in the same picture,
        // hence the start at 240: entry 1 uses rows 280 to 319.
        draw_part(t.title, x - 180, float(90 + 45 * i), x + 180, float(130 + 45 * i), 0, float(240 + 40 * i), 359,
                  float(279 + 40 * i), c);
    }
    // difficulty also indexes the score table below, so it is limited to the three valid values
    // first.
    const int diff = std::clamp(difficulty, 0, 2);
    for (int k = 0; k < 5; ++k) {
        const float x = float(320 + slide_offset(t.stage_slide[k]));
        const float y = float(80 * k);
        const bool lit = t.state == 20 && t.cursor == k;
        const bool cleared = stage_cleared_on(diff, k);
        // Cleared stages use their own 80-row cell, for example rows 160 to 239 for stage index 2.
        // The others share the cell at 400 and show no score.
        const float sy = cleared ? y : 400;
        draw_part(t.title2, x - 200, y + 40, x + 200, y + 120, 0, sy, 399, sy + 79, lit ? WHITE : DIM);
        if (!cleared) continue;
        const uint32_t c = lit ? WHITE : 0x96646464;
        draw_part(t.title3, x - 90, y + 83, x - 10, y + 107, 240, 0, 319, 24, c);
        draw_number(DigitCells{t.title3, 0, 0, 18, 24}, ranking_data.best_stage_score[diff][k], 7, x + 91, 16, y + 83,
                    18, 25, c, lit ? 0x00c8c8c8 : 0x00323232);
        draw_part(t.title3, x + 110, y + 89, x + 160, y + 109, 180, 0, 239, 24, c);
    }
    draw_transition();
    finish_screen();
}

}  // namespace

void step_title() {
    switch (t.state) {
    case 0:
        if (!transition_running) t.state = 10;
        break;
    case 10: step_main_menu(); break;
    case 30: step_difficulty_list(); break;
    case 20: step_stage_list(); break;
    case 90:
        if (!transition_running) t.leaving = 1;
        break;
    default: break;
    }
}

// Drawing comes first, so the screen shows the state left by the previous frame, and the pictures
// are still loaded even on the frame in which leave_title releases them.
void run_title() {
    if (scene_first_frame) init_title();
    draw_title();
    const uint16_t word = read_menu_keys(&t.keys, true);
    t.idle = word ? 0 : t.idle + 1;
    step_title();
    // Each list is told whether it is the current one. In state 90 all three get false.
    for (int i = 0; i < 6; ++i) step_slide(&t.main_slide[i], t.state == 0 || t.state == 10);
    for (int i = 0; i < 3; ++i) step_slide(&t.difficulty_slide[i], t.state == 30);
    for (int i = 0; i < 5; ++i) step_slide(&t.stage_slide[i], t.state == 20);
    if (t.leaving) leave_title();
    end_screen_frame();
}

void release_title_pictures() {
    release(title_record.bgp_menu);
    release(title_record.title);
    release(title_record.title2);
    release(title_record.title3);
    release(title_record.title_puro);
}
