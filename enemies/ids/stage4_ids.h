// The fourth stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (5xx), each named for what it is and keeping its number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage4 {

// Move kinds: the cases of the stage's mover.
enum class Move : int32_t {};

// Behaviours: the cases of the stage's part scripts.
enum class Behaviour : int32_t { None = 0 };

// Graphics: the rows of the stage's graphic table.
enum class Graphic : int32_t {};

// Missile kinds: how the stage's missiles fly and look.
enum class Missile : int32_t {};

}  // namespace stage4

STAGE_ID_KINDS(stage4);
