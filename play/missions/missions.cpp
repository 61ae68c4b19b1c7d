// The timed missions: the countdown, its panel, and the end of a mission either way.
#include "play/missions/missions.h"

#include "enemies/fire/missiles.h"
#include "frame/core/maths.h"
#include "platform/luna.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"

// Runs one timed mission at a time, with mission_time as both countdown and running flag: above
// zero a mission is on. Both endings return at once when it is zero and clear it themselves, so a
// mission ends only once.
int32_t mission_limit = 0;
int32_t mission_time = 0;
int32_t mission_bonus = 0;
int32_t mission_panel_slide = 0;
int32_t mission_notice = 0;

void start_mission(int frames, int bonus) {
    mission_limit = frames;
    mission_time = frames;
    mission_bonus = bonus;
    mission_notice = 0;
    mission_panel_slide = 0;
}

void update_mission_timer() {
    if (mission_time > 0) {
        // The last frame goes to fail_mission instead of counting down to 0, because fail_mission
        // ignores a mission whose time is already 0.
        if (mission_time == 1) {
            fail_mission();
        } else {
            mission_time -= 1;
        }
    }
    if (mission_time != 0 && stage_section != SECTION_LEAVING) {
        if (mission_panel_slide < 240) mission_panel_slide += 5;
    } else if (mission_panel_slide > 0) {
        mission_panel_slide -= 3;
    }
    // The notice waits until the panel is mostly in, 41 frames at 5 pixels each.
    if (mission_time > 0 && mission_panel_slide > 200 && mission_notice < 25) {
        mission_notice += 1;
    } else if (mission_time <= 0 && mission_notice > 0) {
        mission_notice -= 1;
    }
}

void fail_mission() {
    if (mission_time <= 0) return;
    mission_time = 0;
    const Vec2 at{320.0f, 220.0f};
    spawn_effect(EFFECT_MISSION_FAILED_BANNER, &at, 0.0f, -1);
    play_se(SE_MISSION_FAILED);
    Log("MIS_CLEAR!!\n");
    cancel_all_bullets();
}

void complete_mission() {
    if (mission_time <= 0) return;
    const Vec2 at{320.0f, 220.0f};
    spawn_effect(EFFECT_MISSION_CLEAR_BANNER, &at, 0.0f, -1);
    missions_done += 1;
    play_se(SE_BONUS);
    const int n = cancel_all_bullets();
    const int f = level_factor(players[0].mult_level);
    // The factor applies to the base and the cancelled count, not to mission_bonus: f = 2, n = 30
    // and a bonus of 1000 give 1860.
    award_bonus(400 * f + n * f + mission_bonus);
    mission_time = 0;
}
