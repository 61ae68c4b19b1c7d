// Graphic rows of stage index 3's art set (05): graphics 501 to 594.
#include "enemies/graphics.h"

namespace {

constexpr Size ST = Size::ScaledTrunc;
constexpr Size SC = Size::Scaled;
constexpr Size PU = Size::Pulse;
constexpr GraphicAnim cells_x(int16_t step) { return {.cells = 3, .step = step, .frames = 2}; }
constexpr GraphicAnim cells_y(int16_t step) { return {.cells = 3, .step = step, .down = true, .frames = 2}; }
// The pulses of this art set all run on a 100-frame timer cycle.
constexpr GraphicPulse scaled_pulse(float amp_w, float amp_h) {
    return {.m = 100, .form = PulseForm::ScaledAll, .amp_w = amp_w, .amp_h = amp_h, .trunc = true};
}
constexpr GraphicPulse base_pulse(float amp_w, float amp_h) {
    return {.m = 100, .form = PulseForm::ScaledBase, .amp_w = amp_w, .amp_h = amp_h, .trunc = true};
}

// clang-format off
constexpr GraphicElement rows[] = {
    {.graphic = 501, .sheet = Sheet::E0, .src = {0, 0, 149, 199}, .hw = 60, .hh = 80, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 501, .sheet = Sheet::E0, .src = {150, 0, 189, 79}, .hw = 15, .hh = 25, .size = ST,
     .offset_count = 4, .offsets = {{25, 47}, {25, -47}, {18, 57}, {18, -57}}, .dim = Dim::FadeBelow1, .anim = cells_x(40)},
    {.graphic = 502, .sheet = Sheet::E0, .src = {100, 120, 199, 199}, .hw = 50, .hh = 40, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 502, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 15, .hh = 35, .size = ST,
     .offset_count = 1, .offsets = {{40, 0}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = 503, .sheet = Sheet::E0, .src = {0, 0, 99, 69}, .hw = 50, .hh = 35, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 503, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 12, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{14, -18}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = 504, .sheet = Sheet::E0, .src = {0, 70, 99, 139}, .hw = 50, .hh = 35, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 504, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 12, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{14, 18}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = 505, .sheet = Sheet::E0, .src = {100, 0, 199, 59}, .hw = 50, .hh = 30, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 505, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 12, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{22, -18}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = 506, .sheet = Sheet::E0, .src = {100, 65, 199, 119}, .hw = 50, .hh = 30, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 506, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 12, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{22, 18}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = 507, .sheet = Sheet::E0, .src = {0, 140, 29, 199}, .hw = 15, .hh = 30, .size = SC,
     .offset_count = 2, .offsets = {{35, 35}, {35, -35}}, .anim = cells_x(30)},
    {.graphic = 507, .sheet = Sheet::E0, .src = {0, 380, 89, 499}, .hw = 45, .hh = 60, .size = SC},
    {.graphic = 508, .sheet = Sheet::E2, .src = {0, 140, 29, 199}, .hw = 15, .hh = 30, .size = SC,
     .offset_count = 1, .offsets = {{37, 0}}, .anim = cells_x(30)},
    {.graphic = 508, .sheet = Sheet::E2, .src = {90, 380, 179, 499}, .hw = 45, .hh = 60, .size = SC},
    {.graphic = 509, .sheet = Sheet::E2, .src = {0, 140, 29, 199}, .hw = 15, .hh = 30, .size = SC,
     .offset_count = 1, .offsets = {{37, 0}}, .anim = cells_x(30)},
    {.graphic = 509, .sheet = Sheet::E2, .src = {180, 380, 269, 499}, .hw = 45, .hh = 60, .size = SC},
    {.graphic = 510, .sheet = Sheet::E1, .src = {0, 250, 79, 299}, .hw = 40, .hh = 25, .size = ST,
     .offset_count = 2, .offsets = {{-38, -90}, {38, -90}}, .anim = cells_y(50)},
    {.graphic = 510, .sheet = Sheet::E1, .src = {0, 0, 139, 249}, .hw = 70, .hh = 125, .size = ST},
    {.graphic = 511, .sheet = Sheet::E1, .src = {290, 0, 375, 119}, .hw = 43, .hh = 60, .size = PU, .pulse = scaled_pulse(1, 1.5f)},
    {.graphic = 512, .sheet = Sheet::E1, .src = {375, 0, 459, 119}, .hw = 43, .hh = 60, .size = PU, .pulse = scaled_pulse(1, 1.5f)},
    {.graphic = 513, .sheet = Sheet::E1, .src = {140, 0, 289, 219}, .hw = 75, .hh = 105, .size = ST},
    {.graphic = 513, .sheet = Sheet::E1, .src = {80, 250, 159, 299}, .hw = 40, .hh = 25, .size = ST,
     .offset_count = 2, .offsets = {{-40, 100}, {40, 100}}, .anim = cells_y(50)},
    {.graphic = 514, .sheet = Sheet::E1, .src = {290, 120, 375, 219}, .hw = 43, .hh = 50, .size = PU, .pulse = scaled_pulse(1, 1.2f)},
    {.graphic = 515, .sheet = Sheet::E1, .src = {375, 120, 459, 219}, .hw = 43, .hh = 50, .size = PU, .pulse = scaled_pulse(1, 1.2f)},
    {.graphic = 516, .sheet = Sheet::E2, .src = {220, 340, 299, 419}, .hw = 40, .hh = 40, .size = ST,
     .offset_count = 2, .offsets = {{-45, -75}, {-98, -33}}, .fixed = true, .turn = Turn::None, .anim = cells_x(80)},
    {.graphic = 516, .sheet = Sheet::E2, .src = {0, 0, 219, 219}, .hw = 105, .hh = 105, .size = ST, .turn = Turn::None},
    {.graphic = 517, .sheet = Sheet::E2, .src = {220, 0, 389, 169}, .hw = 85, .hh = 85, .size = PU, .turn = Turn::None,
     .pulse = scaled_pulse(1.2f, 1.2f)},
    {.graphic = 518, .sheet = Sheet::E2, .src = {220, 420, 299, 499}, .hw = 40, .hh = 40, .size = ST,
     .offset_count = 2, .offsets = {{45, -75}, {98, -33}}, .fixed = true, .turn = Turn::None, .anim = cells_x(80)},
    {.graphic = 518, .sheet = Sheet::E2, .src = {0, 220, 219, 439}, .hw = 105, .hh = 105, .size = ST, .turn = Turn::None},
    {.graphic = 519, .sheet = Sheet::E2, .src = {220, 170, 389, 339}, .hw = 85, .hh = 85, .size = PU, .turn = Turn::None,
     .pulse = scaled_pulse(1.2f, 1.2f)},
    {.graphic = 529, .sheet = Sheet::E0, .src = {0, 140, 29, 199}, .hw = 15, .hh = 30, .size = SC,
     .offset_count = 2, .offsets = {{35, 35}, {35, -35}}, .anim = cells_x(30)},
    {.graphic = 529, .sheet = Sheet::E0, .src = {270, 380, 359, 499}, .hw = 45, .hh = 60, .size = SC},
    {.graphic = 530, .sheet = Sheet::E2, .src = {390, 0, 469, 99}, .hw = 40, .hh = 50},
    {.graphic = 530, .sheet = Sheet::E2, .src = {390, 100, 409, 149}, .hw = 10, .hh = 25,
     .offset_count = 1, .offsets = {{30, 0}}, .anim = cells_x(20)},
    {.graphic = 531, .sheet = Sheet::E0, .src = {160, 200, 279, 379}, .hw = 60, .hh = 90, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 532, .sheet = Sheet::E0, .src = {0, 200, 159, 379}, .hw = 80, .hh = 90, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 533, .sheet = Sheet::E0, .src = {270, 0, 329, 39}, .hw = 30, .hh = 20, .size = ST, .dim = Dim::FadeBelow1},
    {.graphic = 533, .sheet = Sheet::E2, .src = {390, 100, 409, 149}, .hw = 10, .hh = 25, .size = ST,
     .offset_count = 1, .offsets = {{20, 0}}, .dim = Dim::FadeBelow1, .anim = cells_x(20)},
    {.graphic = 535, .sheet = Sheet::E0, .src = {330, 0, 449, 199}, .hw = 60, .hh = 100, .size = ST, .dim = Dim::FadeBelow05},
    {.graphic = 535, .sheet = Sheet::E0, .src = {200, 70, 229, 129}, .hw = 15, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{56, 0}}, .dim = Dim::FadeBelow05, .anim = cells_x(30)},
    {.graphic = 536, .sheet = Sheet::E0, .src = {370, 290, 499, 499}, .hw = 75, .hh = 105, .size = ST, .dim = Dim::FadeBelow05},
    {.graphic = 536, .sheet = Sheet::E0, .src = {200, 70, 229, 129}, .hw = 15, .hh = 30, .size = ST,
     .offset_count = 2, .offsets = {{67, -51}, {67, 51}}, .dim = Dim::FadeBelow05, .anim = cells_x(30)},
    {.graphic = 590, .sheet = Sheet::B0, .src = {0, 0, 459, 459}, .hw = 230, .hh = 230, .size = ST, .dim = Dim::GreyBelow08},
    {.graphic = 591, .sheet = Sheet::B1, .src = {0, 0, 229, 119}, .hw = 115, .hh = 60, .size = PU, .dim = Dim::GreyBelow08,
     .pulse = base_pulse(3, 1.5f)},
    {.graphic = 592, .sheet = Sheet::B1, .src = {0, 120, 229, 239}, .hw = 115, .hh = 60, .size = PU, .dim = Dim::GreyBelow08,
     .pulse = base_pulse(3, 1.5f)},
    {.graphic = 593, .sheet = Sheet::B1, .src = {230, 70, 349, 189}, .hw = 60, .hh = 60, .size = SC, .dim = Dim::GreyBelow08},
    {.graphic = 593, .sheet = Sheet::B1, .src = {0, 240, 169, 409}, .hw = 85, .hh = 85, .size = SC,
     .offset_count = 1, .offsets = {{-10, 0}}, .dim = Dim::GreyBelow08, .anim = cells_x(170)},
    {.graphic = 594, .sheet = Sheet::B1, .src = {230, 0, 429, 69}, .hw = 100, .hh = 35, .size = SC, .dim = Dim::GreyBelow08},
};
// clang-format on

}  // namespace

std::span<const GraphicElement> graphic_rows_stage4() { return rows; }
