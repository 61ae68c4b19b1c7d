// What the enemy framework uses of the in-game play, the conversations and the
// sound: one place that names them.
#pragma once

#include "play/bullets.h"
#include "play/coins.h"
#include "play/effects.h"
#include "play/missions.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/weapons.h"
#include "stages/talk.h"
