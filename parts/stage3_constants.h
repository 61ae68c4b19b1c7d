// Named constants of stage index 2 (art set 03): its mover, part scripts and timeline.
// Angles given as fractions of pi are formed in single precision from the float pi.
#pragma once

#include "frame/maths.h"

namespace stage3 {

constexpr float PI = PI_F;                  // 3.1415927
constexpr float HALF_PI = 1.5707964f;       // pi/2
constexpr float TWO_PI = TWO_PI_F;          // 6.2831855
constexpr float QUARTER_PI = 0.7853982f;    // pi/4
constexpr float THREE_QUARTER_PI = 2.3561945f;  // 3pi/4
constexpr float FIVE_QUARTER_PI = 5.0f * PI_F / 4.0f;
constexpr float PI_OVER_100 = PI_F / 100.0f;
constexpr float PI_OVER_7 = PI_F / 7.0f;
constexpr float ONE_600TH = 1.0f / 600.0f;

// Rate-limited sounds of the stage's mover: id and period in frames.
constexpr int SE_CRAWL = 11, SE_CRAWL_PERIOD = 185;
constexpr int SE_CLIMB = 24, SE_CLIMB_PERIOD = 80;
constexpr int SE_SWOOP = 25, SE_SWOOP_PERIOD = 12;

}  // namespace stage3
