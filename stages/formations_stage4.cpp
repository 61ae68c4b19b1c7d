// The formations of the fourth stage (art set 05).
#include <iterator>

#include "enemies/ids/stage4_ids.h"
#include "stages/formations.h"

namespace {

using stage4::Behaviour;
using stage4::Graphic;

// The one-part fighters 2, 3, 8 and 9 all use this shape, so a change here alters the hit shape of
// four formations at once.
constexpr HitShape CRAFT{15, 45, 20};
constexpr HitShape SIDE_PLATE{25, 30, 0};
constexpr HitShape CORE_PLATE{30, 80, 0};
constexpr HitShape SIDE_POD{30, 50, 0};
// Formations 12 and 13 both take their hull shape from this constant and their dome shape from the
// next, which keeps the two craft alike.
constexpr HitShape WIDE_HULL{90, 40, 0};
constexpr HitShape DOME{60, 65, 0};

// clang-format off
// 1: the mid-boss, five plates around its gun (1.1).
constexpr Vec2 AT_1_2[] = {{0, -35}};
// Plates 2 and 3 sit at y -35 and 35, plates 4 and 5 at y -32 and 32. Each pair differs only in
// the sign of y, so both entries of a pair have to be moved together to keep the mid-boss
// symmetrical.
constexpr Vec2 AT_1_3[] = {{0, 35}};
constexpr Vec2 AT_1_4[] = {{0, -32}};
constexpr Vec2 AT_1_5[] = {{0, 32}};
// The entries are designated initialisers: they must follow the order of PartRun's fields, and a
// field left out keeps its default, as the gun's offsets do here. The plates agree in hit points,
// shape, coins and points, but graphic and offset differ from plate to plate, so each needs a run
// of its own.
constexpr PartRun F1[] = {
    {.first = 1, .last = 1, .graphic = Graphic::MidBossGun, .behaviour = Behaviour::None, .hit_points = 3800,
     .shape = {40, 25, 30}, .coins = 20, .points = 500},
    {.first = 2, .last = 2, .graphic = Graphic::MidBossPlate1, .behaviour = Behaviour::None, .hit_points = 2100,
     .shape = SIDE_PLATE, .offsets = AT_1_2, .coins = 8, .points = 200},
    {.first = 3, .last = 3, .graphic = Graphic::MidBossPlate2, .behaviour = Behaviour::None, .hit_points = 2100,
     .shape = SIDE_PLATE, .offsets = AT_1_3, .coins = 8, .points = 200},
    {.first = 4, .last = 4, .graphic = Graphic::MidBossPlate3, .behaviour = Behaviour::None, .hit_points = 2100,
     .shape = SIDE_PLATE, .offsets = AT_1_4, .coins = 8, .points = 200},
    {.first = 5, .last = 5, .graphic = Graphic::MidBossPlate4, .behaviour = Behaviour::None, .hit_points = 2100,
     .shape = SIDE_PLATE, .offsets = AT_1_5, .coins = 8, .points = 200},
};

// A one-part formation leaves out first and last, and its single root is part 1. F2 and F3 differ
// in behaviour alone; their hit points and rewards are written out twice, so a change to one does
// not reach the other.
constexpr PartRun F2[] = {
    {.graphic = Graphic::SmallFighter, .behaviour = Behaviour::FanAndMissile, .hit_points = 250, .shape = CRAFT,
     .coins = 4, .points = 100},
};
constexpr PartRun F3[] = {
    {.graphic = Graphic::SmallFighter, .behaviour = Behaviour::JitteredStream, .hit_points = 250, .shape = CRAFT,
     .coins = 4, .points = 100},
};

// 5: the carrier; its core 5.2 sits in root slot 4.
constexpr Vec2 AT_5_1[] = {{30, 0}};
constexpr Vec2 AT_5_2[] = {{-40, 0}};
// One entry for each part of the run from 3 to 6. A run has no field for the length of its
// offsets, so widening the range of parts needs as many new entries here.
constexpr Vec2 AT_5_3_6[] = {{-25, -50}, {-25, 50}, {53, -50}, {53, 50}};
// Three runs describe six parts, because the four guns are alike except for their place and can
// share one run.
constexpr PartRun F5[] = {
    {.first = 1, .last = 1, .graphic = Graphic::CarrierBow, .behaviour = Behaviour::None, .hit_points = 900,
     .shape = {20, 80, 30}, .offsets = AT_5_1, .coins = 7, .points = 300},
    {.first = 2, .last = 2, .graphic = Graphic::CarrierCore, .behaviour = Behaviour::SweepingMissilePair,
     .hit_points = 1200, .shape = {15, 80, 30}, .offsets = AT_5_2, .coins = 8, .points = 300},
    {.first = 3, .last = 6, .graphic = Graphic::CarrierGun, .behaviour = Behaviour::AimedLines, .hit_points = 800,
     .shape = {25, 25, 0}, .offsets = AT_5_3_6, .coins = 4, .points = 150},
};

constexpr Vec2 AT_6_2[] = {{-20, 0}};
// Both parts are roots. The core is part 1 in root slot 0, the slot that core_slot names in the
// table below, and the wings are placed at x -20.
constexpr PartRun F6[] = {
    {.first = 1, .last = 1, .graphic = Graphic::GunshipCore, .behaviour = Behaviour::MissilesAfterWings,
     .hit_points = 1200, .shape = {45, 20, 0}, .coins = 5, .points = 100},
    {.first = 2, .last = 2, .graphic = Graphic::GunshipWings, .behaviour = Behaviour::SideWings, .hit_points = 800,
     .shape = {30, 85, 0}, .offsets = AT_6_2, .coins = 7, .points = 200},
};

constexpr PartRun F8[] = {
    {.graphic = Graphic::TwinEngineFighterB, .behaviour = Behaviour::None, .hit_points = 300, .shape = CRAFT,
     .coins = 3, .points = 100},
};
// Carries the same figures as F8 under the other graphic, so the two fighters have to be tuned in
// both places to stay equal.
constexpr PartRun F9[] = {
    {.graphic = Graphic::TwinEngineFighterA, .behaviour = Behaviour::None, .hit_points = 300, .shape = CRAFT,
     .coins = 3, .points = 100},
};

// 10 and 11: a core part with two side pods.
constexpr Vec2 AT_LEFT_POD[] = {{-43, 0}};
// Formations 10 and 11 both place their pods with this pair, at x -43 and 43, so moving a pod here
// moves it on both craft.
constexpr Vec2 AT_RIGHT_POD[] = {{43, 0}};
// The pods mirror each other in more than their place: offset2 is -20 on the left and 20 on the
// right, and the left one takes RowsBackward where the right one takes RowsForward. Swapping the
// sides means swapping all of these.
constexpr PartRun F10[] = {
    {.first = 1, .last = 1, .graphic = Graphic::PodShipHull, .behaviour = Behaviour::FlankingMissilePair,
     .hit_points = 1200, .shape = CORE_PLATE, .coins = 5, .points = 400, .offset2 = {0, 20}},
    {.first = 2, .last = 2, .graphic = Graphic::PodShipLeftPod, .behaviour = Behaviour::RowsBackward, .hit_points = 800,
     .shape = SIDE_POD, .offsets = AT_LEFT_POD, .coins = 4, .points = 200, .offset2 = {-20, 0}},
    {.first = 3, .last = 3, .graphic = Graphic::PodShipRightPod, .behaviour = Behaviour::RowsForward, .hit_points = 800,
     .shape = SIDE_POD, .offsets = AT_RIGHT_POD, .coins = 4, .points = 200, .offset2 = {20, 0}},
};
// Built like F10 with deliberate-looking differences to keep when copying: the hull has 1000 hit
// points instead of 1200 and takes a named constant in place of a Behaviour member, and the right
// pod has 5 coins and 500 points where the left has 4 and 200.
constexpr PartRun F11[] = {
    {.first = 1, .last = 1, .graphic = Graphic::ClimberHull, .behaviour = BEHAVIOUR_FLANKING_PAIR_UNLESS_EASY,
     .hit_points = 1000, .shape = CORE_PLATE, .coins = 5, .points = 400, .offset2 = {0, 20}},
    {.first = 2, .last = 2, .graphic = Graphic::ClimberLeftPod, .behaviour = Behaviour::RowsBackward, .hit_points = 800,
     .shape = SIDE_POD, .offsets = AT_LEFT_POD, .coins = 4, .points = 200, .offset2 = {-20, 0}},
    {.first = 3, .last = 3, .graphic = Graphic::ClimberRightPod, .behaviour = Behaviour::RowsForward, .hit_points = 800,
     .shape = SIDE_POD, .offsets = AT_RIGHT_POD, .coins = 5, .points = 500, .offset2 = {20, 0}},
};

// 12 and 13: a wide hull under a dome.
constexpr Vec2 AT_DOME[] = {{0, 10}};
// The dome is part 2 but stands in root slot 0; the hull is part 1 in slot 1, which is the core
// slot.
constexpr PartRun F12[] = {
    {.first = 1, .last = 1, .graphic = Graphic::LeftLargeCraftHull, .behaviour = Behaviour::FlankingMissilePair,
     .hit_points = 1700, .shape = WIDE_HULL, .coins = 5, .points = 500},
    {.first = 2, .last = 2, .graphic = Graphic::LeftLargeCraftDome, .behaviour = Behaviour::RowsSideways,
     .hit_points = 1200, .shape = DOME, .offsets = AT_DOME, .coins = 4, .points = 300, .offset2 = {0, 15}},
};
// Differs from F12 only in its two graphics.
constexpr PartRun F13[] = {
    {.first = 1, .last = 1, .graphic = Graphic::RightLargeCraftHull, .behaviour = Behaviour::FlankingMissilePair,
     .hit_points = 1700, .shape = WIDE_HULL, .coins = 5, .points = 500},
    {.first = 2, .last = 2, .graphic = Graphic::RightLargeCraftDome, .behaviour = Behaviour::RowsSideways,
     .hit_points = 1200, .shape = DOME, .offsets = AT_DOME, .coins = 4, .points = 300, .offset2 = {0, 15}},
};

// 99: the boss. Its core 99.19 carries six of the graphic-594 parts.
constexpr Vec2 AT_99_1_6[] = {{53, -174}, {53, 174}, {-57, -74}, {-57, 74}, {-85, -163}, {-85, 163}};
// The plates at negative y; the next array repeats the same x values, -56 and 70, at positive y.
// Part 7 therefore faces part 9, and part 8 faces part 10.
constexpr Vec2 AT_99_7_8[] = {{-56, -95}, {70, -95}};
constexpr Vec2 AT_99_9_10[] = {{-56, 95}, {70, 95}};
// The first six entries repeat AT_99_1_6, so turrets 11 to 16 have the same offsets as parts 1 to
// 6: parts 1 and 11, for example, both have {53, -174}. Only parts 17 and 18 have offsets of their
// own. A change to one of the shared places belongs in both arrays.
constexpr Vec2 AT_99_11_18[] = {{53, -174}, {53, 174}, {-57, -74}, {-57, 74},
                                {-85, -163}, {-85, 163}, {107, -80}, {107, 80}};
// Five runs cover 19 parts, and the core is the only one given a shape here. Its children 11 to 16
// are absent from the root list: 13 roots and 6 children make up the 19.
constexpr PartRun F99[] = {
    {.first = 1, .last = 6, .graphic = Graphic::BossOpening, .behaviour = Behaviour::None, .hit_points = 2400,
     .offsets = AT_99_1_6, .coins = 8, .points = 300},
    {.first = 7, .last = 8, .graphic = Graphic::BossFlankPlateA, .behaviour = Behaviour::None, .hit_points = 1200,
     .offsets = AT_99_7_8, .coins = 5, .points = 400, .offset2 = {30, -20}},
    {.first = 9, .last = 10, .graphic = Graphic::BossFlankPlateB, .behaviour = Behaviour::None, .hit_points = 1200,
     .offsets = AT_99_9_10, .coins = 5, .points = 400, .offset2 = {-30, -20}},
    {.first = 11, .last = 18, .graphic = Graphic::BossTurret, .behaviour = Behaviour::None, .hit_points = 2400,
     .offsets = AT_99_11_18, .coins = 5, .points = 400, .offset2 = {0, 20}},
    {.first = 19, .last = 19, .graphic = Graphic::BossCore, .behaviour = Behaviour::None, .hit_points = 6400,
     .shape = {30, 30, 0}, .coins = 40, .points = 500, .children = {11, 12, 13, 14, 15, 16}},
};

// The field parts counts parts, not runs. The entries of roots are part numbers, while core_slot
// is an index into roots counted from 0: in code 5, slot 4 holds part 2, the core. Reordering
// roots therefore means checking core_slot, which is -1 where no slot is named. Codes 4 and 7 have
// no row.
constexpr Formation STAGE4_FORMATIONS[] = {
    {.code = 1, .type = 580, .parts = 5, .core_slot = -1, .speed = 1, .armoured = 1, .roots = {4, 5, 1, 2, 3},
     .runs = F1, .run_count = std::size(F1)},
    {.code = 2, .type = 0, .parts = 1, .core_slot = 0, .speed = 1, .roots = {1}, .runs = F2, .run_count = std::size(F2)},
    {.code = 3, .type = 0, .parts = 1, .core_slot = 0, .speed = 1, .roots = {1}, .runs = F3, .run_count = std::size(F3)},
    {.code = 5, .type = 507, .front = true, .parts = 6, .core_slot = 4, .speed = 1, .roots = {3, 4, 5, 6, 2, 1},
     .runs = F5, .run_count = std::size(F5)},
    {.code = 6, .type = 506, .front = true, .parts = 2, .core_slot = 0, .speed = 1, .scale = 0.85f, .roots = {1, 2},
     .runs = F6, .run_count = std::size(F6)},
    {.code = 8, .type = 0, .parts = 1, .core_slot = 0, .speed = 1, .roots = {1}, .runs = F8, .run_count = std::size(F8)},
    {.code = 9, .type = 0, .parts = 1, .core_slot = 0, .speed = 1, .roots = {1}, .runs = F9, .run_count = std::size(F9)},
    {.code = 10, .type = 510, .front = true, .parts = 3, .core_slot = 2, .speed = 1, .roots = {2, 3, 1}, .runs = F10,
     .run_count = std::size(F10)},
    {.code = 11, .type = 511, .parts = 3, .core_slot = 2, .speed = 1, .roots = {3, 2, 1}, .runs = F11,
     .run_count = std::size(F11)},
    {.code = 12, .type = 512, .front = true, .parts = 2, .core_slot = 1, .speed = 1, .roots = {2, 1}, .runs = F12,
     .run_count = std::size(F12)},
    {.code = 13, .type = 513, .front = true, .parts = 2, .core_slot = 1, .speed = 1, .roots = {2, 1}, .runs = F13,
     .run_count = std::size(F13)},
    {.code = 99, .type = 0, .front = true, .parts = 19, .core_slot = -1, .speed = 1, .armoured = 1,
     .roots = {7, 9, 8, 10, 17, 18, 19, 1, 2, 5, 6, 3, 4}, .runs = F99, .run_count = std::size(F99)},
};
// clang-format on

}  // namespace

// Finds the row for the code and passes it to spawn_formation, whose result goes straight back to
// the caller.
int spawn_formation_stage4(int formation_code) {
    const Formation* f =
        find_formation(STAGE4_FORMATIONS, static_cast<int>(std::size(STAGE4_FORMATIONS)), formation_code);
    // When the lookup gives null, nothing is spawned and the caller gets -1.
    return f ? spawn_formation(*f) : -1;
}
