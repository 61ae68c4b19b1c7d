// The fourth stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (5xx), each named for what it is and keeping its number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage4 {

// Move kinds: the cases of the stage's mover.
enum class Move : int32_t {
    SpinningDrift = 1,  // along its heading, turning as it goes; gone after 400 frames
    Drifter = 501,      // wobbles down, slowing in the middle of the field
    Diver = 502,        // wobbles down, turning to the player
    // 505 and 506: face the heading, spin one full turn, then aim, curving all along.
    CurvingSpinnerRight = 505,
    CurvingSpinnerLeft = 506,
    DivingFighter = 507,  // brakes, aims while slow, climbs away from age 200
    Descender = 510,      // straight down at its speed
    SinkingWreck = 511,   // shrinks as it falls, then a blast of 10
    Climber = 512,        // up from below, keeping itself at the front of the list
    LargeCraft = 515,     // along its heading until off the sides
    SideCraftFromLeft = 520,
    SideCraftFromRight = 521,
    BossEscort = 522,  // in from a side, turning upward, then climbs away as DivingFighter
    Carrier = 530,     // grows while it comes in; collidable once full size
    OpeningEscort = 535,
    Gunship = 536,
    GunshipWreck = 537,  // falls ever faster, then a blast of 20
    MidBossFlyby = 540,  // the mid-boss passing small before its first visit
    MidBossFirstVisit = 541,
    MidBossWreck = 542,  // falling once its gun is shot off
    MidBossWithdrawal = 543,
    MidBossSecondVisit = 544,
    MidBossThirdVisit = 545,
    MidBossDeparture = 546,  // leaving when the third visit runs out of time
    BossPreview = 589,       // the boss rising far below, small, before its fight
    BossFirstForm = 590,
    BossSecondForm = 591,
    BossIntermission = 592,  // on the long route only: a hover at the top edge
    BossThirdForm = 593,
    BossLastFormLong = 594,   // the last form after the intermission
    BossLastFormShort = 595,  // the last form on the short route
    BossSinking = 596,        // defeated with every weak point destroyed
    BossBlowingUp = 597,      // defeated through its core
};

// Behaviours: the cases of the stage's part scripts.
enum class Behaviour : int32_t {
    None = 0,
    DoubleSmoke = 14,  // a spent part smoking above and below
    AimedLines = 501,
    SweepingMissilePair = 502,
    FanAndMissile = 510,
    JitteredStream = 511,
    SideWings = 515,
    MissilesAfterWings = 516,  // once the part of SideWings beside it is destroyed
    RowsForward = 520,
    RowsBackward = 521,
    RowsSideways = 522,
    FlankingMissilePair = 525,  // a missile either side of the aim
    // 530 to 532: the mid-boss gun on its first, second and third visit.
    MidBossGunRings = 530,
    MidBossGunPairs = 531,
    MidBossGunMissiles = 532,
    SideArtillery = 549,  // the boss core in its first form: shells from both sides
    LeftTurret = 550,
    RightTurret = 551,
    TriplesClockwise = 552,
    TriplesCounterclockwise = 553,
    CrossOfTriples = 554,
    SlowRingsClockwise = 555,
    SlowRingsCounterclockwise = 556,
    // 557 and 558: aimed gun blocks, the second half a cycle after the first.
    GunBlockOnBeat = 557,
    GunBlockOffBeat = 558,
    BombsFromAbove = 560,         // the boss core in its third form
    LobbedBombsAndCrosses = 561,  // the boss core in its last form
    // 562 and 563: crosses once the core's first or second guard is destroyed.
    CrossBehindFirstGuard = 562,
    CrossBehindSecondGuard = 563,
};

// Graphics: the rows of the stage's graphic table.
enum class Graphic : int32_t {
    FourEngineCraft = 501,  // drawn by no formation of this stage
    MidBossGun = 502,
    // 503 to 506: the mid-boss's plates; 505 and 506 are the targets of its first visit,
    // 503 and 504 of its second.
    MidBossPlate1 = 503,
    MidBossPlate2 = 504,
    MidBossPlate3 = 505,
    MidBossPlate4 = 506,
    // Fighters with two engines (507, 529) and with one (508, 509, drawn by no formation).
    TwinEngineFighterA = 507,
    SingleEngineFighterA = 508,
    SingleEngineFighterB = 509,
    PodShipHull = 510,
    PodShipLeftPod = 511,
    PodShipRightPod = 512,
    ClimberHull = 513,
    ClimberLeftPod = 514,
    ClimberRightPod = 515,
    LeftLargeCraftHull = 516,  // the large craft from the left, heading down to the right
    LeftLargeCraftDome = 517,
    RightLargeCraftHull = 518,  // the large craft from the right, heading down to the left
    RightLargeCraftDome = 519,
    TwinEngineFighterB = 529,
    SmallFighter = 530,
    CarrierBow = 531,
    CarrierCore = 532,
    CarrierGun = 533,
    GunshipCore = 535,
    GunshipWings = 536,
    BossCore = 590,
    // 591 and 592: the boss's flank plates, on one side and on the other.
    BossFlankPlateA = 591,
    BossFlankPlateB = 592,
    BossOpening = 593,
    BossTurret = 594,
};

// Missile kinds: how the stage's missiles fly and look.
enum class Missile : int32_t {
    Homing = 501,
    ReversingRocket = 502,  // launched backward, speeding up through a standstill
    BrakingHomer = 503,     // brakes, then speeds up homing
    CurlRight = 504,
    CurlLeft = 505,
    Rocket = 506,      // speeds up straight; launched by nothing of this stage
    SlowRocket = 507,  // launched slow, speeding up straight
    BendThenDash = 508,
    BulletCarrier = 510,  // brakes firing pairs, a ring at 250 frames, then speeds off
    SlowCurlRight = 514,
    SlowCurlLeft = 515,
    ArtilleryShell = 550,
    Bomb = 551,
    BombBlast = 552,  // what a Bomb leaves when it explodes: blasts for 20 frames, not drawn
    LobbedBomb = 553,
};

}  // namespace stage4

STAGE_ID_KINDS(stage4);
