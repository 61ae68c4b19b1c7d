/*
 * Gives the globals shared by the in-game code their storage and start values: zero or empty,
 * apart from three continues, a parallax divisor of 4 and a title timer of -1.
 */
#include "play/objects/play_state.h"

uint8_t leave_stage = 0;
int32_t quit_reason = 0;
int32_t frame_count = 0;
int32_t timeline_frame = 0;
int32_t stage_index = 0;
int32_t stage_section = 0;
int32_t difficulty = 0;
int32_t game_mode = 0;
int32_t play_mode = 0;
int32_t continues = 3;
float parallax_divisor = 4.0f;
float scroll_x = 0.0f;
int32_t scroll_y = 0;
int32_t scroll_y2 = 0;
int32_t background_phase = 0;
Vec2 streak_points[200] = {};
int32_t streak_count = 0;
StoryFlags story_flags = {};
int32_t missions_done = 0;
int32_t deaths = 0;
int32_t section_deaths = 0;
int32_t event_count_a = 0;
int32_t event_count_b = 0;
int32_t mult_notice = 0;
int32_t shake = 0;
int32_t stage_stars = 0;
int32_t stage_title_timer = -1;
uint8_t slow_mult_decay = 0;
uint8_t boss_active = 0;
int32_t boss_notice = 0;
int32_t rankp = 0;
int32_t hud_bottom_shift = 0;
int32_t hud_top_shift = 0;
int32_t hud_panel_slide = 0;
StageTextures stage_textures;
ReplaySession replay_session;

int earlier_stars() {
    // Segments 4 and up are left out. One with nothing recorded yet still holds its initial 0 and
    // adds nothing.
    return replay_session.stars[0] + replay_session.stars[1] + replay_session.stars[2] + replay_session.stars[3];
}
