#include "movers/movers.h"

bool update_stage5_enemy(int enemy_index, int move_kind) {
    switch (move_kind) {
    case 111: return fall_as_wreck(enemy_index);
    default:  // a kind without a case moves the enemy along its heading
        move_along_heading(enemies[enemy_index]);
        return true;
    }
}
