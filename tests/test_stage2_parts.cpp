// The second stage's part scripts whose timing or thresholds matter: the schedules by
// difficulty, the odd-index silence, the mid-boss's flight, the fan, the boss's core and
// turret in its last stand, and the batteries' oval ring.
#include <cmath>
#include <vector>

#include "enemies_fixture.h"
#include "parts/part_scripts.h"
#include "stages/formations.h"

namespace {

class Stage2Parts : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        stage_index = 1;
    }
    static PartScript script(int diff) {
        return diff == 0   ? run_part_script_stage2_easy
               : diff == 1 ? run_part_script_stage2_normal
                           : run_part_script_stage2_hard;
    }
    // Runs the enemy's roots for `frames` frames; the timers of the given part at which
    // bullets or missiles were added.
    static std::vector<int> firing_timers(int diff, int enemy, int part, int frames) {
        std::vector<int> at;
        for (int f = 0; f < frames; ++f) {
            const size_t before = enemy_bullets.size() + enemy_missiles.size();
            for_each_root(enemy, script(diff));
            ++frame_count;
            if (enemy_bullets.size() + enemy_missiles.size() > before) at.push_back(part_pool[part].timer);
        }
        return at;
    }
    static std::vector<int> every(int from, int to, int step) {
        std::vector<int> v;
        for (int t = from; t <= to; t += step) v.push_back(t);
        return v;
    }
};

TEST_F(Stage2Parts, SchedulesFollowTheDifficulty) {
    struct Case {
        int behaviour, diff, frames;
        std::vector<int> timers;
    };
    const Case cases[] = {
        {201, 0, 400, {70, 140}},
        {201, 2, 400, every(30, 180, 30)},
        // The pod arms fire four volleys out of five.
        {281, 0, 780, {80, 160, 240, 400, 480, 560, 640}},
        {206, 2, 400, {180, 200, 360, 380}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour * 10 + c.diff);
        reset_enemy_world();
        const int p = make_part(201, 100);
        part_pool[p].behaviour = c.behaviour;
        const int e = make_enemy(0, {p}, 320, 150);
        enemies[e].scale = 0.5f;
        EXPECT_EQ(firing_timers(c.diff, e, p, c.frames), c.timers);
    }
}

TEST_F(Stage2Parts, DownwardShotsComeOnlyFromEvenIndicesAboveTheLine) {
    const int first = make_part(231, 50);
    part_pool[first].behaviour = 205;
    make_enemy(0, {first}, 200, 100);
    const int second = make_part(231, 50);
    part_pool[second].behaviour = 205;
    make_enemy(0, {second}, 300, 100);
    EXPECT_EQ(firing_timers(1, 1, second, 120), std::vector<int>{});
    EXPECT_EQ(firing_timers(1, 0, first, 60), (std::vector<int>{20, 30}));
    // The same enemy fires once the one before it is gone.
    free_enemy_parts(0);
    erase_enemy(0);
    EXPECT_EQ(firing_timers(1, 0, second, 60), (std::vector<int>{140, 150}));
    enemies[0].y = 200;
    EXPECT_EQ(firing_timers(1, 0, second, 60), std::vector<int>{});
}

TEST_F(Stage2Parts, TheMidBossFleesOnlyWhileItsCoreIsAboveFourFifths) {
    struct Case {
        int hp;
        bool flees;
    };
    for (const Case& c : {Case{2500, true}, Case{2400, false}}) {
        SCOPED_TRACE(c.hp);
        reset_enemy_world();
        stage_index = 1;
        difficulty = 0;
        ASSERT_EQ(spawn_formation_stage2(6), 0);
        Enemy& e = enemies[0];
        e.move_kind = 280;
        e.x = 320;
        e.y = 150;
        for (int s = 0; s < 2; ++s) part_pool[e.root_parts[s]].state = -1;
        EnemyPart& core = part_pool[e.root_parts[2]];
        core.hp = c.hp;
        for_each_root(0, run_part_script_stage2_easy);
        EXPECT_EQ(e.move_kind, c.flees ? 282 : 280);
        EXPECT_EQ(story_flags.flag[38], c.flees ? 1 : 0);
        EXPECT_EQ(e.collidable, c.flees ? 0 : 1);
        EXPECT_EQ(core.behaviour, c.flees ? 0 : 231);
        EXPECT_EQ(players[0].score, c.flees ? (1 + 3 + 10) * 300 : 0);
        if (c.flees) {
            EXPECT_EQ(talk.id, 216);
        }
    }
}

