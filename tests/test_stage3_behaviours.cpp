// Third-stage behaviours whose timing matters: the landing craft that moves itself to the
// front (the enemy before it runs twice that frame), the scatter of the attack craft in
// array order, the shuddering wreck, and part scripts that differ by difficulty.
#include "enemies/fire/missiles.h"
#include "enemies_fixture.h"
#include "movers/movers.h"
#include "play/stage_table.h"
#include "stages/formations.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

class Stage3Behaviour : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        stage_index = 2;
        background_phase = 0;
    }
    // An enemy of move kind 0 (it stands still) with one part running `behaviour`.
    static int turret(int behaviour, int timer, float x = 320, float y = 200) {
        const int p = make_part(353, 800);
        part_pool[p].behaviour = behaviour;
        part_pool[p].timer = timer;
        const int e = make_enemy(0, {p}, x, y);
        enemies[e].move_kind = 0;
        return e;
    }
};

TEST_F(Stage3Behaviour, ALandingCraftMovesToTheFrontAndTheEnemyBeforeItRunsTwice) {
    const int before = turret(0, 0);
    const int lander = spawn_formation_stage3(2);
    ASSERT_EQ(lander, 1);
    enemies[lander].move_kind = 340;
    enemies[lander].age = 100;
    enemies[lander].collidable = 0;
    const int lander_part = enemies[lander].root_parts[3];
    const int before_part = enemies[before].root_parts[0];
    update_enemies();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].root_parts[3], lander_part);
    EXPECT_EQ(enemies[0].collidable, 1);
    EXPECT_EQ(enemies[0].age, 101);             // its own step, not the dispatch's
    EXPECT_EQ(part_pool[lander_part].timer, 0);  // its scripts did not run
    EXPECT_EQ(enemies[1].root_parts[0], before_part);
    EXPECT_EQ(enemies[1].age, 2);
    EXPECT_EQ(part_pool[before_part].timer, 2);
}

TEST_F(Stage3Behaviour, AttackCraftScatterOneAfterAnotherInArrayOrder) {
    for (int k = 0; k < 6; ++k) turret(0, 0);
    for (int i : {3, 5}) {
        Enemy& e = enemies[i];
        e.move_kind = 326;
        e.age = 1000 + 10 * i;
        e.x = i == 3 ? 320.0f : 400.0f;
        e.angle = HALF_PI;
        e.direction = HALF_PI;
        e.speed = 0;
    }
    update_enemies();  // ages 1030 and 1050: not yet
    EXPECT_EQ(enemies[3].angle, HALF_PI);
    EXPECT_EQ(enemies[5].angle, HALF_PI);
    update_enemies();
    EXPECT_EQ(enemies[3].angle, HALF_PI + 0.075f);  // x 320 exactly: toward 5 pi/4
    EXPECT_EQ(enemies[5].angle, HALF_PI - 0.075f);  // toward -pi/4
    EXPECT_EQ(enemies[5].speed, 0.5f);
}

TEST_F(Stage3Behaviour, TheRoamingCraftGivesUpAfterAThousandFramesAndBacksAway) {
    ASSERT_EQ(spawn_formation_stage3(10), 0);
    Enemy& e = enemies[0];
    e.move_kind = 280;
    e.age = 1001;
    e.x = 320;
    e.y = 100;
    e.speed = 1;
    update_enemies();
    EXPECT_EQ(e.move_kind, 282);
    EXPECT_EQ(e.age, 1);
    EXPECT_EQ(e.collidable, 0);
    EXPECT_EQ(e.speed, 2.0f);
    EXPECT_EQ(e.direction, e.angle);
    EXPECT_EQ(part_pool[e.root_parts[0]].behaviour, 0);  // its only root stops firing
    EXPECT_EQ(talk.id, 312);
    for (int k = 0; k < 200; ++k) update_enemies();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_LT(enemies[0].speed, 0.0f);  // slowed, stopped and now flying backwards
    update_enemies();
    EXPECT_TRUE(enemies.empty());
}

TEST_F(Stage3Behaviour, TheWreckOfACrawlerShuddersMoreAndMoreThenBlowsUp) {
    const int e = turret(0, 0);
    enemies[e].move_kind = 312;
    enemies[e].age = 5;
    update_enemies();
    EXPECT_EQ(enemies[e].angle, HALF_PI + 5 * 0.01f * 0.075f);
    enemies[e].age = 8;
    update_enemies();
    EXPECT_EQ(enemies[e].angle, HALF_PI - 8 * 0.01f * 0.075f);
    enemies[e].age = 100;
    effects.clear();
    update_enemies();
    EXPECT_TRUE(enemies.empty());
    ASSERT_EQ(count_effects(10), 30);
    for (int k = 0; k < 30; ++k) EXPECT_EQ(effects[k].frame, -k) << k;
    EXPECT_EQ(shake, 20);
}

TEST_F(Stage3Behaviour, TheHardSweepingFanSlowsEachBulletOfItsVolley) {
    difficulty = 2;
    turret(303, 9);  // timer 10 this frame: a volley on HARD (every 10)
    update_enemies();
    ASSERT_EQ(enemy_bullets.size(), 6u);
    const float speeds[6] = {3.5f, 3.3f, 3.3f, 3.1f, 3.1f, 2.9f};
    for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(enemy_bullets[k].speed, speeds[k]) << k;
    EXPECT_EQ(enemy_bullets[0].direction, enemy_bullets[1].direction);
}

TEST_F(Stage3Behaviour, TheFortressLinesAreIdleOnEasyAndTheHardCannonIgnoresTheCollidableFlag) {
    const int lines[3] = {0, 15, 15};
    const int cannon[3] = {0, 0, 40};
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        reset_enemy_world();
        stage_index = 2;
        difficulty = d;
        turret(1309, 599);  // t = 600
        update_enemies();
        EXPECT_EQ(static_cast<int>(enemy_bullets.size()), lines[d]);
        enemy_bullets.clear();
        reset_enemies();
        const int e = turret(1304, 99);  // t = 100: the ring
        enemies[e].collidable = 0;
        update_enemies();
        EXPECT_EQ(static_cast<int>(enemy_bullets.size()), cannon[d]);
    }
}

TEST_F(Stage3Behaviour, HeavyMissilesFallFromAboveTheFieldWhereverThePartIs) {
    difficulty = 2;
    turret(1330, 719, 100, 400);  // t = 720 > 700, a multiple of 40
    update_enemies();
    ASSERT_EQ(enemy_missiles.size(), 1u);
    const EnemyMissile& m = enemy_missiles[0];
    EXPECT_EQ(m.kind, 380);
    EXPECT_EQ(m.y, -100.0f);
    EXPECT_GE(m.x, 220.0f);
    EXPECT_LE(m.x, 420.0f);
    EXPECT_EQ(m.angle, 0.0f);
    EXPECT_EQ(m.direction, 0.7853982f);  // 720 / 40 is even
    EXPECT_EQ(m.hp, 200);
}

}  // namespace
