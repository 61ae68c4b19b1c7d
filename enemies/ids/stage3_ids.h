// The third stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (3xx, its bosses 13xx, its closing boss's kinds 101 and 102), each named
// for what it is and keeping its number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage3 {

// Move kinds: the cases of the stage's mover.
enum class Move : int32_t {
    None = 0,                           // stands where it is
    ClosingBoss = 101,                  // the closing boss: enters, roams, leaves at the bottom
    ClosingBossFalls = 102,             // its core destroyed: falls off the bottom, turning
    FallingWreck = id(SharedMove::FallingWreck),
    Roaming = id(SharedMove::Roaming),                      // the roaming craft; it leaves at age 1000
    RoamingEntry = id(SharedMove::RoamingEntry),
    RoamingLeave = id(SharedMove::RoamingLeave),
    CrawlDown = 301,                    // slowly down the field
    CrawlUp = 303,
    CrawlToMiddle = 304,                // up to y 300, back down after age 1000
    CrawlerWreck = 305,                 // the wreck of the long crawlers: sinks, then a shake
    ClimbFromBelow = 311,               // slows, then climbs faster and faster
    ClimberWreck = 312,                 // sinks shuddering and blows up at age 100
    ClimbFromAbove = 313,               // comes down braking, then climbs as 311
    ClimbAndBlowUp = 314,               // climbs until age 400, then bursts
    SwayingClimb = 315,                 // slows, then climbs and sinks back by turns
    AttackCraft = 325,                  // brakes, dives and climbs away
    AttackCraftPeelsOff = 326,          // as 325, but turns off to a side from age 1000
    AttackCraftFromSide = 327,          // as 325, its heading turning to straight up
    AttackCraftFromBelow = 328,         // brakes aiming, then speeds off along its angle
    SwoopLeft = 330,                    // swoops in turning left, then at the player
    SwoopRight = 331,
    Turret = 332,                       // drifts down at 3 a frame
    FallingTurret = 333,                // drifts down at 4 a frame
    Lander = 340,                       // lands, drawn first of its layer from then on
    LanderWreck = 341,
    LanderBehind = 342,                 // as 340, keeping its place in the layer
    StageBossPasses = 359,              // the stage boss passing up the field before its fight
    NeverTaken = 361,                   // no enemy takes it; a row of the first boss route waits on it
    StageBossHalted = 363,              // the death of type 303: no case, so it rests at speed 0
    TransportLeavesRight = 380,
    TransportLeavesLeft = 381,
    ReturnTransportLeavesRight = 382,   // arrives stepping left, hovers, leaves right
    ReturnTransportLeavesLeft = 383,    // arrives stepping right, hovers, leaves left
    ParkingTransportFromRight = 384,    // arrives stepping left and stays
    ParkingTransportFromLeft = 385,     // arrives stepping right and stays
    MidBoss = 390,                      // its groups armed one by one (phases 0, 1, 2, 3, 99 in counter)
    MidBossBlowsUp = 391,               // every group core destroyed
    MidBossSlidesOff = 392,             // a group left to its time limit
    StageBossFormA = 1300,
    StageBossFormB = 1301,
    StageBossFormC = 1302,
    StageBossTransforms = 1303,
    StageBossFormD = 1304,              // the fourth form, with the flame thrower
    StageBossDies = 1305,               // its core destroyed
    StageBossSinks = 1306,              // its four pods destroyed
    StageBossFallsBack = 1307,          // driven off the top
};

