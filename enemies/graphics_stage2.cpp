// Graphic rows of the second stage's art set (ids 201-261): its fighters, gunships,
// crossing ships, the mid-boss and the boss's parts.
#include "enemies/graphics.h"
#include "enemies/ids/stage2_ids.h"

namespace {

using stage2::Graphic;

// Builds a constant table of sprite rows and returns it as a span. Ordinary parts are written out
// field by field, with shared animations and pulses named once above the table. The boss's rows
// come from boss_row, which fixes their common look; with_offset and with_nozzle_cells each take
// such a row by value and return an altered copy, so they can be nested inside the table. All of
// this is evaluated at compile time, and rows of one graphic are drawn in the order they stand.
constexpr uint32_t WHITE = 0xffffffff;
constexpr uint32_t DIM_RED = 0xff643232;
// Three equal bytes of 80, so the two gunship bodies turn neutral grey outside state 1 instead of
// the reddish STATE_OTHER.
constexpr uint32_t GREY_50 = 0xff505050;
// Tints the hulls of CrossingShip and TwinFlameShip in state 1. CrossingShipWithTalk has the same
// images but leaves the colours out, so its hull is plain white there.
constexpr uint32_t PINK = 0xfff0c8c8;

// The boss's parts: scaled with the boss, dark while it is still far away.
constexpr GraphicElement boss_row(Graphic id, Sheet sheet, int16_t l, int16_t t, int16_t r, int16_t b, float hw,
                                  float hh) {
    // The member initialisers fill in whatever is not set below: no offset, no animation, no rule,
    // and turning by the world angle.
    GraphicElement e;
    e.graphic = id;
    e.sheet = sheet;
    e.src[0] = l;
    e.src[1] = t;
    e.src[2] = r;
    e.src[3] = b;
    e.hw = hw;
    e.hh = hh;
    // Half sizes follow the enemy's scale without truncation: at scale 0.5 BossCore's 100 x 255
    // becomes 50 x 127.5.
    e.size = Size::Scaled;
    e.colour_a = WHITE;
    e.colour_b = DIM_RED;
    e.dim = Dim::DarkBelow08;
    return e;
}
constexpr GraphicElement with_offset(GraphicElement e, Vec2 offset) {
    // Sets the count rather than adding to it, so applying this twice keeps only the last offset.
    // fixed stays false, so the offset turns with the parent angle.
    e.offset_count = 1;
    e.offsets[0] = offset;
    return e;
}
constexpr GraphicElement with_nozzle_cells(GraphicElement e) {
    // The step equals the nozzle's 40-pixel width: left edge 350, then 390, then 430. This touches
    // only anim and with_offset only the offsets, so they may be nested in either order.
    e.anim = {.cells = 3, .step = 40, .frames = 3};
    return e;
}

constexpr GraphicAnim FLAME_30 = {.cells = 3, .step = 30, .frames = 3};
// Walks the crossing ships' source from 270 to 320 to 370; the last cell ends at 419, just before
// the FLAME_30 strip at 420 on the same sheet.
constexpr GraphicAnim FLAME_50 = {.cells = 3, .step = 50, .frames = 3};
// Covers 0 to 239 on E0, right up to GunshipBody's image at 240. DarkFighter shares these cells
// with Fighter at half the size.
constexpr GraphicAnim CELLS_80 = {.cells = 3, .step = 80, .frames = 3};
// The cosine repeats every 50 ticks, so wrapping the timer at 50 leaves no jump. With base 55 the
// half size runs from 58 at timer 0 to 52 at timer 25. Outside state 1 the body is a steady 30 x
// 55 instead.
constexpr GraphicPulse PULSE_GUNSHIP = {.m = 50, .amp_w = 3, .amp_h = 3, .trunc = true, .other_w = 30, .other_h = 55};
// Wrapping at 100 spans two whole waves, so the rhythm is the same as with 50. Base 107 x 58 peaks
// at 110 x 59.5, truncated to 110 x 59. With other_w and other_h unset, the pulse runs in every
// state.
constexpr GraphicPulse PULSE_CROSSER = {.m = 100, .amp_w = 3, .amp_h = 1.5f, .trunc = true};
// The larger swing is in height here: base 60 x 100 peaks at 61.5 x 103, truncated to 61 x 103.
constexpr GraphicPulse PULSE_SHIP = {.m = 100, .amp_w = 1.5f, .amp_h = 3, .trunc = true};

// clang-format off
constexpr GraphicElement rows[] = {
    {.graphic = Graphic::Fighter, .sheet = Sheet::E0, .src = {0, 0, 79, 139}, .hw = 40, .hh = 70, .size = Size::Scaled,
     .dim = Dim::GreyBelow08, .anim = CELLS_80},
    {.graphic = Graphic::SideFighter, .sheet = Sheet::E0, .src = {270, 410, 349, 509}, .hw = 40, .hh = 50},
    {.graphic = Graphic::SideFighter, .sheet = Sheet::E0, .src = {420, 230, 449, 279}, .hw = 15, .hh = 30,
     .offset_count = 1, .offsets = {{40, 0}}, .anim = FLAME_30},
    {.graphic = Graphic::MidBossCore, .sheet = Sheet::E0, .src = {350, 410, 449, 509}, .hw = 60, .hh = 60},
    {.graphic = Graphic::MidBossCore, .sheet = Sheet::E0, .src = {420, 230, 449, 279}, .hw = 15, .hh = 30,
     .offset_count = 2, .offsets = {{12, 30}, {12, -30}}, .anim = FLAME_30},
    {.graphic = Graphic::MidBossGun, .sheet = Sheet::B0, .src = {220, 420, 319, 459}, .hw = 45, .hh = 20,
     .offset_count = 1, .offsets = {{-5, 0}}, .fixed = true},
    {.graphic = Graphic::DarkFighter, .sheet = Sheet::E0, .src = {0, 0, 79, 139}, .hw = 20, .hh = 35,
     .colour_a = 0xff3c3c3c, .colour_b = STATE_OTHER, .anim = CELLS_80},
    {.graphic = Graphic::GunshipBody, .sheet = Sheet::E0, .src = {240, 0, 349, 109}, .hw = 55, .hh = 55,
     .size = Size::Pulse, .turn = Turn::None, .colour_a = WHITE, .colour_b = GREY_50, .pulse = PULSE_GUNSHIP},
    {.graphic = Graphic::GunshipTurret, .sheet = Sheet::E0, .src = {360, 140, 449, 229}, .hw = 55, .hh = 55,
     .turn = Turn::P, .rule = Rule::DirectionCells},
    {.graphic = Graphic::SecondGunshipBody, .sheet = Sheet::E0, .src = {350, 0, 459, 109}, .hw = 55, .hh = 55,
     .size = Size::Pulse, .turn = Turn::None, .colour_a = WHITE, .colour_b = GREY_50, .pulse = PULSE_GUNSHIP},
    {.graphic = Graphic::SecondGunshipTurret, .sheet = Sheet::E0, .src = {360, 320, 449, 409}, .hw = 55, .hh = 55,
     .turn = Turn::P, .rule = Rule::DirectionCells},
    {.graphic = Graphic::ThreeGunShip, .sheet = Sheet::E1, .src = {0, 0, 139, 139}, .hw = 70, .hh = 70},
    {.graphic = Graphic::CrossingShip, .sheet = Sheet::E0, .src = {270, 230, 319, 319}, .hw = 25, .hh = 45,
     .offset_count = 2, .offsets = {{-25, -85}, {15, -95}}, .turn = Turn::None, .anim = FLAME_50},
    {.graphic = Graphic::CrossingShip, .sheet = Sheet::B0, .src = {0, 390, 209, 499}, .hw = 107, .hh = 58,
     .size = Size::Pulse, .turn = Turn::None, .colour_a = PINK, .colour_b = STATE_OTHER, .pulse = PULSE_CROSSER},
    {.graphic = Graphic::CrossingShipGuns, .sheet = Sheet::B0, .src = {100, 330, 209, 379}, .hw = 55, .hh = 25,
     .turn = Turn::None},
    {.graphic = Graphic::CrossingShipWithTalk, .sheet = Sheet::E0, .src = {270, 230, 319, 319}, .hw = 25, .hh = 45,
     .offset_count = 2, .offsets = {{-25, -85}, {15, -95}}, .turn = Turn::None, .anim = FLAME_50},
    {.graphic = Graphic::CrossingShipWithTalk, .sheet = Sheet::B0, .src = {0, 390, 209, 499}, .hw = 107, .hh = 58,
     .size = Size::Pulse, .turn = Turn::None, .pulse = PULSE_CROSSER},
    {.graphic = Graphic::TwinFlameShip, .sheet = Sheet::E1, .src = {0, 140, 119, 339}, .hw = 60, .hh = 100,
     .size = Size::Pulse, .turn = Turn::None, .colour_a = PINK, .colour_b = STATE_OTHER, .pulse = PULSE_SHIP},
    {.graphic = Graphic::TwinFlameShip, .sheet = Sheet::E1, .src = {120, 140, 179, 159}, .hw = 30, .hh = 10,
     .offset_count = 2, .offsets = {{32, 85}, {-32, 85}}, .fixed = true, .turn = Turn::None,
     .anim = {.cells = 3, .step = 20, .down = true, .frames = 3}},
    {.graphic = Graphic::Diver, .sheet = Sheet::B0, .src = {400, 100, 469, 209}, .hw = 35, .hh = 55},
    {.graphic = Graphic::DiverLeanA, .sheet = Sheet::B0, .src = {400, 210, 469, 319}, .hw = 35, .hh = 55},
    {.graphic = Graphic::DiverLeanB, .sheet = Sheet::B0, .src = {400, 320, 469, 429}, .hw = 35, .hh = 55},
    boss_row(Graphic::BossCore, Sheet::B1, 0, 0, 199, 509, 100, 255),
    boss_row(Graphic::BossLauncher, Sheet::B1, 200, 290, 349, 439, 75, 75),
    boss_row(Graphic::BossLeftArm, Sheet::E2, 0, 0, 169, 179, 85, 90),
    boss_row(Graphic::BossRightArm, Sheet::E2, 0, 180, 169, 359, 85, 90),
    boss_row(Graphic::BossLeftPlate, Sheet::B1, 350, 0, 499, 290, 75, 145),
    boss_row(Graphic::BossRightPlate, Sheet::B1, 200, 0, 349, 290, 75, 145),
    // The pods: body, nozzle, and the gun at the nozzle (open when firing, which also keeps
    // its nozzle at the centre).
    boss_row(Graphic::BossRevivedPod, Sheet::B1, 350, 290, 479, 339, 65, 25),
    with_nozzle_cells(with_offset(boss_row(Graphic::BossRevivedPod, Sheet::B1, 350, 340, 389, 429, 20, 45), {55, 0})),
    with_offset(boss_row(Graphic::BossRevivedPod, Sheet::E2, 170, 140, 309, 189, 70, 25), {55, 0}),
    boss_row(Graphic::BossRevivedPodFiring, Sheet::B1, 350, 290, 479, 339, 65, 25),
    with_nozzle_cells(boss_row(Graphic::BossRevivedPodFiring, Sheet::B1, 350, 340, 389, 429, 20, 45)),
    with_offset(boss_row(Graphic::BossRevivedPodFiring, Sheet::E2, 170, 190, 309, 239, 70, 25), {55, 0}),
    boss_row(Graphic::BossTurret, Sheet::E2, 170, 0, 369, 69, 100, 35),
    boss_row(Graphic::BossTurretFiring, Sheet::E2, 170, 70, 369, 139, 100, 35),
    boss_row(Graphic::BossPod, Sheet::B1, 350, 290, 479, 339, 65, 25),
    with_nozzle_cells(with_offset(boss_row(Graphic::BossPod, Sheet::B1, 350, 340, 389, 429, 20, 45), {55, 0})),
};
// clang-format on

}  // namespace

// Order inside the table matters for the pods: the gun row follows the nozzle row and is drawn
// over it. The turrets with DirectionCells use the world angle to pick a cell, so they turn the
// sprite only by the parent angle; Turn::W would apply the direction twice.
std::span<const GraphicElement> graphic_rows_stage2() { return rows; }
