// Screen transitions: brick walls and fades drawn with the "black" picture.
#pragma once

#include <cstdint>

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