// Behaviours: the cases of the stage's part scripts. Each pair of sweeping turrets is one
// turret: the member is its turning direction (Clockwise: the angle rising), chosen again
// at the end of every sweep.
enum class Behaviour : int32_t {
    None = 0,
    MissilePairsAndGuns = 300,
    SweepingTurretClockwise = 301,
    SweepingTurretAnticlockwise = 302,
    SweepingFanClockwise = 303,
    SweepingFanAnticlockwise = 304,
    SweepingFlamesClockwise = 305,
    SweepingFlamesAnticlockwise = 306,
    RearRack = 310,
    TwinAimed = 320,
    AimedSingle = 321,
    MissileFan = 322,
    FanningStream = 323,
    AimingTurret = 330,
    AimingLauncher = 331,
    Shaking = 337,
    ShakingHard = 338,  // also the mid-stage boss's cores once their group is over
    SinkingWreck = 339,
    RingAndStream = 340,
    OpeningStream = 341,
    EllipseGun = 352,
    BossShaking = 370,  // shaking on the frame count, between the stage boss's forms
    FlameThrower = 374,
    PairsAndStars = 375,
    BurningWreck = 380,
    ClosingFans = 390,      // the closing boss's core while it roams
    AimedRing = 391,
    ClosingLastFans = 392,  // the closing boss's core once its roaming is over
    MissileStream = 1301,
    GunPod = 1302,
    RingCannon = 1303,
    TurningRingCannon = 1304,  // HARD turns toward the player; otherwise RingCannon
    TripleStars = 1306,
    TripleLines = 1307,
    FallingWreck = 1308,
    TransformedTripleLines = 1309,  // the stage boss's towers after it transforms
    HexagonGun = 1310,
    RevivedStream = 1311,  // the new parts of a revived mid-stage boss section
    RevivedLauncher = 1312,
    RevivedFan = 1313,
    CoreStar = 1320,  // the rotating star of a mid-stage boss group's core
    TwinRacks = 1325,
    SweepsAndHeavies = 1330,
    PairsAndFans = 1331,
};

// Graphics: the rows of the stage's graphic table. The Spare ones are rows of the art
// set that no formation places.
enum class Graphic : int32_t {
    SpareHullA = 301,  // the pictures of 346, 347, 344 and 345
    SpareHullB = 302,
    SpareHullC = 303,
    SpareHullD = 304,
    MidbossRearHull = 305,
    MidbossFrontHull = 306,
    SpareSection = 307,  // the picture of the mid-stage boss's sections
    RevivedSection = 308,
    MidbossPodDown = 309,
    MidbossPodUp = 310,
    SpareGun = 311,
    SpareLauncher = 312,
    // The mid-stage boss's sections, each revived with two new parts of its own kind.
    SectionGrowingFans = 317,
    SectionGrowingLaunchers = 318,
    SectionGrowingStreams = 319,
    AttackCraft = 321,
    LandingCraftWingUp = 325,
    LandingCraftWingDown = 326,
    LandingCraftBody = 327,
    SpareCraftA = 331,
    SpareCraftB = 332,
    SpareCraftC = 333,
    SwoopingCraft = 335,
    TurretA = 336,
    TurretB = 337,
    FallingTurret = 338,
    CrawlerCore = 341,
    CrawlerSideDown = 342,  // also the stage boss's lower wings
    CrawlerSideUp = 343,    // 342 upside down; also the stage boss's upper wings
    LongCrawlerFrontHull = 344,
    LongCrawlerRearHull = 345,
    LongCrawlerMiddleHull = 346,
    LongCrawlerSpareHull = 347,
    LongCrawlerStrutDown = 348,
    LongCrawlerStrutUp = 349,  // 348 upside down
    LongCrawlerGun = 351,      // also the stream guns of a revived section
    CrawlerLauncher = 352,
    CrawlerFanTurret = 353,
    CrawlerFlameTurret = 354,
    FortressFlameThrower = 355,  // grown by the stage boss's last form
    RevivedLauncher = 356,
    RevivedFan = 357,
    FortressCore = 360,
    FortressTower = 361,
    FortressGunDown = 362,
    FortressGunUp = 363,
    FortressFrontGunDown = 364,
    FortressFrontGunUp = 365,
    FortressHexagonGun = 366,
    RoamingCraft = 380,
    ClosingCore = 390,
    ClosingGunUp = 391,
    ClosingGunDown = 392,
    ClosingFinUp = 393,
    ClosingFinDown = 394,
    TransportLeft = 397,  // the transport heading left
    TransportRight = 398,
    TransportLevel = 399,
};

// Missile kinds: how the stage's missiles fly and look.
enum class Missile : int32_t {
    Fan = 301,
    Rack = 302,            // brakes while turning toward the player, then dashes
    Torpedo = 310,         // the bosses' large missile, with a flame of its own
    RingMine = 380,        // spins, bounces off the sides and rings bullets at age 100
    Drifting = 390,
    CurlAnticlockwise = 391,
    CurlClockwise = 392,
    Zigzag = 393,
};

}  // namespace stage3

STAGE_ID_KINDS(stage3);
