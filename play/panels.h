// The pause and continue panels.
#pragma once

#include <cstdint>

#include "frame/core/input.h"

extern int32_t pause_state;
extern int32_t pause_cursor;
extern int32_t pause_slide;

extern uint8_t continue_active;
extern int32_t continue_state;
extern int32_t continue_choice;
extern int32_t continue_slide;

// Every way out of a stage: the quit reason, the covering transition and the leaving section.
void start_leaving_stage(int reason);

void open_pause();
void run_pause();
void draw_pause();
void open_continue();
void run_continue();
void draw_continue();
