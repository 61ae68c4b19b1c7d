// The second stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (2xx), each named for what it is and keeping its number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage2 {

// Move kinds: the cases of the stage's mover. A turn "Left" or "Right" is the flier's own:
// its heading turning anticlockwise or clockwise on the screen.
enum class Move : int32_t {
    FallingWreck = id(SharedMove::FallingWreck),          // shared by the stages
    CurvingFlierRight = 201,     // a gentle arc, leaving by escape
    CurvingFlierLeft = 202,
    Escort = 205,                // the boss's escort
    BrakingGunship = 210,
    FallingShip = 211,           // the wreck of the gunships and ships
    DriftingGunshipRight = 212,  // the braking gunship drifting right
    DriftingGunshipLeft = 213,
    ThreeGunShip = 215,
    CrossingShip = 221,
    BrakingFlierLeft = 231,  // a sharper arc after a brake, not an escape
    BrakingFlierRight = 232,
    SpiralFlierLeft = 233,
    SpiralFlierRight = 234,
    SwayingDiverRight = 240,  // its sway starting rightwards
    SwayingDiverLeft = 241,
    RisingFlierRight = 242,
    RisingFlierLeft = 243,
    Roaming = id(SharedMove::Roaming),       // shared: the mid-boss roaming (its own end in this stage)
    RoamingEntry = id(SharedMove::RoamingEntry),  // shared: the mid-boss coming in, then roaming
    RoamingLeave = id(SharedMove::RoamingLeave),  // shared: the mid-boss leaving
    BossRise = 290,
    BossPods = 291,          // form one
    BossDives = 292,         // form two
    BossSweeps = 293,        // form three
    BossCoreAlone = 294,     // form five, the turret lost
    BossCoreWithPods = 295,  // form five, the turret standing and the pods revived
    BossHover = 296,         // form four, while the escorts come in
    BossFall = 298,          // the death without wings
    BossBurst = 299,         // the death of the core
};

// Behaviours: the cases of the stage's part scripts.
enum class Behaviour : int32_t {
    None = 0,
    FarFighter = 101,  // the far fighters only fly: no case
    AimedShot = 201,
    DownwardShots = 205,
    SparseDownwardShots = 206,  // the downward shots on a longer period
    TurretFan = 210,
    TurretBursts = 211,
    RotatingCross = 215,
    SweepingBursts = 216,
    BatteryRow = 220,     // three missiles side by side
    BatteryColumn = 221,  // three missiles one above the other
    MidBossGun = 230,
    MidBossCore = 231,
    SpreadBurst = 240,
    LeftArmSwing = 251,  // the boss's arms while it comes in
    RightArmSwing = 252,
    PlateAtRest = 270,     // the boss's side plates: no case
    LauncherAtRest = 275,  // the boss's launcher until form two: no case
    PodMissile = 280,
    LeftArmVolleys = 281,
    RightArmVolleys = 282,
    LeftArmSwingAfterForm = 283,  // the swing alone, once a form has ended
    RightArmSwingAfterForm = 284,
    LeftArmRings = 285,
    RightArmRings = 286,
    RestSalvo = 287,
    SweepCore = 288,
    GuardedCore = 289,
    LastTurret = 290,
    RevivedPod = 291,
    LoneCore = 292,
    LastSalvo = 293,
    TwinStreams = 295,
};

// Graphics: the rows of the stage's graphic table.
enum class Graphic : int32_t {
    Fighter = 201,
    SideFighter = 202,  // the fighters that curve in from the sides
    MidBossCore = 203,
    MidBossGun = 204,
    DarkFighter = 205,  // the fighter small and dark; no formation draws it
    GunshipBody = 210,
    GunshipTurret = 211,
    SecondGunshipBody = 212,
    SecondGunshipTurret = 213,
    ThreeGunShip = 215,
    CrossingShip = 220,
    CrossingShipGuns = 221,
    CrossingShipWithTalk = 222,  // its end starts a conversation
    TwinFlameShip = 223,         // no formation draws it
    Diver = 231,
    DiverLeanA = 232,  // the sway's sine above one half
    DiverLeanB = 233,  // the sway's sine below minus one half
    BossCore = 251,
    BossLauncher = 252,
    BossLeftArm = 253,
    BossRightArm = 254,
    BossLeftPlate = 255,
    BossRightPlate = 256,
    BossRevivedPod = 257,
    BossRevivedPodFiring = 258,  // open, its nozzle at the centre
    BossTurret = 259,
    BossTurretFiring = 260,
    BossPod = 261,  // form one's pod, without a gun
};

// Missile kinds: how the stage's missiles fly and look.
enum class Missile : int32_t {
    BatteryMissile = 201,
    PodMissile = 202,
    FanMissile = 203,
    SlowMissile = 204,  // slow off the launcher, then homing on the screen
    Mine = 205,
    Star = 210,
};

}  // namespace stage2

STAGE_ID_KINDS(stage2);
