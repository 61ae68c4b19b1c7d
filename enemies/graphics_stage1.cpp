// Graphic rows of the first stage's art set, and of the parts outside the art sets (10, 20-24).
#include "enemies/graphics.h"

namespace {

constexpr uint32_t WHITE = 0xffffffff;
constexpr uint32_t DIM_RED = 0xff643232;

// clang-format off
constexpr GraphicElement rows[] = {
    {.graphic = 10, .sheet = Sheet::E0, .src = {0, 0, 79, 99}, .hw = 40, .hh = 50,
     .anim = {.cells = 3, .step = 80, .frames = 3}},
    {.graphic = 20, .sheet = Sheet::B0, .src = {0, 0, 249, 69}, .hw = 125, .hh = 35, .colour_a = WHITE, .colour_b = DIM_RED},
    {.graphic = 21, .sheet = Sheet::B0, .src = {250, 140, 409, 279}, .hw = 80, .hh = 70, .colour_a = WHITE, .colour_b = DIM_RED},
    {.graphic = 22, .sheet = Sheet::B0, .src = {250, 0, 409, 139}, .hw = 80, .hh = 70, .colour_a = WHITE, .colour_b = DIM_RED},
    {.graphic = 23, .sheet = Sheet::B0, .src = {0, 190, 199, 309}, .hw = 100, .hh = 60, .colour_a = WHITE, .colour_b = DIM_RED},
    {.graphic = 24, .sheet = Sheet::B0, .src = {0, 70, 199, 189}, .hw = 100, .hh = 60, .colour_a = WHITE, .colour_b = DIM_RED},

    {.graphic = 101, .sheet = Sheet::E0, .src = {100, 100, 129, 149}, .hw = 15, .hh = 25,
     .offset_count = 3, .offsets = {{45, 0}, {30, -40}, {30, 40}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = 101, .sheet = Sheet::E0, .src = {0, 100, 99, 219}, .hw = 50, .hh = 60},
    {.graphic = 102, .sheet = Sheet::E0, .src = {220, 220, 389, 369}, .hw = 85, .hh = 75},
    {.graphic = 103, .sheet = Sheet::E0, .src = {0, 420, 89, 509}, .hw = 45, .hh = 45,
     .anim = {.cells = 3, .step = 90, .frames = 2}},
    {.graphic = 105, .sheet = Sheet::E0, .src = {0, 0, 79, 99}, .hw = 40, .hh = 50,
     .anim = {.cells = 3, .step = 80, .frames = 3}},
    {.graphic = 106, .sheet = Sheet::E0, .src = {240, 0, 319, 99}, .hw = 50, .hh = 60,
     .anim = {.cells = 3, .step = 80, .frames = 3}},
    {.graphic = 110, .sheet = Sheet::E0, .src = {0, 220, 219, 419}, .hw = 110, .hh = 100},
    {.graphic = 111, .sheet = Sheet::E0, .src = {190, 100, 279, 189}, .hw = 45, .hh = 45,
     .anim = {.cells = 3, .step = 90, .frames = 3}},
    {.graphic = 112, .sheet = Sheet::E1, .src = {0, 0, 219, 199}, .hw = 110, .hh = 100},
    {.graphic = 121, .sheet = Sheet::E0, .src = {270, 370, 349, 479}, .hw = 30, .hh = 48},
    {.graphic = 122, .sheet = Sheet::E0, .src = {350, 370, 429, 479}, .hw = 30, .hh = 48},
    {.graphic = 123, .sheet = Sheet::E0, .src = {430, 370, 509, 479}, .hw = 30, .hh = 48},
    {.graphic = 141, .sheet = Sheet::E0, .src = {100, 100, 129, 149}, .hw = 15, .hh = 25,
     .offset_count = 3, .offsets = {{45, 0}, {30, -40}, {30, 40}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = 141, .sheet = Sheet::E0, .src = {0, 100, 99, 219}, .hw = 50, .hh = 60},
    {.graphic = 151, .sheet = Sheet::B0, .src = {0, 0, 299, 359}, .hw = 150, .hh = 180},
    {.graphic = 152, .sheet = Sheet::B0, .src = {300, 0, 419, 399}, .hw = 60, .hh = 200},
    {.graphic = 152, .sheet = Sheet::B0, .src = {0, 420, 29, 489}, .hw = 15, .hh = 35,
     .offset_count = 2, .offsets = {{40, 30}, {40, -30}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = 153, .sheet = Sheet::B0, .src = {0, 360, 129, 419}, .hw = 65, .hh = 30},
    {.graphic = 154, .sheet = Sheet::B0, .src = {130, 360, 169, 459}, .hw = 20, .hh = 50,
     .anim = {.cells = 3, .step = 40, .frames = 3}},
    {.graphic = 155, .sheet = Sheet::B0, .src = {250, 400, 509, 509}, .hw = 130, .hh = 55},
    {.graphic = 180, .sheet = Sheet::B1, .src = {0, 0, 449, 439}, .hw = 225, .hh = 220, .size = Size::Scaled},
    {.graphic = 180, .sheet = Sheet::B0, .src = {0, 420, 29, 489}, .hw = 15, .hh = 35, .size = Size::Scaled,
     .offset_count = 2, .offsets = {{40, 142}, {40, -142}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = 181, .sheet = Sheet::E1, .src = {0, 200, 129, 409}, .hw = 65, .hh = 105, .size = Size::Scaled},
    {.graphic = 182, .sheet = Sheet::E1, .src = {130, 200, 259, 409}, .hw = 65, .hh = 105, .size = Size::Scaled},
    {.graphic = 183, .sheet = Sheet::E1, .src = {220, 0, 309, 149}, .hw = 45, .hh = 75, .size = Size::Scaled},
    {.graphic = 184, .sheet = Sheet::E1, .src = {310, 0, 399, 149}, .hw = 45, .hh = 75, .size = Size::Scaled},
    {.graphic = 185, .sheet = Sheet::E1, .src = {260, 200, 379, 249}, .hw = 60, .hh = 25, .size = Size::Scaled},
    {.graphic = 185, .sheet = Sheet::B0, .src = {130, 360, 169, 459}, .hw = 20, .hh = 50, .size = Size::Scaled,
     .offset_count = 1, .offsets = {{48, 0}}, .anim = {.cells = 3, .step = 40, .frames = 3}},
    {.graphic = 186, .sheet = Sheet::E1, .src = {260, 250, 349, 289}, .hw = 45, .hh = 20, .size = Size::Scaled},
    {.graphic = 186, .sheet = Sheet::B0, .src = {0, 420, 29, 489}, .hw = 15, .hh = 35, .size = Size::Scaled,
     .offset_count = 1, .offsets = {{38, 0}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = 187, .sheet = Sheet::E1, .src = {0, 410, 169, 509}, .hw = 85, .hh = 50, .size = Size::Scaled},
    {.graphic = 188, .sheet = Sheet::E1, .src = {170, 410, 239, 459}, .hw = 35, .hh = 25, .size = Size::Scaled},
};
// clang-format on

}  // namespace

std::span<const GraphicElement> graphic_rows_stage1() { return rows; }
