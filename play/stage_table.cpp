// The table of stages.
#include "play/stage_table.h"

#include "movers/movers.h"
#include "parts/part_scripts.h"
#include "play/objects/play_state.h"
#include "sound/sound_tables.h"

namespace {

// clang-format off
const StageRow kStages[STAGE_COUNT] = {
    {{"enemy01", "enemy01b"},
     {"boss01", "boss01_2"},
     {"bgp01-1", "bgp01-2", "bgp01-3"},
     {"cloud01", "cloud05"},
     {"face01", "face01_2"},
     "speech01", 7, 4.0f, BGM_STAGE1, 0, 0, 22,
     update_stage1_enemy,
     {run_part_script_stage1_easy, run_part_script_stage1_normal, run_part_script_stage1_hard},
     run_timeline_stage1, scroll_background_by_one, draw_background_stage1, nullptr, nullptr},
    {{"enemy02", "enemy02_2", "boss02_3"},
     {"boss02", "boss02_2"},
     {"bgp02", "bgp02_2", "bgp02_3", "bgp02_4"},
     {"cloud02"},
     {"face02", "face02_2"},
     "speech02", 9, 5.0f, BGM_STAGE2, 300, 25, 42,
     update_stage2_enemy,
     {run_part_script_stage2_easy, run_part_script_stage2_normal, run_part_script_stage2_hard},
     run_timeline_stage2, scroll_background_stage2, draw_background_stage2, nullptr, nullptr},
    {{"enemy03", "enemy03_2", "boss03_3"},
     {"boss03", "boss03_2"},
     {"bgp03", "bgp03_2", "bgp03_3", "bgp03_4", "bgp03_5", "bgp03_6", "bgp03_7", "bgp03_8", "bgp03_9"},
     {},
     {"face03", "face03_2", "face03_3"},
     "speech03", 9, 2.0f, BGM_STAGE3, 0, 49, 68,
     update_stage3_enemy,
     {run_part_script_stage3_easy, run_part_script_stage3_normal, run_part_script_stage3_hard},
     run_timeline_stage3, scroll_background_stage3, draw_background_stage3, reset_stage3_part_statics,
     append_stage3_part_statics},
    {{"enemy05", "enemy05_2", "enemy05_3"},
     {"boss05_1", "boss05_2"},
     {"bgp05"},
     {},
     {"face05", "face05_2"},
     "speech05", 6, 10.0f, BGM_STAGE4, 0, 70, 75,
     update_stage4_enemy,
     {run_part_script_stage4_easy, run_part_script_stage4_normal, run_part_script_stage4_hard},
     run_timeline_stage4, scroll_background_by_one, draw_background_stage4, reset_stage4_part_statics,
     append_stage4_part_statics},
    {{"enemy04", "enemy04_2", "enemy04_3", "enemy04_4", "enemy04_5", "shiro1", "shiro2", "shiro3", "shiro4"},
     {"boss04", "boss04_2"},
     {"bgp04_1", "bgp04_2", "bgp04_3", "bgp04_4", "bgp04_5"},
     {"cloud03", "cloud04"},
     {"face04", "face04_2", "face04_3"},
     "speech04", 9, 300.0f, BGM_STAGE5_START, 0, 80, 96,
     update_stage5_enemy,
     {run_part_script_stage5_easy, run_part_script_stage5_normal, run_part_script_stage5_hard},
     run_timeline_stage5, scroll_background_stage5, draw_background_stage5, reset_stage5_part_statics,
     append_stage5_part_statics},
};
// clang-format on

// The row whose mover and scripts a stage index runs: its own for 1..4, else the first.
const StageRow& scripted_row(int stage) { return kStages[(stage >= 1 && stage <= 4) ? stage : 0]; }

}  // namespace

const StageRow& stage_row(int stage) { return kStages[stage]; }

const StageRow* current_stage_row() {
    return stage_index >= 0 && stage_index < STAGE_COUNT ? &kStages[stage_index] : nullptr;
}

Mover mover_for(int stage) { return scripted_row(stage).mover; }

PartScript part_script_for(int stage, int diff) {
    const int d = (diff == 0 || diff == 1) ? diff : 2;
    return scripted_row(stage).scripts[d];
}

void update_enemies() { dispatch_enemies(mover_for(stage_index), part_script_for(stage_index, difficulty)); }

void update_background_scroll() {
    if (const StageRow* row = current_stage_row()) row->scroll();
}

void step_stage_timeline() {
    const StageRow* row = current_stage_row();
    advance_timeline(row != nullptr ? row->timeline : nullptr);
}

void draw_background() {
    const StageRow* row = current_stage_row();
    draw_stage_background(row != nullptr ? row->draw : nullptr);
}

void reset_stage_scripts() {
    for (const StageRow& row : kStages)
        if (row.reset_scripts != nullptr) row.reset_scripts();
}

void append_stage_script_values(std::vector<float>& out) {
    for (const StageRow& row : kStages)
        if (row.append_kept != nullptr) row.append_kept(out);
}
