// The fourth stage's boss on a fixture: its forms arm their parts at their stations, end
// when those parts are destroyed, and the story flag of the long route adds the
// intermission and the ending without the core.
#include <initializer_list>

#include "enemies_fixture.h"
#include "frame/core/transition.h"
#include "play/stage_table.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"

namespace {

class Stage4Boss : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        stage_index = 3;
        difficulty = 1;
        ASSERT_EQ(spawn_formation_stage4(99), 0);
        Enemy& e = enemies[0];
        e.move_kind = 590;
        e.speed = 1.0f;
        e.x = 320.0f;
        e.y = -200.0f;
        e.collidable = 0;
    }

    Enemy& boss() { return enemies[0]; }
    EnemyPart& root(int slot) { return part_pool[boss().root_parts[slot]]; }
    EnemyPart& core_child(int k) { return part_pool[root(6).children[k]]; }

    void run(int updates) {
        for (int k = 0; k < updates; ++k) {
            update_enemies();
            enemy_bullets.clear();
            enemy_missiles.clear();
        }
    }
    // Runs until the form's arming step (the mover's age jump to 1000) has run.
    void run_to_hover() {
        for (int k = 0; k < 1000 && !enemies.empty() && boss().age < 1000; ++k) run(1);
    }
    void destroy_roots(std::initializer_list<int> slots) {
        for (int s : slots) root(s).state = -1;
    }
    void destroy_core_children(std::initializer_list<int> ks) {
        for (int k : ks) core_child(k).state = -1;
    }
    static bool box(const EnemyPart& p, float hw, float hh) {
        return p.shape.half_width == hw && p.shape.half_height == hh && p.shape.radius == 0.0f;
    }
};

TEST_F(Stage4Boss, TheShortRouteRunsThreeFormsAndEndsThroughTheCore) {
    run(401);
    // Form 1 is armed on reaching (320, 0) at age 400; the hover starts next.
    EXPECT_EQ(boss().move_kind, 590);
    EXPECT_EQ(boss().age, 1001);
    EXPECT_NEAR(boss().y, 0.0f, 0.01f);
    EXPECT_EQ(boss().x, 320.0f);
    EXPECT_EQ(boss().collidable, 1);
    EXPECT_EQ(root(6).behaviour, 549);
    EXPECT_EQ(root(4).behaviour, 550);
    EXPECT_EQ(root(5).behaviour, 551);
    EXPECT_TRUE(box(root(4), 80, 20));
    EXPECT_TRUE(box(root(6), 0, 0));  // the core's own box is cleared with the rest
    EXPECT_EQ(target_markers.size(), 2u);

    destroy_roots({4});
    run(50);
    EXPECT_EQ(boss().move_kind, 590);
    const int score = players[0].score;
    destroy_roots({5});
    run(1);
    EXPECT_EQ(boss().move_kind, 591);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(boss().collidable, 0);
    EXPECT_EQ(root(6).behaviour, 0);
    EXPECT_EQ(count_effects(63), 1);
    EXPECT_GT(players[0].score, score);

    run_to_hover();
    EXPECT_EQ(root(11).behaviour, 554);
    EXPECT_EQ(root(12).behaviour, 554);
    EXPECT_TRUE(box(root(11), 0, 0));  // an opening gets its circle from its own script
    EXPECT_EQ(root(0).behaviour, 552);
    EXPECT_TRUE(box(root(0), 30, 50));
    EXPECT_EQ(core_child(2).behaviour, 557);
    EXPECT_TRUE(box(core_child(3), 80, 20));
    EXPECT_EQ(boss_active, 0);

    destroy_roots({11, 12});
    destroy_core_children({2, 3});
    run(1);
    EXPECT_EQ(boss().move_kind, 593);
    EXPECT_EQ(talk.id, 552);
    EXPECT_EQ(root(0).behaviour, 0);  // what was left of form 2 stops firing

    run_to_hover();
    EXPECT_EQ(root(6).behaviour, 560);
    EXPECT_EQ(root(7).behaviour, 562);
    EXPECT_EQ(core_child(0).behaviour, 550);
    destroy_roots({7, 8});
    destroy_core_children({0, 1});
    run(1);
    EXPECT_EQ(boss().move_kind, 595);

    run_to_hover();
    EXPECT_EQ(root(6).behaviour, 561);
    EXPECT_EQ(root(9).behaviour, 555);
    EXPECT_EQ(core_child(4).behaviour, 557);
    // Without the long route only the core ends the last form.
    destroy_roots({9, 10, 0, 1, 2, 3});
    destroy_core_children({4, 5});
    run(10);
    EXPECT_EQ(boss().move_kind, 595);
    destroy_roots({6});
    run(1);
    EXPECT_EQ(boss().move_kind, 597);
    EXPECT_EQ(count_effects(64), 1);

    run(699);  // ages 1 to 699
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(talk.id, 554);
    run(1);
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(transition_running, 1);
    EXPECT_EQ(transition_speed, 0.01f);
    EXPECT_EQ(shake, 50);
}

TEST_F(Stage4Boss, TheLongRouteWaitsForAClearFieldAndCanSinkTheBossWithoutItsCore) {
    story_flags.flag[73] = 1;
    boss().move_kind = 591;
    boss().y = 0.0f;
    run_to_hover();
    destroy_roots({11, 12});
    destroy_core_children({2, 3});
    run(1);
    EXPECT_EQ(boss().move_kind, 592);
    EXPECT_EQ(talk.id, 553);

    // The intermission arms the two upper weak points at once and hovers at the top.
    run(1);
    EXPECT_EQ(boss().collidable, 1);
    EXPECT_EQ(boss_active, 0);
    EXPECT_EQ(root(2).behaviour, 552);
    EXPECT_TRUE(box(root(2), 50, 30));
    ASSERT_GE(spawn_formation_stage4(2), 0);  // another enemy keeps it waiting
    run(700);
    EXPECT_EQ(boss().move_kind, 592);
    EXPECT_GT(boss().age, 1100);
    EXPECT_LT(boss().y, -40.0f);
    const int score = players[0].score;
    free_enemy_parts(1);
    erase_enemy(1);
    destroy_roots({2, 3});
    run(1);
    EXPECT_EQ(boss().move_kind, 593);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(players[0].score, score);  // no bonus for the intermission

    run_to_hover();
    destroy_roots({7, 8});
    destroy_core_children({0, 1});
    run(1);
    EXPECT_EQ(boss().move_kind, 594);

    run_to_hover();
    destroy_roots({9, 10, 0, 1});
    destroy_core_children({4, 5});
    run(1);
    EXPECT_EQ(boss().move_kind, 596);
    run(50);  // ages 1 to 50
    EXPECT_EQ(talk.id, 555);
    const float y = boss().y;
    run(300);  // to 350: it sinks after age 300
    EXPECT_GT(boss().y, y);
    run(349);
    ASSERT_EQ(enemies.size(), 1u);
    run(1);  // age 700
    EXPECT_EQ(count_effects(10), 0);  // no explosions on this way out
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(transition_running, 1);
}

TEST_F(Stage4Boss, TheCoreFirstInTheLastFormAlwaysLeadsToTheExplosions) {
    story_flags.flag[73] = 1;
    boss().move_kind = 594;
    run_to_hover();
    destroy_roots({9, 10, 0, 1, 2, 3, 6});
    destroy_core_children({4, 5});
    run(1);
    EXPECT_EQ(boss().move_kind, 597);
}

}  // namespace
