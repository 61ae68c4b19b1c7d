// The script table behind the conversation starters: one row per conversation.
#pragma once

#include <cstdint>

enum TalkStarter : int8_t {
    TALK_STARTER_MAIN = 0,    // start_talk: ids 10, 11, 1xx, 2xx
    TALK_STARTER_STAGE3 = 3,  // start_talk_stage3: 3xx
    TALK_STARTER_STAGE4 = 4,  // start_talk_stage4: 5xx
    TALK_STARTER_STAGE5 = 5,  // start_talk_stage5: 4xx
};

// One line as the script gives it: left speaking, text, face, window, then the same for
// the right side, then the duration in frames.
struct TalkScriptLine {
    int8_t speaking_left, text_left, face_left, window_left;
    int8_t speaking_right, text_right, face_right, window_right;
    int16_t duration;
};

constexpr int TALK_MAX_LINES = 10;

struct TalkScript {
    int16_t id;
    TalkStarter starter;
    int8_t priority;       // stored in talk.priority once accepted
    int8_t refused_above;  // refused while the running conversation's priority is above this
    int8_t page;           // speech page, -1 keeps the page of the previous conversation
    int8_t flags[2];       // story-flag bytes set by an accepted start, -1 none
    int8_t line_count;
    TalkScriptLine lines[TALK_MAX_LINES];
};

extern const TalkScript talk_scripts[];
extern const int talk_script_count;

// The row of id in the given starter's table, or null.
const TalkScript* find_talk_script(TalkStarter starter, int id);
// Which stage's art set (stage index 0..4) an id belongs to, -1 for 10 and 11.
int talk_script_stage(int id);
