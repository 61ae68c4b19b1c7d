// SEAM: the stage timeline as the in-game scene calls it. The body in stages/seams.cpp is a
// stand-in until the stage timelines land; they replace this header and that file.
#pragma once

#include "stages/background.h"
#include "stages/talk.h"

void step_stage_timeline();
