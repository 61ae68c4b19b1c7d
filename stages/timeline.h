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
// timeline_frame.
int frame_now();
// timeline_frame within a..b.
bool frame_within(int a, int b);
// timeline_frame within a..b and a multiple of n.
bool frame_every(int a, int b, int n);
// No enemy is left.
bool field_empty();
// The first element of enemies, null when the list is empty.
Enemy* first_enemy();
// Story flag n is set.
bool flag(int n);
// M(n): a whole number from 0 to n - 1 of the Mersenne Twister, signed for the
// arithmetic around it.
int mt_draw(int n);

using Spawner = int (*)(int formation_code);
// A spawn row: the spawner builds formation `code`, then move_kind and speed are written.
// Null when the formation could not be made: the row then writes nothing more.
Enemy* spawn_row(Spawner spawner, int code, MoveKind move_kind, float speed);
void set_position(Enemy* e, float x, float y);

// The spawn rows of one stage's timeline over the stage's formation builder; each gives
// the enemy, null when the formation could not be made (nothing more is written then).
template <Spawner Formation>
struct StageRows {
    static Enemy* spawn(int code, MoveKind move_kind, float speed) {
        return spawn_row(Formation, code, move_kind, speed);
    }
    // The row at (x, y).
    static Enemy* spawn_at(int code, MoveKind move_kind, float speed, float x, float y) {
        Enemy* e = spawn(code, move_kind, speed);
        if (e) set_position(e, x, y);
        return e;
    }
    // The row at (x, y) with direction and angle := heading.
    static Enemy* spawn_headed(int code, MoveKind move_kind, float speed, float x, float y, float heading) {
        Enemy* e = spawn_at(code, move_kind, speed, x, y);
        if (e) set_heading(*e, heading);
        return e;
    }
};
