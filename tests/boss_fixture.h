// A boss on a fixture: the enemy at the front of `enemies`, its root slots, frames run
// through the dispatch, weak points destroyed as the part destruction would leave them,
// and the score paid by the next frame.
#pragma once

#include <initializer_list>

#include "enemies_fixture.h"
#include "play/stage_table.h"

class BossFixture : public ::testing::Test {
protected:
    static Enemy& boss() { return enemies[0]; }
    static EnemyPart& slot(int s) { return part_pool[boss().root_parts[s]]; }

    static void run(int n) {
        for (int i = 0; i < n; ++i) update_enemies();
    }
    // Runs until the boss's form has armed itself (it becomes hittable), at most `limit` frames.
    static void run_until_armed(int limit) {
        for (int i = 0; i < limit && !boss().collidable; ++i) update_enemies();
        ASSERT_EQ(boss().collidable, 1);
    }
    // Destroys parts as the part destruction would (wreck smoke), with the field cleared of
    // bullets and missiles.
    static void destroy(std::initializer_list<EnemyPart*> parts) {
        for (EnemyPart* p : parts) {
            p->state = -1;
            p->hp = 0;
            p->behaviour = 13;
        }
        enemy_bullets.clear();
        enemy_missiles.clear();
    }
    static void destroy(std::initializer_list<int> slots) {
        for (int s : slots) destroy({&slot(s)});
    }
    // The score paid by the next frame (in which a form ends).
    static int score_of_next_frame() {
        const int before = players[0].score;
        update_enemies();
        return players[0].score - before;
    }
};
