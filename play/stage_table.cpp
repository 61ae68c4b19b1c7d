// The table of stages.
#include "play/stage_table.h"

#include "movers/movers.h"
#include "parts/part_scripts.h"
#include "play/objects/play_state.h"
#include "sound/sound_tables.h"

namespace {

// clang-format off
const StageRow kStages[STAGE_COUNT] = {
    {.enemy = {"enemy01", "enemy01b"},
     .boss = {"boss01", "boss01_2"},
     .background = {"bgp01-1", "bgp01-2", "bgp01-3"},
     .cloud = {"cloud01", "cloud05"},
     .face = {"face01", "face01_2"},
     .speech_prefix = "speech01", .speech_pages = 7,
     .divisor = 4.0f, .music = BGM_STAGE1, .mt_seed = 0, .flags_first = 0, .flags_last = 22,
     .start_section = {0, 0}, .start_scroll_y2 = 0,
     .pans_with_player = false, .second_scroll = false,
     .rank = {.death_cost = 200, .section_death_cost = 150, .five = 3200, .four = 2700, .three = 2200, .two = 1800},
     .logs_rank = false,
     .comment_window_fixed = false,
     .mover = update_stage1_enemy,
     .scripts = {run_part_script_stage1_easy, run_part_script_stage1_normal, run_part_script_stage1_hard},
     .timeline = run_timeline_stage1, .scroll = scroll_background_by_one, .draw = draw_background_stage1,
     .reset_scripts = nullptr, .append_kept = nullptr},
    {.enemy = {"enemy02", "enemy02_2", "boss02_3"},
     .boss = {"boss02", "boss02_2"},
     .background = {"bgp02", "bgp02_2", "bgp02_3", "bgp02_4"},
     .cloud = {"cloud02"},
     .face = {"face02", "face02_2"},
     .speech_prefix = "speech02", .speech_pages = 9,
     .divisor = 5.0f, .music = BGM_STAGE2, .mt_seed = 300, .flags_first = 25, .flags_last = 42,
     .start_section = {0, 0}, .start_scroll_y2 = 0,
     .pans_with_player = false, .second_scroll = false,
     .rank = {.death_cost = 200, .section_death_cost = 150, .five = 3300, .four = 2800, .three = 2400, .two = 1900},
     .logs_rank = false,
     .comment_window_fixed = false,
     .mover = update_stage2_enemy,
     .scripts = {run_part_script_stage2_easy, run_part_script_stage2_normal, run_part_script_stage2_hard},
     .timeline = run_timeline_stage2, .scroll = scroll_background_stage2, .draw = draw_background_stage2,
     .reset_scripts = nullptr, .append_kept = nullptr},
    {.enemy = {"enemy03", "enemy03_2", "boss03_3"},
     .boss = {"boss03", "boss03_2"},
     .background = {"bgp03", "bgp03_2", "bgp03_3", "bgp03_4", "bgp03_5", "bgp03_6", "bgp03_7", "bgp03_8", "bgp03_9"},
     .cloud = {},
     .face = {"face03", "face03_2", "face03_3"},
     .speech_prefix = "speech03", .speech_pages = 9,
     .divisor = 2.0f, .music = BGM_STAGE3, .mt_seed = 0, .flags_first = 49, .flags_last = 68,
     .start_section = {16, 15}, .start_scroll_y2 = 0,
     .pans_with_player = true, .second_scroll = true,
     .rank = {.death_cost = 200, .section_death_cost = 150, .five = 3100, .four = 2700, .three = 2300, .two = 1900},
     .rank_flag = 49,
     .rank_flagged = {.death_cost = 200, .section_death_cost = 150, .five = 2700, .four = 2300, .three = 2000, .two = 1500},
     .logs_rank = false,
     .comment_window_fixed = false,
     .mover = update_stage3_enemy,
     .scripts = {run_part_script_stage3_easy, run_part_script_stage3_normal, run_part_script_stage3_hard},
     .timeline = run_timeline_stage3, .scroll = scroll_background_stage3, .draw = draw_background_stage3,
     .reset_scripts = reset_stage3_part_statics, .append_kept = append_stage3_part_statics},
    {.enemy = {"enemy05", "enemy05_2", "enemy05_3"},
     .boss = {"boss05_1", "boss05_2"},
     .background = {"bgp05"},
     .cloud = {},
     .face = {"face05", "face05_2"},
     .speech_prefix = "speech05", .speech_pages = 6,
     .divisor = 10.0f, .music = BGM_STAGE4, .mt_seed = 0, .flags_first = 70, .flags_last = 75,
     .start_section = {0, 0}, .start_scroll_y2 = -100,
     .pans_with_player = false, .second_scroll = true,
     .rank = {.death_cost = 250, .section_death_cost = 150, .five = 2900, .four = 2400, .three = 2000, .two = 1500},
     .logs_rank = false,
     .comment_window_fixed = false,
     .mover = update_stage4_enemy,
     .scripts = {run_part_script_stage4_easy, run_part_script_stage4_normal, run_part_script_stage4_hard},
     .timeline = run_timeline_stage4, .scroll = scroll_background_by_one, .draw = draw_background_stage4,
     .reset_scripts = reset_stage4_part_statics, .append_kept = append_stage4_part_statics},
    {.enemy = {"enemy04", "enemy04_2", "enemy04_3", "enemy04_4", "enemy04_5", "shiro1", "shiro2", "shiro3", "shiro4"},
     .boss = {"boss04", "boss04_2"},
     .background = {"bgp04_1", "bgp04_2", "bgp04_3", "bgp04_4", "bgp04_5"},
     .cloud = {"cloud03", "cloud04"},
     .face = {"face04", "face04_2", "face04_3"},
     .speech_prefix = "speech04", .speech_pages = 9,
     .divisor = 300.0f, .music = BGM_STAGE5_START, .mt_seed = 0, .flags_first = 80, .flags_last = 96,
     .start_section = {0, 0}, .start_scroll_y2 = 0,
     .pans_with_player = true, .second_scroll = false,
     .rank = {.death_cost = 350, .section_death_cost = 250, .five = 4700, .four = 4000, .three = 3000, .two = 2000},
     .logs_rank = true,
     .comment_window_fixed = true,
     .mover = update_stage5_enemy,
     .scripts = {run_part_script_stage5_easy, run_part_script_stage5_normal, run_part_script_stage5_hard},
     .timeline = run_timeline_stage5, .scroll = scroll_background_stage5, .draw = draw_background_stage5,
     .reset_scripts = reset_stage5_part_statics, .append_kept = append_stage5_part_statics},
};
// clang-format on

// The row whose mover and scripts a stage index runs: its own for 1..4, else the first.
const StageRow& scripted_row(int stage) { return kStages[(stage >= 1 && stage <= 4) ? stage : 0]; }

}  // namespace

