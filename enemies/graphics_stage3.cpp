// Graphic rows of stage index 2's art set (ids 301-399). Sheets: E0 "enemy03",
// E1 "enemy03_2", E2 "boss03_3", B0 "boss03", B1 "boss03_2".
#include "enemies/graphics.h"

namespace {

constexpr uint32_t WHITE = 0xffffffff;
constexpr uint32_t DIM_RED = 0xff643232;
constexpr uint32_t PALE = 0xffc8c8c8;

// Three cells stepping right every n frames of frame_count.
constexpr GraphicAnim cells3(int16_t step, uint8_t frames) { return {.cells = 3, .step = step, .frames = frames}; }
// Two cells on the part's own timer, 2 frames each.
constexpr GraphicAnim timer_cells2(int16_t step, bool down) {
    return {.cells = 2, .step = step, .down = down, .frames = 2, .on_timer = true};
}

// clang-format off
constexpr GraphicElement rows[] = {
    {.graphic = 301, .sheet = Sheet::E0, .src = {0, 0, 159, 149}, .hw = 80, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 302, .sheet = Sheet::E0, .src = {0, 150, 159, 299}, .hw = 80, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 303, .sheet = Sheet::E0, .src = {160, 0, 359, 149}, .hw = 100, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 304, .sheet = Sheet::E0, .src = {160, 150, 359, 299}, .hw = 100, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 305, .sheet = Sheet::B0, .src = {0, 290, 199, 509}, .hw = 100, .hh = 105, .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = 306, .sheet = Sheet::B0, .src = {200, 290, 399, 509}, .hw = 100, .hh = 105, .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = 307, .sheet = Sheet::E1, .src = {0, 280, 219, 479}, .hw = 105, .hh = 100, .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = 308, .sheet = Sheet::E1, .src = {220, 280, 439, 479}, .hw = 105, .hh = 100, .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = 309, .sheet = Sheet::B0, .src = {400, 290, 479, 349}, .hw = 41, .hh = 31, .size = Size::Throb,
     .turn = Turn::None, .colour_b = DIM_RED, .small_w = 40, .small_h = 30},
    {.graphic = 310, .sheet = Sheet::B0, .src = {400, 350, 479, 409}, .hw = 41, .hh = 31, .size = Size::Throb,
     .turn = Turn::None, .colour_b = DIM_RED, .small_w = 40, .small_h = 30},
    {.graphic = 311, .sheet = Sheet::E0, .src = {440, 150, 499, 189}, .hw = 30, .hh = 20},
    {.graphic = 312, .sheet = Sheet::E0, .src = {300, 150, 439, 209}, .hw = 70, .hh = 30},
    {.graphic = 317, .sheet = Sheet::E1, .src = {0, 280, 219, 479}, .hw = 105, .hh = 100, .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = 318, .sheet = Sheet::E1, .src = {0, 280, 219, 479}, .hw = 105, .hh = 100, .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = 319, .sheet = Sheet::E1, .src = {0, 280, 219, 479}, .hw = 105, .hh = 100, .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = 321, .sheet = Sheet::E0, .src = {360, 0, 439, 99}, .hw = 40, .hh = 50},
    {.graphic = 321, .sheet = Sheet::E0, .src = {440, 0, 454, 29}, .hw = 7.5f, .hh = 15,
     .offset_count = 2, .offsets = {{20.5f, 26}, {20.5f, -26}}, .anim = cells3(15, 3)},
    {.graphic = 325, .sheet = Sheet::B0, .src = {0, 0, 119, 89}, .hw = 60, .hh = 45, .size = Size::Scaled},
    {.graphic = 325, .sheet = Sheet::B0, .src = {0, 180, 29, 229}, .hw = 15, .hh = 25,
     .offset_count = 1, .offsets = {{52, 15}}, .anim = cells3(30, 3)},
    {.graphic = 326, .sheet = Sheet::B0, .src = {0, 90, 119, 179}, .hw = 60, .hh = 45, .size = Size::Scaled},
    {.graphic = 326, .sheet = Sheet::B0, .src = {0, 180, 29, 229}, .hw = 15, .hh = 25,
     .offset_count = 1, .offsets = {{52, -15}}, .anim = cells3(30, 3)},
    {.graphic = 327, .sheet = Sheet::B0, .src = {120, 0, 169, 179}, .hw = 25, .hh = 90, .size = Size::Scaled},
    {.graphic = 331, .sheet = Sheet::E0, .src = {300, 400, 369, 509}, .hw = 35, .hh = 55},
    {.graphic = 332, .sheet = Sheet::E0, .src = {370, 400, 439, 509}, .hw = 35, .hh = 55},
    {.graphic = 333, .sheet = Sheet::E0, .src = {440, 400, 509, 509}, .hw = 35, .hh = 55},
    {.graphic = 335, .sheet = Sheet::E1, .src = {200, 200, 299, 279}, .hw = 50, .hh = 40, .turn = Turn::None,
     .rule = Rule::EnemyAngleCells},
    {.graphic = 336, .sheet = Sheet::E1, .src = {300, 120, 379, 239}, .hw = 40, .hh = 60, .turn = Turn::None},
    {.graphic = 337, .sheet = Sheet::E1, .src = {380, 120, 459, 239}, .hw = 40, .hh = 60, .turn = Turn::None},
    {.graphic = 338, .sheet = Sheet::B0, .src = {170, 0, 289, 99}, .hw = 50, .hh = 40,
     .offset_count = 1, .offsets = {{-10, 50}}, .fixed = true, .turn = Turn::None, .colour_b = WHITE},
    {.graphic = 338, .sheet = Sheet::E0, .src = {360, 250, 459, 369}, .hw = 40, .hh = 50, .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = 341, .sheet = Sheet::E0, .src = {0, 300, 199, 449}, .hw = 100, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 342, .sheet = Sheet::E0, .src = {0, 450, 79, 509}, .hw = 40, .hh = 30, .colour_b = DIM_RED,
     .anim = timer_cells2(80, false), .hidden_in_state2 = true},
    {.graphic = 343, .sheet = Sheet::E0, .src = {0, 450, 79, 509}, .hw = 40, .hh = -30, .colour_b = DIM_RED,
     .anim = timer_cells2(80, false), .hidden_in_state2 = true},
    {.graphic = 344, .sheet = Sheet::E0, .src = {160, 0, 359, 149}, .hw = 100, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 345, .sheet = Sheet::E0, .src = {160, 150, 359, 299}, .hw = 100, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 346, .sheet = Sheet::E0, .src = {0, 0, 159, 149}, .hw = 80, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 347, .sheet = Sheet::E0, .src = {0, 150, 159, 299}, .hw = 80, .hh = 75, .colour_b = DIM_RED},
    {.graphic = 348, .sheet = Sheet::E0, .src = {360, 100, 449, 139}, .hw = 45, .hh = 20, .colour_b = DIM_RED,
     .anim = timer_cells2(40, true)},
    {.graphic = 349, .sheet = Sheet::E0, .src = {360, 100, 449, 139}, .hw = 45, .hh = -20, .colour_b = DIM_RED,
     .anim = timer_cells2(40, true)},
    {.graphic = 351, .sheet = Sheet::E0, .src = {440, 30, 499, 69}, .hw = 30, .hh = 20},
    {.graphic = 352, .sheet = Sheet::E0, .src = {200, 300, 339, 359}, .hw = 70, .hh = 30},
    {.graphic = 353, .sheet = Sheet::E0, .src = {200, 360, 299, 439}, .hw = 50, .hh = 40},
    {.graphic = 354, .sheet = Sheet::E0, .src = {360, 180, 479, 249}, .hw = 70, .hh = 30},
    {.graphic = 355, .sheet = Sheet::E0, .src = {360, 180, 479, 249}, .hw = 90, .hh = 40, .colour_a = PALE},
    {.graphic = 356, .sheet = Sheet::E0, .src = {200, 300, 339, 359}, .hw = 50, .hh = 22},
    {.graphic = 357, .sheet = Sheet::E0, .src = {200, 360, 299, 439}, .hw = 40, .hh = 32},
    {.graphic = 360, .sheet = Sheet::B1, .src = {0, 0, 269, 319}, .hw = 135, .hh = 160, .turn = Turn::None,
     .colour_a = PALE, .colour_b = DIM_RED},
    {.graphic = 361, .sheet = Sheet::B1, .src = {270, 0, 409, 209}, .hw = 70, .hh = 105, .turn = Turn::None,
     .colour_a = PALE, .colour_b = DIM_RED, .hidden_in_state2 = true},
    {.graphic = 362, .sheet = Sheet::B1, .src = {0, 320, 119, 439}, .hw = 62, .hh = 62, .size = Size::Throb,
     .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .small_w = 60, .small_h = 60},
    {.graphic = 363, .sheet = Sheet::B1, .src = {120, 320, 239, 439}, .hw = 62, .hh = 62, .size = Size::Throb,
     .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .small_w = 60, .small_h = 60},
    {.graphic = 364, .sheet = Sheet::B1, .src = {240, 320, 329, 449}, .hw = 46, .hh = 66, .size = Size::Throb,
     .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .small_w = 45, .small_h = 65},
    {.graphic = 365, .sheet = Sheet::B1, .src = {330, 320, 419, 449}, .hw = 46, .hh = 66, .size = Size::Throb,
     .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .small_w = 45, .small_h = 65},
    {.graphic = 366, .sheet = Sheet::B1, .src = {270, 210, 369, 309}, .hw = 50, .hh = 50},
    {.graphic = 380, .sheet = Sheet::E1, .src = {360, 0, 459, 99}, .hw = 60, .hh = 60},
    {.graphic = 380, .sheet = Sheet::E1, .src = {270, 60, 299, 109}, .hw = 15, .hh = 30,
     .offset_count = 2, .offsets = {{12, 30}, {12, -30}}, .anim = cells3(30, 3)},
    // The closing boss: its extra element only in phase B, its body in both phases with
    // the source row switching every 30 frames.
    {.graphic = 390, .sheet = Sheet::E2, .src = {150, 0, 209, 189}, .hw = 30, .hh = 95, .size = Size::ScaledTrunc,
     .offset_count = 1, .offsets = {{-15, 0}}, .rule = Rule::PhaseB},
    {.graphic = 390, .sheet = Sheet::E2, .src = {0, 0, 149, 129}, .hw = 75, .hh = 65, .size = Size::ScaledTrunc,
     .anim = {.cells = 2, .step = 130, .down = true, .frames = 30}},
    {.graphic = 391, .sheet = Sheet::E2, .src = {210, 0, 309, 159}, .hw = 50, .hh = 80, .size = Size::ScaledTrunc,
     .rule = Rule::PhaseA},
    {.graphic = 392, .sheet = Sheet::E2, .src = {210, 160, 309, 319}, .hw = 50, .hh = 80, .size = Size::ScaledTrunc,
     .rule = Rule::PhaseA},
    {.graphic = 393, .sheet = Sheet::E2, .src = {310, 0, 429, 99}, .hw = 60, .hh = 50, .size = Size::ScaledTrunc,
     .rule = Rule::PhaseB},
    {.graphic = 394, .sheet = Sheet::E2, .src = {310, 100, 429, 199}, .hw = 60, .hh = 50, .size = Size::ScaledTrunc,
     .rule = Rule::PhaseB},
    {.graphic = 397, .sheet = Sheet::E1, .src = {270, 0, 299, 59}, .hw = 15, .hh = 30,
     .offset_count = 1, .offsets = {{37, 0}}, .anim = cells3(30, 2)},
    {.graphic = 397, .sheet = Sheet::E1, .src = {180, 0, 269, 119}, .hw = 45, .hh = 60},
    {.graphic = 398, .sheet = Sheet::E1, .src = {270, 0, 299, 59}, .hw = 15, .hh = 30,
     .offset_count = 1, .offsets = {{37, 0}}, .anim = cells3(30, 2)},
    {.graphic = 398, .sheet = Sheet::E1, .src = {90, 0, 179, 119}, .hw = 45, .hh = 60},
    {.graphic = 399, .sheet = Sheet::E1, .src = {270, 0, 299, 59}, .hw = 15, .hh = 30,
     .offset_count = 1, .offsets = {{37, 0}}, .anim = cells3(30, 2)},
    {.graphic = 399, .sheet = Sheet::E1, .src = {0, 0, 89, 119}, .hw = 45, .hh = 60},
};
// clang-format on

}  // namespace

std::span<const GraphicElement> graphic_rows_stage3() { return rows; }
