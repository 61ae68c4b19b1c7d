#include "movers/movers.h"

bool update_stage4_enemy(int enemy_index, int move_kind) {
    switch (move_kind) {
    default:  // a kind without a case moves the enemy along its heading
        move_along_heading(enemies[enemy_index]);
        return true;
    }
}
