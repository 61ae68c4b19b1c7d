// The movers' shared frame work: a boss form's end and its bonus, and the roaming target
// drawn by the enemy's age.
#include <cmath>
#include <cstdint>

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
    const int e = make_enemy(0, {make_part(10, 1), core});
    const int f = level_factor(players[0].mult_level);
    EXPECT_TRUE(end_boss_form(e, 77, 1, 63, 30 * (f + players[0].lives + 10)));
    // 37 cancelled bullets at 10 x 6 each, then 10 x ((6 / 4 + 1) x 37 + 540) = 6140.
    EXPECT_EQ(players[0].score, 37 * 60 + 6140);
    EXPECT_EQ(enemies[e].move_kind, 77);
    EXPECT_EQ(enemies[e].collidable, 0);
    EXPECT_EQ(part_pool[core].behaviour, 0);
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
    // Seed 99 draws 361 then 23235: the target's x is 200 + 361 x 240 / 32767 = 202.644 for
    // both ages; its y is 50 + 23235 x 100 / 32767 = 120.910 every 300 frames (high in the
    // field) and 140 + the same = 210.910 at the 150 frames between. From (320, 100) the
    // enemy heads there at a hundredth of the distance a frame.
    struct Case {
        int age;
        float target_y, direction, speed;
    };
    const Case cases[] = {
        {300, 120.90976f, 2.9652690f, 1.1920411f},
        {450, 210.90976f, 2.3844265f, 1.6147253f},
    };
    for (const Case& c : cases) {
        SeedRandom(99);
        const uint64_t draws = RandDrawCount();
        const int e = make_enemy(0, {}, 320, 100);
        enemies[e].age = c.age;
        roam(enemies[e], 0.01f);
        EXPECT_FLOAT_EQ(enemies[e].direction, c.direction) << c.age;
        EXPECT_FLOAT_EQ(enemies[e].direction, std::atan2(c.target_y - 100.0f, 202.64412f - 320.0f)) << c.age;
        EXPECT_FLOAT_EQ(enemies[e].speed, c.speed) << c.age;
        EXPECT_EQ(RandDrawCount() - draws, 2u) << c.age;  // one draw for each coordinate
    }
}

}  // namespace
