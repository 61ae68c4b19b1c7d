// The last stage's ids: its move kinds, its parts' behaviours, its graphics and its
// missile kinds (4xx, its battleship 9xx, its last boss 10xx to 12xx), each named for what it is and keeping its
// number.
#pragma once

#include "enemies/ids/ids.h"

namespace stage5 {

enum class Move : int32_t {};
enum class Behaviour : int32_t { None = 0 };
enum class Graphic : int32_t {};
enum class Missile : int32_t {};

}  // namespace stage5

STAGE_ID_KINDS(stage5);
