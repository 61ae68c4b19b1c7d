// The last stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (4xx; its final boss 9xx, its battleship 10xx, the roaming gunship's
// graphics and missile kinds 12xx), each named for what it is and keeping its number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage5 {

// Move kinds: the cases of the stage's mover.
enum class Move : int32_t {
    FallingWreck = id(SharedMove::FallingWreck),  // the falling wreck every stage shares
    Roaming = id(SharedMove::Roaming),       // shared: a mid-boss roaming, its angle on the player
    RoamingEntry = id(SharedMove::RoamingEntry),  // shared: a mid-boss coming in, then roaming
    ReversingFighter = 403,
    BackingGunship = 404,
    BankingFighterRight = 405,
    BankingFighterLeft = 406,
    LaunchingFighter = 407,
    DivingFighter = 408,
    FighterWreck = 409,  // a fighter's falling wreck, as FallingWreck
    MidbossEntry = 410,
    MidbossForm1 = 411,
    MidbossForm2 = 412,
    MidbossForm3 = 413,
    MidbossRetreat = 414,
    MidbossSecondEntry = 415,  // back from the retreat, into the third form
    MidbossWreck = 417,
    MidbossFalling = 419,  // its death A, a frame before the wreck
    DriftingCraft = 430,
    AimingClimberFromTop = 431,   // slows to a hover, aiming
    AimingClimberFromSide = 432,  // turns up
    DriftingCraftWreck = 433,
    StraightFaller = 440,
    StraightFallerWreck = 441,
    CurvingDiverFromLeft = 460,
    CurvingDiverFromRight = 461,
    FarCraftA = 481,  // turns away at age 600
    DriftingFarCraft = 482,
    FarCraftB = 483,  // turns away at age 700
    SpinningCraft = 490,
    SpinningCraftSpeeding = 491,      // speeds up from age 300
    SpinningCraftStraightening = 492,  // speeds up from 300, flies straight from 500
    SinkingCraft = 495,
    FinalBossClimb = 900,
    FinalBossForm1 = 901,
    FinalBossForm2 = 911,
    FinalBossForm3 = 912,
    FinalBossAway = 913,  // off the field while the escorts circle
    FinalBossLastForm = 915,
    FinalBossHulk = 920,   // the end with roots 0, 1, 9 and 10 destroyed
    FinalBossWreck = 921,  // the end with its core destroyed
    RandomEscortAnticlockwise = 990,
    RandomEscortClockwise = 991,
    RingEscortAnticlockwise = 993,
    RingEscortClockwise = 994,
    Battleship = 1001,
    BattleshipWreck = 1099,
};

// Behaviours: the cases of the stage's part scripts.
enum class Behaviour : int32_t {
    None = 0,
    SmokeBehind = 14,  // a wreck's puffs 60 ahead of the part, while the enemy is full size
    SmokeWide = 15,    // a wreck's puffs spread 60 about the part
    GunshipLauncher = 200,
    GunshipCore = 201,
    GunshipTwins = 202,
    AimedSheaf = 401,
    BackMissileFan = 402,
    FallingStream = 405,
    TurningShots = 406,
    MidbossMissileRain = 410,
    MidbossForm1WeakPoint = 411,
    MidbossForm1Pod = 412,
    MidbossForm2WeakPoint = 414,
    MidbossForm2Pod = 415,
    MidbossForm3Cross = 416,
    MidbossForm3GunA = 417,
    MidbossForm3GunB = 418,
    MidbossSideGunLeft = 420,
    MidbossSideGunRight = 421,
    UpperShots = 430,  // single shots while the part is in the upper field
    RingGroups = 431,
    SideStream = 435,
    AimedStream = 436,
    FinalBossEllipseStreams = 901,
    FinalBossWideningTriples = 902,
    FinalBossMissilesAcross = 903,
    FinalBossForm1WeakPoint = 910,
    FinalBossMissileSpray = 931,
    FinalBossTurningCross = 932,
    FinalBossAimedTriples = 933,
    FinalBossLastCore = 951,
    FinalBossLastArmour = 952,
    CraftTurret = 960,  // the circling escorts' turret
    BattleshipTurret = 1001,
    BattleshipHullSection = 1003,
    BattleshipRowGun = 1004,
    BattleshipArcTurret = 1010,
    BattleshipBurstLauncher = 1020,
    BattleshipTopRowGun = 1021,
    BattleshipSilentBlock = 1022,  // the fourth side block of the fight at the top: no script
    BattleshipLastStand = 1100,
};

