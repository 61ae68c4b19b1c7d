// The movers' shared frame work: a boss form's end and its bonus, the blasts of wrecks
// and bosses, and the roaming target drawn by the enemy's age.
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

// Where the explosions of a blast may fall: the drawn point's range widened by the spread.
struct Spot {
    float x_lo, x_hi, y_lo, y_hi;
};
bool inside(const Effect& fx, const Spot& s) {
    return fx.x >= s.x_lo && fx.x <= s.x_hi && fx.y >= s.y_lo && fx.y <= s.y_hi;
}

TEST_F(MoverFrame, AWrecksBlastShakesSoundsAndFallsWithinItsRangesOfTheWreck) {
    struct Case {
        const char* wreck;
        int shake;
        float dx, dy_low, dy_high;
    };
    // The wrecks' own ranges; the ones well above the wreck show the y range is no mirror.
    const Case cases[] = {
        {"first stage's sinking boss", 50, 150.0f, -100.0f, 100.0f},
        {"second stage's bursting boss", 30, 100.0f, -100.0f, 100.0f},
        {"third stage's mid-boss", 50, 100.0f, -600.0f, -300.0f},
        {"battleship", 50, 200.0f, -200.0f, 200.0f},
    };
    for (const Case& c : cases) {
        reset_enemy_world();
        scroll_x = 40.0f;  // a blast is placed in the field, not where the wreck is drawn
        const int e = make_enemy(0, {}, 320.0f, 700.0f);
        wreck_blast(enemies[e], c.shake, c.dx, c.dy_low, c.dy_high);
        EXPECT_EQ(shake, c.shake) << c.wreck;
        EXPECT_TRUE(se_played(SE_EXPLOSION)) << c.wreck;
        ASSERT_EQ(count_effects(EFFECT_EXPLOSION), 10) << c.wreck;
        const Spot spot{320.0f - c.dx - 50.0f, 320.0f + c.dx + 50.0f, 700.0f + c.dy_low - 50.0f,
                        700.0f + c.dy_high + 50.0f};
        for (size_t k = 0; k < effects.size(); ++k) {
            EXPECT_TRUE(inside(effects[k], spot)) << c.wreck << " " << k;
            EXPECT_EQ(effects[k].frame, -2 * static_cast<int>(k)) << c.wreck << " " << k;
        }
    }
}

TEST_F(MoverFrame, TheGreatBurstOfABossFallsAboutWhereItIsDrawnOneFrameApart) {
    scroll_x = 40.0f;
    const int e = make_enemy(0, {}, 320.0f, 200.0f);
    burst_over(enemies[e], 30);
    ASSERT_EQ(count_effects(EFFECT_EXPLOSION), 30);
    const Spot spot{360.0f - 120.0f, 360.0f + 120.0f, 200.0f - 100.0f, 200.0f + 100.0f};
    for (size_t k = 0; k < effects.size(); ++k) {
        EXPECT_TRUE(inside(effects[k], spot)) << k;
        EXPECT_EQ(effects[k].frame, -static_cast<int>(k)) << k;
    }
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
