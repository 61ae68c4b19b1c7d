#include "movers/movers.h"

bool update_stage1_enemy(int enemy_index, int move_kind) {
    switch (move_kind) {
    case 111: return fall_as_wreck(enemy_index);
    default: return true;  // a kind without a case leaves the enemy where it is
    }
}
