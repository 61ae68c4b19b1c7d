// Values the last stage's scripts keep from call to call (the mid-boss's stored side-gun
// headings), put back at every stage load so that a replay plays the same whatever ran
// before it.
#pragma once

void reset_stage5_part_statics();
