// The records of the in-game side that the screens read and write: the player, the
// run's replay record and the player reset.
#pragma once

#include "play/objects/play_state.h"
#include "play/objects/player.h"
