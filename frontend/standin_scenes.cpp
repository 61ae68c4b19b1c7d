// STAND-IN screens: the opening and the settings screen, until their own screens replace
// this file. The opening shows a black screen for a moment (Z skips it) and hands over to
// the title; the settings screen goes straight back to the title.
#include <cstdint>

#include "frame/input.h"
#include "frame/scene.h"
#include "frame/transition.h"
#include "frontend/standin_screen.h"
#include "play/play_state.h"

namespace {

constexpr int32_t OPENING_FRAMES = 90;

struct OpeningState {
    int32_t frame = 0;
    bool leaving = false;
    KeyRecord keys;
};
OpeningState opening;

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

void run_config_screen() {
    scene_first_frame = 0;
    draw_standin_frame(0xff000000u, [] {});
    scene = 3;
    scene_first_frame = 1;
    end_scene_frame();
}
