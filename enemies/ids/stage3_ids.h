// The third stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (3xx, its bosses 13xx), each named for what it is and keeping its number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage3 {

// Move kinds: the cases of the stage's mover.
enum class Move : int32_t {
    None = 0,                           // stands where it is
    ClosingBoss = 101,                  // the closing boss: enters, roams, leaves at the bottom
    ClosingBossFalls = 102,             // its core destroyed: falls off the bottom, turning
    FallingWreck = 111,
    Roaming = 280,                      // the roaming craft; it leaves at age 1000
    RoamingEntry = 281,
    RoamingLeave = 282,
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

// Behaviours: the cases of the stage's part scripts.
enum class Behaviour : int32_t { None = 0 };

// Graphics: the rows of the stage's graphic table.
enum class Graphic : int32_t {};

// Missile kinds: how the stage's missiles fly and look.
enum class Missile : int32_t {};

}  // namespace stage3

STAGE_ID_KINDS(stage3);
