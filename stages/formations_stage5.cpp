// The formations of the last stage: its fighters and gunships, the scenery flocks, the far
// visitors, the mid-stage boss (99), the final boss (101) and the battleship (110), whose
// rings of parts are placed with sines and cosines when the table is first built.
#include <array>
#include <cmath>
#include <iterator>

#include "enemies/ids/stage5_ids.h"
#include "stages/formations.h"

namespace {

using stage5::Behaviour;
using stage5::Graphic;

// The float nearest to pi / 2, a quarter turn in radians.
constexpr float HALF_PI = 1.5707964f;
// Shared by formations 9, 80, 81 and 102 and by all eleven parts of the mid-stage boss, so
// resizing it for one enemy resizes it for the others too.
constexpr HitShape BOX_30{30, 30, 0};

// ---------------------------------------------------------------------------
// Single-part enemies.

// clang-format off
constexpr PartRun F9[] = {
    {.graphic = Graphic::BankingFighter, .behaviour = Behaviour::None, .hit_points = 150, .shape = BOX_30,
     .coins = 1, .points = 100},
};
constexpr PartRun F10[] = {
    {.graphic = Graphic::BackingGunship, .behaviour = Behaviour::AimedSheaf, .hit_points = 200,
     .shape = {10, 40, 20}, .coins = 4, .points = 100},
};
constexpr PartRun F11[] = {
    {.graphic = Graphic::Fighter, .behaviour = Behaviour::BackMissileFan, .hit_points = 200, .shape = {10, 40, 20},
     .coins = 4, .points = 100},
};
// The same craft as F11 with another behaviour. Their rows in the formation table differ as well:
// 11 has a type and a draw layer, while 12 sets front instead.
constexpr PartRun F12[] = {
    {.graphic = Graphic::Fighter, .behaviour = Behaviour::AimedSheaf, .hit_points = 200, .shape = {10, 40, 20},
     .coins = 4, .points = 100},
};
constexpr PartRun F15[] = {
    {.graphic = Graphic::CurvingDiver, .behaviour = Behaviour::SideStream, .hit_points = 200, .shape = {15, 50, 30},
     .coins = 5, .points = 100},
};
// The graphic is a named constant here and not a member of Graphic, unlike the other runs of this
// stage.
constexpr PartRun F80[] = {
    {.graphic = GRAPHIC_RANDOM_FLOCK_CRAFT, .behaviour = Behaviour::None, .hit_points = 1000, .shape = BOX_30, .coins = 5,
     .points = 500},
};
constexpr PartRun F81[] = {
    {.graphic = Graphic::SinkingCraft, .behaviour = Behaviour::None, .hit_points = 1000, .shape = BOX_30, .coins = 5,
     .points = 500},
};
// The four far craft, 90 to 93, differ only in graphic. They name no shape, are worth 0 points and
// have 9999 hit points, and their rows in the formation table set both speed and collidable to 0.
constexpr PartRun F90[] = {
    {.graphic = Graphic::FarCraftA, .behaviour = Behaviour::None, .hit_points = 9999, .coins = 6, .points = 0},
};
constexpr PartRun F91[] = {
    {.graphic = Graphic::DriftingFarCraftA, .behaviour = Behaviour::None, .hit_points = 9999, .coins = 6, .points = 0},
};
constexpr PartRun F92[] = {
    {.graphic = Graphic::FarCraftB, .behaviour = Behaviour::None, .hit_points = 9999, .coins = 6, .points = 0},
};
constexpr PartRun F93[] = {
    {.graphic = Graphic::DriftingFarCraftB, .behaviour = Behaviour::None, .hit_points = 9999, .coins = 6, .points = 0},
};
constexpr PartRun F102[] = {
    {.graphic = Graphic::EscortCraft, .behaviour = Behaviour::CraftTurret, .hit_points = 150, .shape = BOX_30,
     .coins = 5, .points = 150},
};

// ---------------------------------------------------------------------------
// Formation 20 (type 420): a hull, two wings with their guns, and a nose.

constexpr Vec2 F20_WING_A[] = {{-10, 75}};
// The mirror image of wing A in y. Part 4 uses wing A and carries gun 2; part 5 uses this one and
// carries gun 3.
constexpr Vec2 F20_WING_B[] = {{-10, -75}};
constexpr Vec2 F20_NOSE[] = {{25, 0}};
// The guns, parts 2 and 3, are children of the wings and name no offsets of their own. That leaves
// four roots, 6, 1, 4 and 5, and with the two children they make up the six parts. The hull is the
// core, in root slot 1.
constexpr PartRun F20[] = {
    {.first = 1, .last = 1, .graphic = Graphic::StraightFallerHull, .behaviour = Behaviour::None, .hit_points = 1500,
     .shape = {30, 70, 60}, .coins = 10, .points = 300, .aux = 432},
    {.first = 2, .last = 3, .graphic = Graphic::StraightFallerWingGun, .behaviour = Behaviour::RingGroups,
     .hit_points = 900, .coins = 5, .points = 500},
    {.first = 4, .last = 4, .graphic = Graphic::StraightFallerWing, .behaviour = Behaviour::UpperShots,
     .hit_points = 900, .shape = {60, 30, 0}, .offsets = F20_WING_A, .coins = 8, .points = 200, .children = {2}},
    {.first = 5, .last = 5, .graphic = Graphic::StraightFallerWing, .behaviour = Behaviour::UpperShots,
     .hit_points = 900, .shape = {60, 30, 0}, .offsets = F20_WING_B, .coins = 8, .points = 200, .children = {3}},
    {.first = 6, .last = 6, .graphic = Graphic::StraightFallerNose, .behaviour = Behaviour::None, .hit_points = 900,
     .shape = {60, 60, 0}, .offsets = F20_NOSE, .coins = 5, .points = 200},
};

// Formation 21 (type 421): a body with two side plates and two guns.
constexpr Vec2 F21_PLATES[] = {{-5, -64}, {-5, 64}};
// Plates and guns both list the side of negative y first, so plate 2 and gun 4 are on one side and
// plate 3 and gun 5 on the other.
constexpr Vec2 F21_GUNS[] = {{10, -60}, {10, 60}};
constexpr PartRun F21[] = {
    {.first = 1, .last = 1, .graphic = Graphic::DriftingCraftBody, .behaviour = Behaviour::FallingStream,
     .hit_points = 1200, .shape = {20, 50, 30}, .coins = 5, .points = 500},
    {.first = 2, .last = 3, .graphic = Graphic::DriftingCraftPlate, .behaviour = Behaviour::None, .hit_points = 400,
     .shape = {30, 25, 0}, .offsets = F21_PLATES, .coins = 5, .points = 500},
    {.first = 4, .last = 5, .graphic = Graphic::DriftingCraftGun, .behaviour = Behaviour::TurningShots,
     .hit_points = 500, .shape = {45, 15, 0}, .offsets = F21_GUNS, .coins = 5, .points = 500},
};

// Formation 30 (type 430): the roaming gunship, its core in root slot 3.
constexpr Vec2 F30_GUNS[] = {{25, 45}, {25, -45}};
constexpr Vec2 F30_LAUNCHER[] = {{10, 0}};
// The body is part 1 but comes last among the roots {4, 2, 3, 1}, which is why the core slot is 3.
// The body names no shape, and the formation's row sets collidable to 0.
constexpr PartRun F30[] = {
    {.first = 1, .last = 1, .graphic = Graphic::GunshipBody, .behaviour = Behaviour::GunshipCore, .hit_points = 2800,
     .coins = 10, .points = 400, .offset2 = {0, -20}},
    {.first = 2, .last = 3, .graphic = Graphic::GunshipTwinGun, .behaviour = Behaviour::GunshipTwins,
     .hit_points = 1200, .shape = {0, 0, 30}, .offsets = F30_GUNS, .coins = 5, .points = 200, .offset2 = {0, -5}},
    {.first = 4, .last = 4, .graphic = Graphic::GunshipLauncher, .behaviour = Behaviour::GunshipLauncher,
     .hit_points = 3000, .shape = {60, 30, 0}, .offsets = F30_LAUNCHER, .coins = 8, .points = 300},
};

// ---------------------------------------------------------------------------
// Formation 99 (type 490): the mid-stage boss, eleven roots without a core.

constexpr Vec2 AT_99_1[] = {{42, 109}};
// The arms come in mirrored pairs three numbers apart: parts 1, 2 and 3 at positive y match 4, 5
// and 6 at negative y with the same x. Parts 7 and 8, and 9 and 10, are mirrored in the same way.
// Both entries of a pair have to move together.
constexpr Vec2 AT_99_2[] = {{49, 166}};
constexpr Vec2 AT_99_3[] = {{22, 39}};
constexpr Vec2 AT_99_4[] = {{42, -109}};
constexpr Vec2 AT_99_5[] = {{49, -166}};
constexpr Vec2 AT_99_6[] = {{22, -39}};
constexpr Vec2 AT_99_7[] = {{39, 149}};
constexpr Vec2 AT_99_8[] = {{39, -149}};
constexpr Vec2 AT_99_9[] = {{-115, 94}};
constexpr Vec2 AT_99_10[] = {{-115, -94}};
// No run names a behaviour, so each keeps PartRun's default. The halves of a pair have equal hit
// points and points, but the pods differ in coins: part 9 has 8 and part 10 has 10. The body, part
// 11, names no offset and comes first among the roots.
constexpr PartRun F99[] = {
    {.first = 1, .last = 1, .graphic = Graphic::MidbossMiddleArmB, .hit_points = 1200, .shape = BOX_30,
     .offsets = AT_99_1, .coins = 8, .points = 500},
    {.first = 2, .last = 2, .graphic = Graphic::MidbossOuterArmB, .hit_points = 1200, .shape = BOX_30,
     .offsets = AT_99_2, .coins = 8, .points = 500},
    {.first = 3, .last = 3, .graphic = Graphic::MidbossInnerArmB, .hit_points = 1200, .shape = BOX_30,
     .offsets = AT_99_3, .coins = 8, .points = 500},
    {.first = 4, .last = 4, .graphic = Graphic::MidbossMiddleArmA, .hit_points = 1200, .shape = BOX_30,
     .offsets = AT_99_4, .coins = 8, .points = 500},
    {.first = 5, .last = 5, .graphic = Graphic::MidbossOuterArmA, .hit_points = 1200, .shape = BOX_30,
     .offsets = AT_99_5, .coins = 8, .points = 500},
    {.first = 6, .last = 6, .graphic = Graphic::MidbossInnerArmA, .hit_points = 1200, .shape = BOX_30,
     .offsets = AT_99_6, .coins = 8, .points = 500},
    {.first = 7, .last = 7, .graphic = Graphic::MidbossFlankA, .hit_points = 2800, .shape = BOX_30,
     .offsets = AT_99_7, .coins = 12, .points = 800},
    {.first = 8, .last = 8, .graphic = Graphic::MidbossFlankB, .hit_points = 2800, .shape = BOX_30,
     .offsets = AT_99_8, .coins = 12, .points = 800},
    {.first = 9, .last = 9, .graphic = Graphic::MidbossPodB, .hit_points = 1900, .shape = BOX_30, .offsets = AT_99_9,
     .coins = 8, .points = 800},
    {.first = 10, .last = 10, .graphic = Graphic::MidbossPodA, .hit_points = 1900, .shape = BOX_30,
     .offsets = AT_99_10, .coins = 10, .points = 800},
    {.first = 11, .last = 11, .graphic = Graphic::MidbossBody, .hit_points = 4000, .shape = BOX_30, .coins = 30,
     .points = 1000},
};

// ---------------------------------------------------------------------------
// Formation 101: the final boss, eleven roots of 9999 hit points without shapes; the mover
// gives its forms their hit points and shapes.

constexpr Vec2 AT_101_2[] = {{45, 60}};
// Pods 2 and 3 at y 60 and 130 are mirrored by pods 4 and 5 at y -60 and -130.
constexpr Vec2 AT_101_3[] = {{45, 130}};
constexpr Vec2 AT_101_4[] = {{45, -60}};
constexpr Vec2 AT_101_5[] = {{45, -130}};
constexpr Vec2 AT_101_6[] = {{47, 0}};
constexpr Vec2 AT_101_7[] = {{-112, 0}};
constexpr Vec2 AT_101_8[] = {{0, -95}};
constexpr Vec2 AT_101_9[] = {{0, 95}};
constexpr Vec2 AT_101_10[] = {{10, -45}};
constexpr Vec2 AT_101_11[] = {{10, 45}};
// The inner pods, 2 and 4, have an offset2 of {0, -20} and the outer ones, 3 and 5, have none,
// which is why the four pods can't share a run. The body is part 1 but stands in root slot 2,
// behind the two glows, and core_slot is 2 to match.
constexpr PartRun F101[] = {
    {.first = 1, .last = 1, .graphic = Graphic::FinalBossBody, .hit_points = 9999, .coins = 40, .points = 800},
    {.first = 2, .last = 2, .graphic = Graphic::FinalBossPod, .hit_points = 9999, .offsets = AT_101_2, .coins = 12,
     .points = 400, .offset2 = {0, -20}},
    {.first = 3, .last = 3, .graphic = Graphic::FinalBossPod, .hit_points = 9999, .offsets = AT_101_3, .coins = 12,
     .points = 400},
    {.first = 4, .last = 4, .graphic = Graphic::FinalBossPod, .hit_points = 9999, .offsets = AT_101_4, .coins = 12,
     .points = 400, .offset2 = {0, -20}},
    {.first = 5, .last = 5, .graphic = Graphic::FinalBossPod, .hit_points = 9999, .offsets = AT_101_5, .coins = 12,
     .points = 400},
    {.first = 6, .last = 6, .graphic = Graphic::FinalBossArmour, .hit_points = 9999, .offsets = AT_101_6,
     .coins = 20, .points = 500},
    {.first = 7, .last = 7, .graphic = Graphic::FinalBossTail, .hit_points = 9999, .offsets = AT_101_7, .coins = 20,
     .points = 350},
    {.first = 8, .last = 8, .graphic = Graphic::FinalBossFlankA, .hit_points = 9999, .offsets = AT_101_8,
     .coins = 10, .points = 300},
    {.first = 9, .last = 9, .graphic = Graphic::FinalBossFlankB, .hit_points = 9999, .offsets = AT_101_9,
     .coins = 10, .points = 300},
    {.first = 10, .last = 10, .graphic = Graphic::FinalBossGlowA, .hit_points = 9999, .offsets = AT_101_10,
     .coins = 8, .points = 200},
    {.first = 11, .last = 11, .graphic = Graphic::FinalBossGlowB, .hit_points = 9999, .offsets = AT_101_11,
     .coins = 8, .points = 200},
};
// clang-format on

// ---------------------------------------------------------------------------
// Formation 110 (type 1001): the battleship. Part numbers:
//   1        the bridge (1002), last root
//   2-9      the hull sections' turrets (1004), one under each of 42-49
//   10-41    the row guns (1005), four under each hull section
//   42-49    the hull sections (1003) on a ring of radius 480
//   50-61    the small turrets (1006) of the centre, on a ring of radius 256
//   62       the centre (1001), carrying 50-61
//   63-70    the side blocks (1007, 1008)
//   71       the core (1009), root slot 17

constexpr int SHIP_PARTS = 71;
// Entry k belongs to hull section 42 + k. The ring is symmetrical in x (18 and 162, 62 and 118,
// 204 and 336, 245 and 295) but not in y, where 18 degrees is answered by 336 and not by 342.
constexpr float HULL_DEGREES[8] = {18, 62, 118, 162, 204, 245, 295, 336};
// Entry k belongs to small turret 50 + k. The turrets come in threes around the directions 0, 180,
// 90 and -90: first the two at 28 degrees to either side, then the middle one.
constexpr float TURRET_DEGREES[12] = {28, -28, 0, 208, 152, 180, 118, 62, 90, -62, -118, -90};
// Goes index by index with the three offset arrays below: entry k is the angle that points towards
// offset k, as HALF_PI does for {0, 104}. Reordering one of the arrays means reordering all four.
constexpr float QUARTERS[4] = {0.0f, HALF_PI, PI_F, -HALF_PI};
constexpr Vec2 GUN_OFFSETS[4] = {{104, 0}, {0, 104}, {-104, 0}, {0, -104}};
constexpr Vec2 BLOCK_OFFSETS[4] = {{150, 0}, {0, 150}, {-150, 0}, {0, -150}};
constexpr Vec2 SMALL_BLOCK_OFFSETS[4] = {{140, 0}, {0, 140}, {-140, 0}, {0, -140}};

// N degrees as the float nearest N x pi / 180.
float degrees(float n) { return static_cast<float>(static_cast<double>(n) * 3.14159265358979323846 / 180.0); }

// r x (cos t, sin t), each product rounded once.
Vec2 on_ring(float r, float t) { return Vec2{fmul(r, fcos(t)), fmul(r, fsin(t))}; }

// Holds the runs of the battleship together with the ring positions that are worked out while the
// runs are filled in.
struct ShipTable {
    std::array<Vec2, 8> hull_at;
    std::array<Vec2, 12> turret_at;
    // Exactly full: the bridge 1, the hull turrets 1, the row guns 32, the hull sections 8, the
    // small turrets 12, the centre 1, the blocks 8 and the core 1 make 64 runs. Another run needs
    // a larger array first.
    std::array<PartRun, 64> runs;
    int count = 0;
};

// Makes a run for the one part n; the caller then sets whatever else the part needs, and fields
// that nobody sets keep PartRun's defaults. The part number is narrowed to int8_t, so n must not
// exceed 127; the ship ends at 71.
PartRun single(int n, Graphic graphic, Behaviour behaviour, int hp, int coins, int points) {
    PartRun r;
    r.first = static_cast<int8_t>(n);
    r.last = static_cast<int8_t>(n);
    r.graphic = graphic;
    r.behaviour = behaviour;
    r.hit_points = hp;
    r.coins = coins;
    r.points = points;
    return r;
}

// Fills the table on the first call, by running the lambda that initialises the static, and
// returns a reference to that same table from then on. The runs are added in rising order of part
// number.
const ShipTable& ship_table() {
    static const ShipTable table = [] {
        ShipTable t;
        // Stores the run at count and then advances it, so count is both the next free place and
        // the number of runs that battleship_formation passes on.
        auto add = [&t](const PartRun& r) { t.runs[t.count++] = r; };
        add(single(1, Graphic::BattleshipBridge, Behaviour::None, 1200, 8, 500));
        PartRun turrets = single(2, Graphic::BattleshipHullTurret, Behaviour::None, 1800, 8, 300);
        // Widens the run from part 2 alone to parts 2 to 9. The eight turrets share every value,
        // so a single run is enough for them.
        turrets.last = 9;
        turrets.angle = HALF_PI;
        turrets.offset2 = Vec2{0, -30};
        add(turrets);
        // The guns need a run each because offset and angle change from one to the next. The
        // remainder of (n - 10) by 4 picks both: gun 10 gets {104, 0} and angle 0, gun 11 {0, 104}
        // and a quarter turn, and gun 14 starts over with {104, 0}.
        for (int n = 10; n <= 41; ++n) {
            PartRun gun = single(n, Graphic::BattleshipRowGun, Behaviour::BattleshipRowGun, 1000, 5, 200);
            gun.shape = HitShape{0, 0, 55};
            gun.offsets = &GUN_OFFSETS[(n - 10) % 4];
            gun.angle = QUARTERS[(n - 10) % 4];
            add(gun);
        }
        for (int k = 0; k < 8; ++k) {
            // For k = 0 this is 18 degrees on the ring of 480, so section 42 lies at about {456.5,
            // 148.3}.
            t.hull_at[k] = on_ring(480.0f, degrees(HULL_DEGREES[k]));
            PartRun hull =
                single(42 + k, Graphic::BattleshipHullSection, Behaviour::BattleshipHullSection, 1000, 8, 100);
            hull.offsets = &t.hull_at[k];
            hull.offset2 = Vec2{0, -30};
            // Section 42 + k carries four consecutive row guns, then one hull turret in the fifth
            // place. For k = 1, section 43 gets guns 14 to 17 and turret 3; for k = 7, section 49
            // gets guns 38 to 41 and turret 9.
            for (int c = 0; c < 4; ++c) hull.children[c] = static_cast<int8_t>(10 + 4 * k + c);
            hull.children[4] = static_cast<int8_t>(2 + k);
            add(hull);
        }
        for (int k = 0; k < 12; ++k) {
            // Converted once and used three times: for the place on the ring, for the angle and
            // for aux. Turret 50, at 28 degrees, lies at about {226, 120} and is turned by the
            // same 28 degrees.
            const float a = degrees(TURRET_DEGREES[k]);
            t.turret_at[k] = on_ring(256.0f, a);
            PartRun turret = single(50 + k, Graphic::BattleshipSmallTurret, Behaviour::None, 800, 3, 100);
            turret.offsets = &t.turret_at[k];
            turret.angle = a;
            turret.aux = a;
            add(turret);
        }
        PartRun centre = single(62, Graphic::BattleshipCentre, Behaviour::None, 1200, 8, 500);
        // Makes parts 50 to 61 children of the centre. The children must number the same parts as
        // the loop above, so a change to the count of turrets has to be made in both.
        for (int c = 0; c < 12; ++c) centre.children[c] = static_cast<int8_t>(50 + c);
        add(centre);
        // Blocks 63 to 66 stand 150 from the middle, one in each quarter direction and turned to
        // match.
        for (int k = 0; k < 4; ++k) {
            PartRun block = single(63 + k, Graphic::BattleshipSideBlock, Behaviour::None, 2400, 8, 300);
            block.offsets = &BLOCK_OFFSETS[k];
            block.angle = QUARTERS[k];
            block.offset2 = Vec2{0, 40};
            add(block);
        }
        // Blocks 67 to 70 repeat the four directions at 140, with half the hit points of the
        // larger blocks and no offset2.
        for (int k = 0; k < 4; ++k) {
            PartRun block = single(67 + k, Graphic::BattleshipSmallBlock, Behaviour::None, 1200, 5, 150);
            block.offsets = &SMALL_BLOCK_OFFSETS[k];
            block.angle = QUARTERS[k];
            add(block);
        }
        PartRun core = single(71, Graphic::BattleshipCore, Behaviour::None, 5600, 32, 400);
        core.angle = HALF_PI;
        core.aux = HALF_PI;
        core.offset2 = Vec2{0, 80};
        add(core);
        return t;
    }();
    return table;
}

// clang-format off
constexpr Formation STAGE5_FORMATIONS[] = {
    {.code = 9, .type = 0, .parts = 1, .core_slot = 0, .speed = 1, .roots = {1}, .runs = F9,
     .run_count = std::size(F9)},
    {.code = 10, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .draw_layer = 1, .roots = {1}, .runs = F10,
     .run_count = std::size(F10)},
    {.code = 11, .type = 411, .parts = 1, .core_slot = 0, .speed = 2, .draw_layer = 1, .roots = {1}, .runs = F11,
     .run_count = std::size(F11)},
    {.code = 12, .type = 0, .front = true, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F12,
     .run_count = std::size(F12)},
    {.code = 15, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .draw_layer = 1, .roots = {1}, .runs = F15,
     .run_count = std::size(F15)},
    {.code = 20, .type = 420, .parts = 6, .core_slot = 1, .speed = 1, .armoured = 1, .roots = {6, 1, 4, 5},
     .runs = F20, .run_count = std::size(F20)},
    {.code = 21, .type = 421, .parts = 5, .core_slot = 2, .speed = 1, .armoured = 1, .roots = {4, 5, 1, 2, 3},
     .runs = F21, .run_count = std::size(F21)},
    {.code = 30, .type = 430, .parts = 4, .core_slot = 3, .speed = 1, .collidable = 0, .armoured = 1,
     .roots = {4, 2, 3, 1}, .runs = F30, .run_count = std::size(F30)},
    {.code = 80, .type = 0, .front = true, .parts = 1, .core_slot = 0, .speed = 1, .collidable = 0, .roots = {1},
     .runs = F80, .run_count = std::size(F80)},
    {.code = 81, .type = 0, .parts = 1, .core_slot = 0, .speed = 1, .collidable = 0, .roots = {1}, .runs = F81,
     .run_count = std::size(F81)},
    {.code = 90, .type = 0, .parts = 1, .core_slot = 0, .speed = 0, .collidable = 0, .roots = {1}, .runs = F90,
     .run_count = std::size(F90)},
    {.code = 91, .type = 0, .parts = 1, .core_slot = 0, .speed = 0, .collidable = 0, .roots = {1}, .runs = F91,
     .run_count = std::size(F91)},
    {.code = 92, .type = 0, .parts = 1, .core_slot = 0, .speed = 0, .collidable = 0, .roots = {1}, .runs = F92,
     .run_count = std::size(F92)},
    {.code = 93, .type = 0, .parts = 1, .core_slot = 0, .speed = 0, .collidable = 0, .roots = {1}, .runs = F93,
     .run_count = std::size(F93)},
    {.code = 99, .type = 490, .parts = 11, .core_slot = -1, .speed = 1, .armoured = 1,
     .roots = {11, 7, 8, 4, 5, 1, 2, 3, 6, 10, 9}, .runs = F99, .run_count = std::size(F99)},
    {.code = 101, .type = 0, .front = true, .parts = 11, .core_slot = 2, .speed = 0, .collidable = 0, .armoured = 1,
     .roots = {10, 11, 1, 2, 3, 4, 5, 8, 9, 6, 7}, .runs = F101, .run_count = std::size(F101)},
    {.code = 102, .type = 0, .parts = 1, .core_slot = 0, .speed = 1, .roots = {1}, .runs = F102,
     .run_count = std::size(F102)},
};
// clang-format on

Formation battleship_formation() {
    // The ship's runs are filled at run time, so its formation is put together here and has no row
    // in the constexpr table above.
    const ShipTable& t = ship_table();
    Formation f;
    f.code = 110;
    f.type = 1001;
    f.front = true;
    f.parts = SHIP_PARTS;
    // Counted from 0, slot 17 of the roots below holds part 71, the core. Adding or removing a
    // root before it changes this number.
    f.core_slot = 17;
    f.speed = 0;
    f.collidable = 0;
    f.armoured = 1;
    f.angle = 0;
    // Only parts without a parent are listed. Parts 2 to 41 belong to the hull sections and 50 to
    // 61 to the centre, so 40 and 12 children with these 19 roots give the 71 parts. The loop
    // below repeats the 19 and has to change with the list.
    const int8_t roots[19] = {62, 42, 43, 44, 45, 46, 47, 48, 49, 63, 64, 65, 66, 67, 68, 69, 70, 71, 1};
    for (int s = 0; s < 19; ++s) f.roots[s] = roots[s];
    // Points into the static table, which lasts until the program ends, so the formation may be
    // kept for as long as needed.
    f.runs = t.runs.data();
    // The count is 64, within the 127 that int8_t can hold.
    f.run_count = static_cast<int8_t>(t.count);
    return f;
}

}  // namespace

// Spawns the formation with the given code and returns what spawn_formation gives, or -1 if the
// code is not found.
int spawn_formation_stage5(int formation_code) {
    // Has to come before the lookup, because 110 has no row in the table and the search alone
    // would not find the battleship.
    if (formation_code == 110) {
        // Built the first time code 110 is asked for and kept, so the sines and cosines are not
        // worked out again for later spawns.
        static const Formation ship = battleship_formation();
        return spawn_formation(ship);
    }
    const Formation* f =
        find_formation(STAGE5_FORMATIONS, static_cast<int>(std::size(STAGE5_FORMATIONS)), formation_code);
    return f ? spawn_formation(*f) : -1;
}
