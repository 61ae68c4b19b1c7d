// The scrolling backgrounds, the cloud planes, the overlays and the streaks.
#pragma once

// One stage's scroll step, run once per in-game frame after the streak points are renewed
// and before the timeline.
using BackgroundStep = void (*)();
// One stage's pictures, shifted horizontally by offset (parallax, pan and shake).
using BackgroundDraw = void (*)(int offset);

// The first and fourth stages: one line a frame, wrapping at 480.
void scroll_background_by_one();
// The second stage: its phase's step, wrapping at 960.
void scroll_background_stage2();
// The third stage: its phase's step, wrapping at 480, then the panorama's pan.
void scroll_background_stage3();
// The last stage: its phase's step, wrapping at 960.
void scroll_background_stage5();

void draw_background_stage1(int offset);
void draw_background_stage2(int offset);
void draw_background_stage3(int offset);
void draw_background_stage4(int offset);
void draw_background_stage5(int offset);

// First in every in-game draw pass: the stage's pictures through draw (none when it is
// null), then the streaks. With second_scroll the pictures pan by scroll_y2.
void draw_stage_background(BackgroundDraw draw, bool second_scroll);

// Cloud layers of the stages that have them; called by the stages' pictures.
void draw_clouds_stage1();
void draw_clouds_stage2();
void draw_clouds_stage5();
