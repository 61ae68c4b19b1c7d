// The table of stages: one row a stage, holding what the in-game scene loads for it (its
// pictures, parallax divisor, music, Mersenne Twister seed, story-flag range, first section
// and second scroll), how its field moves, its rank's thresholds, how its result shows, and
// what the stage plugs into the in-game frame (its enemy mover, its part scripts, its
// timeline, its background's scroll and pictures, and the reset of its scripts' kept
// values). The calls below run the row of the current stage_index; nothing else chooses by
// stage. The layers below play/ take what they need from the row as an argument.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/enemies.h"
#include "stages/background.h"
#include "stages/timeline.h"

// The stage rank's thresholds: the points are rankp less the deaths' costs, and more
// points than `five` give five stars, more than `four` four, and so on down to one.
struct StageRank {
    int death_cost, section_death_cost;
    int five, four, three, two;
};

struct StageRow {
    const char* enemy[9];        // "cvl1.dat", enemy_textures in order; null ends the list
    const char* boss[2];         // "cvl1.dat", boss_textures
    const char* background[9];   // "cvl2.dat", background_surfaces
    const char* cloud[2];        // "cvl1.dat", cloud_textures (one plane each)
    const char* face[3];         // "cvl1.dat", face_textures
    const char* speech_prefix;   // "cvl3.dat", pages prefix + 'a', 'b', ...
    int speech_pages;
    float divisor;
    int music;
    uint32_t mt_seed;
    int flags_first, flags_last;  // story flags cleared at the load
    int start_section[2];         // the first section, by the run's stars so far: even, odd
    int start_scroll_y2;          // the second scroll at the load

    // How the field moves: with the player across (scroll_x follows the player's distance
    // from the centre over the divisor), and with the second scroll (the pictures pan by
    // scroll_y2 and the player's side speed loses one over the divisor).
    bool pans_with_player;
    bool second_scroll;

    StageRank rank;
    int rank_flag = -1;           // a story flag that, when set, takes rank_flagged instead
    StageRank rank_flagged{};
    bool logs_rank;               // the rank's points and stars go to the log

    bool comment_window_fixed;    // the result's comment window stays at the first layout's x

    Mover mover;
    PartScript scripts[3];        // EASY, NORMALY, HARD
    Timeline timeline;
    BackgroundStep scroll;
    BackgroundDraw draw;
    void (*reset_scripts)();      // null: the stage's scripts keep nothing between calls
    void (*append_kept)(std::vector<float>& out);  // those values, for the digest (null with it)
};

constexpr int STAGE_COUNT = 5;
// Row of stage index 0..4 (the caller checks the range).
const StageRow& stage_row(int stage);
// Row of the current stage_index, null outside 0..4.
const StageRow* current_stage_row();

// The mover of a stage index (any index but 1..4 takes the first stage's).
Mover mover_for(int stage);
// The part script of a stage index and difficulty (0 EASY, 1 NORMALY, else HARD; any
// stage index but 1..4 takes the first stage's).
PartScript part_script_for(int stage, int diff);

// Once per in-game frame: each enemy's mover, then its part scripts.
void update_enemies();
// Once per in-game frame: the stage's background scroll (none outside 0..4).
void update_background_scroll();
// One in-game frame of the timeline (the stage's step, none outside 0..4).
void step_stage_timeline();
// First in every in-game draw pass: the stage's pictures (none outside 0..4), the streaks.
void draw_background();
// At every stage load: every stage's reset of its scripts' kept values, in stage order.
void reset_stage_scripts();
// Every stage's kept script values appended to out, in stage order (for the digest).
void append_stage_script_values(std::vector<float>& out);
