// Graphic rows of stage index 3's art set (05): graphics 501 to 594.
#include "enemies/graphics.h"
#include "enemies/ids/stage4_ids.h"

namespace {

using stage4::Graphic;

// Where a graphic takes two rows, both carry the same size mode and the same dim, so a change to
// one belongs in its partner too, or the two pieces would follow different rules. The half extents
// hw and hh need not be half of the source cell: BossCore's cell is 460 by 460 with 230 and 230,
// while FourEngineCraft's is 150 by 200 with 60 and 80, which comes to 0.8 of the cell both ways.
constexpr Size ST = Size::ScaledTrunc;
// SmallFighter's two rows name no size at all, so they take whatever default GraphicElement
// declares; changing that default changes them and leaves every other row here alone.
constexpr Size SC = Size::Scaled;
// A row with this size also sets .pulse, and no row of another size does. Keep the two together
// when switching a row to or from it, since a row left without .pulse falls back on the member's
// default instead of the 100-frame cycle used here.
constexpr Size PU = Size::Pulse;
// The step is the width of one cell, and src gives the first cell with both edges included. For
// src {150, 0, 189, 79} the width is 189 - 150 + 1 = 40, hence cells_x(40), and three cells cover
// x 150 to 269. If src is widened without the step, the later cells no longer line up with the
// pictures on the sheet. The strip's full length must stay free of other art, not just the part
// src names.
constexpr GraphicAnim cells_x(int16_t step) { return {.cells = 3, .step = step, .frames = 2}; }
// The same strip laid out down the sheet, so the step is the cell's height: src {0, 250, 79, 299}
// is 299 - 250 + 1 = 50 high, and the cells begin at y 250, 300 and 350. Only the two hulls on
// sheet E1 use it, their strips standing side by side at x 0 and x 80.
constexpr GraphicAnim cells_y(int16_t step) { return {.cells = 3, .step = step, .down = true, .frames = 2}; }
// The pulses of this art set all run on a 100-frame timer cycle.
constexpr GraphicPulse scaled_pulse(float amp_w, float amp_h) {
    // Designated initialisers must follow the order in which GraphicPulse declares its members, so
    // a new one has to go in its declared place and not simply at the end. The amplitudes are
    // given per axis and roughly keep the picture's proportions: a pod of half extents 43 by 60
    // takes 1 and 1.5, a square dome of 85 by 85 takes 1.2 and 1.2.
    return {.m = 100, .form = PulseForm::ScaledAll, .amp_w = amp_w, .amp_h = amp_h, .trunc = true};
}
// Used by the boss's two flank plates alone; the pods and domes take scaled_pulse. The two helpers
// have the same parameters, so exchanging them by mistake still compiles and changes only the form
// of the pulse.
constexpr GraphicPulse base_pulse(float amp_w, float amp_h) {
    // Apart from the form, these values match those of scaled_pulse. The cycle length is written
    // out in both helpers, so a new common timing has to be entered twice. The plates pass 3 and
    // 1.5, about the two to one of their 115 by 60 half extents.
    return {.m = 100, .form = PulseForm::ScaledBase, .amp_w = amp_w, .amp_h = amp_h, .trunc = true};
}

// clang-format off
constexpr GraphicElement rows[] = {
    {.graphic = Graphic::FourEngineCraft, .sheet = Sheet::E0, .src = {0, 0, 149, 199}, .hw = 60, .hh = 80, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::FourEngineCraft, .sheet = Sheet::E0, .src = {150, 0, 189, 79}, .hw = 15, .hh = 25, .size = ST,
     .offset_count = 4, .offsets = {{25, 47}, {25, -47}, {18, 57}, {18, -57}}, .dim = Dim::FadeBelow1, .anim = cells_x(40)},
    {.graphic = Graphic::MidBossGun, .sheet = Sheet::E0, .src = {100, 120, 199, 199}, .hw = 50, .hh = 40, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::MidBossGun, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 15, .hh = 35, .size = ST,
     .offset_count = 1, .offsets = {{40, 0}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = Graphic::MidBossPlate1, .sheet = Sheet::E0, .src = {0, 0, 99, 69}, .hw = 50, .hh = 35, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::MidBossPlate1, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 12, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{14, -18}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = Graphic::MidBossPlate2, .sheet = Sheet::E0, .src = {0, 70, 99, 139}, .hw = 50, .hh = 35, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::MidBossPlate2, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 12, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{14, 18}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = Graphic::MidBossPlate3, .sheet = Sheet::E0, .src = {100, 0, 199, 59}, .hw = 50, .hh = 30, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::MidBossPlate3, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 12, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{22, -18}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = Graphic::MidBossPlate4, .sheet = Sheet::E0, .src = {100, 65, 199, 119}, .hw = 50, .hh = 30, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::MidBossPlate4, .sheet = Sheet::E0, .src = {200, 130, 229, 199}, .hw = 12, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{22, 18}}, .dim = Dim::FadeBelow1, .anim = cells_x(30)},
    {.graphic = Graphic::TwinEngineFighterA, .sheet = Sheet::E0, .src = {0, 140, 29, 199}, .hw = 15, .hh = 30,
     .size = SC, .offset_count = 2, .offsets = {{35, 35}, {35, -35}}, .anim = cells_x(30)},
    {.graphic = Graphic::TwinEngineFighterA, .sheet = Sheet::E0, .src = {0, 380, 89, 499}, .hw = 45, .hh = 60,
     .size = SC},
    {.graphic = Graphic::SingleEngineFighterA, .sheet = Sheet::E2, .src = {0, 140, 29, 199}, .hw = 15, .hh = 30,
     .size = SC, .offset_count = 1, .offsets = {{37, 0}}, .anim = cells_x(30)},
    {.graphic = Graphic::SingleEngineFighterA, .sheet = Sheet::E2, .src = {90, 380, 179, 499}, .hw = 45, .hh = 60,
     .size = SC},
    {.graphic = Graphic::SingleEngineFighterB, .sheet = Sheet::E2, .src = {0, 140, 29, 199}, .hw = 15, .hh = 30,
     .size = SC, .offset_count = 1, .offsets = {{37, 0}}, .anim = cells_x(30)},
    {.graphic = Graphic::SingleEngineFighterB, .sheet = Sheet::E2, .src = {180, 380, 269, 499}, .hw = 45, .hh = 60,
     .size = SC},
    {.graphic = Graphic::PodShipHull, .sheet = Sheet::E1, .src = {0, 250, 79, 299}, .hw = 40, .hh = 25, .size = ST,
     .offset_count = 2, .offsets = {{-38, -90}, {38, -90}}, .anim = cells_y(50)},
    {.graphic = Graphic::PodShipHull, .sheet = Sheet::E1, .src = {0, 0, 139, 249}, .hw = 70, .hh = 125, .size = ST},
    {.graphic = Graphic::PodShipLeftPod, .sheet = Sheet::E1, .src = {290, 0, 375, 119}, .hw = 43, .hh = 60, .size = PU,
     .pulse = scaled_pulse(1, 1.5f)},
    {.graphic = Graphic::PodShipRightPod, .sheet = Sheet::E1, .src = {375, 0, 459, 119}, .hw = 43, .hh = 60, .size = PU,
     .pulse = scaled_pulse(1, 1.5f)},
    {.graphic = Graphic::ClimberHull, .sheet = Sheet::E1, .src = {140, 0, 289, 219}, .hw = 75, .hh = 105, .size = ST},
    {.graphic = Graphic::ClimberHull, .sheet = Sheet::E1, .src = {80, 250, 159, 299}, .hw = 40, .hh = 25, .size = ST,
     .offset_count = 2, .offsets = {{-40, 100}, {40, 100}}, .anim = cells_y(50)},
    {.graphic = Graphic::ClimberLeftPod, .sheet = Sheet::E1, .src = {290, 120, 375, 219}, .hw = 43, .hh = 50,
     .size = PU, .pulse = scaled_pulse(1, 1.2f)},
    {.graphic = Graphic::ClimberRightPod, .sheet = Sheet::E1, .src = {375, 120, 459, 219}, .hw = 43, .hh = 50,
     .size = PU, .pulse = scaled_pulse(1, 1.2f)},
    {.graphic = Graphic::LeftLargeCraftHull, .sheet = Sheet::E2, .src = {220, 340, 299, 419}, .hw = 40, .hh = 40, .size = ST,
     .offset_count = 2, .offsets = {{-45, -75}, {-98, -33}}, .fixed = true, .turn = Turn::None, .anim = cells_x(80)},
    {.graphic = Graphic::LeftLargeCraftHull, .sheet = Sheet::E2, .src = {0, 0, 219, 219}, .hw = 105, .hh = 105,
     .size = ST, .turn = Turn::None},
    {.graphic = Graphic::LeftLargeCraftDome, .sheet = Sheet::E2, .src = {220, 0, 389, 169}, .hw = 85, .hh = 85,
     .size = PU, .turn = Turn::None, .pulse = scaled_pulse(1.2f, 1.2f)},
    {.graphic = Graphic::RightLargeCraftHull, .sheet = Sheet::E2, .src = {220, 420, 299, 499}, .hw = 40, .hh = 40, .size = ST,
     .offset_count = 2, .offsets = {{45, -75}, {98, -33}}, .fixed = true, .turn = Turn::None, .anim = cells_x(80)},
    {.graphic = Graphic::RightLargeCraftHull, .sheet = Sheet::E2, .src = {0, 220, 219, 439}, .hw = 105, .hh = 105,
     .size = ST, .turn = Turn::None},
    {.graphic = Graphic::RightLargeCraftDome, .sheet = Sheet::E2, .src = {220, 170, 389, 339}, .hw = 85, .hh = 85,
     .size = PU, .turn = Turn::None, .pulse = scaled_pulse(1.2f, 1.2f)},
    {.graphic = Graphic::TwinEngineFighterB, .sheet = Sheet::E0, .src = {0, 140, 29, 199}, .hw = 15, .hh = 30,
     .size = SC, .offset_count = 2, .offsets = {{35, 35}, {35, -35}}, .anim = cells_x(30)},
    {.graphic = Graphic::TwinEngineFighterB, .sheet = Sheet::E0, .src = {270, 380, 359, 499}, .hw = 45, .hh = 60,
     .size = SC},
    {.graphic = Graphic::SmallFighter, .sheet = Sheet::E2, .src = {390, 0, 469, 99}, .hw = 40, .hh = 50},
    {.graphic = Graphic::SmallFighter, .sheet = Sheet::E2, .src = {390, 100, 409, 149}, .hw = 10, .hh = 25,
     .offset_count = 1, .offsets = {{30, 0}}, .anim = cells_x(20)},
    {.graphic = Graphic::CarrierBow, .sheet = Sheet::E0, .src = {160, 200, 279, 379}, .hw = 60, .hh = 90, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::CarrierCore, .sheet = Sheet::E0, .src = {0, 200, 159, 379}, .hw = 80, .hh = 90, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::CarrierGun, .sheet = Sheet::E0, .src = {270, 0, 329, 39}, .hw = 30, .hh = 20, .size = ST,
     .dim = Dim::FadeBelow1},
    {.graphic = Graphic::CarrierGun, .sheet = Sheet::E2, .src = {390, 100, 409, 149}, .hw = 10, .hh = 25, .size = ST,
     .offset_count = 1, .offsets = {{20, 0}}, .dim = Dim::FadeBelow1, .anim = cells_x(20)},
    {.graphic = Graphic::GunshipCore, .sheet = Sheet::E0, .src = {330, 0, 449, 199}, .hw = 60, .hh = 100, .size = ST,
     .dim = Dim::FadeBelow05},
    {.graphic = Graphic::GunshipCore, .sheet = Sheet::E0, .src = {200, 70, 229, 129}, .hw = 15, .hh = 30, .size = ST,
     .offset_count = 1, .offsets = {{56, 0}}, .dim = Dim::FadeBelow05, .anim = cells_x(30)},
    {.graphic = Graphic::GunshipWings, .sheet = Sheet::E0, .src = {370, 290, 499, 499}, .hw = 75, .hh = 105, .size = ST,
     .dim = Dim::FadeBelow05},
    {.graphic = Graphic::GunshipWings, .sheet = Sheet::E0, .src = {200, 70, 229, 129}, .hw = 15, .hh = 30, .size = ST,
     .offset_count = 2, .offsets = {{67, -51}, {67, 51}}, .dim = Dim::FadeBelow05, .anim = cells_x(30)},
    {.graphic = Graphic::BossCore, .sheet = Sheet::B0, .src = {0, 0, 459, 459}, .hw = 230, .hh = 230, .size = ST,
     .dim = Dim::GreyBelow08},
    {.graphic = Graphic::BossFlankPlateA, .sheet = Sheet::B1, .src = {0, 0, 229, 119}, .hw = 115, .hh = 60, .size = PU,
     .dim = Dim::GreyBelow08, .pulse = base_pulse(3, 1.5f)},
    {.graphic = Graphic::BossFlankPlateB, .sheet = Sheet::B1, .src = {0, 120, 229, 239}, .hw = 115, .hh = 60,
     .size = PU, .dim = Dim::GreyBelow08, .pulse = base_pulse(3, 1.5f)},
    {.graphic = Graphic::BossOpening, .sheet = Sheet::B1, .src = {230, 70, 349, 189}, .hw = 60, .hh = 60, .size = SC,
     .dim = Dim::GreyBelow08},
    {.graphic = Graphic::BossOpening, .sheet = Sheet::B1, .src = {0, 240, 169, 409}, .hw = 85, .hh = 85, .size = SC,
     .offset_count = 1, .offsets = {{-10, 0}}, .dim = Dim::GreyBelow08, .anim = cells_x(170)},
    {.graphic = Graphic::BossTurret, .sheet = Sheet::B1, .src = {230, 0, 429, 69}, .hw = 100, .hh = 35, .size = SC,
     .dim = Dim::GreyBelow08},
};
// clang-format on

}  // namespace

// The span refers to the table without copying it. The array has static storage and is built at
// compile time, so the view stays valid for the whole run and can be taken even during static
// initialisation. Its length comes from the array, so a new row needs no count here; offset_count,
// by contrast, is written by hand and has to agree with the offsets listed in its row. A graphic's
// id is not a unique key: BossOpening, for one, has two rows, so a reader that stopped at the
// first match would lose the second piece. Rows of one graphic stand next to each other.
std::span<const GraphicElement> graphic_rows_stage4() { return rows; }
