// What the enemy framework uses of the in-game play, the conversations and the
// sound: one place that names them.
#pragma once

#include "play/missions/missions.h"
#include "play/objects/bullets.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "stages/talk/talk.h"
