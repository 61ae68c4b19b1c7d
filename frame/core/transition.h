// Screen transitions: brick walls and fades drawn with the "black" picture.
#pragma once

#include <cstdint>

// The transition kinds. Bricks cover the whole screen; the fades cover the play field
// (x 120 to 520); the band fades y 100 to 380 across the screen.
enum TransitionKind : int {
    TRANSITION_BRICKS_COVER = 10,          // black bricks drop in from above
    TRANSITION_BRICKS_UNCOVER = 11,        // the bricks fall away downwards
    TRANSITION_FIELD_COVER = 20,           // the play field fades to black
    TRANSITION_FIELD_UNCOVER = 21,         // the play field fades in from black
    TRANSITION_FIELD_COVER_ALIKE = 22,     // the same fade as 20; nothing starts it
    TRANSITION_FIELD_STEPPED_UNCOVER = 23, // fades in from black in steps: a boss's death flash
    TRANSITION_BAND_COVER = 24,            // a band across the screen fades to black
    TRANSITION_BAND_UNCOVER = 25,          // the band fades in again
};

struct TransitionCell {
    float value;
    int32_t delay;
};

extern uint8_t transition_running;
extern uint8_t transition_finished;
extern int32_t transition_kind;
extern float transition_speed;
extern TransitionCell transition_cells[120];

void start_transition(int kind);
void draw_transition();
