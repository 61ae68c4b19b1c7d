// The first stage's boss on a fixture: its forms arm, end with their bonuses and hand
// over to the next, and its last form ends destroyed or fleeing.
#include "boss_fixture.h"
#include "frame/core/transition.h"
#include "movers/movers.h"
#include "play/stage_table.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"

namespace {

class Stage1Boss : public BossFixture {
protected:
    void SetUp() override {
        reset_enemy_world();
        difficulty = 0;  // EASY: bonuses are paid unscaled
        transition_running = 0;
    }

    // The boss as the timeline places it, in the given form.
    static void place_boss(int kind) {
        ASSERT_EQ(spawn_formation_stage1(102), 0);
        Enemy& e = enemies[0];
        e.move_kind = kind;
        e.speed = 0;
        e.collidable = 0;
        e.x = 320;
        e.y = -300;
    }
    static void run_until_armed(int limit = 400) { BossFixture::run_until_armed(limit); }
    static void expect_armed(std::initializer_list<int> slots, int behaviour, float w, float h) {
        for (int s : slots) {
            EXPECT_EQ(slot(s).behaviour, behaviour) << s;
            EXPECT_EQ(slot(s).shape.half_width, w) << s;
            EXPECT_EQ(slot(s).shape.half_height, h) << s;
        }
    }
};

TEST_F(Stage1Boss, FourFormsArmEndAndPayTheirBonusesUntilTheWreckLeaves) {
    place_boss(180);
    run(2);  // the first frame sees age 0; the second puts it at -250 and one pixel down
    EXPECT_EQ(boss().y, -249.0f);
    run_until_armed();
    EXPECT_EQ(boss().age, 1300);
    expect_armed({1, 2, 3, 4}, 190, 50, 25);
    // Staggered timers, each counted once by the scripts of the arming frame.
    EXPECT_EQ(slot(1).timer, 1);
    EXPECT_EQ(slot(4).timer, 76);
    EXPECT_EQ(slot(0).behaviour, 191);
    EXPECT_EQ(slot(0).shape.radius, 0.0f);
    EXPECT_EQ(slot(12).shape.radius, 0.0f);
    EXPECT_EQ(target_markers.size(), 4u);
    EXPECT_EQ(boss_active, 0);

    // Factor 1, three lives, no bullets: 10 x 30 x (1 + 3 + 10).
    run(50);
    destroy({1, 2, 3, 4});
    EXPECT_EQ(score_of_next_frame(), 4200);
    EXPECT_EQ(boss().move_kind, 181);
    EXPECT_EQ(boss().collidable, 0);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(slot(0).behaviour, 0);

    run_until_armed();
    expect_armed({7, 8}, 186, 40, 20);
    expect_armed({13, 14, 15, 16}, 186, 50, 30);
    EXPECT_EQ(slot(0).behaviour, 185);
    EXPECT_EQ(slot(1).shape.half_width, 0.0f);
    run(30);
    destroy({7, 8, 13, 14, 15, 16});
    EXPECT_EQ(score_of_next_frame(), 10 * (30 * (1 + 3) + 400));
    EXPECT_EQ(boss().move_kind, 182);

    // Alone, the third form still arms, and ends on its first frame after the arming.
    run_until_armed();
    expect_armed({5, 6}, 188, 40, 70);
    expect_armed({11, 12}, 188, 55, 100);
    EXPECT_EQ(boss().move_kind, 182);
    EXPECT_EQ(slot(0).behaviour, 187);
    update_enemies();
    EXPECT_EQ(boss().move_kind, 183);
    EXPECT_EQ(story_flags.flag[21], 1);
    EXPECT_EQ(talk.id, 122);
    EXPECT_EQ(slot(5).behaviour, 0);

    run_until_armed();
    EXPECT_EQ(slot(10).graphic, 155);
    expect_armed({0}, 181, 40, 160);
    expect_armed({10}, 180, 110, 40);
    EXPECT_EQ(slot(10).timer, 151);
    EXPECT_EQ(count_effects(10), 30);

    // Core and wing in the same frame: destroyed, not fleeing.
    run(20);
    talk.active = 0;
    destroy({0, 10});
    EXPECT_EQ(score_of_next_frame(), 10 * (30 * (3 + 2 * 1) + 500));
    EXPECT_EQ(boss().move_kind, 191);
    EXPECT_EQ(talk.id, 134);
    EXPECT_EQ(boss_active, 0);
    for (int s = 0; s < 18; ++s) EXPECT_EQ(slot(s).state, -1) << s;

    run(599);
    ASSERT_EQ(enemies.size(), 1u);
    update_enemies();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(transition_running, 1);
    EXPECT_EQ(transition_speed, 0.01f);
    EXPECT_EQ(shake, 50);
}

TEST_F(Stage1Boss, TheThirdFormSendsItsEscortsAwayAndALostWingMakesTheBossFlee) {
    place_boss(182);
    const int escort = spawn_formation_stage1(62);
    enemies[escort].move_kind = 120;
    enemies[escort].x = 150;
    enemies[escort].y = 100;
    run_until_armed();
    run(100);
    EXPECT_EQ(boss().move_kind, 182);  // its escort holds the form
    destroy({5, 6, 11, 12});
    update_enemies();
    EXPECT_EQ(boss().move_kind, 183);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[1].move_kind, 193);
    EXPECT_EQ(enemies[1].collidable, 0);
    EXPECT_EQ(part_pool[enemies[1].root_parts[0]].behaviour, 0);

