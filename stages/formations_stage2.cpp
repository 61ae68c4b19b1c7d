// The formations of the second stage.
#include <iterator>

#include "enemies/ids/stage2_ids.h"
#include "stages/formations.h"

namespace {

using stage2::Behaviour;
using stage2::Graphic;

// Used by F1 and F2, which share picture and hit points too; those two differ in behaviour and in
// points, 150 against 250.
constexpr HitShape FIGHTER{15, 50, 30};
// Only the third value is set here, whereas TURRET sets only the first two. The gunships F11, F12
// and F15 combine both kinds, one for the bodies and one for the turrets.
constexpr HitShape GUNSHIP_BODY{0, 0, 50};
constexpr HitShape TURRET{30, 20, 0};
constexpr HitShape CROSSER_BODY{50, 80, 50};
constexpr HitShape CROSSER_GUNS{20, 30, 0};
constexpr HitShape POD{20, 15, 0};

// clang-format off
constexpr PartRun F1[] = {
    {.graphic = Graphic::Fighter, .behaviour = Behaviour::SpreadBurst, .hit_points = 250, .shape = FIGHTER, .coins = 4,
     .points = 150},
};
constexpr PartRun F2[] = {
    {.graphic = Graphic::Fighter, .behaviour = Behaviour::FarFighter, .hit_points = 250, .shape = FIGHTER, .coins = 4,
     .points = 250},
};
// Spells out its shape instead of using FIGHTER, so edits to that constant do not reach this
// craft.
constexpr PartRun F5[] = {
    {.graphic = Graphic::SideFighter, .behaviour = Behaviour::AimedShot, .hit_points = 200, .shape = {10, 40, 20},
     .coins = 4, .points = 100},
};

constexpr Vec2 F6_GUNS[] = {{0, -20}, {0, 20}};
// Three roots and no children: the guns are 1 and 2, the core is 3. The table lists them as {1, 2,
// 3} with core_slot 2, which counted from 0 selects part 3. The core gives no offsets and so keeps
// the default position, with the guns 20 to either side of it in y.
constexpr PartRun F6[] = {
    {.first = 1, .last = 2, .graphic = Graphic::MidBossGun, .behaviour = Behaviour::MidBossGun, .hit_points = 1500,
     .shape = {40, 20, 0}, .offsets = F6_GUNS, .coins = 5, .points = 200},
    {.first = 3, .last = 3, .graphic = Graphic::MidBossCore, .behaviour = Behaviour::MidBossCore, .hit_points = 3000,
     .shape = {20, 50, 30}, .coins = 12, .points = 400, .offset2 = {0, -20}},
};

constexpr PartRun F8[] = {
    {.graphic = Graphic::Diver, .behaviour = Behaviour::DownwardShots, .hit_points = 50, .shape = {10, 25, 0},
     .coins = 1, .points = 50},
};
// Matches F8 in everything but the behaviour.
constexpr PartRun F9[] = {
    {.graphic = Graphic::Diver, .behaviour = Behaviour::SparseDownwardShots, .hit_points = 50, .shape = {10, 25, 0},
     .coins = 1, .points = 50},
};

// A single entry, enough because the runs that use it cover part 1 alone. F11 and F12 both point
// here, so moving the body moves it in both formations.
constexpr Vec2 BODY_BEHIND[] = {{-50, 0}};
// The body is part 1, but the table writes the roots as {2, 1} with core_slot 0, so the turret is
// the core and the body is the second root. Swapping the roots without changing core_slot would
// make the body the core.
constexpr PartRun F11[] = {
    {.first = 1, .last = 1, .graphic = Graphic::GunshipBody, .behaviour = Behaviour::None, .hit_points = 300,
     .shape = GUNSHIP_BODY, .offsets = BODY_BEHIND, .coins = 2, .points = 100},
    {.first = 2, .last = 2, .graphic = Graphic::GunshipTurret, .behaviour = Behaviour::TurretFan, .hit_points = 600,
     .shape = TURRET, .coins = 3, .points = 300},
};
// Has the numbers and layout of F11 with its own pictures and another turret behaviour. The roots
// {2, 1} again put the turret in slot 0.
constexpr PartRun F12[] = {
    {.first = 1, .last = 1, .graphic = Graphic::SecondGunshipBody, .behaviour = Behaviour::None, .hit_points = 300,
     .shape = GUNSHIP_BODY, .offsets = BODY_BEHIND, .coins = 2, .points = 100},
    {.first = 2, .last = 2, .graphic = Graphic::SecondGunshipTurret, .behaviour = Behaviour::TurretBursts,
     .hit_points = 600, .shape = TURRET, .coins = 3, .points = 300},
};

// Three entries for the bodies, parts 1 to 3. F15_TURRETS has two for parts 4 to 5; the lengths
// must keep step with the runs.
constexpr Vec2 F15_GUNS[] = {{-70, 0}, {-50, -30}, {-50, 30}};
constexpr Vec2 F15_TURRETS[] = {{-10, -27}, {-10, 27}};
// Part 6 takes the turrets 4 and 5 as children, while the bodies 1 to 3 are roots of their own.
// Together that makes the roots {6, 1, 2, 3}, with part 6 in slot 0 as the core. The bodies reuse
// the picture of F11 but have 400 hit points instead of 300.
constexpr PartRun F15[] = {
    {.first = 1, .last = 3, .graphic = Graphic::GunshipBody, .behaviour = Behaviour::None, .hit_points = 400,
     .shape = GUNSHIP_BODY, .offsets = F15_GUNS, .coins = 2, .points = 100},
    {.first = 4, .last = 5, .graphic = Graphic::GunshipTurret, .behaviour = Behaviour::SweepingBursts,
     .hit_points = 600, .shape = TURRET, .offsets = F15_TURRETS, .coins = 3, .points = 300},
    {.first = 6, .last = 6, .graphic = Graphic::ThreeGunShip, .behaviour = Behaviour::RotatingCross, .hit_points = 1500,
     .shape = TURRET, .coins = 4, .points = 400, .children = {4, 5}},
};

constexpr Vec2 CROSSER_BEHIND[] = {{-45, 0}};
// The ship is part 1 and its guns part 2, yet the roots run {2, 1}, so core_slot 0 selects the
// guns. The ship has no behaviour of its own; the guns carry the one of this formation.
constexpr PartRun F21[] = {
    {.first = 1, .last = 1, .graphic = Graphic::CrossingShip, .behaviour = Behaviour::None, .hit_points = 600,
     .shape = CROSSER_BODY, .offsets = CROSSER_BEHIND, .coins = 4, .points = 100},
    {.first = 2, .last = 2, .graphic = Graphic::CrossingShipGuns, .behaviour = Behaviour::BatteryRow, .hit_points = 900,
     .shape = CROSSER_GUNS, .coins = 4, .points = 300},
};
// Same shapes and offsets as F21, with more hit points: 2000 and 2400 against 600 and 900. Neither
// part has a behaviour here, and the table gives this formation the type 201 where F21 has 0.
constexpr PartRun F22[] = {
    {.first = 1, .last = 1, .graphic = Graphic::CrossingShipWithTalk, .behaviour = Behaviour::None, .hit_points = 2000,
     .shape = CROSSER_BODY, .offsets = CROSSER_BEHIND, .coins = 4, .points = 200},
    {.first = 2, .last = 2, .graphic = Graphic::CrossingShipGuns, .behaviour = Behaviour::None, .hit_points = 2400,
     .shape = CROSSER_GUNS, .coins = 8, .points = 400},
};

// The boss: every part a root.
constexpr Vec2 AT_1[] = {{30, -60}};
// Two entries because parts 2 and 3 share a run. The outer pods stand at y 140 and -140, the inner
// ones, 1 and 4, at -60 and 60.
constexpr Vec2 AT_2_3[] = {{30, 140}, {30, -140}};
constexpr Vec2 AT_4[] = {{30, 60}};
constexpr Vec2 AT_5[] = {{0, -130}};
constexpr Vec2 AT_6[] = {{0, 130}};
constexpr Vec2 AT_7[] = {{-60, -150}};
constexpr Vec2 AT_8[] = {{-60, 150}};
constexpr Vec2 AT_9[] = {{-80, 0}};
// There is no offset for part 10 between this and AT_9: the core leaves offsets unset and keeps
// the default position.
constexpr Vec2 AT_11[] = {{60, 0}};
// The four pods need three runs. Parts 1 and 4 carry an offset2 of {0, -20} that 2 and 3 lack, and
// offset2 applies to a whole run; 1 and 4 cannot share one either, since a run spans consecutive
// numbers. The plates 5 and 6 and the arms 7 and 8 are split because their pictures differ. That
// gives ten runs for eleven parts.
constexpr PartRun F102[] = {
    {.first = 1, .last = 1, .graphic = Graphic::BossPod, .hit_points = 900, .shape = POD, .offsets = AT_1, .coins = 5,
     .points = 200, .offset2 = {0, -20}},
    {.first = 2, .last = 3, .graphic = Graphic::BossPod, .hit_points = 900, .shape = POD, .offsets = AT_2_3, .coins = 5,
     .points = 200},
    {.first = 4, .last = 4, .graphic = Graphic::BossPod, .hit_points = 900, .shape = POD, .offsets = AT_4, .coins = 5,
     .points = 200, .offset2 = {0, -20}},
    {.first = 5, .last = 5, .graphic = Graphic::BossLeftPlate, .behaviour = Behaviour::PlateAtRest, .hit_points = 1800,
     .shape = {30, 60, 0}, .offsets = AT_5, .coins = 8, .points = 300},
    {.first = 6, .last = 6, .graphic = Graphic::BossRightPlate, .behaviour = Behaviour::PlateAtRest, .hit_points = 1800,
     .shape = {30, 60, 0}, .offsets = AT_6, .coins = 8, .points = 300},
    {.first = 7, .last = 7, .graphic = Graphic::BossLeftArm, .behaviour = Behaviour::LeftArmSwing, .hit_points = 1800,
     .shape = {20, 40, 0}, .offsets = AT_7, .coins = 6, .points = 300},
    {.first = 8, .last = 8, .graphic = Graphic::BossRightArm, .behaviour = Behaviour::RightArmSwing, .hit_points = 1800,
     .shape = {20, 40, 0}, .offsets = AT_8, .coins = 6, .points = 300},
    {.first = 9, .last = 9, .graphic = Graphic::BossLauncher, .behaviour = Behaviour::LauncherAtRest,
     .hit_points = 1800, .shape = {40, 30, 0}, .offsets = AT_9, .coins = 12, .points = 300},
    {.first = 10, .last = 10, .graphic = Graphic::BossCore, .hit_points = 3600, .shape = {30, 30, 40}, .coins = 30,
     .points = 500},
    {.first = 11, .last = 11, .graphic = Graphic::BossTurret, .hit_points = 1600, .shape = {30, 20, 0},
     .offsets = AT_11, .coins = 8, .points = 300},
};

// Designated initialisers have to follow the order in which Formation declares its fields, so
// front goes before parts and armoured after speed. A row that omits them keeps the defaults. The
// boss sets both, and with core_slot -1 no root is chosen as the core, not even part 10 with the
// core picture. Its roots still have to list all eleven parts, since no run there has children.
constexpr Formation STAGE2_FORMATIONS[] = {
    {.code = 1, .type = 211, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F1, .run_count = std::size(F1)},
    {.code = 2, .type = 0, .front = true, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F2,
     .run_count = std::size(F2)},
    {.code = 5, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F5, .run_count = std::size(F5)},
    {.code = 6, .type = 202, .parts = 3, .core_slot = 2, .speed = 2, .roots = {1, 2, 3}, .runs = F6,
     .run_count = std::size(F6)},
    {.code = 8, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F8, .run_count = std::size(F8)},
    {.code = 9, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F9, .run_count = std::size(F9)},
    {.code = 11, .type = 0, .parts = 2, .core_slot = 0, .speed = 2, .roots = {2, 1}, .runs = F11,
     .run_count = std::size(F11)},
    {.code = 12, .type = 0, .parts = 2, .core_slot = 0, .speed = 2, .roots = {2, 1}, .runs = F12,
     .run_count = std::size(F12)},
    {.code = 15, .type = 0, .parts = 6, .core_slot = 0, .speed = 2, .roots = {6, 1, 2, 3}, .runs = F15,
     .run_count = std::size(F15)},
    {.code = 21, .type = 0, .parts = 2, .core_slot = 0, .speed = 2, .roots = {2, 1}, .runs = F21,
     .run_count = std::size(F21)},
    {.code = 22, .type = 201, .parts = 2, .core_slot = 0, .speed = 2, .roots = {2, 1}, .runs = F22,
     .run_count = std::size(F22)},
    {.code = 102, .type = 210, .front = true, .parts = 11, .core_slot = -1, .speed = 0, .armoured = 1,
     .roots = {9, 10, 7, 8, 11, 5, 6, 1, 2, 3, 4}, .runs = F102, .run_count = std::size(F102)},
};
// clang-format on

}  // namespace

// An unknown code yields -1 and spawns nothing from this function; a known one is handed on and
// its result returned unchanged.
int spawn_formation_stage2(int formation_code) {
    // The pointer refers into the constexpr table, which has static storage, so it stays valid for
    // the call that follows. It is null when no row matches, hence the test before it is
    // dereferenced.
    const Formation* f =
        find_formation(STAGE2_FORMATIONS, static_cast<int>(std::size(STAGE2_FORMATIONS)), formation_code);
    return f ? spawn_formation(*f) : -1;
}
