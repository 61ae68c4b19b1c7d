// The movers' shared frame work: a boss form's end and its bonus, and the roaming target
// drawn by the enemy's age.
#include <cmath>

#include "enemies_fixture.h"
#include "movers/movers.h"

namespace {

using MoverFrame = EnemyWorld;

TEST_F(MoverFrame, EndingABossFormPaysTheFormBonus) {
    difficulty = 0;
    players[0].mult_level = 5;  // factor 6
    players[0].lives = 2;
    for (int k = 0; k < 37; ++k) enemy_bullets.push_back(EnemyBullet{});
    const int core = make_part(10, 1);
    part_pool[core].behaviour = 12;
    const int gun = make_part(10, 1);
    part_pool[gun].behaviour = 14;
    const int wreck = make_part(10, 1);
    part_pool[wreck].behaviour = 11;
    part_pool[wreck].state = -1;
    const int e = make_enemy(0, {make_part(10, 1), core, gun, wreck});
    enemies[e].age = 480;
    enemies[e].collidable = 1;
    const int f = level_factor(players[0].mult_level);
    // The listed roots fall silent, destroyed or not; an empty slot in the list is passed over.
    EXPECT_TRUE(end_boss_form(e, 77, {1, 3, 6}, 63, 30 * (f + players[0].lives + 10)));
    // 37 cancelled bullets at 10 x 6 each, then 10 x ((6 / 4 + 1) x 37 + 540) = 6140.
    EXPECT_EQ(players[0].score, 37 * 60 + 6140);
    EXPECT_EQ(enemies[e].move_kind, 77);
    EXPECT_EQ(enemies[e].age, 0);
    EXPECT_EQ(enemies[e].collidable, 0);
    EXPECT_EQ(part_pool[core].behaviour, 0);
    EXPECT_EQ(part_pool[wreck].behaviour, 0);
    EXPECT_EQ(part_pool[gun].behaviour, 14);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(count_effects(63), 1);
    EXPECT_TRUE(enemy_bullets.empty());

    // A form ends when every weak point it names is destroyed; empty slots are skipped.
    EXPECT_FALSE(roots_destroyed(enemies[e], {0, 1}));
    part_pool[enemies[e].root_parts[0]].state = -1;
    part_pool[core].state = -1;
    EXPECT_TRUE(roots_destroyed(enemies[e], {0, 1, 5, 11}));
}

TEST_F(MoverFrame, RoamingPicksItsTargetByTheAgeOfTheEnemy) {
    for (int age : {300, 450}) {
        SeedRandom(99);
        const float tx = RandFloat(200.0f, 440.0f);
        const float ty = age % 300 == 0 ? RandFloat(50.0f, 150.0f) : RandFloat(140.0f, 240.0f);
        SeedRandom(99);
        const int e = make_enemy(0, {}, 320, 100);
        enemies[e].age = age;
        roam(enemies[e], 0.01f);
        EXPECT_FLOAT_EQ(enemies[e].direction, static_cast<float>(std::atan2(ty - 100.0f, tx - 320.0f))) << age;
        if (age == 300) {
            EXPECT_GE(ty, 50.0f);
            EXPECT_LE(ty, 150.0f);
        } else {
            EXPECT_GE(ty, 140.0f);
        }
        EXPECT_GE(enemies[e].speed, 1.0f);
    }
}

}  // namespace