// Graphics: the rows of the stage's graphic table.
enum class Graphic : int32_t {
    GlowingCraft = 401,  // a craft over its engine glow; no formation draws it
    BackingGunship = 402,
    Fighter = 403,
    CurvingDiver = 405,
    StraightFallerHull = 410,
    StraightFallerNose = 411,
    StraightFallerWingGun = 412,
    StraightFallerWing = 413,
    DriftingCraftBody = 415,
    DriftingCraftPlate = 416,
    DriftingCraftGun = 417,
    // The flock's craft, one drawn at random for formation 80.
    FlockCraftA = 430,
    FlockCraftB = 431,
    FlockCraftC = 432,
    FlockCraftD = 433,
    FlockCraftE = 434,
    FlockCraftF = 435,
    SinkingCraft = 437,
    // The mid-stage boss; each A and B are a pair mirrored across the boss.
    MidbossInnerArmA = 438,
    MidbossInnerArmB = 439,
    MidbossBody = 441,
    MidbossFlankA = 442,
    MidbossFlankB = 443,
    MidbossPodA = 444,
    MidbossPodB = 445,
    MidbossMiddleArmA = 446,
    MidbossMiddleArmB = 447,
    MidbossOuterArmA = 448,
    MidbossOuterArmB = 449,
    // A set of the boss sheet that no formation draws.
    LargeGlowingCraft = 451,
    HullPlateA = 452,
    TripleGlowHull = 453,  // a hull over three engine glows
    HullPlateB = 454,
    TallCraft = 455,
    // The far craft, each in its views.
    FarCraftA = 460,
    FarCraftAArriving = 461,
    FarCraftALeaving = 462,
    DriftingFarCraftA = 463,
    FarCraftB = 464,
    FarCraftBLeaving = 465,
    FarCraftBArriving = 466,
    DriftingFarCraftB = 467,
    FlickeringCraft = 480,    // no formation draws it
    DirectionalTurret = 481,  // its cell by its direction; no formation draws it
    BankingFighter = 482,
    BankingFighterTurningLeft = 483,
    BankingFighterTurningRight = 484,
    // The final boss; its core slot is the body.
    FinalBossBody = 490,
    FinalBossArmour = 491,
    FinalBossTail = 492,
    FinalBossFlankA = 493,
    FinalBossFlankB = 494,
    FinalBossGlowA = 495,  // pulsing
    FinalBossGlowB = 496,
    FinalBossPod = 497,  // the four of the first form
    EscortCraft = 499,
    BattleshipCentre = 1001,
    BattleshipBridge = 1002,
    BattleshipHullSection = 1003,
    BattleshipHullTurret = 1004,
    BattleshipRowGun = 1005,
    BattleshipSmallTurret = 1006,
    BattleshipSideBlock = 1007,
    BattleshipSmallBlock = 1008,
    BattleshipCore = 1009,
    GunshipBody = 1201,
    GunshipTwinGun = 1202,
    GunshipLauncher = 1203,
};

// Missile kinds: how the stage's missiles fly and look.
enum class Missile : int32_t {
    ColumnMissile = 401,           // drifts toward the player's column while slow
    RainShell = 402,               // slows and bursts where it stops
    ShortHoming = 403,             // no script launches it
    GroundFireHoming = 404,        // sets the ground on fire while fast
    FastHoming = 406,              // no script launches it
    BendingDasher = 407,
    CurvingClockwise = 408,
    CurvingAnticlockwise = 409,
    FallingColumnMissile = 410,    // falls, then drifts toward the player's column
    ScreenHoming = 411,
    HeavyRocket = 480,
    Runner = 481,                  // sets the ground on fire along its way; not drawn
    SlowBendingDasher = 482,       // no script launches it
    SplittingRunner = 483,         // splits into two Runners at the bottom of the field
    CurlingClockwise = 490,        // no script launches it
    CurlingAnticlockwise = 491,    // no script launches it
    BossHoming = 901,              // the final boss's, homing on the screen
    SmallSprayShell = 902,
    BurstingAnticlockwise = 903,   // bursts into bullets off the screen
    BurstingClockwise = 904,
    LargeSprayShell = 905,
    SpinningBomb = 910,
    SplittingShell = 1200,         // slows and splits into Splinters
    Splinter = 1201,
};

}  // namespace stage5

STAGE_ID_KINDS(stage5);
