// What the in-game scene calls of the enemy framework.
#pragma once

#include "enemies/collision.h"
#include "enemies/damage.h"
#include "enemies/enemies.h"
#include "enemies/fire/missiles.h"
#include "enemies/markers.h"
#include "enemies/renderer.h"
