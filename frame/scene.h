// The scene loop: start-up, one frame function per scene number, the key hook.
#pragma once

#include <cstddef>
#include <cstdint>

class Texture;
class Surface;

extern int32_t scene;
extern int32_t previous_scene;
extern uint8_t scene_first_frame;
extern Texture* black_texture;
extern Surface* side_surface;
extern int32_t screenshot_count;

void init_game();
void run_scene_loop();
int on_key_down(int key_code, int lparam);

// "screen\screen000.bmp" style name of screenshot number count (at least three digits).
void format_screenshot_name(int count, char* out, size_t size);

// Runs one frame of the current scene (the body of the frame loop).
void run_scene_frame();

// The scene loop's one-time set-up and its shutdown, split out so tools can drive frames.
void scene_loop_setup();
void scene_loop_shutdown();

// Scene frame functions (front-end screens; the in-game scene is run_game_frame).
void run_opening();
void run_title();
void run_replay_browser();
void run_stage_result();
void run_report();
void run_ranking_view();
void run_config_screen();
void run_ending();
void run_game_frame();
