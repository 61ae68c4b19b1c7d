// SEAM: stage flow, scenery and conversations as the in-game scene calls them.
// The bodies in stages/seams.cpp are stand-ins until the stage flow lands; it replaces
// this header and that file.
#pragma once

#include <cstdint>
#include <vector>

struct TalkLine {
    int32_t speaking_left = -1, speaking_right = -1;
    int32_t text_left = -1, text_right = -1;
    int32_t face_left = -1, face_right = -1;
    int32_t window_left = -1, window_right = -1;
    int32_t duration = 0;
};

struct TalkState {
    int32_t active = 0;
    int32_t id = 0;
    int32_t priority = 0;
    int32_t line = 0;
    int32_t line_frame = 0;
    int32_t speech_page = 0;
    std::vector<TalkLine> lines;
};
extern TalkState talk;

void advance_talk();
void draw_talk();
void draw_background();
void update_background_scroll();
void step_stage_timeline();
