// The last stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (4xx, its battleship 9xx, its last boss 10xx to 12xx), each named for what it is and keeping its
// number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage5 {

// Move kinds: the cases of the stage's mover.
enum class Move : int32_t {
    FallingWreck = 111,  // the falling wreck every stage shares
    Roaming = 280,       // shared: a mid-boss roaming, its angle on the player
    RoamingEntry = 281,  // shared: a mid-boss coming in, then roaming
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
enum class Behaviour : int32_t { None = 0 };

// Graphics: the rows of the stage's graphic table.
enum class Graphic : int32_t {};

// Missile kinds: how the stage's missiles fly and look.
enum class Missile : int32_t {};

}  // namespace stage5

STAGE_ID_KINDS(stage5);
