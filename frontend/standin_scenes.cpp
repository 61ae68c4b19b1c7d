// STAND-IN screens: the least each front-end scene must do for the scene loop to run,
// until the real front-end screens replace this file. The opening shows a black screen
// for a moment and hands over to a title that starts a live full run from the first
// stage (Z; up and down pick the difficulty) or quits (X). Every other front-end scene
// goes straight back to the title.
#include <cstdint>

#include "frame/input.h"
#include "frame/scene.h"
#include "frame/transition.h"
#include "frontend/standin_screen.h"
#include "play/play_state.h"
#include "play/player.h"

namespace {

constexpr int32_t OPENING_FRAMES = 90;
constexpr uint32_t TITLE_CLEAR_COLOUR = 0xffaa9955u;
constexpr uint32_t CHOSEN_COLOUR = 0xffffffffu;
constexpr uint32_t OTHER_COLOUR = 0x80ffffffu;
constexpr int SE_CURSOR = 34;
constexpr int SE_CONFIRM = 35;
constexpr int SE_BACK = 36;

struct OpeningState {
    int32_t frame = 0;
    bool leaving = false;
    KeyRecord keys;
};
OpeningState opening;

enum TitleChoice { TITLE_START, TITLE_QUIT };

struct TitleState {
    int32_t frame = 0;
    bool leaving = false;
    TitleChoice choice = TITLE_START;
    int32_t cursor = DIFF_NORMAL;
    KeyRecord keys;
    Texture* words = nullptr;
};
TitleState title;

void leave_title() {
    release_standin_words(&title.words);
    previous_scene = 3;
    if (title.choice == TITLE_START) {
        difficulty = title.cursor;
        game_mode = GAME_FULL;
        play_mode = PLAY_LIVE;
        stage_index = 0;
        reset_player(0);
        continues = 3;
        story_flags = StoryFlags{};
        for (int32_t& stars : replay_session.stars) stars = 0;
        scene = 2;
    } else {
        RequestQuit();
        scene = 1;
    }
    scene_first_frame = 1;
}

void step_title_menu() {
    if (title.keys.up == KEY_PRESSED && title.cursor > DIFF_EASY) {
        --title.cursor;
        play_se(SE_CURSOR);
    }
    if (title.keys.down == KEY_PRESSED && title.cursor < DIFF_HARD) {
        ++title.cursor;
        play_se(SE_CURSOR);
    }
    if (title.keys.z == KEY_PRESSED) {
        title.choice = TITLE_START;
        play_se(SE_CONFIRM);
    } else if (title.keys.x == KEY_PRESSED) {
        title.choice = TITLE_QUIT;
        play_se(SE_BACK);
    } else {
        return;
    }
    title.leaving = true;
    start_transition(10);
}

void draw_title() {
    draw_standin_word(title.words, WORD_TITLE, 80.0f, CHOSEN_COLOUR);
    for (int d = DIFF_EASY; d <= DIFF_HARD; ++d) {
        draw_standin_word(title.words, WORD_EASY + d, 200.0f + 40.0f * d,
                          d == title.cursor ? CHOSEN_COLOUR : OTHER_COLOUR);
    }
    draw_standin_word(title.words, WORD_START_QUIT, 380.0f, CHOSEN_COLOUR);
}

// A scene without a screen yet: one blank frame, then back to the title.
void return_to_title(int32_t this_scene, bool record_previous) {
    scene_first_frame = 0;
    draw_standin_frame(0xff000000u, [] {});
    if (record_previous) previous_scene = this_scene;
    scene = 3;
    scene_first_frame = 1;
    end_scene_frame();
}

}  // namespace

void run_opening() {
    if (scene_first_frame != 0) {
        opening = OpeningState{};
        start_transition(21);
        scene_first_frame = 0;
    }
    ButtonMask mask;
    read_buttons(0, &mask);
    update_keys(&mask, &opening.keys);
    if (!opening.leaving && (opening.keys.z == KEY_PRESSED || opening.frame >= OPENING_FRAMES)) {
        opening.leaving = true;
        start_transition(10);
    }
    draw_standin_frame(0xff000000u, [] {});
    ++opening.frame;
    if (opening.leaving && transition_running == 0) {
        previous_scene = 0;
        scene = 3;
        scene_first_frame = 1;
    }
    end_scene_frame();
}

void run_title() {
    if (scene_first_frame != 0) {
        title.frame = 0;
        title.leaving = false;
        title.keys = KeyRecord{};
        title.words = load_standin_words();
        start_transition(11);
        scene_first_frame = 0;
    }
    ButtonMask mask;
    read_buttons(0, &mask);
    update_keys_repeat(&mask, &title.keys);
    if (!title.leaving) step_title_menu();
    draw_standin_frame(TITLE_CLEAR_COLOUR, draw_title);
    ++title.frame;
    if (title.leaving && transition_running == 0) leave_title();
    end_scene_frame();
}

void run_replay_browser() { return_to_title(4, true); }
void run_stage_result() { return_to_title(6, true); }
void run_report() { return_to_title(7, true); }
void run_ranking_view() { return_to_title(9, true); }
void run_config_screen() { return_to_title(11, false); }
void run_ending() { return_to_title(13, false); }
