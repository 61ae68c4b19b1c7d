// STAND-IN for the in-game scene: replaced by the real in-game scene, which deletes this
// file. It shows "STAGE" on a black play field between the side panels; Z does nothing,
// X covers the screen and goes back to the title.
#include "frame/input.h"
#include "frame/scene.h"
#include "frame/transition.h"
#include "frontend/standin_screen.h"
#include "play/play_state.h"

namespace {

struct StandinGameState {
    bool leaving = false;
    KeyRecord keys;
    Texture* words = nullptr;
};
StandinGameState standin_game;

void draw_standin_stage() {
    draw_standin_word(standin_game.words, WORD_STAGE, 200.0f, 0xffffffffu);
    draw_standin_word(standin_game.words, WORD_BACK_TO_TITLE, 260.0f, 0xffffffffu);
}

}  // namespace

void run_game_frame() {
    if (scene_first_frame != 0) {
        standin_game.leaving = false;
        standin_game.keys = KeyRecord{};
        standin_game.words = load_standin_words();
        frame_count = 0;
        start_transition(11);
        scene_first_frame = 0;
    }
    ButtonMask mask;
    read_buttons(0, &mask);
    update_keys(&mask, &standin_game.keys);
    if (!standin_game.leaving && standin_game.keys.x == KEY_PRESSED) {
        standin_game.leaving = true;
        start_transition(10);
    }
    draw_standin_frame(0xff000000u, draw_standin_stage);
    ++frame_count;
    if (standin_game.leaving && transition_running == 0) {
        release_standin_words(&standin_game.words);
        previous_scene = 2;
        scene = 3;
        scene_first_frame = 1;
    }
    end_scene_frame();
}