TEST_F(Stage2Parts, TheSpreadBurstFansOutSlowerAndWider) {
    const int p = make_part(201, 250);
    part_pool[p].behaviour = 240;
    part_pool[p].timer = 149;
    make_enemy(211, {p}, 320, 100);
    for_each_root(0, run_part_script_stage2_easy);
    ASSERT_EQ(enemy_bullets.size(), 7u);
    const Vec2 at{320, 100};
    const float a = angle_to_player(&at, 0);
    const float speeds[7] = {2.5f, 2.25f, 2.25f, 2.0f, 2.0f, 1.75f, 1.75f};
    const float bends[7] = {0, -0.05f, 0.05f, -0.2f, 0.2f, -0.45f, 0.45f};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(enemy_bullets[i].type, 101);
        EXPECT_FLOAT_EQ(enemy_bullets[i].speed, speeds[i]) << i;
        EXPECT_NEAR(enemy_bullets[i].direction, a + bends[i], 1e-6) << i;
    }
}

TEST_F(Stage2Parts, TheLastStandFiresFasterAsItsGuardsFall) {
    ASSERT_EQ(spawn_formation_stage2(102), 0);
    Enemy& e = enemies[0];
    e.x = 320;
    e.y = 150;
    EnemyPart& core = part_pool[e.root_parts[1]];
    core.behaviour = 289;
    core.timer = 500;
    // Two pods and the turret left: every 160 frames on EASY.
    part_pool[e.root_parts[7]].state = -1;
    part_pool[e.root_parts[8]].state = -1;
    for (int s = 0; s < 11; ++s) {
        if (s != 1) part_pool[e.root_parts[s]].behaviour = 0;
    }
    EXPECT_EQ(firing_timers(0, 0, e.root_parts[1], 330), (std::vector<int>{640, 800}));
    // No pod and no turret: every 60.
    for (int s : {4, 9, 10}) part_pool[e.root_parts[s]].state = -1;
    EXPECT_EQ(firing_timers(0, 0, e.root_parts[1], 129), (std::vector<int>{840, 900}));

    // The turret: five jittered missiles in a burst cycle, one between, turning otherwise.
    core.behaviour = 0;
    EnemyPart& turret = part_pool[e.root_parts[4]];
    turret.state = 1;
    turret.behaviour = 290;
    turret.timer = 599;
    EXPECT_EQ(firing_timers(0, 0, e.root_parts[4], 30), (std::vector<int>{610, 614, 618, 622, 626}));
    EXPECT_EQ(turret.graphic, 260);
    turret.timer = 749;
    EXPECT_EQ(firing_timers(0, 0, e.root_parts[4], 30), std::vector<int>{760});
    EXPECT_EQ(turret.graphic, 259);
    EXPECT_LE(std::fabs(turret.angle), 1.0471976f);
}

// The oval ring of the missile batteries: each speed is g x sqrt(sin(a)^2 + (1.2 x cos(a))^2)
// with every step rounded to a float, as the game's arithmetic does it; a speed worked
// out in double and rounded only at the end misses many of them by one unit in the last
// place.
TEST_F(Stage2Parts, TheHardBatteryRingRoundsEveryStepOfItsOvalSpeed) {
    stage_index = 1;
    difficulty = 2;
    const int p = make_part(221, 900);
    part_pool[p].behaviour = 220;
    part_pool[p].timer = 59;  // HARD rings on timer % 90 == 60
    make_enemy(0, {p}, 320, 150);
    for_each_root(0, run_part_script_stage2_hard);
    ASSERT_EQ(enemy_bullets.size(), 16u);
    // Headings 0 and pi/2 give 1.2 x 1.2 and 1.2; the others are the stepwise results
    // (the mirrored headings 3 and 5 differ because their angles are not exact mirrors).
    const float expected[16] = {0x1.70a3d8p+0f, 0x1.684c38p+0f, 0x1.53504p+0f,  0x1.3cf168p+0f,
                                0x1.333334p+0f, 0x1.3cf164p+0f, 0x1.53504p+0f,  0x1.684c3cp+0f,
                                0x1.70a3d8p+0f, 0x1.684c3cp+0f, 0x1.535044p+0f, 0x1.3cf168p+0f,
                                0x1.333334p+0f, 0x1.3cf164p+0f, 0x1.53504p+0f,  0x1.684c38p+0f};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(enemy_bullets[i].type, 103);
        EXPECT_EQ(enemy_bullets[i].speed, expected[i]) << i;
        EXPECT_EQ(enemy_bullets[i].direction, enemy_bullets[i].angle) << i;
    }
    EXPECT_EQ(enemy_bullets[0].speed, 1.2f * 1.2f);
    EXPECT_EQ(enemy_bullets[4].speed, 1.2f);
}

}  // namespace
