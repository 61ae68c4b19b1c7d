// The part renderer's graphic table: each graphic id is an ordered list of sprite
// elements cut from the stage's enemy and boss sheets. One row is one element (or
// one per offset); rows of one graphic stand in drawing order.
#pragma once

#include <cstdint>
#include <span>

#include "enemies/ids/ids.h"
#include "frame/core/maths.h"

enum class Sheet : uint8_t { E0, E1, E2, E3, E4, E5, E6, E7, E8, B0, B1 };
// W: the part's world angle; P: the parent angle; E: the enemy's angle; None: unturned.
enum class Turn : uint8_t { W, P, E, None };
enum class Size : uint8_t {
    Plain,        // half sizes as written
    Scaled,       // times the enemy's scale
    ScaledTrunc,  // times the scale, truncated
    Pulse,        // a timer pulse (see GraphicPulse)
    Throb,        // hw x hh while active on even 4-frame steps, else small_w x small_h
};
enum class Dim : uint8_t { None, GreyBelow08, DarkBelow08, FadeBelow1, FadeBelow05 };
enum class Rule : uint8_t {
    None,
    PhaseA,           // drawn only in phase A (graphics 390-394)
    PhaseB,           // drawn only in phase B
    DirectionCells,   // 90 x 90 cell by direction8 of the world angle, rows from src top
    EnemyAngleCells,  // 100 x 80 cell by the enemy's angle and age (graphic 335)
    Overlay,          // below scale 0.8 a rising white overlay from E2 over each element
    EightGroups,      // 32 copies in eight groups of four around the part (graphic 1001)
};
// A pulse: c = cos(2 pi x 0.02 x (timer mod m)); half size base + amp x c, in the
// form the row gives; other_w x other_h replaces it in every state but 1 when set.
enum class PulseForm : uint8_t {
    Plain,       // base + amp c
    ScaledAll,   // (base + amp c) x scale
    ScaledBase,  // base x scale + amp c
};
struct GraphicPulse {
    uint8_t m = 50;
    PulseForm form = PulseForm::Plain;
    float amp_w = 0, amp_h = 0;
    bool trunc = false;
    float other_w = 0, other_h = 0;
};
// k cells, the source moving by step pixels per cell (down when down is set); the cell
// shown is (clock / frames) mod cells, the clock being frame_count or the part's timer.
struct GraphicAnim {
    uint8_t cells = 0;
    int16_t step = 0;
    bool down = false;
    uint8_t frames = 1;
    bool on_timer = false;
};

constexpr uint32_t STATE_OTHER = 0xff321414;

struct GraphicElement {
    GraphicId graphic = 0;
    Sheet sheet = Sheet::E0;
    int16_t src[4] = {};          // left, top, right, bottom as passed to the drawing call
    float hw = 0, hh = 0;         // half width, half height
    Size size = Size::Plain;
    uint8_t offset_count = 0;     // 0: one element at the part's centre
    Vec2 offsets[4] = {};
    bool fixed = false;           // offsets not turned by the parent angle
    Turn turn = Turn::W;
    uint32_t colour_a = 0xffffffff;   // while state is 1
    uint32_t colour_b = STATE_OTHER;  // every other state
    Dim dim = Dim::None;
    GraphicAnim anim = {};
    Rule rule = Rule::None;
    GraphicPulse pulse = {};
    float small_w = 0, small_h = 0;   // the throb's smaller pair
    bool hidden_in_state2 = false;    // the whole graphic draws nothing in state 2
    int16_t overlay_src[4] = {};      // Rule::Overlay: the overlay's source on E2
};

// Rows of the first stage's graphics, with those outside the art sets; the other stages'
// rows live beside them, one list per stage.
std::span<const GraphicElement> graphic_rows_stage1();
std::span<const GraphicElement> graphic_rows_stage2();
std::span<const GraphicElement> graphic_rows_stage3();
std::span<const GraphicElement> graphic_rows_stage4();
std::span<const GraphicElement> graphic_rows_stage5();

// The elements of a graphic in drawing order (empty for an id without rows).
std::span<const GraphicElement> graphic_elements(GraphicId graphic);
