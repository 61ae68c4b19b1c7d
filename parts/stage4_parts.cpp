#include "parts/part_scripts.h"

// Behaviours of the parts of stage index 3.
static void stage4_behaviour(const PartCall& call) {
    if (run_wreck_smoke(call)) return;
}

void run_part_script_stage4_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage4_easy, stage4_behaviour, 0, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage4_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage4_normal, stage4_behaviour, 1, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage4_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage4_hard, stage4_behaviour, 2, enemy_index, part, parent_pos, parent_angle);
}
