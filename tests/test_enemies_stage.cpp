// Hand-placed formations in a running stage: shot, destroyed, scored, dying, marked,
// and firing missiles, all through the real in-game frame.
#include "play_fixture.h"

namespace {

class EnemiesInStage : public PlayStage {
protected:
    // A root of graphic 105 with hp at (x, y) and one child of graphic 101 40 above it.
    int place(int type, float x, float y, int hp, int child_hp) {
        const int child = alloc_part_with(101, 0, child_hp);
        part_pool[child].offset_x = 40;  // the enemy faces down: +x of the part is down
        part_pool[child].shape = HitShape{0, 0, 20};
        part_pool[child].points = 50;
        const int root = alloc_part_with(105, 0, hp);
        part_pool[root].shape = HitShape{30, 30, 0};
        part_pool[root].coins = 2;
        part_pool[root].points = 100;
        part_pool[root].children[0] = child;
        Enemy e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.root_parts[0] = root;
        enemies.push_back(e);
        return static_cast<int>(enemies.size()) - 1;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(EnemiesInStage, AFormationIsShotDownForScoreAndCoins) {
    place(4242, 240, 200, 600, 30);
    const int root = enemies[0].root_parts[0];
    const int child = part_pool[root].children[0];
    add_target_marker(&part_pool[root], 105);
    hold({'Z'});
    frames(30);
    // The child (40 below the root, nearer the aircraft) falls first; its wreck stays.
    EXPECT_EQ(part_pool[child].state, -1);
    EXPECT_EQ(part_pool[root].state, 1);
    EXPECT_LT(part_pool[root].hp, 600);
    EXPECT_GT(part_pool[root].gauge_timer, 0);
    EXPECT_FALSE(coins.empty());
    EXPECT_EQ(target_markers.size(), 1u);
    const int score = players[0].score;
    frames(120);
    // The core went: the enemy is gone, its parts are back in the pool.
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(part_pool[root].in_use, 0);
    EXPECT_GE(players[0].score, score + 100 / 2);
    EXPECT_TRUE(target_markers.empty());
}

TEST_F(EnemiesInStage, RocketsRaiseTheMultiplierAndABossDiesWithItsSequence) {
    place(110, 240, 150, 400, 10);
    hold({'X'});
    frames(2);
    hold({});
    int level = 1;
    for (int f = 0; f < 90 && level == 1; ++f) {
        frame();
        level = players[0].mult_level;
    }
    EXPECT_EQ(level, 2);  // the rocket dropped back, climbed and hit the boss
    hold({'Z'});
    const int lives = players[0].lives;
    int frames_run = 0;
    while (!enemies.empty() && enemies[0].move_kind != 111 && frames_run < 400) {
        frame();
        ++frames_run;
    }
    ASSERT_FALSE(enemies.empty());
    EXPECT_EQ(enemies[0].move_kind, 111);
    EXPECT_EQ(enemies[0].core_slot, -1);
    // The boss bonus: (F + lives + 10) x 300 with F >= 2, scaled by 1.2 on NORMALY.
    EXPECT_GE(players[0].score, (2 + lives + 10) * 300);
    // The wreck falls away and is removed by the first stage's mover.
    hold({});
    frames(200);
    EXPECT_TRUE(enemies.empty());
}

TEST_F(EnemiesInStage, MissilesAreShotDownOrHitTheAircraft) {
    // One missile in the line of fire is shot down; one aimed past the guns hits.
    EnemyMissile m;
    m.kind = 104;
    m.hp = 30;
    m.power = 2;
    m.x = players[0].x;
    m.y = 250;
    m.direction = PI_F / 2;
    m.angle = m.direction;
    m.speed = 0.5f;
    m.shape_vs_attacks = HitShape{20, 10, 0};
    m.shape_vs_player = HitShape{0, 0, 8};
    enemy_missiles.push_back(m);
    hold({'Z'});
    frames(20);
    EXPECT_TRUE(enemy_missiles.empty());

    hold({});
    frames(60);
    const int lives = players[0].lives;
    m.x = players[0].x - scroll_x;
    m.y = players[0].y - 60;
    m.speed = 4;
    enemy_missiles.push_back(m);
    frames(30);
    EXPECT_EQ(players[0].lives, lives - 1);
    EXPECT_TRUE(enemy_missiles.empty());
}

}  // namespace
