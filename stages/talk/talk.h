// Conversations: the queue of lines that plays over the game, its start rule,
// playback and drawing, and the starters that hold every conversation's script.
#pragma once

#include <cstdint>
#include <vector>

struct TalkLine {
    int32_t speaking_left = -1;   // 1 speaking, 0 silent (dimmed), -1 absent
    int32_t speaking_right = -1;
    int32_t text_left = -1;       // cell on the speech page, -1 none
    int32_t text_right = -1;
    int32_t face_left = -1;       // portrait id, -1 none
    int32_t face_right = -1;
    int32_t window_left = -1;     // balloon cell on "window", -1 none
    int32_t window_right = -1;
    int32_t duration = 0;         // the line stays while line_frame <= duration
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

// Stage load: no conversation runs and the line list is freed; the other fields keep
// their last values.
void reset_talk();
// Once per in-game frame, last in the update pass.
void advance_talk();
// Once per in-game frame in the draw pass, after the side panels.
void draw_talk();

// Starters. start_talk handles ids 10, 11 and the first two stages and passes ids of
// 300 and more on to start_talk_stage3; an id its starter does not list does nothing.
void start_talk(int id);
void start_talk_stage3(int id);
void start_talk_stage4(int id);
void start_talk_stage5(int id);
