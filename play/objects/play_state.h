// Play-state globals shared by every in-game module and the screens around play.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/core/maths.h"

enum QuitReason : int32_t { QUIT_STAGE_OVER = 0, QUIT_QUIT = 1, QUIT_RETRY = 2 };
enum PlayMode : int32_t { PLAY_LIVE = 0, PLAY_REPLAY = 10, PLAY_DEMO = 20 };
enum GameMode : int32_t { GAME_FULL = 0, GAME_STAGE_SELECT = 1, GAME_SINGLE = 2 };
enum Difficulty : int32_t { DIFF_EASY = 0, DIFF_NORMAL = 1, DIFF_HARD = 2 };

struct StoryFlags {
    uint8_t flag[100];
};

extern uint8_t leave_stage;
extern int32_t quit_reason;
extern int32_t frame_count;
extern int32_t timeline_frame;
extern int32_t stage_index;
extern int32_t stage_section;  // the stage timeline's state
// The section of a stage's end: the covering transition runs, then leave_stage is set.
constexpr int SECTION_LEAVING = 34;
extern int32_t difficulty;
extern int32_t game_mode;
extern int32_t play_mode;
extern int32_t continues;
extern float parallax_divisor;
extern float scroll_x;
extern int32_t scroll_y;
extern int32_t scroll_y2;  // horizontal pan of the background on stage indices 2 and 3
extern int32_t background_phase;  // which pictures and overlays the background shows, how fast it scrolls
extern Vec2 streak_points[200];
extern int32_t streak_count;
extern StoryFlags story_flags;
extern int32_t missions_done;
extern int32_t deaths;
extern int32_t section_deaths;
extern int32_t event_count_a;  // counts of particular kills that steer the story's branches
extern int32_t event_count_b;  // a second such count
extern int32_t mult_notice;  // how far the multiplier level label has unrolled (0 to 20)
extern int32_t shake;
extern int32_t stage_stars;
extern int32_t stage_title_timer;
extern uint8_t slow_mult_decay;  // 1: the multiplier timer runs down on every third frame only
extern uint8_t boss_active;
extern int32_t boss_notice;  // 0..25: height of the boss label on the multiplier panel
extern int32_t rankp;  // the stage's rank points, from kills and bonuses
extern int32_t hud_bottom_shift;
extern int32_t hud_top_shift;
extern int32_t hud_panel_slide;

// ---------------------------------------------------------------------------
// Pictures of the running stage: 46 slots, loaded by load_stage, released by end_stage.
class Texture;
class Surface;
class Model;

struct StageTextures {
    Texture* picture_texture = nullptr;         // 0
    Texture* enemy_textures[9] = {};            // 1..9
    Texture* effect_texture = nullptr;          // 10
    Texture* boss_textures[2] = {};             // 11..12
    Texture* missile_texture = nullptr;         // 13
    Texture* window_texture = nullptr;          // 14
    Texture* speech_textures[10] = {};          // 15..24
    Texture* face_textures[3] = {};             // 25..27
    Texture* pause_texture = nullptr;           // 28
    Texture* stage_title_texture = nullptr;     // 29
    Texture* hit_area_texture = nullptr;        // 30
    Surface* background_surfaces[9] = {};       // 31..39
    Texture* cloud_textures[2] = {};            // 40..41
    void* spare42 = nullptr;                    // 42
    Model* cloud_planes[2] = {};                // 43..44
    void* spare45 = nullptr;                    // 45
};
extern StageTextures stage_textures;

// ---------------------------------------------------------------------------
// The replay record of the running game: one segment per stage index.
constexpr int REPLAY_SEGMENTS = 20;
struct ReplaySession {
    uint8_t present[REPLAY_SEGMENTS] = {};
    int32_t seed[REPLAY_SEGMENTS] = {};
    int32_t stage_score[REPLAY_SEGMENTS] = {};
    int32_t stars[REPLAY_SEGMENTS] = {};
    int32_t lives[REPLAY_SEGMENTS] = {};
    int32_t extends[REPLAY_SEGMENTS] = {};
    int32_t extend_coins[REPLAY_SEGMENTS] = {};
    std::vector<uint16_t> inputs[REPLAY_SEGMENTS];
};
extern ReplaySession replay_session;
// The sum of the stars recorded for the first four stages of the run.
int earlier_stars();
