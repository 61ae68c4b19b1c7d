// The report after a run: stage scores and total, the ranking name entry, the save
// prompt and the replay's own name entry.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/core/input.h"
#include "platform/luna.h"

struct ResultPara {
    uint8_t leaving = 0;
    int32_t state = 0;        // 0 fade-in, 10 report, 30 name entry, 50 save prompt, 60 replay name, 90 fade-out
    int32_t name_length = 0;  // characters entered; in state 50 the prompt's choice (0 yes, 1 no)
    int32_t frame = 0;
    int32_t repeat = 0;
    int32_t total = 0;
    int32_t rankin = 9;
    int32_t replay_number = 0;
    int32_t replay_name_slide = -30, name_slide = -30, prompt_slide = -30, report_slide = -30;
    int32_t title_zoom = 0;
    KeyRecord keys;
    Texture* name = nullptr;
    Texture* result = nullptr;
    Texture* result2 = nullptr;
    Texture* result3 = nullptr;
    Surface* report10 = nullptr;
    std::vector<int32_t> lower_keys, upper_keys;
    int32_t keyboard = 0;
    int32_t key = 0;
};
extern ResultPara result_para;

// The two keyboards of the name entry, 49 alphabet indices each.
void build_name_keyboards(std::vector<int32_t>* lower, std::vector<int32_t>* upper);
// One step of the report's state machine for this frame's keys.
void step_report();
