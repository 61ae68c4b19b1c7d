// The formations of the first stage.
#include <iterator>

#include "enemies/ids/stage1_ids.h"
#include "stages/formations.h"

namespace {

using stage1::Behaviour;
using stage1::Graphic;

// The first two values are zero and the third carries the size, the reverse of the carrier hulls
// with {50, 30, 0}. The value is copied into the rows that name it, so editing CIRCLE_20 changes
// the guns of both F51 and F52.
constexpr HitShape CIRCLE_20{0, 0, 20};
constexpr HitShape CIRCLE_25{0, 0, 25};
constexpr HitShape CIRCLE_30{0, 0, 30};
// Shared by the gunship F2 and the single fighters F61 to F64, which therefore change together.
// The third stage has a HULL of its own with a different third value; the anonymous namespaces
// keep the two apart.
constexpr HitShape HULL{20, 40, 30};

// clang-format off
constexpr PartRun F1[] = {
    {.graphic = Graphic::Fighter, .behaviour = Behaviour::StraightShot, .hit_points = 200, .shape = {10, 40, 20},
     .coins = 3, .points = 100},
};
constexpr PartRun F2[] = {
    {.graphic = Graphic::Gunship, .behaviour = Behaviour::Gunship, .hit_points = 2200, .shape = HULL, .coins = 12,
     .points = 400},
};
constexpr PartRun F11[] = {
    {.graphic = Graphic::SmallFighter, .behaviour = Behaviour::None, .hit_points = 50, .shape = {10, 25, 0}, .coins = 1,
     .points = 50},
};
// Equal to F11 except for the behaviour, so a change to hit points, coins or shape has to be made
// in both rows to keep the pair alike.
constexpr PartRun F12[] = {
    {.graphic = Graphic::SmallFighter, .behaviour = Behaviour::AimedShot, .hit_points = 50, .shape = {10, 25, 0},
     .coins = 1, .points = 50},
};

// One entry for each part of the run that uses it: parts 1 to 2, so two entries. The run holds a
// pointer without a length, so widening first to last without adding entries here would leave
// parts with no offset inside the array.
constexpr Vec2 F51_GUNS[] = {{20, -60}, {20, 60}};
// Part numbers start at 1, and the runs together have to cover 1 to 3 to agree with parts = 3 in
// the table. The hull claims the two guns as children, which is why the table names 3 as the one
// root.
constexpr PartRun F51[] = {
    {.first = 1, .last = 2, .graphic = Graphic::CarrierGun, .behaviour = Behaviour::ThreeWay, .hit_points = 400,
     .shape = CIRCLE_20, .offsets = F51_GUNS, .coins = 3, .points = 100},
    {.first = 3, .last = 3, .graphic = Graphic::CarrierHull, .behaviour = Behaviour::MissileCarrier, .hit_points = 800,
     .shape = {50, 30, 0}, .coins = 5, .points = 300, .children = {1, 2}},
};

constexpr Vec2 F52_GUNS[] = {{10, -70}, {10, 70}, {35, -50}, {35, 50}};
// The four guns share one run but are attached in two ways: the hull claims 1 and 2 as children,
// while 3 and 4 stand beside it in the roots {3, 4, 5}. Counted from 0, core_slot 2 then lands on
// part 5, the hull.
constexpr PartRun F52[] = {
    {.first = 1, .last = 4, .graphic = Graphic::CarrierGun, .behaviour = Behaviour::FanAndSalvo, .hit_points = 1200,
     .shape = CIRCLE_20, .offsets = F52_GUNS, .coins = 3, .points = 100},
    {.first = 5, .last = 5, .graphic = Graphic::RingCarrierHull, .behaviour = Behaviour::RingCarrier,
     .hit_points = 3500, .shape = {50, 30, 0}, .coins = 5, .points = 300, .children = {1, 2}},
};

constexpr PartRun F61[] = {
    {.graphic = Graphic::BowFighter, .behaviour = Behaviour::BowGun, .hit_points = 200, .shape = HULL, .coins = 4,
     .points = 150},
};
constexpr PartRun F62[] = {
    {.graphic = Graphic::EscortFighter, .behaviour = Behaviour::EscortBowGun, .hit_points = 500, .shape = HULL,
     .coins = 5, .points = 300},
};
// Differs from F62 in hit points alone, 800 against 500. F64 keeps the 800 but has no behaviour
// and half the points.
constexpr PartRun F63[] = {
    {.graphic = Graphic::EscortFighter, .behaviour = Behaviour::EscortBowGun, .hit_points = 800, .shape = HULL,
     .coins = 5, .points = 300},
};
constexpr PartRun F64[] = {
    {.graphic = Graphic::EscortFighter, .behaviour = Behaviour::None, .hit_points = 800, .shape = HULL, .coins = 5,
     .points = 150},
};

constexpr Vec2 F71_PODS[] = {{0, -48}, {0, 48}};
// Arranged like F51: the two children take the low numbers and the hull, part 3, is the sole root.
constexpr PartRun F71[] = {
    {.first = 1, .last = 2, .graphic = Graphic::AimingGunshipPod, .behaviour = Behaviour::AimedRing, .hit_points = 400,
     .shape = CIRCLE_25, .offsets = F71_PODS, .coins = 4, .points = 200},
    {.first = 3, .last = 3, .graphic = Graphic::AimingGunshipHull, .behaviour = Behaviour::HeavyMissile,
     .hit_points = 1200, .shape = {40, 30, 0}, .coins = 5, .points = 300, .children = {1, 2}},
};

// The boss: every part a root; part 18 (no picture) sits on part 1.
constexpr Vec2 AT_1[] = {{50, 0}};
constexpr Vec2 AT_2[] = {{-10, 120}};
constexpr Vec2 AT_3[] = {{-10, -120}};
constexpr Vec2 AT_4[] = {{125, 80}};
constexpr Vec2 AT_5[] = {{125, -80}};
// Four entries for parts 6 to 9, written as pairs mirrored in y: 80 and -80, then 180 and -180.
constexpr Vec2 AT_6_9[] = {{10, 80}, {10, -80}, {10, 180}, {10, -180}};
constexpr Vec2 AT_10_11[] = {{135, 80}, {135, -80}};
constexpr Vec2 AT_12[] = {{-10, 0}};
constexpr Vec2 AT_13[] = {{125, 0}};
constexpr Vec2 AT_14_17[] = {{35, 150}, {35, -150}, {140, 55}, {140, -55}};
// Eleven runs describe eighteen parts, because 6 to 9, 10 to 11 and 14 to 17 share a run each.
// Parts 2 and 3 have equal numbers but different pictures, and since the graphic belongs to the
// run they need one apiece. No run sets a behaviour, so the default of PartRun applies. Part 18
// reuses AT_1, so editing that offset moves it together with part 1.
constexpr PartRun F102[] = {
    {.first = 1, .last = 1, .graphic = Graphic::BossHull, .hit_points = 3200, .shape = CIRCLE_30, .offsets = AT_1,
     .coins = 30, .points = 500},
    {.first = 2, .last = 2, .graphic = Graphic::BossFlankA, .hit_points = 1800, .shape = CIRCLE_30, .offsets = AT_2,
     .coins = 8, .points = 300},
    {.first = 3, .last = 3, .graphic = Graphic::BossFlankB, .hit_points = 1800, .shape = CIRCLE_30, .offsets = AT_3,
     .coins = 8, .points = 300},
    {.first = 4, .last = 4, .graphic = Graphic::BossBowA, .hit_points = 1200, .shape = CIRCLE_30, .offsets = AT_4,
     .coins = 8, .points = 300},
    {.first = 5, .last = 5, .graphic = Graphic::BossBowB, .hit_points = 1200, .shape = CIRCLE_30, .offsets = AT_5,
     .coins = 8, .points = 300},
    {.first = 6, .last = 9, .graphic = Graphic::BossTurret, .hit_points = 1200, .shape = CIRCLE_30, .offsets = AT_6_9,
     .coins = 7, .points = 300},
    {.first = 10, .last = 11, .graphic = Graphic::BossBowTurret, .hit_points = 800, .shape = CIRCLE_30,
     .offsets = AT_10_11, .coins = 6, .points = 200},
    {.first = 12, .last = 12, .graphic = Graphic::BossDeck, .hit_points = 1200, .shape = CIRCLE_30, .offsets = AT_12,
     .coins = 5, .points = 200},
    {.first = 13, .last = 13, .graphic = Graphic::BossNose, .hit_points = 1200, .shape = CIRCLE_30, .offsets = AT_13,
     .coins = 5, .points = 200},
    {.first = 14, .last = 17, .graphic = Graphic::BossGun, .hit_points = 1200, .shape = CIRCLE_30,
     .offsets = AT_14_17, .coins = 8, .points = 150},
    {.first = 18, .last = 18, .graphic = Graphic::None, .hit_points = 3600, .shape = CIRCLE_30, .offsets = AT_1,
     .coins = 10, .points = 300, .offset2 = {0, 20}},
};

// A part number belongs either in roots or in one children list, and the two together must account
// for all of parts. The core_slot counts from 0 within roots, so reordering roots can change which
// part is the core; the boss uses -1 and names none. The run count follows the array by itself,
// but parts and roots are kept by hand when a run is added.
constexpr Formation STAGE1_FORMATIONS[] = {
    {.code = 1, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F1, .run_count = std::size(F1)},
    {.code = 2, .type = 110, .parts = 1, .core_slot = 0, .speed = 0, .roots = {1}, .runs = F2, .run_count = std::size(F2)},
    {.code = 11, .type = 120, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F11, .run_count = std::size(F11)},
    {.code = 12, .type = 120, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F12, .run_count = std::size(F12)},
    {.code = 51, .type = 1051, .parts = 3, .core_slot = 0, .speed = 1, .roots = {3}, .runs = F51, .run_count = std::size(F51)},
    {.code = 52, .type = 111, .parts = 5, .core_slot = 2, .speed = 1, .roots = {3, 4, 5}, .runs = F52, .run_count = std::size(F52)},
    {.code = 61, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F61, .run_count = std::size(F61)},
    {.code = 62, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F62, .run_count = std::size(F62)},
    {.code = 63, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F63, .run_count = std::size(F63)},
    {.code = 64, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F64, .run_count = std::size(F64)},
    {.code = 71, .type = 1071, .parts = 3, .core_slot = 0, .speed = 2, .roots = {3}, .runs = F71, .run_count = std::size(F71)},
    {.code = 102, .type = 150, .front = true, .parts = 18, .core_slot = -1, .speed = 0, .armoured = 1,
     .roots = {1, 14, 15, 16, 17, 4, 5, 10, 11, 13, 18, 2, 3, 6, 7, 8, 9, 12}, .runs = F102, .run_count = std::size(F102)},
};
// clang-format on

}  // namespace

// Returns -1 when the code has no row in this stage's table, otherwise whatever spawn_formation
// returns. Codes such as 1, 2 and 102 also exist in the second stage with other contents, so the
// caller has to pick the function of the right stage.
int spawn_formation_stage1(int formation_code) {
    const Formation* f =
        find_formation(STAGE1_FORMATIONS, static_cast<int>(std::size(STAGE1_FORMATIONS)), formation_code);
    return f ? spawn_formation(*f) : -1;
}
