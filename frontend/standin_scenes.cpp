// STAND-IN screen: the settings screen, until its own screen replaces this file. It goes
// straight back to the title.
#include "frame/scene.h"
#include "frame/transition.h"
#include "frontend/standin_screen.h"
#include "play/play_state.h"

void run_config_screen() {
    scene_first_frame = 0;
    draw_standin_frame(0xff000000u, [] {});
    scene = 3;
    scene_first_frame = 1;
    end_scene_frame();
}
