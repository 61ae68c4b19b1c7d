// Graphic rows of stage index 2's art set (ids 301-399). Sheets: E0 "enemy03",
// E1 "enemy03_2", E2 "boss03_3", B0 "boss03", B1 "boss03_2".
#include "enemies/graphics.h"
#include "enemies/ids/stage3_ids.h"

namespace {

using stage3::Graphic;

// Describes every part of this stage as constant rows and returns them as one span. Most rows are
// a single still image, while small helpers supply the repeated two-cell and three-cell
// animations: cells3 runs on frame_count, so all its users step together, and timer_cells2 runs on
// each part's own timer. Some graphics depend on more than their row's picture: several are hidden
// in state 2, and the closing boss's parts come and go with its phase. WHITE itself serves one
// row, FallingTurret's first, where it replaces the default colour_b so that this image looks the
// same in every state.
constexpr uint32_t WHITE = 0xffffffff;
// The colour outside state 1 for the hulls, sections, pods, crawler sides and struts, and most
// fortress parts. Its bytes 100, 50, 50 are brighter than the 50, 20, 20 of STATE_OTHER, which
// rows without a colour_b receive, such as the guns, launchers and small craft. CrawlerSideDown,
// CrawlerSideUp and FortressTower also set hidden_in_state2, which takes precedence over colour:
// they draw nothing in state 2, so this shade appears on them only in states other than 1 and 2.
// Clearing that flag would make them visible in DIM_RED during state 2.
constexpr uint32_t DIM_RED = 0xff643232;
// A neutral 200, 200, 200 used as colour_a, so the fortress parts are slightly darker than full
// white even in state 1. FortressHexagonGun is the exception and keeps the white default.
// FortressFlameThrower uses the same source image as CrawlerFlameTurret, but in this shade and
// larger, 90 x 40 against 70 x 30 in half sizes; it sets no colour_b and so falls to STATE_OTHER
// where its neighbours show DIM_RED. The four fortress guns that combine this shade with
// Size::Throb swap between two sizes, for example 62 x 62 and 60 x 60, on alternate 4-frame steps
// while active, and hold the smaller pair otherwise.
constexpr uint32_t PALE = 0xffc8c8c8;

// Three cells stepping right every n frames of frame_count.
constexpr GraphicAnim cells3(int16_t step, uint8_t frames) { return {.cells = 3, .step = step, .frames = frames}; }
// Two cells on the part's own timer, 2 frames each.
constexpr GraphicAnim timer_cells2(int16_t step, bool down) {
    // The cell is (timer / 2) mod 2: timer 0 and 1 show the first, 2 and 3 the second, 4 the first
    // again. The step must equal the cell's size in the direction it moves. The crawler sides step
    // right by 80, from 0-79 to 80-159; the struts step down by 40, from 100-139 to 140-179,
    // ending just above the flame turret's image at 180. The Up variants reuse the Down source
    // with a negative hh, which mirrors the picture vertically, so one strip serves both sides and
    // a change to its coordinates has to be made in both rows.
    return {.cells = 2, .step = step, .down = down, .frames = 2, .on_timer = true};
}

// clang-format off
constexpr GraphicElement rows[] = {
    {.graphic = Graphic::SpareHullA, .sheet = Sheet::E0, .src = {0, 0, 159, 149}, .hw = 80, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::SpareHullB, .sheet = Sheet::E0, .src = {0, 150, 159, 299}, .hw = 80, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::SpareHullC, .sheet = Sheet::E0, .src = {160, 0, 359, 149}, .hw = 100, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::SpareHullD, .sheet = Sheet::E0, .src = {160, 150, 359, 299}, .hw = 100, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::MidbossRearHull, .sheet = Sheet::B0, .src = {0, 290, 199, 509}, .hw = 100, .hh = 105,
     .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = Graphic::MidbossFrontHull, .sheet = Sheet::B0, .src = {200, 290, 399, 509}, .hw = 100, .hh = 105,
     .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = Graphic::SpareSection, .sheet = Sheet::E1, .src = {0, 280, 219, 479}, .hw = 105, .hh = 100,
     .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = Graphic::RevivedSection, .sheet = Sheet::E1, .src = {220, 280, 439, 479}, .hw = 105, .hh = 100,
     .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = Graphic::MidbossPodDown, .sheet = Sheet::B0, .src = {400, 290, 479, 349}, .hw = 41, .hh = 31,
     .size = Size::Throb, .turn = Turn::None, .colour_b = DIM_RED, .small_w = 40, .small_h = 30},
    {.graphic = Graphic::MidbossPodUp, .sheet = Sheet::B0, .src = {400, 350, 479, 409}, .hw = 41, .hh = 31,
     .size = Size::Throb, .turn = Turn::None, .colour_b = DIM_RED, .small_w = 40, .small_h = 30},
    {.graphic = Graphic::SpareGun, .sheet = Sheet::E0, .src = {440, 150, 499, 189}, .hw = 30, .hh = 20},
    {.graphic = Graphic::SpareLauncher, .sheet = Sheet::E0, .src = {300, 150, 439, 209}, .hw = 70, .hh = 30},
    {.graphic = Graphic::SectionGrowingFans, .sheet = Sheet::E1, .src = {0, 280, 219, 479}, .hw = 105, .hh = 100,
     .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = Graphic::SectionGrowingLaunchers, .sheet = Sheet::E1, .src = {0, 280, 219, 479}, .hw = 105, .hh = 100,
     .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = Graphic::SectionGrowingStreams, .sheet = Sheet::E1, .src = {0, 280, 219, 479}, .hw = 105, .hh = 100,
     .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = Graphic::AttackCraft, .sheet = Sheet::E0, .src = {360, 0, 439, 99}, .hw = 40, .hh = 50},
    {.graphic = Graphic::AttackCraft, .sheet = Sheet::E0, .src = {440, 0, 454, 29}, .hw = 7.5f, .hh = 15,
     .offset_count = 2, .offsets = {{20.5f, 26}, {20.5f, -26}}, .anim = cells3(15, 3)},
    {.graphic = Graphic::LandingCraftWingUp, .sheet = Sheet::B0, .src = {0, 0, 119, 89}, .hw = 60, .hh = 45,
     .size = Size::Scaled},
    {.graphic = Graphic::LandingCraftWingUp, .sheet = Sheet::B0, .src = {0, 180, 29, 229}, .hw = 15, .hh = 25,
     .offset_count = 1, .offsets = {{52, 15}}, .anim = cells3(30, 3)},
    {.graphic = Graphic::LandingCraftWingDown, .sheet = Sheet::B0, .src = {0, 90, 119, 179}, .hw = 60, .hh = 45,
     .size = Size::Scaled},
    {.graphic = Graphic::LandingCraftWingDown, .sheet = Sheet::B0, .src = {0, 180, 29, 229}, .hw = 15, .hh = 25,
     .offset_count = 1, .offsets = {{52, -15}}, .anim = cells3(30, 3)},
    {.graphic = Graphic::LandingCraftBody, .sheet = Sheet::B0, .src = {120, 0, 169, 179}, .hw = 25, .hh = 90,
     .size = Size::Scaled},
    {.graphic = Graphic::SpareCraftA, .sheet = Sheet::E0, .src = {300, 400, 369, 509}, .hw = 35, .hh = 55},
    {.graphic = Graphic::SpareCraftB, .sheet = Sheet::E0, .src = {370, 400, 439, 509}, .hw = 35, .hh = 55},
    {.graphic = Graphic::SpareCraftC, .sheet = Sheet::E0, .src = {440, 400, 509, 509}, .hw = 35, .hh = 55},
    {.graphic = Graphic::SwoopingCraft, .sheet = Sheet::E1, .src = {200, 200, 299, 279}, .hw = 50, .hh = 40,
     .turn = Turn::None, .rule = Rule::EnemyAngleCells},
    {.graphic = Graphic::TurretA, .sheet = Sheet::E1, .src = {300, 120, 379, 239}, .hw = 40, .hh = 60,
     .turn = Turn::None},
    {.graphic = Graphic::TurretB, .sheet = Sheet::E1, .src = {380, 120, 459, 239}, .hw = 40, .hh = 60,
     .turn = Turn::None},
    {.graphic = Graphic::FallingTurret, .sheet = Sheet::B0, .src = {170, 0, 289, 99}, .hw = 50, .hh = 40,
     .offset_count = 1, .offsets = {{-10, 50}}, .fixed = true, .turn = Turn::None, .colour_b = WHITE},
    {.graphic = Graphic::FallingTurret, .sheet = Sheet::E0, .src = {360, 250, 459, 369}, .hw = 40, .hh = 50,
     .turn = Turn::None, .colour_b = DIM_RED},
    {.graphic = Graphic::CrawlerCore, .sheet = Sheet::E0, .src = {0, 300, 199, 449}, .hw = 100, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::CrawlerSideDown, .sheet = Sheet::E0, .src = {0, 450, 79, 509}, .hw = 40, .hh = 30,
     .colour_b = DIM_RED, .anim = timer_cells2(80, false), .hidden_in_state2 = true},
    {.graphic = Graphic::CrawlerSideUp, .sheet = Sheet::E0, .src = {0, 450, 79, 509}, .hw = 40, .hh = -30,
     .colour_b = DIM_RED, .anim = timer_cells2(80, false), .hidden_in_state2 = true},
    {.graphic = Graphic::LongCrawlerFrontHull, .sheet = Sheet::E0, .src = {160, 0, 359, 149}, .hw = 100, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::LongCrawlerRearHull, .sheet = Sheet::E0, .src = {160, 150, 359, 299}, .hw = 100, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::LongCrawlerMiddleHull, .sheet = Sheet::E0, .src = {0, 0, 159, 149}, .hw = 80, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::LongCrawlerSpareHull, .sheet = Sheet::E0, .src = {0, 150, 159, 299}, .hw = 80, .hh = 75,
     .colour_b = DIM_RED},
    {.graphic = Graphic::LongCrawlerStrutDown, .sheet = Sheet::E0, .src = {360, 100, 449, 139}, .hw = 45, .hh = 20,
     .colour_b = DIM_RED, .anim = timer_cells2(40, true)},
    {.graphic = Graphic::LongCrawlerStrutUp, .sheet = Sheet::E0, .src = {360, 100, 449, 139}, .hw = 45, .hh = -20,
     .colour_b = DIM_RED, .anim = timer_cells2(40, true)},
    {.graphic = Graphic::LongCrawlerGun, .sheet = Sheet::E0, .src = {440, 30, 499, 69}, .hw = 30, .hh = 20},
    {.graphic = Graphic::CrawlerLauncher, .sheet = Sheet::E0, .src = {200, 300, 339, 359}, .hw = 70, .hh = 30},
    {.graphic = Graphic::CrawlerFanTurret, .sheet = Sheet::E0, .src = {200, 360, 299, 439}, .hw = 50, .hh = 40},
    {.graphic = Graphic::CrawlerFlameTurret, .sheet = Sheet::E0, .src = {360, 180, 479, 249}, .hw = 70, .hh = 30},
    {.graphic = Graphic::FortressFlameThrower, .sheet = Sheet::E0, .src = {360, 180, 479, 249}, .hw = 90, .hh = 40,
     .colour_a = PALE},
    {.graphic = Graphic::RevivedLauncher, .sheet = Sheet::E0, .src = {200, 300, 339, 359}, .hw = 50, .hh = 22},
    {.graphic = Graphic::RevivedFan, .sheet = Sheet::E0, .src = {200, 360, 299, 439}, .hw = 40, .hh = 32},
    {.graphic = Graphic::FortressCore, .sheet = Sheet::B1, .src = {0, 0, 269, 319}, .hw = 135, .hh = 160,
     .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED},
    {.graphic = Graphic::FortressTower, .sheet = Sheet::B1, .src = {270, 0, 409, 209}, .hw = 70, .hh = 105,
     .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .hidden_in_state2 = true},
    {.graphic = Graphic::FortressGunDown, .sheet = Sheet::B1, .src = {0, 320, 119, 439}, .hw = 62, .hh = 62,
     .size = Size::Throb, .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .small_w = 60, .small_h = 60},
    {.graphic = Graphic::FortressGunUp, .sheet = Sheet::B1, .src = {120, 320, 239, 439}, .hw = 62, .hh = 62,
     .size = Size::Throb, .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .small_w = 60, .small_h = 60},
    {.graphic = Graphic::FortressFrontGunDown, .sheet = Sheet::B1, .src = {240, 320, 329, 449}, .hw = 46, .hh = 66,
     .size = Size::Throb, .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .small_w = 45, .small_h = 65},
    {.graphic = Graphic::FortressFrontGunUp, .sheet = Sheet::B1, .src = {330, 320, 419, 449}, .hw = 46, .hh = 66,
     .size = Size::Throb, .turn = Turn::None, .colour_a = PALE, .colour_b = DIM_RED, .small_w = 45, .small_h = 65},
    {.graphic = Graphic::FortressHexagonGun, .sheet = Sheet::B1, .src = {270, 210, 369, 309}, .hw = 50, .hh = 50},
    {.graphic = Graphic::RoamingCraft, .sheet = Sheet::E1, .src = {360, 0, 459, 99}, .hw = 60, .hh = 60},
    {.graphic = Graphic::RoamingCraft, .sheet = Sheet::E1, .src = {270, 60, 299, 109}, .hw = 15, .hh = 30,
     .offset_count = 2, .offsets = {{12, 30}, {12, -30}}, .anim = cells3(30, 3)},
    // The closing boss: its extra element only in phase B, its body in both phases with
    // the source row switching every 30 frames.
    {.graphic = Graphic::ClosingCore, .sheet = Sheet::E2, .src = {150, 0, 209, 189}, .hw = 30, .hh = 95,
     .size = Size::ScaledTrunc, .offset_count = 1, .offsets = {{-15, 0}}, .rule = Rule::PhaseB},
    {.graphic = Graphic::ClosingCore, .sheet = Sheet::E2, .src = {0, 0, 149, 129}, .hw = 75, .hh = 65,
     .size = Size::ScaledTrunc, .anim = {.cells = 2, .step = 130, .down = true, .frames = 30}},
    {.graphic = Graphic::ClosingGunUp, .sheet = Sheet::E2, .src = {210, 0, 309, 159}, .hw = 50, .hh = 80,
     .size = Size::ScaledTrunc, .rule = Rule::PhaseA},
    {.graphic = Graphic::ClosingGunDown, .sheet = Sheet::E2, .src = {210, 160, 309, 319}, .hw = 50, .hh = 80,
     .size = Size::ScaledTrunc, .rule = Rule::PhaseA},
    {.graphic = Graphic::ClosingFinUp, .sheet = Sheet::E2, .src = {310, 0, 429, 99}, .hw = 60, .hh = 50,
     .size = Size::ScaledTrunc, .rule = Rule::PhaseB},
    {.graphic = Graphic::ClosingFinDown, .sheet = Sheet::E2, .src = {310, 100, 429, 199}, .hw = 60, .hh = 50,
     .size = Size::ScaledTrunc, .rule = Rule::PhaseB},
    {.graphic = Graphic::TransportLeft, .sheet = Sheet::E1, .src = {270, 0, 299, 59}, .hw = 15, .hh = 30,
     .offset_count = 1, .offsets = {{37, 0}}, .anim = cells3(30, 2)},
    {.graphic = Graphic::TransportLeft, .sheet = Sheet::E1, .src = {180, 0, 269, 119}, .hw = 45, .hh = 60},
    {.graphic = Graphic::TransportRight, .sheet = Sheet::E1, .src = {270, 0, 299, 59}, .hw = 15, .hh = 30,
     .offset_count = 1, .offsets = {{37, 0}}, .anim = cells3(30, 2)},
    {.graphic = Graphic::TransportRight, .sheet = Sheet::E1, .src = {90, 0, 179, 119}, .hw = 45, .hh = 60},
    {.graphic = Graphic::TransportLevel, .sheet = Sheet::E1, .src = {270, 0, 299, 59}, .hw = 15, .hh = 30,
     .offset_count = 1, .offsets = {{37, 0}}, .anim = cells3(30, 2)},
    {.graphic = Graphic::TransportLevel, .sheet = Sheet::E1, .src = {0, 0, 89, 119}, .hw = 45, .hh = 60},
};
// clang-format on

}  // namespace

// The table's last groups rely most on row order and rules. ClosingCore's first row shows only in
// phase B and lies under the body, which switches source every 30 frames: top 0 for frames 0 to
// 29, 130 for 30 to 59. The guns are limited to phase A and the fins to phase B, so the two sets
// are never drawn together. ScaledTrunc cuts to whole numbers: at scale 0.5 the body's 75 x 65
// becomes 37 x 32. Each transport graphic repeats the same animated row before its own hull, so
// the hull covers it; swapping the pair would reverse that.
std::span<const GraphicElement> graphic_rows_stage3() { return rows; }
