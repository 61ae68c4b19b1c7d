// What the stage load needs of stage index 2's part scripts.
#pragma once

// The headings some behaviours hold between frames, cleared so that a replay plays the
// same whatever ran before it in the same program run.
void reset_stage3_part_statics();
