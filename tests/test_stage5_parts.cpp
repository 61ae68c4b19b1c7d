// The last stage's part scripts whose timing matters: the mid-boss's side guns and their
// stored headings (reset at each stage load), the gunship's launcher windows, and the
// final core's missile kinds and its programmes.
#include <vector>

#include "enemies_fixture.h"
#include "parts/part_scripts.h"
#include "parts/stage5_scripts.h"
#include "play/stage_table.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

class Stage5Parts : public ::testing::Test {
protected:
    void SetUp() override {
        reset_enemy_world();
        stage_index = 4;
        reset_stage5_part_statics();
    }
    void TearDown() override { reset_stage5_part_statics(); }

    // One enemy at (320, 200) facing down with a single root part of `behaviour`.
    static EnemyPart& gun(int behaviour, int graphic = 447) {
        const int p = make_part(graphic, 1000, HitShape{30, 30, 0});
        part_pool[p].behaviour = behaviour;
        const int e = make_enemy(0, {p}, 320.0f, 200.0f);
        enemies[e].angle = HALF_PI;
        enemies[e].speed = 0;
        enemies[e].move_kind = 99999;  // no case: it moves by its zero speed
        return part_pool[p];
    }
    // The part's timer values on which it appended missiles of `kind`, over `frames` frames.
    static std::vector<int> launches(const EnemyPart& part, int kind, int frames) {
        std::vector<int> at;
        for (int f = 0; f < frames; ++f) {
            const size_t before = enemy_missiles.size();
            update_enemies();
            for (size_t k = before; k < enemy_missiles.size(); ++k) {
                if (enemy_missiles[k].kind == kind) {
                    at.push_back(part.timer);
                    break;
                }
            }
            enemy_missiles.clear();
            enemy_bullets.clear();
        }
        return at;
    }
};

TEST_F(Stage5Parts, SideGunRenewsItsHeadingOnlyOnFiringFramesAt100Of180) {
    difficulty = 1;
    EnemyPart& p = gun(420);
    players[0].x = 200.0f;
    players[0].y = 420.0f;
    // Timer 100 is no firing frame on NORMALY (every 8): the first window sweeps from 0.
    for (int t = 0; t < 279; ++t) update_enemies();
    EXPECT_EQ(p.timer, 279);
    EXPECT_EQ(stage5::side_gun_heading[1][0], 0.0f);
    enemy_bullets.clear();
    update_enemies();
    const float stored = stage5::side_gun_heading[1][0];
    EXPECT_NE(stored, 0.0f);
    ASSERT_EQ(enemy_bullets.size(), 5u);
    // p 100: no sweep yet; the middle bullet flies along the stored heading.
    EXPECT_EQ(enemy_bullets[2].direction, stored);
    // The other gun keeps its own heading; EASY and HARD theirs.
    EXPECT_EQ(stage5::side_gun_heading[1][1], 0.0f);
    EXPECT_EQ(stage5::side_gun_heading[0][0], 0.0f);
    // The stage load puts every stored heading back, so a replay sweeps alike.
    reset_stage5_part_statics();
    EXPECT_EQ(stage5::side_gun_heading[1][0], 0.0f);
}

TEST_F(Stage5Parts, HardSideGunsSweepFromHeadingZeroWhereverThePlayerIs) {
    difficulty = 2;
    for (float px : {140.0f, 500.0f}) {
        reset_enemies();
        reset_stage5_part_statics();
        EnemyPart& p = gun(421);
        players[0].x = px;
        for (int t = 0; t < 80; ++t) update_enemies();
        enemy_bullets.clear();
        update_enemies();  // timer 81: p 81 of the cycle of 200, the first volley
        EXPECT_EQ(p.timer, 81);
        ASSERT_EQ(enemy_bullets.size(), 5u);
        // (a - (p - R) x w) + j x s with a = 0: -0.125 for the middle bullet.
        EXPECT_EQ(enemy_bullets[2].direction, -0.125f);
        EXPECT_EQ(enemy_bullets[0].direction, -0.125f + -2.0f * 0.025f);
    }
}

TEST_F(Stage5Parts, GunshipLauncherFiresInTheFirstFiftyFramesOfItsCycle) {
    difficulty = 0;
    const EnemyPart& p = gun(200, 1203);
    EXPECT_EQ(launches(p, 1200, 760), (std::vector<int>{360, 380, 400, 700, 720, 740}));
    // It made its enemy hittable and marked itself on timer 100.
    EXPECT_EQ(enemies[0].collidable, 1);
}

TEST_F(Stage5Parts, FinalCoreAlternatesMissileKindsAndHoldsFireUntilItsProgrammeStarts) {
    difficulty = 0;
    EnemyPart& p = gun(951, 490);
    std::vector<int> kinds903 = launches(p, 903, 212);
    EXPECT_EQ(kinds903.front(), 204);  // 204 / 6 = 34 is even
    reset_enemies();
    EnemyPart& q = gun(951, 490);
    const std::vector<int> kinds904 = launches(q, 904, 212);
    EXPECT_EQ(kinds904.front(), 210);  // 210 / 6 = 35 is odd
    // The core becomes a target on its timer 500 and clears the boss flag.
    boss_active = 1;
    for (int t = q.timer; t < 500; ++t) update_enemies();
    EXPECT_EQ(q.timer, 500);
    EXPECT_EQ(q.shape.half_width, 80.0f);
    EXPECT_EQ(boss_active, 0);
}

}  // namespace
