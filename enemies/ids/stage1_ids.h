// The first stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (1xx), each named for what it is and keeping its number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage1 {

// Move kinds: the cases of the stage's mover.
enum class Move : int32_t {
    TurningFighterFromLeft = 101,   // enters at x 200, its heading turning by -0.012
    TurningFighterFromRight = 102,  // enters at x 440, its heading turning by +0.012
    StoppingFighter = 103,
    AimingFighter = 104,
    RisingBankingFighter = 105,  // climbs from below and banks clockwise after 80 frames
    AimingGunship = 106,
    BankingFighterClockwise = 107,         // from above, banks clockwise after 60 frames
    BankingFighterCounterclockwise = 108,  // from above, banks counterclockwise after 60 frames
    CirclingCraft = 110,
    FallingWreck = id(SharedMove::FallingWreck),  // every stage's falling wreck
    HoveringGunship = 112,
    ClimbingWreck = 113,
    WaitingEscort = 120,  // rocks to and fro, hittable from frame 200
    LeavingEscort = 121,
    WaitingEscortUnarmed = 122,  // as WaitingEscort, never made hittable by itself
    BossShotDown = 152,  // the boss type's death sequence; the mover has no case for it
    BossFirstForm = 180,
    BossSecondForm = 181,
    BossThirdForm = 182,
    BossLastForm = 183,
    BossSinking = 191,   // the boss destroyed: it sinks and bursts
    BossFleeing = 192,   // the wing lost: the boss backs away up the screen
    SentAway = 193,      // the other enemies, once the third form falls
};

// Behaviours: the cases of the stage's part scripts.
enum class Behaviour : int32_t {
    None = 0,
    StraightShot = 101,
    AimedShot = 102,
    Gunship = 106,
    ThreeWay = 131,
    MissileCarrier = 132,
    FanAndSalvo = 133,
    RingCarrier = 134,
    BowGun = 141,
    HeavyMissile = 142,
    AimedRing = 143,
    EscortBowGun = 144,  // the bow gun on its own bursts, for the escorts
    // The boss.
    WingGun = 180,
    LastCore = 181,
    WingFury = 182,  // the wing gun on HARD after FURY_AFTER frames
    SecondCore = 185,
    SecondWeakPoint = 186,
    ThirdCore = 187,
    ThirdWeakPoint = 188,
    FirstWeakPoint = 190,
    FirstCore = 191,
};

// Graphics: the rows of the stage's graphic table.
enum class Graphic : int32_t {
    None = 0,  // no picture
    // Outside every art set: drawn from whatever the current stage loaded into the sheet.
    AnyStageFighter = 10,  // the cell of Fighter
    AnyStagePlateA = 20,
    AnyStagePlateB = 21,
    AnyStagePlateC = 22,
    AnyStagePlateD = 23,
    AnyStagePlateE = 24,
    // The stage's own.
    BowFighter = 101,
    AimingGunshipHull = 102,
    AimingGunshipPod = 103,
    Fighter = 105,
    Gunship = 106,
    CarrierHull = 110,
    CarrierGun = 111,  // the missile carrier's guns, and the ring carrier's
    RingCarrierHull = 112,
    SmallFighter = 121,
    SmallFighterBankingCounterclockwise = 122,
    SmallFighterBankingClockwise = 123,
    EscortFighter = 141,  // the picture of BowFighter
    // The boss's, and three pictures that no part carries (SpareHull, SpareLongHull, SpareFlame).
    SpareHull = 151,
    SpareLongHull = 152,
    BossGun = 153,  // the first form's four weak points
    SpareFlame = 154,
    BossWing = 155,     // the wing's picture from the last form on
    BossHull = 180,
    BossFlankA = 181,   // 181 to 184: the third form's weak points
    BossFlankB = 182,
    BossBowA = 183,
    BossBowB = 184,
    BossTurret = 185,     // the second form's four weak points
    BossBowTurret = 186,  // the second form's two forward weak points
    BossDeck = 187,
    BossNose = 188,
};

// Missile kinds: how the stage's missiles fly and look.
enum class Missile : int32_t {
    FastHoming = 101,  // no part of this stage launches it
    Side = 102,
    Dart = 103,
    Heavy = 104,
    WingShell = 105,  // the heavy gun's salvo
    Gunship = 106,
    Boss = 110,
};

}  // namespace stage1

STAGE_ID_KINDS(stage1);