    run_until_armed();
    run(10);
    talk.active = 0;
    destroy({10});
    EXPECT_EQ(score_of_next_frame(), 10 * (30 * (3 + 2 * 1) + 500));
    EXPECT_EQ(boss().move_kind, 192);
    EXPECT_EQ(talk.id, 123);
    EXPECT_EQ(boss().collidable, 0);
    run(299);
    EXPECT_EQ(boss().collidable, 0);
    run(1);
    EXPECT_EQ(boss().collidable, 1);
    EXPECT_EQ(story_flags.flag[14], 1);

    // Climbing away: it leaves above -300 with its conversation and no bonus.
    talk.active = 0;
    const int score = players[0].score;
    for (int i = 0; i < 3000 && !enemies.empty() && enemies[0].type == 150; ++i) update_enemies();
    ASSERT_TRUE(enemies.empty() || enemies[0].type != 150);
    EXPECT_EQ(talk.id, 132);
    EXPECT_EQ(players[0].score, score);
}

TEST_F(Stage1Boss, HardWingTurnsToFuryAfter750Frames) {
    difficulty = 2;
    place_boss(183);
    run_until_armed();
    EXPECT_EQ(slot(10).behaviour, 180);
    run(750 - 151);
    EXPECT_EQ(slot(10).timer, 750);
    EXPECT_EQ(slot(10).behaviour, 180);
    run(1);
    EXPECT_EQ(slot(10).behaviour, 182);
    EXPECT_EQ(slot(10).timer, 0);
    // Its first salvo 150 frames later: the missile, the recoil and 24 + 16 bullets.
    run(149);
    enemy_bullets.clear();
    enemy_missiles.clear();
    run(1);
    EXPECT_EQ(slot(10).timer, 150);
    ASSERT_EQ(enemy_missiles.size(), 1u);
    EXPECT_EQ(enemy_missiles[0].hp, 500);
    EXPECT_EQ(boss().speed, 3.0f);
    int small = 0, big = 0;
    for (const EnemyBullet& b : enemy_bullets) {
        small += b.type == 103 ? 1 : 0;
        big += b.type == 104 ? 1 : 0;
    }
    EXPECT_EQ(small, 24);
    EXPECT_EQ(big, 16);
}

}  // namespace
