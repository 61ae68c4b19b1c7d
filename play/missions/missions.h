// The timed missions: started and completed by the timelines, failed by what escapes or
// hits the player; a running mission counts down once per in-game frame.
#pragma once

#include <cstdint>

extern int32_t mission_limit;
extern int32_t mission_time;
extern int32_t mission_bonus;
extern int32_t mission_panel_slide;
extern int32_t mission_notice;

// A mission of the given length in frames, worth bonus when completed in time.
void start_mission(int frames, int bonus);
// A running mission completed: its banner and sound, every enemy bullet and missile
// cancelled, and the bonus with the cancelled count at the multiplier's rate.
void complete_mission();
// A running mission failed: its banner and sound, every enemy bullet and missile cancelled.
void fail_mission();
// Once per in-game frame: the countdown (failing at its end), the panel and its notice.
void update_mission_timer();
