// The in-game scene: stage load, the frame (draw, then update), stage end and rank.
#pragma once

void run_game_frame();
// The play state as every stage starts it: counters, scrolls, panels, notices, boss and
// mission state, the player at the start, every object list and the conversation empty,
// no pause or continue panel, no sound stamps. load_stage runs it before the stage's own
// row; state added to play is reset here.
void reset_play_state();
void load_stage();
void draw_game_frame();
void end_stage();
// Releases every picture and plane of stage_textures and clears the slots (end_stage's first step).
void release_stage_pictures();
int stage_rank();

// The update pass of one frame (every step after the player's input), as run_game_frame
// runs it while no panel is open.
void run_update_pass();
