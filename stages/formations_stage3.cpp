// The formations of the third stage (stage index 2, art set 03).
#include <iterator>

#include "enemies/ids/stage3_ids.h"
#include "parts/stage3_constants.h"
#include "stages/formations.h"

namespace {

using stage3::QUARTER_PI;
// A local name for the shared constant, so the fortress rows can write the angle and its negative
// in the same style as QUARTER_PI.
constexpr float SEVENTH_PI = stage3::PI_OVER_7;

// Serves the crawler sides and also four kinds of fortress part, the front guns and the side
// pieces, so a change made for the crawlers alters the fortress as well.
constexpr HitShape WING{40, 15, 0};
// Used for the struts of the long crawlers and the mid-stage boss, and for the paired guns of F31
// and F33.
constexpr HitShape STRUT{40, 20, 0};
constexpr HitShape HULL{20, 40, 0};

using stage3::Behaviour;
using stage3::Graphic;

// clang-format off
constexpr PartRun F1[] = {
    {.graphic = Graphic::AttackCraft, .behaviour = Behaviour::TwinAimed, .hit_points = 200, .shape = {10, 40, 20},
     .coins = 3, .points = 100},
};

// Offset arrays with one entry fit runs of one part. The names spell the coordinates, M standing
// before a negative one, so an edited value calls for a new name.
constexpr Vec2 AT_0_M44[] = {{0, -44}};
constexpr Vec2 AT_0_44[] = {{0, 44}};
constexpr Vec2 AT_13_0[] = {{13, 0}};
constexpr Vec2 AT_18_0[] = {{18, 0}};
// The two wings have equal numbers but different pictures, so each needs its own run. Parts 3 and
// 4 share a picture and stay apart because their offsets, behaviour and shape differ: 3 has the
// shape and the missiles, 4 sets no shape. The roots {4, 1, 2, 3} with core_slot 0 make part 4 the
// core.
constexpr PartRun F2[] = {
    {.first = 1, .last = 1, .graphic = Graphic::LandingCraftWingUp, .behaviour = Behaviour::FanningStream,
     .hit_points = 600, .shape = {40, 40, 0}, .offsets = AT_0_M44, .coins = 3, .points = 100},
    {.first = 2, .last = 2, .graphic = Graphic::LandingCraftWingDown, .behaviour = Behaviour::FanningStream,
     .hit_points = 600, .shape = {40, 40, 0}, .offsets = AT_0_44, .coins = 3, .points = 100},
    {.first = 3, .last = 3, .graphic = Graphic::LandingCraftBody, .behaviour = Behaviour::MissileFan, .hit_points = 800,
     .shape = {20, 90, 0}, .offsets = AT_13_0, .coins = 2, .points = 150},
    {.first = 4, .last = 4, .graphic = Graphic::LandingCraftBody, .behaviour = Behaviour::None, .hit_points = 800,
     .offsets = AT_18_0, .coins = 2, .points = 150},
};

constexpr PartRun F3[] = {
    {.graphic = Graphic::SwoopingCraft, .behaviour = Behaviour::AimedSingle, .hit_points = 50, .shape = {0, 0, 20},
     .coins = 1, .points = 50},
};
// Sets no shape, and its table row has collidable = 0. It also gives no points, despite 9999 hit
// points.
constexpr PartRun F5[] = {
    {.graphic = Graphic::TransportLevel, .behaviour = Behaviour::None, .hit_points = 9999, .coins = 6, .points = 0},
};
constexpr PartRun F6[] = {
    {.graphic = Graphic::TurretA, .behaviour = Behaviour::None, .hit_points = 500, .shape = {0, 0, 30}, .coins = 5,
     .points = 400},
};
// Only the picture sets this apart from F6; both have type 306 in the table.
constexpr PartRun F7[] = {
    {.graphic = Graphic::TurretB, .behaviour = Behaviour::None, .hit_points = 500, .shape = {0, 0, 30}, .coins = 5,
     .points = 400},
};
// Its table row has core_slot -1, so even this single root is not named as a core, unlike the
// other one-part formations of the stage.
constexpr PartRun F8[] = {
    {.graphic = Graphic::FallingTurret, .behaviour = Behaviour::None, .hit_points = 100, .shape = {50, 25, 0},
     .coins = 2, .points = 50},
};
constexpr PartRun F10[] = {
    {.graphic = Graphic::RoamingCraft, .behaviour = Behaviour::MissilePairsAndGuns, .hit_points = 3000,
     .shape = {20, 50, 30}, .coins = 12, .points = 500, .offset2 = {0, -20}},
};

// The type-302 crawlers: two side parts, a core and a gun (22 to 24) under the core.
constexpr Vec2 AT_0_70[] = {{0, 70}};
constexpr Vec2 AT_0_M70[] = {{0, -70}};
constexpr Vec2 AT_M20_0[] = {{-20, 0}};
// Kept as a named run because F22 to F25 all start with it. Its part number is fixed at 1, and
// SIDE_UP is fixed at 2, so a formation that uses them has to number its remaining parts from 3.
// The copy in each array still points to the same offset, AT_0_70.
constexpr PartRun SIDE_DOWN{.first = 1, .last = 1, .graphic = Graphic::CrawlerSideDown, .behaviour = Behaviour::None,
                            .hit_points = 300, .shape = WING, .offsets = AT_0_70, .coins = 3, .points = 100};
constexpr PartRun SIDE_UP{.first = 2, .last = 2, .graphic = Graphic::CrawlerSideUp, .behaviour = Behaviour::None,
                          .hit_points = 300, .shape = WING, .offsets = AT_0_M70, .coins = 3, .points = 100};
// The gun is part 3 and hangs under the core, part 4, so the roots are {1, 2, 4}. With core_slot
// 2, counted from 0, the core is the third root. F23 and F24 keep this numbering and swap the gun,
// which lets their table rows use the same roots and slot.
constexpr PartRun F22[] = {
    SIDE_DOWN,
    SIDE_UP,
    {.first = 3, .last = 3, .graphic = Graphic::CrawlerFanTurret, .behaviour = Behaviour::SweepingFanClockwise,
     .hit_points = 800, .shape = {0, 0, 40}, .offsets = AT_M20_0, .coins = 4, .points = 100},
    {.first = 4, .last = 4, .graphic = Graphic::CrawlerCore, .behaviour = Behaviour::RearRack, .hit_points = 1200,
     .shape = {15, 45, 0}, .coins = 5, .points = 300, .children = {3}},
};
// The launcher is long and narrow, {60, 20, 0}, where the turrets of F22 and F24 use a third value
// of 40 alone. Hit points, coins and points of the gun are equal in the three formations.
constexpr PartRun F23[] = {
    SIDE_DOWN,
    SIDE_UP,
    {.first = 3, .last = 3, .graphic = Graphic::CrawlerLauncher, .behaviour = Behaviour::AimingLauncher,
     .hit_points = 800, .shape = {60, 20, 0}, .offsets = AT_M20_0, .coins = 4, .points = 100},
    {.first = 4, .last = 4, .graphic = Graphic::CrawlerCore, .behaviour = Behaviour::RearRack, .hit_points = 1200,
     .shape = {15, 45, 0}, .coins = 5, .points = 300, .children = {3}},
};
// Differs from F22 in the picture and behaviour of part 3; the rest has to be edited in both to
// stay equal.
constexpr PartRun F24[] = {
    SIDE_DOWN,
    SIDE_UP,
    {.first = 3, .last = 3, .graphic = Graphic::CrawlerFlameTurret, .behaviour = Behaviour::SweepingFlamesAnticlockwise,
     .hit_points = 800, .shape = {0, 0, 40}, .offsets = AT_M20_0, .coins = 4, .points = 100},
    {.first = 4, .last = 4, .graphic = Graphic::CrawlerCore, .behaviour = Behaviour::RearRack, .hit_points = 1200,
     .shape = {15, 45, 0}, .coins = 5, .points = 300, .children = {3}},
};
// Without a gun the core moves up to part 3 and has no children. The roots become {1, 2, 3}, so
// core_slot 2 still finds the core. This core has no behaviour, where those of F22 to F24 have
// RearRack.
constexpr PartRun F25[] = {
    SIDE_DOWN,
    SIDE_UP,
    {.first = 3, .last = 3, .graphic = Graphic::CrawlerCore, .behaviour = Behaviour::None, .hit_points = 1200,
     .shape = {15, 45, 0}, .coins = 5, .points = 300},
};

// The long crawlers 31 to 33: six struts, guns, and three hulls along the body.
constexpr Vec2 STRUTS_UP[] = {{-255, -60}, {-140, -60}, {-10, -60}};
constexpr Vec2 STRUTS_DOWN[] = {{-255, 60}, {-140, 60}, {-10, 60}};
constexpr Vec2 GUNS_351[] = {{-17, -24}, {-17, 24}};
constexpr Vec2 AT_M27_0[] = {{-27, 0}};
constexpr Vec2 AT_M260_0[] = {{-260, 0}};
constexpr Vec2 AT_M130_0[] = {{-130, 0}};
// Together with STRUTS_4_6 this fills parts 1 to 6 in all three long crawlers. Changing the range
// here would shift the numbers that the later runs, the children lists and the roots rely on.
constexpr PartRun STRUTS_1_3{.first = 1, .last = 3, .graphic = Graphic::LongCrawlerStrutUp,
                             .behaviour = Behaviour::None, .hit_points = 500, .shape = STRUT, .offsets = STRUTS_UP,
                             .coins = 3, .points = 100};
constexpr PartRun STRUTS_4_6{.first = 4, .last = 6, .graphic = Graphic::LongCrawlerStrutDown,
                             .behaviour = Behaviour::None, .hit_points = 500, .shape = STRUT, .offsets = STRUTS_DOWN,
                             .coins = 3, .points = 100};
// Fixed at parts 7 and 8, so it fits F31 and F33. F32 has one launcher in that place and does not
// use it.
constexpr PartRun GUN_PAIR{.first = 7, .last = 8, .graphic = Graphic::LongCrawlerGun,
                           .behaviour = Behaviour::AimingTurret, .hit_points = 800, .shape = STRUT, .offsets = GUNS_351,
                           .coins = 3, .points = 150};
// The middle hull, 11, owns the guns 7 and 8, which leaves nine roots. The table orders them {1,
// 4, 10, 2, 5, 11, 3, 6, 9}: an upper strut, a lower strut and a hull for each section, from rear
// to front. With core_slot 2 the core is the third entry, the rear hull 10.
constexpr PartRun F31[] = {
    STRUTS_1_3,
    STRUTS_4_6,
    GUN_PAIR,
    {.first = 9, .last = 9, .graphic = Graphic::LongCrawlerFrontHull, .behaviour = Behaviour::RingAndStream,
     .hit_points = 2500, .shape = HULL, .coins = 5, .points = 400},
    {.first = 10, .last = 10, .graphic = Graphic::LongCrawlerRearHull, .behaviour = Behaviour::OpeningStream,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M260_0, .coins = 5, .points = 400},
    {.first = 11, .last = 11, .graphic = Graphic::LongCrawlerMiddleHull, .behaviour = Behaviour::Shaking,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M130_0, .coins = 5, .points = 400, .children = {7, 8}},
};
// One launcher replaces two guns, so every hull number is one lower than in F31: front 8, rear 9,
// middle 10. The roots in the table are shifted to match, and core_slot 2 again lands on the rear
// hull, now part 9. The middle hull lists the launcher, 7, as its one child.
constexpr PartRun F32[] = {
    STRUTS_1_3,
    STRUTS_4_6,
    {.first = 7, .last = 7, .graphic = Graphic::CrawlerLauncher, .behaviour = Behaviour::AimingLauncher,
     .hit_points = 1500, .shape = {60, 20, 0}, .offsets = AT_M27_0, .coins = 4, .points = 300},
    {.first = 8, .last = 8, .graphic = Graphic::LongCrawlerFrontHull, .behaviour = Behaviour::RingAndStream,
     .hit_points = 2500, .shape = HULL, .coins = 5, .points = 400},
    {.first = 9, .last = 9, .graphic = Graphic::LongCrawlerRearHull, .behaviour = Behaviour::OpeningStream,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M260_0, .coins = 5, .points = 400},
    {.first = 10, .last = 10, .graphic = Graphic::LongCrawlerMiddleHull, .behaviour = Behaviour::Shaking,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M130_0, .coins = 5, .points = 400, .children = {7}},
};
// Numbered like F31, so it shares that formation's roots and slot. What changes is the hulls'
// behaviour: the rear one has RingAndStream, and the front and middle ones have Shaking.
constexpr PartRun F33[] = {
    STRUTS_1_3,
    STRUTS_4_6,
    GUN_PAIR,
    {.first = 9, .last = 9, .graphic = Graphic::LongCrawlerFrontHull, .behaviour = Behaviour::Shaking,
     .hit_points = 2500, .shape = HULL, .coins = 5, .points = 400},
    {.first = 10, .last = 10, .graphic = Graphic::LongCrawlerRearHull, .behaviour = Behaviour::RingAndStream,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M260_0, .coins = 5, .points = 400},
    {.first = 11, .last = 11, .graphic = Graphic::LongCrawlerMiddleHull, .behaviour = Behaviour::Shaking,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M130_0, .coins = 5, .points = 400, .children = {7, 8}},
};

// The mid-stage boss: ten struts, eight pods in two groups, five hulls.
constexpr Vec2 LONG_UP[] = {{-550, -75}, {-430, -75}, {-300, -75}, {-170, -75}, {-10, -75}};
constexpr Vec2 LONG_DOWN[] = {{-550, 75}, {-430, 75}, {-300, 75}, {-170, 75}, {-10, 75}};
// The pods have one array apiece because pod() builds runs of a single part and takes a pointer to
// the offset. POD_15 to POD_18 repeat these x values with y negated.
constexpr Vec2 POD_11[] = {{-68, 55}};
constexpr Vec2 POD_12[] = {{-35, 55}};
constexpr Vec2 POD_13[] = {{-8, 55}};
constexpr Vec2 POD_14[] = {{25, 55}};
constexpr Vec2 POD_15[] = {{-68, -55}};
constexpr Vec2 POD_16[] = {{-35, -55}};
constexpr Vec2 POD_17[] = {{-8, -55}};
constexpr Vec2 POD_18[] = {{25, -55}};
constexpr Vec2 AT_M555_0[] = {{-555, 0}};
constexpr Vec2 AT_M420_0[] = {{-420, 0}};
constexpr Vec2 AT_M290_0[] = {{-290, 0}};
constexpr Vec2 AT_M160_0[] = {{-160, 0}};
// Builds a run of one part by using n as both first and last, so the array behind at needs a
// single entry. The pointer is stored, not the value, so it has to refer to something with static
// storage, as the POD arrays do. Picture, place and timer vary between pods; hit points, shape and
// rewards are common to all eight.
constexpr PartRun pod(int8_t n, Graphic graphic, const Vec2* at, int32_t timer) {
    PartRun r{.first = n, .last = n, .graphic = graphic, .behaviour = Behaviour::EllipseGun, .hit_points = 1800,
              .shape = HULL, .offsets = at, .coins = 3, .points = 300};
    // Staggers the pods: the calls below pass 0, 10, 20 or 30. In the order of the children lists,
    // hull 19 gets 0 for 11, 10 for 15, 20 for 12 and 30 for 16, and hull 20 gets the same
    // sequence from 13, 17, 14 and 18. Reordering pods or children without the timers would break
    // that even spacing.
    r.timer = timer;
    return r;
}
// Of the 23 parts, eight pods are children, four under hull 19 and four under hull 20, and the
// other fifteen are roots. The table groups those in threes, two struts and their hull, from the
// rear: 1, 6, 20, then 2, 7, 21, and so on to 5, 10, 19. A new section would need two struts and a
// hull, and would renumber the parts after them. With core_slot -1 no hull is named as the core.
constexpr PartRun F39[] = {
    {.first = 1, .last = 5, .graphic = Graphic::LongCrawlerStrutUp, .behaviour = Behaviour::None, .hit_points = 500,
     .shape = STRUT, .offsets = LONG_UP, .coins = 3, .points = 200},
    {.first = 6, .last = 10, .graphic = Graphic::LongCrawlerStrutDown, .behaviour = Behaviour::None, .hit_points = 500,
     .shape = STRUT, .offsets = LONG_DOWN, .coins = 3, .points = 200},
    pod(11, Graphic::MidbossPodDown, POD_11, 0),
    pod(12, Graphic::MidbossPodDown, POD_12, 20),
    pod(13, Graphic::MidbossPodDown, POD_13, 0),
    pod(14, Graphic::MidbossPodDown, POD_14, 20),
    pod(15, Graphic::MidbossPodUp, POD_15, 10),
    pod(16, Graphic::MidbossPodUp, POD_16, 30),
    pod(17, Graphic::MidbossPodUp, POD_17, 10),
    pod(18, Graphic::MidbossPodUp, POD_18, 30),
    {.first = 19, .last = 19, .graphic = Graphic::MidbossFrontHull, .behaviour = Behaviour::ShakingHard,
     .hit_points = 4600, .shape = HULL, .coins = 5, .points = 500, .children = {11, 15, 12, 16}},
    {.first = 20, .last = 20, .graphic = Graphic::MidbossRearHull, .behaviour = Behaviour::ShakingHard,
     .hit_points = 5200, .shape = HULL, .offsets = AT_M555_0, .coins = 8, .points = 500, .children = {13, 17, 14, 18}},
    {.first = 21, .last = 21, .graphic = Graphic::SectionGrowingFans, .behaviour = Behaviour::ShakingHard,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M420_0, .coins = 5, .points = 500},
    {.first = 22, .last = 22, .graphic = Graphic::SectionGrowingLaunchers, .behaviour = Behaviour::ShakingHard,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M290_0, .coins = 5, .points = 500},
    {.first = 23, .last = 23, .graphic = Graphic::SectionGrowingStreams, .behaviour = Behaviour::ShakingHard,
     .hit_points = 2000, .shape = HULL, .offsets = AT_M160_0, .coins = 5, .points = 500},
};

// The fortress: every part a root.
constexpr Vec2 AT_80_90[] = {{80, 90}};
constexpr Vec2 AT_140_50[] = {{140, 50}};
constexpr Vec2 AT_80_M90[] = {{80, -90}};
constexpr Vec2 AT_140_M50[] = {{140, -50}};
constexpr Vec2 WINGS_UP[] = {{-30, -170}, {90, -170}};
constexpr Vec2 WINGS_DOWN[] = {{-30, 170}, {90, 170}};
// Four entries for parts 9 to 12, the two upper towers first. The roots take them as 9, 11, 10,
// 12, so towers with the same x are neighbours there.
constexpr Vec2 TOWERS[] = {{-30, -100}, {90, -100}, {-30, 100}, {90, 100}};
// The guns below the centre line take a positive angle and those above it the negative of the same
// value. The offset2 is not mirrored: parts 1 and 3 both have {0, 40}. The side pieces 5 to 8
// reuse the crawler pictures and WING with 800 hit points instead of 300. Parts 13 and 14 set
// neither offsets nor shape, so both keep the default position. All fourteen parts have to appear
// in the table's roots, as no run has children.
constexpr PartRun F40[] = {
    {.first = 1, .last = 1, .graphic = Graphic::FortressGunDown, .behaviour = Behaviour::None, .hit_points = 1500,
     .shape = {50, 20, 0}, .offsets = AT_80_90, .coins = 6, .points = 300, .angle = QUARTER_PI, .offset2 = {0, 40}},
    {.first = 2, .last = 2, .graphic = Graphic::FortressFrontGunDown, .behaviour = Behaviour::None, .hit_points = 1800,
     .shape = WING, .offsets = AT_140_50, .coins = 8, .points = 300, .angle = SEVENTH_PI},
    {.first = 3, .last = 3, .graphic = Graphic::FortressGunUp, .behaviour = Behaviour::None, .hit_points = 1500,
     .shape = {50, 20, 0}, .offsets = AT_80_M90, .coins = 6, .points = 300, .angle = -QUARTER_PI, .offset2 = {0, 40}},
    {.first = 4, .last = 4, .graphic = Graphic::FortressFrontGunUp, .behaviour = Behaviour::None, .hit_points = 1800,
     .shape = WING, .offsets = AT_140_M50, .coins = 8, .points = 300, .angle = -SEVENTH_PI},
    {.first = 5, .last = 6, .graphic = Graphic::CrawlerSideUp, .behaviour = Behaviour::None, .hit_points = 800,
     .shape = WING, .offsets = WINGS_UP, .coins = 5, .points = 200, .offset2 = {0, 15}},
    {.first = 7, .last = 8, .graphic = Graphic::CrawlerSideDown, .behaviour = Behaviour::None, .hit_points = 800,
     .shape = WING, .offsets = WINGS_DOWN, .coins = 5, .points = 200, .offset2 = {0, 15}},
    {.first = 9, .last = 12, .graphic = Graphic::FortressTower, .behaviour = Behaviour::None, .hit_points = 3000,
     .shape = {0, 0, 50}, .offsets = TOWERS, .coins = 15, .points = 500},
    {.first = 13, .last = 13, .graphic = Graphic::FortressCore, .behaviour = Behaviour::BossShaking, .hit_points = 3200,
     .coins = 40, .points = 1000},
    {.first = 14, .last = 14, .graphic = Graphic::FortressHexagonGun, .behaviour = Behaviour::BossShaking,
     .hit_points = 3500, .coins = 15, .points = 300},
};

// The closing boss.
constexpr Vec2 AT_M35_80[] = {{-35, 80}};
constexpr Vec2 AT_M35_M80[] = {{-35, -80}};
constexpr Vec2 AT_15_50[] = {{15, 50}};
constexpr Vec2 AT_15_M50[] = {{15, -50}};
// The core is part 1, but the roots are {2, 3, 1, 4, 5}, so core_slot has to be 2 to reach it. The
// fins 4 and 5 set no shape. The table row has collidable = 0, which it shares with F5 alone in
// this stage.
constexpr PartRun F50[] = {
    {.first = 1, .last = 1, .graphic = Graphic::ClosingCore, .behaviour = Behaviour::None, .hit_points = 2400,
     .shape = {0, 0, 40}, .coins = 10, .points = 300},
    {.first = 2, .last = 2, .graphic = Graphic::ClosingGunDown, .behaviour = Behaviour::AimedRing, .hit_points = 1500,
     .shape = {20, 50, 0}, .offsets = AT_M35_80, .coins = 8, .points = 15},
    {.first = 3, .last = 3, .graphic = Graphic::ClosingGunUp, .behaviour = Behaviour::AimedRing, .hit_points = 1500,
     .shape = {20, 50, 0}, .offsets = AT_M35_M80, .coins = 8, .points = 15},
    {.first = 4, .last = 4, .graphic = Graphic::ClosingFinDown, .behaviour = Behaviour::None, .hit_points = 200,
     .offsets = AT_15_50, .coins = 3, .points = 100},
    {.first = 5, .last = 5, .graphic = Graphic::ClosingFinUp, .behaviour = Behaviour::None, .hit_points = 200,
     .offsets = AT_15_M50, .coins = 3, .points = 100},
};
// clang-format on

template <size_t N>
constexpr int8_t count(const PartRun (&)[N]) {
    // N is deduced from the array's type, so a plain pointer does not compile and the count cannot
    // drift from the table. The cast would turn a length above 127 into a wrong value without a
    // warning; the longest table here, F39, has 15 runs.
    return static_cast<int8_t>(N);
}

using stage3::Move;

// clang-format off
constexpr Formation STAGE3_FORMATIONS[] = {
    {.code = 1, .type = 0, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F1, .run_count = count(F1)},
    {.code = 2, .type = 0, .parts = 4, .core_slot = 0, .speed = 2, .roots = {4, 1, 2, 3}, .runs = F2,
     .run_count = count(F2)},
    {.code = 3, .type = 0, .parts = 1, .core_slot = 0, .speed = 0, .roots = {1}, .runs = F3, .run_count = count(F3)},
    {.code = 5, .type = 381, .parts = 1, .core_slot = 0, .speed = 0, .collidable = 0, .roots = {1}, .runs = F5,
     .run_count = count(F5)},
    {.code = 6, .type = 306, .front = true, .parts = 1, .core_slot = 0, .speed = 0, .roots = {1}, .runs = F6,
     .run_count = count(F6)},
    {.code = 7, .type = 306, .front = true, .parts = 1, .core_slot = 0, .speed = 0, .roots = {1}, .runs = F7,
     .run_count = count(F7)},
    {.code = 8, .type = 0, .front = true, .parts = 1, .core_slot = -1, .speed = 0, .roots = {1}, .runs = F8,
     .run_count = count(F8)},
    {.code = 10, .type = 380, .parts = 1, .core_slot = 0, .speed = 2, .roots = {1}, .runs = F10,
     .run_count = count(F10)},
    {.code = 22, .type = 302, .parts = 4, .core_slot = 2, .speed = 1, .roots = {1, 2, 4}, .runs = F22,
     .run_count = count(F22)},
    {.code = 23, .type = 302, .parts = 4, .core_slot = 2, .speed = 1, .roots = {1, 2, 4}, .runs = F23,
     .run_count = count(F23)},
    {.code = 24, .type = 302, .parts = 4, .core_slot = 2, .speed = 1, .roots = {1, 2, 4}, .runs = F24,
     .run_count = count(F24)},
    {.code = 25, .type = 302, .front = true, .parts = 3, .core_slot = 2, .speed = 1, .roots = {1, 2, 3}, .runs = F25,
     .run_count = count(F25)},
    {.code = 31, .type = 311, .front = true, .parts = 11, .core_slot = 2, .speed = 0, .move_kind = Move::CrawlDown,
     .roots = {1, 4, 10, 2, 5, 11, 3, 6, 9}, .runs = F31, .run_count = count(F31)},
    {.code = 32, .type = 312, .front = true, .parts = 10, .core_slot = 2, .speed = 0, .move_kind = Move::CrawlDown,
     .roots = {1, 4, 9, 2, 5, 10, 3, 6, 8}, .runs = F32, .run_count = count(F32)},
    {.code = 33, .type = 313, .front = true, .parts = 11, .core_slot = 2, .speed = 0, .move_kind = Move::CrawlDown,
     .roots = {1, 4, 10, 2, 5, 11, 3, 6, 9}, .runs = F33, .run_count = count(F33)},
    {.code = 39, .type = 301, .front = true, .parts = 23, .core_slot = -1, .speed = 0, .armoured = 1,
     .move_kind = Move::CrawlDown, .roots = {1, 6, 20, 2, 7, 21, 3, 8, 22, 4, 9, 23, 5, 10, 19}, .runs = F39,
     .run_count = count(F39)},
    {.code = 40, .type = 303, .front = true, .parts = 14, .core_slot = -1, .speed = 0, .armoured = 1,
     .roots = {5, 7, 6, 8, 9, 11, 10, 12, 2, 4, 13, 1, 3, 14}, .runs = F40, .run_count = count(F40)},
    {.code = 50, .type = 390, .parts = 5, .core_slot = 2, .speed = 2, .collidable = 0, .roots = {2, 3, 1, 4, 5},
     .runs = F50, .run_count = count(F50)},
};
// clang-format on

}  // namespace

// Returns -1 for a code without a row in this stage, otherwise the result of spawn_formation.
// Codes 31, 32, 33 and 39 take the same path as the rest; their crawling is data, a move_kind in
// the row beside a speed of 0.
int spawn_formation_stage3(int formation_code) {
    // The length is passed separately and has to come from the same array as the first argument,
    // since it bounds the search.
    const Formation* f =
        find_formation(STAGE3_FORMATIONS, static_cast<int>(std::size(STAGE3_FORMATIONS)), formation_code);
    return f ? spawn_formation(*f) : -1;
}