// Indexes the table with no check of its own. Where the stage index may lie outside the table,
// current_stage_row is the call to use.
const StageRow& stage_row(int stage) { return kStages[stage]; }

// The callers below test for null before they touch the row, which lets the frame functions be
// called while no listed stage is set.
const StageRow* current_stage_row() {
    // The table is constant and lives as long as the program, so the pointer stays valid; it goes
    // on naming the old stage if stage_index changes later.
    return stage_index >= 0 && stage_index < STAGE_COUNT ? &kStages[stage_index] : nullptr;
}

// Goes through scripted_row, so unlike current_stage_row it has an answer for any index: 2 gives
// update_stage3_enemy, while 7 or -1 gives update_stage1_enemy.
Mover mover_for(int stage) { return scripted_row(stage).mover; }

PartScript part_script_for(int stage, int diff) {
    // Negative values also become 2, which keeps the index inside the three scripts: stage 3 with
    // difficulty 5 gives run_part_script_stage4_hard.
    const int d = (diff == 0 || diff == 1) ? diff : 2;
    return scripted_row(stage).scripts[d];
}

// Both choices are looked up afresh in each call, so a change of stage or difficulty applies from
// the next call. Because of the fallback to the first row, enemies are still dispatched when
// stage_index is outside the table, whereas the background's scroll is skipped.
void update_enemies() { dispatch_enemies(mover_for(stage_index), part_script_for(stage_index, difficulty)); }

void update_background_scroll() {
    // The scroll pointer is called without a null test. The present rows all fill it in, and a new
    // row must do the same; a stage with nothing special can share scroll_background_by_one, as
    // the first and fourth do.
    if (const StageRow* row = current_stage_row()) row->scroll();
}

void step_stage_timeline() {
    const StageRow* row = current_stage_row();
    // advance_timeline is called even without a row and then gets null for the stage's step, so
    // whatever it does for all stages is not skipped.
    advance_timeline(row != nullptr ? row->timeline : nullptr);
}

void draw_background() {
    const StageRow* row = current_stage_row();
    // The second argument tests the row before reading second_scroll, so no row means false. It is
    // true for stage indices 2 and 3, the same flag that update_player's second_scroll describes.
    draw_stage_background(row != nullptr ? row->draw : nullptr, row != nullptr && row->second_scroll);
}

// Walks the whole table instead of the current row, so values left behind by a stage played
// earlier are cleared too.
void reset_stage_scripts() {
    // Null is allowed here, unlike for the scroll: the first two rows have no reset and are passed
    // over.
    for (const StageRow& row : kStages)
        if (row.reset_scripts != nullptr) row.reset_scripts();
}

// Adds to the end of out and does not clear it, so the caller decides what comes before.
void append_stage_script_values(std::vector<float>& out) {
    // The order of the rows fixes the order of the values, so moving a row in the table changes
    // the sequence a digest is built from. A row that gains kept values needs both pointers, one
    // to reset them and one to append them.
    for (const StageRow& row : kStages)
        if (row.append_kept != nullptr) row.append_kept(out);
}
