/*
 * Drives a stage's step once per frame and gives the timelines their shared section changes, frame
 * tests and spawn helpers. The stage step runs before timeline_frame is raised, so a step that
 * changes section leaves 0 behind and the new section starts at frame 1. The frame tests read the
 * live counter, so a jump made earlier in a step is seen by later tests.
 */
#include "stages/timeline.h"

#include "frame/core/mt.h"
#include "frame/core/transition.h"
#include "play/objects/play_state.h"

void advance_timeline(Timeline timeline) {
    if (timeline != nullptr) timeline();
    timeline_frame += 1;
}

void change_section(int s) {
    timeline_frame = 0;
    stage_section = s;
}

void begin_stage_end() {
    start_transition(TRANSITION_BRICKS_COVER);
    stage_section = SECTION_LEAVING;
}

void leave_when_covered() {
    if (!transition_running) leave_stage = 1;
}

int frame_now() { return timeline_frame; }

bool frame_within(int a, int b) { return timeline_frame >= a && timeline_frame <= b; }

// Multiples count from 0, not from a: with a 100 and n 70 the first hit is 140.
bool frame_every(int a, int b, int n) { return timeline_frame >= a && timeline_frame <= b && timeline_frame % n == 0; }

bool field_empty() { return enemies.empty(); }

Enemy* first_enemy() { return enemies.empty() ? nullptr : &enemies[0]; }

bool flag(int n) { return story_flags.flag[n] != 0; }

int mt_draw(int n) { return static_cast<int>(mt_uniform(&mt_rng, n)); }

Enemy* spawn_row(Spawner spawner, int code, MoveKind move_kind, float speed) {
    const int i = spawner(code);
    if (i < 0 || i >= static_cast<int>(enemies.size())) return nullptr;
    Enemy* e = &enemies[i];
    e->move_kind = move_kind;
    e->speed = speed;
    return e;
}

void set_position(Enemy* e, float x, float y) {
    e->x = x;
    e->y = y;
}
