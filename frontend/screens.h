// The records of the front-end screens. Each lives for the whole run of the program;
// a screen's load resets what it needs, so some fields carry over between visits.
#pragma once

#include <cstdint>

#include "frame/core/input.h"
#include "frame/core/scene_state.h"
#include "platform/luna.h"

struct OpeningRecord {
    uint8_t leaving = 0;
    uint8_t skipping = 0;
    int32_t state = 49;
    int32_t timer = 0;
    KeyRecord keys;
    Surface* logo_title = nullptr;
    Surface* logo_velka = nullptr;
    Surface* logo_lumora = nullptr;
    Surface* bgp_op[5] = {};
    Texture* bgp_op06 = nullptr;
    Texture* bgp_op07 = nullptr;
    Texture* op = nullptr;
    Texture* op2 = nullptr;
};
extern OpeningRecord opening_record;

struct TitleRecord {
    uint8_t leaving = 0;
    int32_t state = 0;  // 0 fade-in, 10 main menu, 20 stage list, 30 difficulty list, 90 fade-out
    int32_t cursor = 0;
    int32_t idle = 0;
    int32_t exit_scene = SCENE_GAME;
    KeyRecord keys;
    int32_t main_slide[6] = {};
    int32_t difficulty_slide[3] = {};
    int32_t stage_slide[5] = {};
    Surface* bgp_menu = nullptr;
    Texture* title = nullptr;
    Texture* title2 = nullptr;
    Texture* title3 = nullptr;
    Texture* title_puro = nullptr;
};
extern TitleRecord title_record;
extern int32_t title_spin;
// One step of the title's menu for this frame's keys (the state machine alone).
void step_title();

struct ResultRecord {
    uint8_t leaving = 0;
    int32_t state = 0;  // 0 fade-in, 10 cleared, 80 lost, 90 fade-out
    int32_t frame = 0;
    uint8_t stage_cleared = 0;
    uint8_t new_best_stage_score = 0;
    KeyRecord keys;
    int32_t window_slide = 30;
    float comment_fade = 0.0f;
    int32_t comment_layout = -1;  // -1 none, 0 face left, 1 face right
    int32_t face_cell = -1;
    int32_t comment_cell = -1;
    int32_t stars_shown = 0;
    int32_t lives_bonus = 0;
    int32_t stage_total = 0;
    Surface* background = nullptr;
    Texture* report = nullptr;
    Texture* title3 = nullptr;
    Texture* window = nullptr;
    Texture* line = nullptr;
    Texture* comment = nullptr;
    Texture* face = nullptr;
    Model* plane = nullptr;
    float line_u = 0.0f, line_v = 0.0f;
};
extern ResultRecord result_record;

// The comment of a cleared stage: which pictures and cells the result shows.
struct ResultComment {
    const char* comment_picture;  // archive "cvl3.dat"
    const char* face_picture;     // archive "cvl1.dat"
    int32_t layout;
    int32_t face_cell;
    int32_t comment_cell;
};
// From the stage's points (before the lives bonus), the run's score before the stage,
// the stage's stars and the story flags.
ResultComment choose_result_comment(int stage, int32_t points, int32_t banked_before, int32_t stars,
                                    const uint8_t flags[100]);
// The result's background surface (archive "cvl2.dat") of a cleared stage.
const char* choose_report_picture(int stage, const uint8_t flags[100]);

struct RankingViewRecord {
    uint8_t leaving = 0;
    uint8_t endings_shown = 0;
    int32_t state = 0;  // 0 fade-in, 10 browsing, 90 fade-out
    int32_t frame = 0;
    int32_t tab = 0;
    int32_t highlight = -1;
    int32_t tab_slide[3] = {};
    int32_t endings_slide = -30;
    int32_t slide_from_right = 0;
    int32_t ranking_zoom = 0, endings_zoom = 0;
    KeyRecord keys;
    Texture* ranking = nullptr;
    Texture* name = nullptr;
    Texture* bgp_ranking = nullptr;
    Surface* ranking00 = nullptr;
    Texture* endlist = nullptr;
    Texture* endwindow = nullptr;
    Model* plane = nullptr;
    float plane_v = 0.0f;
};
extern RankingViewRecord ranking_view;

struct BrowserRecord {
    uint8_t leaving = 0;
    int32_t state = 0;  // 0 fade-in, 10 list, 20 stage choice, 90 fade-out
    int32_t frame = 0;
    int32_t selection = 0;
    int32_t stage_cursor = 0;
    int32_t list_top = 0;
    int32_t stage_slide[5] = {};
    int32_t title_zoom = 0;
    int32_t exit_scene = SCENE_TITLE;
    KeyRecord keys;
    Texture* name = nullptr;
    Texture* memory = nullptr;
    Texture* title2 = nullptr;
    Texture* memory_window = nullptr;
    Surface* bgp_memory = nullptr;
};
extern BrowserRecord browser;
// Sets up the playback of one stage of listed entry selection, as the browser does when
// it is left for the in-game scene. The file is read and checked again: it may have been
// replaced or removed since the listing was made. False (no playback) when it cannot be
// read any more or does not hold that stage.
bool begin_replay_playback(int selection, int stage);
// The first visible row for a selection in a list of count entries.
int browser_list_top(int selection, int count);

struct EndingRecord {
    uint8_t leaving = 0;
    int32_t state = 0;
    int32_t timer = 0;
    int32_t roll = -3000;
    uint8_t first_time = 0;
    int32_t ending = 1;
    uint8_t cycle_complete = 0;
    int32_t after_ending = 0;  // 6 = go on to the report afterwards
    KeyRecord keys;
    Surface* bgp_ed[7] = {};
    Texture* bgp_ed08 = nullptr;
    Texture* ed01 = nullptr;
    Texture* ed02 = nullptr;
    Texture* ed04 = nullptr;
    Texture* endroll = nullptr;
    Texture* caption = nullptr;
    Surface* picture = nullptr;
    Surface* end00 = nullptr;
    Texture* end00tex = nullptr;
};
extern EndingRecord ending_record;
// The ending for these flags, preferring one not yet seen in this cycle.
int choose_ending_for(const uint8_t flags[100], const uint8_t seen_round[30]);
int choose_ending();
// The ending's first-frame bookkeeping on the progress record: counts the ending,
// marks it seen and closes the cycle once 18 are seen. Returns the ending.
int mark_ending_seen(uint8_t* first_time, uint8_t* cycle_complete);

// Each screen's pictures back to the library (its leave step, and the end of the scene
// loop for a screen still showing); release_screen_pictures does all of them.
void release_config_screen_pictures();
void release_ending_pictures();
void release_opening_pictures();
void release_ranking_view_pictures();
void release_replay_browser_pictures();
void release_report_pictures();
void release_stage_result_pictures();
void release_title_pictures();
void release_screen_pictures();

// The screens' frame functions, one per scene number (the in-game scene's is run_game_frame).
void run_opening();
void run_title();
void run_replay_browser();
void run_stage_result();
void run_report();
void run_ranking_view();
void run_config_screen();
void run_ending();
