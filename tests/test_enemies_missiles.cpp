// Fixed-seed traces of the missile families: positions, draws consumed, what they leave;
// and constants of the kinds, pinned where a double and a float reading part ways.
#include <cmath>

#include "enemies/fire/missiles.h"
#include "enemies_fixture.h"

namespace {

class EnemiesMissiles : public EnemyWorld {
protected:
    int add(int kind, float x, float y, float direction, float speed, int hp = 20) {
        EnemyMissile m;
        m.kind = kind;
        m.hp = hp;
        m.power = 3;
        m.x = x;
        m.y = y;
        m.direction = direction;
        m.angle = direction;
        m.speed = speed;
        m.shape_vs_attacks = HitShape{0, 0, 10};
        m.shape_vs_player = HitShape{0, 0, 5};
        enemy_missiles.push_back(m);
        return static_cast<int>(enemy_missiles.size()) - 1;
    }
    // Runs n updates; returns the draws of the rand generator they consumed.
    uint64_t run(int n) {
        const uint64_t before = RandDrawCount();
        for (int f = 0; f < n; ++f) {
            update_enemy_missiles();
            frame_count += 1;
        }
        return RandDrawCount() - before;
    }
};

TEST_F(EnemiesMissiles, StraightRocketsAccelerateAndPuff) {
    // 104: constant speed, a puff every 5 frames of age; 105: +0.2 per frame, no cap.
    add(104, 100, 300, 0, 3);
    add(105, 300, 0, PI_F / 2, 0);
    EXPECT_EQ(run(20), 4u + 7u);  // ages 0, 5, 10, 15 and 0, 3, ..., 18
    EXPECT_NEAR(enemy_missiles[0].x, 160.0f, 1e-3);
    EXPECT_NEAR(enemy_missiles[0].y, 300.0f, 1e-3);
    EXPECT_NEAR(enemy_missiles[1].y, 0.2f * 20 * 21 / 2, 1e-2);
    EXPECT_EQ(count_effects(13), 4);
    EXPECT_EQ(count_effects(12), 7);
    EXPECT_EQ(enemy_missiles[1].age, 20);
    // They leave the field box: x above 740.
    enemy_missiles[0].x = 739.0f;
    run(1);
    EXPECT_EQ(enemy_missiles.size(), 1u);
    EXPECT_EQ(enemy_missiles[0].kind, 105);
}

TEST_F(EnemiesMissiles, HomingMissilesTurnAtMostTheirRate) {
    players[0].x = 500;
    players[0].y = 100;
    add(101, 200, 300, PI_F / 2, 1);  // heading down, the player up and right
    float last = enemy_missiles[0].direction;
    for (int f = 0; f < 30; ++f) {
        run(1);
        const EnemyMissile& m = enemy_missiles[0];
        float d = m.direction - last;
        EXPECT_LE(std::fabs(d), 0.03f + 1e-6f) << f;
        EXPECT_EQ(m.angle, m.direction);
        last = m.direction;
    }
    EXPECT_LT(enemy_missiles[0].direction, PI_F / 2 - 0.8f);  // it came round toward the player
    // 101 stops homing at 7.5 and lives until its age passes 500.
    enemy_missiles[0].age = 501;
    run(1);
    EXPECT_TRUE(enemy_missiles.empty());
}

TEST_F(EnemiesMissiles, SpinningShellFiresItsRingOnceWithAlternatingSense) {
    difficulty = 1;  // NORMALY: 12 bullets, headings a +- 1.2
    add(380, 300, 100, PI_F / 2, 0.5f);
    add(380, 320, 100, PI_F / 2, 0.5f);
    EXPECT_EQ(run(100), 0u);
    EXPECT_TRUE(enemy_bullets.empty());
    run(1);  // age 100
    ASSERT_EQ(enemy_bullets.size(), 24u);
    EXPECT_NEAR(enemy_bullets[0].direction, 1.2f, 1e-6);
    EXPECT_NEAR(enemy_bullets[12].direction, -1.2f, 1e-6);
    EXPECT_NEAR(enemy_bullets[0].x, enemy_missiles[0].x + 40.0f, 1e-3);
    EXPECT_EQ(enemy_bullets[0].type, 101);
    EXPECT_EQ(enemy_bullets[0].shape.half_width, 5.0f);
    run(50);
    EXPECT_EQ(enemy_bullets.size(), 24u);  // never again
}

// What the missiles that fire or split by the difficulty leave on each difficulty; one
// outside 0..2 fires as EASY, but the 510 as HARD and the 1200 not at all.
TEST_F(EnemiesMissiles, FireAndSplitsByDifficulty) {
    struct Case {
        int difficulty;
        size_t ring_380, ring_510, pairs_510, burst_903, split_1200;
    };
    const Case cases[] = {
        {0, 8, 12, 10, 4, 6}, {1, 12, 18, 20, 6, 8}, {2, 16, 24, 40, 8, 12},
        {5, 8, 24, 40, 4, 0}, {-1, 8, 24, 40, 4, 0},
    };
    const auto bullets_of = [](int type) {
        size_t n = 0;
        for (const EnemyBullet& b : enemy_bullets) n += b.type == type ? 1 : 0;
        return n;
    };
    for (const Case& c : cases) {
        difficulty = c.difficulty;
        enemy_missiles.clear();
        enemy_bullets.clear();
        add(380, 300, 100, PI_F / 2, 0.5f);
        run(101);
        EXPECT_EQ(enemy_bullets.size(), c.ring_380) << c.difficulty;

        enemy_missiles.clear();
        enemy_bullets.clear();
        add(510, 300, 100, PI_F / 2, 3.0f);
        run(251);
        EXPECT_EQ(bullets_of(103), c.ring_510) << c.difficulty;
        EXPECT_EQ(bullets_of(101), c.pairs_510) << c.difficulty;

        enemy_missiles.clear();
        enemy_bullets.clear();
        add(903, 300, -10, -PI_F / 2, 0.5f);
        run(102);
        EXPECT_EQ(enemy_bullets.size(), c.burst_903) << c.difficulty;

        enemy_missiles.clear();
        add(1200, 300, 200, 0, 0.05f);
        run(1);
        EXPECT_EQ(enemy_missiles.size(), c.split_1200) << c.difficulty;
    }
}

TEST_F(EnemiesMissiles, FallingBombsBounceAndTrackers) {
    // 390: x by direction, y by speed, a bounce past 6 turns the fall into a rise.
    const int bomb = add(390, 200, 100, 1.0f, 6.0f);
    run(1);
    EXPECT_NEAR(enemy_missiles[bomb].x, 201.0f, 1e-4);
    EXPECT_NEAR(enemy_missiles[bomb].y, 106.0f, 1e-4);
    EXPECT_NEAR(enemy_missiles[bomb].speed, 6.1f - 7.0f, 1e-4);

    // 410 switches phase the frame its speed first exceeds 2, then drifts toward the
    // player's column and counts from 1001.
    enemy_missiles.clear();
    players[0].x = 100;
    add(410, 300, 100, 2.0f, 1.95f);
    run(1);
    EXPECT_EQ(enemy_missiles[0].age, 1001);
    EXPECT_NEAR(enemy_missiles[0].x, 302.0f, 1e-4);
    run(1);
    EXPECT_NEAR(enemy_missiles[0].x, 301.5f, 1e-4);
}

TEST_F(EnemiesMissiles, SplitsRunInTheFrameTheyAreMade) {
    // 1200 on HARD: 12 missiles of kind 1201 at age 1, speed 0.1 when first seen.
    difficulty = 2;
    add(1200, 300, 200, 0, 0.05f);
    run(1);
    ASSERT_EQ(enemy_missiles.size(), 12u);
    for (const EnemyMissile& m : enemy_missiles) {
        EXPECT_EQ(m.kind, 1201);
        EXPECT_EQ(m.age, 1);
        EXPECT_NEAR(m.speed, 0.1f, 1e-6);
    }
    EXPECT_NEAR(enemy_missiles[3].direction, 3.0f / 12.0f * TWO_PI_F, 1e-6);
    EXPECT_TRUE(se_played(1));

    // 483 passing y 480: two runners of kind 481 at ages 3 and 5, one each way.
    enemy_missiles.clear();
    add(483, 300, 479, PI_F / 2, 2);
    run(1);
    ASSERT_EQ(enemy_missiles.size(), 2u);
    EXPECT_EQ(enemy_missiles[0].kind, 481);
    EXPECT_EQ(enemy_missiles[0].age, 3);
    EXPECT_EQ(enemy_missiles[1].age, 5);
    EXPECT_EQ(enemy_missiles[1].direction, PI_F);
    EXPECT_GT(enemy_missiles[0].x, 300.0f);
    EXPECT_LT(enemy_missiles[1].x, 300.0f);

    // 1200 on a difficulty outside 0..2 leaves no ring.
    enemy_missiles.clear();
    difficulty = 5;
    add(1200, 300, 200, 0, 0.05f);
    run(1);
    EXPECT_TRUE(enemy_missiles.empty());
}

TEST_F(EnemiesMissiles, BlastMakers) {
    // 552 never moves and makes five blasts, at ages 0, 5, 10, 15 and 20, three draws
    // each; its update at age 21 removes it.
    add(552, 300, 200, 0, 0);
    EXPECT_EQ(run(21), 15u);
    EXPECT_EQ(enemy_missiles.size(), 1u);
    run(1);
    EXPECT_TRUE(enemy_missiles.empty());
    EXPECT_EQ(count_effects(23), 5);

    // 402 brakes from age 51 and ends in a large blast once stopped.
    effects.clear();
    add(402, 300, 200, PI_F / 2, 0.3f);
    run(51);
    EXPECT_EQ(enemy_missiles.size(), 1u);
    run(5);
    EXPECT_TRUE(enemy_missiles.empty());
    EXPECT_EQ(count_effects(22), 1);

    // 903 leaves the screen early and bursts only after age 100: 4 bullets on EASY.
    effects.clear();
    difficulty = 0;
    add(903, 300, -10, -PI_F / 2, 0.5f);
    run(101);
    EXPECT_EQ(enemy_missiles.size(), 1u);  // off the screen since age 0, but not yet 101
    const uint64_t draws = run(1);
    EXPECT_TRUE(enemy_missiles.empty());
    EXPECT_EQ(enemy_bullets.size(), 4u);
    EXPECT_EQ(count_effects(23), 1);
    EXPECT_EQ(draws, 1u + 4u);  // the blast's angle and one speed per bullet (no puff at age 101)
}

TEST_F(EnemiesMissiles, ExplosionsAndBursts) {
    // Shot down, a 380 gives 1 + 6 explosions; hitting the player only the 6 of the burst.
    add(380, 300, 200, 0, 0);
    explode_enemy_missile(0);
    EXPECT_EQ(count_effects(10), 7);
    EXPECT_TRUE(se_played(14));
    effects.clear();
    burst_missile_on_player(0);
    EXPECT_EQ(count_effects(10), 6);
    for (const Effect& e : effects) EXPECT_EQ(e.layer, 1);

    // A cancelled 551 leaves a 552 that the same cancel clears.
    enemy_missiles.clear();
    effects.clear();
    add(551, 300, 200, PI_F / 2, 1);
    EXPECT_EQ(cancel_all_bullets(), 2);
    EXPECT_TRUE(enemy_missiles.empty());
    EXPECT_EQ(count_effects(10), 2);
}

TEST_F(EnemiesMissiles, CollisionsWithShotsRocketsAndThePlayer) {
    // A shot takes the missile's hit points; at 0 it explodes and is removed.
    add(104, 300, 200, 0, 0, 15);
    add_shot(300, 205);
    collide_missiles_with_attacks();
    EXPECT_TRUE(enemy_missiles.empty());
    EXPECT_TRUE(player_attacks.empty());

    // A stronger rocket flies on; a stronger missile detonates the rocket and flies on.
    add(104, 300, 200, 0, 0, 100);
    enemy_missiles[0].power = 2;
    PlayerRocket r;
    r.type = 10;
    r.power = 3;
    r.x = 300;
    r.y = 200;
    r.shape = HitShape{16, 12, 0};
    player_rockets.push_back(r);
    collide_missiles_with_rockets();
    EXPECT_TRUE(enemy_missiles.empty());
    EXPECT_EQ(player_rockets.size(), 1u);
    add(104, 300, 200, 0, 0, 100);
    enemy_missiles[0].power = 4;
    collide_missiles_with_rockets();
    EXPECT_EQ(enemy_missiles.size(), 1u);
    EXPECT_TRUE(player_rockets.empty());

    // Touching the player: a life, the burst, and the missile is gone.
    enemy_missiles[0].x = players[0].x;
    enemy_missiles[0].y = players[0].y;
    collide_player();
    EXPECT_EQ(players[0].lives, 2);
    EXPECT_EQ(players[0].invincible, 200);
    EXPECT_TRUE(enemy_missiles.empty());
}

TEST_F(EnemiesMissiles, TheSwayOfKind551UsesTheFloatConstant) {
    // x += sin((age mod 200) x 0.005 x 2 pi) x 1.2, the 1.2 a 32-bit float: at age 1
    // from x 0 the double 1.2 would give 0.0376929119 instead.
    EnemyMissile m;
    m.kind = 551;
    m.hp = 20;
    m.age = 1;
    m.direction = PI_F / 2;
    enemy_missiles.push_back(m);
    update_enemy_missiles();
    ASSERT_EQ(enemy_missiles.size(), 1u);
    EXPECT_EQ(enemy_missiles[0].x, 0.0376929156f);
    EXPECT_NE(enemy_missiles[0].x, 0.0376929119f);
    EXPECT_EQ(enemy_missiles[0].y, 0.01f);  // speed 0.01 straight down
    EXPECT_EQ(enemy_missiles[0].age, 2);
}

}  // namespace
