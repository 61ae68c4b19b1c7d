// Hand-placed formations in a running stage: shot, destroyed, scored, dying, marked,
// and firing missiles, all through the real in-game frame.
#include <vector>

#include "play/digest.h"
#include "play_fixture.h"
#include "stages/talk/talk.h"

namespace {

class EnemiesInStage : public PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        stage_section = 99;  // a section without rows: only the enemies placed here fly
    }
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

// A stage with formations, markers and every family of missile, recorded live and then
// played back from the replay: every frame's state repeats.
class EnemiesReplay : public EnemiesInStage {
protected:
    void inject(int f) {
        if (f % 300 == 10) {
            const int e = place(f % 600 == 10 ? 110 : 4242, 160.0f + static_cast<float>(f % 7) * 30.0f, 120, 900, 60);
            add_target_marker(&part_pool[enemies[e].root_parts[0]], 105);
        }
        if (f % 120 == 30) {
            static const int kinds[] = {101, 380, 1200, 551, 903, 302, 410, 483, 510, 1201};
            for (int k = 0; k < 3; ++k) {
                EnemyMissile m;
                m.kind = kinds[(f / 120 + k) % 10];
                m.hp = 40;
                m.power = 2 + k;
                m.x = 180.0f + 120.0f * static_cast<float>(k);
                m.y = 60;
                m.direction = PI_F / 2;
                m.angle = m.direction;
                m.speed = m.kind == 1200 ? 4.0f : 1.5f;
                m.shape_vs_attacks = HitShape{14, 8, 0};
                m.shape_vs_player = HitShape{0, 0, 6};
                enemy_missiles.push_back(m);
            }
        }
    }
    std::vector<uint64_t> run(int mode, const ReplaySession* record) {
        talk = TalkState{};  // a stage load keeps the last conversation's id: start both runs alike
        start(0, mode, record);
        if (mode == PLAY_LIVE) {
            LunaSetInputScript([](uint64_t n, std::vector<int>& down) {
                down = {'Z'};
                down.push_back((n / 45) % 2 == 0 ? VK_LEFT : VK_RIGHT);
                if (n % 160 < 20) down.push_back('X');
            });
        } else {
            hold({});
        }
        std::vector<uint64_t> digests;
        for (int i = 0; i < 1500 && !leave_stage; ++i) {
            inject(frame_count);
            frame();
            digests.push_back(play_digest());
        }
        return digests;
    }
};

TEST_F(EnemiesReplay, RecordedRunsWithEnemiesPlayBackExactly) {
    const std::vector<uint64_t> live = run(PLAY_LIVE, nullptr);
    const ReplaySession record = replay_session;
    EXPECT_GT(players[0].score, 0);
    const std::vector<uint64_t> playback = run(PLAY_REPLAY, &record);
    ASSERT_EQ(live.size(), playback.size());
    for (size_t i = 0; i < live.size(); ++i) ASSERT_EQ(live[i], playback[i]) << "frame " << i;
}

}  // namespace
