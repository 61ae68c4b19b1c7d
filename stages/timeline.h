// Stage timelines: one step per in-game frame that places the stage's formations, starts
// its conversations, missions and music, and ends the stage in two steps: the covering
// transition with section 34, then leave_stage once the transition has finished.
#pragma once

#include "enemies/enemies.h"
#include "stages/background.h"
#include "stages/talk/talk.h"

// One stage's timeline step.
using Timeline = void (*)();
// One in-game frame of the timeline: the stage's step (none when it is null), then
// timeline_frame + 1.
void advance_timeline(Timeline timeline);
void run_timeline_stage1();
void run_timeline_stage2();
void run_timeline_stage3();
void run_timeline_stage4();
void run_timeline_stage5();

// Shared pieces of the timelines.

// Section change: the next step sees frame 1 of section s.
void change_section(int s);
// The first step of a stage's end: the covering transition and section 34.
void begin_stage_end();
// Section 34: leave_stage := 1 in the first step that finds the transition finished.
void leave_when_covered();
// timeline_frame within a..b and a multiple of n.
bool frame_every(int a, int b, int n);
// The first element of enemies, null when the list is empty.
Enemy* first_enemy();

using Spawner = int (*)(int formation_code);
// A spawn row: the spawner builds formation `code`, then move_kind and speed are written.
// Null when the formation could not be made: the row then writes nothing more.
Enemy* spawn_row(Spawner spawner, int code, int move_kind, float speed);
void set_position(Enemy* e, float x, float y);
// direction and angle := heading.
void set_heading(Enemy* e, float heading);
