// The scrolling backgrounds, the cloud planes, the overlays and the streaks.
#pragma once

// Once per in-game frame, after the streak points are renewed and before the timeline.
void update_background_scroll();
// First in every in-game draw pass.
void draw_background();

// Cloud layers of the stages that have them; called by draw_background.
void draw_clouds_stage1();
void draw_clouds_stage2();
void draw_clouds_stage5();
