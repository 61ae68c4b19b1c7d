// Graphic rows of the first stage's art set, and of the parts outside the art sets (10, 20-24).
#include "enemies/graphics.h"
#include "enemies/ids/stage1_ids.h"

namespace {

using stage1::Graphic;

// Lays out, as constant data, how the parts of this art set are drawn, and hands the whole table
// out through one accessor. A graphic made of several images has several rows, drawn in the order
// listed: BowFighter puts its three small animated copies first so that the hull covers them,
// while BossHull lists the hull first and its animated pair on top. A row writes only what differs
// from the defaults in GraphicElement, so a missing field means plain size, turning by the world
// angle, white in state 1 and STATE_OTHER in the rest. Nothing here changes at run time.
constexpr uint32_t WHITE = 0xffffffff;
// Shown in every state but 1 by the five AnyStagePlate rows, the only rows of this table that name
// their colours. The bytes after the leading ff are 100, 50, 50, against 50, 20, 20 in
// STATE_OTHER, so the plates stay brighter than the other parts outside state 1. Leaving colour_b
// out of a plate would still compile and would darken it to STATE_OTHER; leaving out colour_a
// would change nothing, since white is the default.
constexpr uint32_t DIM_RED = 0xff643232;

// clang-format off
constexpr GraphicElement rows[] = {
    {.graphic = Graphic::AnyStageFighter, .sheet = Sheet::E0, .src = {0, 0, 79, 99}, .hw = 40, .hh = 50,
     .anim = {.cells = 3, .step = 80, .frames = 3}},
    {.graphic = Graphic::AnyStagePlateA, .sheet = Sheet::B0, .src = {0, 0, 249, 69}, .hw = 125, .hh = 35,
     .colour_a = WHITE, .colour_b = DIM_RED},
    {.graphic = Graphic::AnyStagePlateB, .sheet = Sheet::B0, .src = {250, 140, 409, 279}, .hw = 80, .hh = 70,
     .colour_a = WHITE, .colour_b = DIM_RED},
    {.graphic = Graphic::AnyStagePlateC, .sheet = Sheet::B0, .src = {250, 0, 409, 139}, .hw = 80, .hh = 70,
     .colour_a = WHITE, .colour_b = DIM_RED},
    {.graphic = Graphic::AnyStagePlateD, .sheet = Sheet::B0, .src = {0, 190, 199, 309}, .hw = 100, .hh = 60,
     .colour_a = WHITE, .colour_b = DIM_RED},
    {.graphic = Graphic::AnyStagePlateE, .sheet = Sheet::B0, .src = {0, 70, 199, 189}, .hw = 100, .hh = 60,
     .colour_a = WHITE, .colour_b = DIM_RED},

    {.graphic = Graphic::BowFighter, .sheet = Sheet::E0, .src = {100, 100, 129, 149}, .hw = 15, .hh = 25,
     .offset_count = 3, .offsets = {{45, 0}, {30, -40}, {30, 40}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = Graphic::BowFighter, .sheet = Sheet::E0, .src = {0, 100, 99, 219}, .hw = 50, .hh = 60},
    {.graphic = Graphic::AimingGunshipHull, .sheet = Sheet::E0, .src = {220, 220, 389, 369}, .hw = 85, .hh = 75},
    {.graphic = Graphic::AimingGunshipPod, .sheet = Sheet::E0, .src = {0, 420, 89, 509}, .hw = 45, .hh = 45,
     .anim = {.cells = 3, .step = 90, .frames = 2}},
    {.graphic = Graphic::Fighter, .sheet = Sheet::E0, .src = {0, 0, 79, 99}, .hw = 40, .hh = 50,
     .anim = {.cells = 3, .step = 80, .frames = 3}},
    {.graphic = Graphic::Gunship, .sheet = Sheet::E0, .src = {240, 0, 319, 99}, .hw = 50, .hh = 60,
     .anim = {.cells = 3, .step = 80, .frames = 3}},
    {.graphic = Graphic::CarrierHull, .sheet = Sheet::E0, .src = {0, 220, 219, 419}, .hw = 110, .hh = 100},
    {.graphic = Graphic::CarrierGun, .sheet = Sheet::E0, .src = {190, 100, 279, 189}, .hw = 45, .hh = 45,
     .anim = {.cells = 3, .step = 90, .frames = 3}},
    {.graphic = Graphic::RingCarrierHull, .sheet = Sheet::E1, .src = {0, 0, 219, 199}, .hw = 110, .hh = 100},
    {.graphic = Graphic::SmallFighter, .sheet = Sheet::E0, .src = {270, 370, 349, 479}, .hw = 30, .hh = 48},
    {.graphic = Graphic::SmallFighterBankingCounterclockwise, .sheet = Sheet::E0,
     .src = {350, 370, 429, 479}, .hw = 30, .hh = 48},
    {.graphic = Graphic::SmallFighterBankingClockwise, .sheet = Sheet::E0,
     .src = {430, 370, 509, 479}, .hw = 30, .hh = 48},
    {.graphic = Graphic::EscortFighter, .sheet = Sheet::E0, .src = {100, 100, 129, 149}, .hw = 15, .hh = 25,
     .offset_count = 3, .offsets = {{45, 0}, {30, -40}, {30, 40}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = Graphic::EscortFighter, .sheet = Sheet::E0, .src = {0, 100, 99, 219}, .hw = 50, .hh = 60},
    {.graphic = Graphic::SpareHull, .sheet = Sheet::B0, .src = {0, 0, 299, 359}, .hw = 150, .hh = 180},
    {.graphic = Graphic::SpareLongHull, .sheet = Sheet::B0, .src = {300, 0, 419, 399}, .hw = 60, .hh = 200},
    {.graphic = Graphic::SpareLongHull, .sheet = Sheet::B0, .src = {0, 420, 29, 489}, .hw = 15, .hh = 35,
     .offset_count = 2, .offsets = {{40, 30}, {40, -30}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = Graphic::BossGun, .sheet = Sheet::B0, .src = {0, 360, 129, 419}, .hw = 65, .hh = 30},
    {.graphic = Graphic::SpareFlame, .sheet = Sheet::B0, .src = {130, 360, 169, 459}, .hw = 20, .hh = 50,
     .anim = {.cells = 3, .step = 40, .frames = 3}},
    {.graphic = Graphic::BossWing, .sheet = Sheet::B0, .src = {250, 400, 509, 509}, .hw = 130, .hh = 55},
    {.graphic = Graphic::BossHull, .sheet = Sheet::B1, .src = {0, 0, 449, 439}, .hw = 225, .hh = 220,
     .size = Size::Scaled},
    {.graphic = Graphic::BossHull, .sheet = Sheet::B0, .src = {0, 420, 29, 489}, .hw = 15, .hh = 35,
     .size = Size::Scaled, .offset_count = 2, .offsets = {{40, 142}, {40, -142}},
     .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = Graphic::BossFlankA, .sheet = Sheet::E1, .src = {0, 200, 129, 409}, .hw = 65, .hh = 105,
     .size = Size::Scaled},
    {.graphic = Graphic::BossFlankB, .sheet = Sheet::E1, .src = {130, 200, 259, 409}, .hw = 65, .hh = 105,
     .size = Size::Scaled},
    {.graphic = Graphic::BossBowA, .sheet = Sheet::E1, .src = {220, 0, 309, 149}, .hw = 45, .hh = 75,
     .size = Size::Scaled},
    {.graphic = Graphic::BossBowB, .sheet = Sheet::E1, .src = {310, 0, 399, 149}, .hw = 45, .hh = 75,
     .size = Size::Scaled},
    {.graphic = Graphic::BossTurret, .sheet = Sheet::E1, .src = {260, 200, 379, 249}, .hw = 60, .hh = 25,
     .size = Size::Scaled},
    {.graphic = Graphic::BossTurret, .sheet = Sheet::B0, .src = {130, 360, 169, 459}, .hw = 20, .hh = 50,
     .size = Size::Scaled, .offset_count = 1, .offsets = {{48, 0}}, .anim = {.cells = 3, .step = 40, .frames = 3}},
    {.graphic = Graphic::BossBowTurret, .sheet = Sheet::E1, .src = {260, 250, 349, 289}, .hw = 45, .hh = 20,
     .size = Size::Scaled},
    {.graphic = Graphic::BossBowTurret, .sheet = Sheet::B0, .src = {0, 420, 29, 489}, .hw = 15, .hh = 35,
     .size = Size::Scaled, .offset_count = 1, .offsets = {{38, 0}}, .anim = {.cells = 3, .step = 30, .frames = 3}},
    {.graphic = Graphic::BossDeck, .sheet = Sheet::E1, .src = {0, 410, 169, 509}, .hw = 85, .hh = 50,
     .size = Size::Scaled},
    {.graphic = Graphic::BossNose, .sheet = Sheet::E1, .src = {170, 410, 239, 459}, .hw = 35, .hh = 25,
     .size = Size::Scaled},
};
// clang-format on

}  // namespace

// The span takes its length from the array type, so a new row needs no count changed, and rows has
// static storage, so the span stays valid for the whole run. The fields of a row must agree: src
// includes its last pixel, so Fighter's 0 to 79 is 80 wide, matching hw 40 and step 80. With 3
// cells of 3 frames, frame_count 7 gives cell 7 / 3 = 2 and left edge 160; at 9 it is back at 0.
// offset_count must equal the offsets listed, at most 4: a lower count drops the last ones, and 0
// draws one element at the centre.
std::span<const GraphicElement> graphic_rows_stage1() { return rows; }
