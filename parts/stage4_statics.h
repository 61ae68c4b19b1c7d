// Values the fourth stage's scripts keep from call to call, put back at every stage load
// so that a replay plays the same whatever ran before it.
#pragma once

void reset_stage4_part_statics();
