// The scene loop: start-up, one frame function per scene number, the key hook.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/core/scene_state.h"

extern int32_t screenshot_count;

// Start-up's reading of the settings, progress and ranking files (defaults where missing),
// after making the game's folders.
void load_settings();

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
