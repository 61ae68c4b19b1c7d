// Fourth-stage behaviours whose timing matters: the kind that keeps itself at the front
// of the list, the boss's side artillery, the mid-boss's visits and their ends, the
// aimed lines of the regular enemies and the guns on their boundary frames.
#include <cmath>

#include "enemies_fixture.h"
#include "movers/movers.h"
#include "parts/part_scripts.h"
#include "play/stage_table.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"

namespace {

class Stage4Behaviours : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        stage_index = 3;
        reset_stage4_part_statics();
    }
    // One frame of the script of `diff` on root 0 of enemy 0.
    static void script(int diff) {
        static const PartScript scripts[3] = {run_part_script_stage4_easy, run_part_script_stage4_normal,
                                              run_part_script_stage4_hard};
        for_each_root(0, scripts[diff]);
        frame_count += 1;
    }
};

TEST_F(Stage4Behaviours, AClimberMovesItselfToTheFrontAndItsPredecessorRunsTwice) {
    const int a = make_part(530, 100);
    const int b = make_part(530, 100);
    make_enemy(501, {a});
    make_enemy(501, {b});
    const int c = spawn_formation_stage4(11);
    ASSERT_EQ(c, 2);
    enemies[c].move_kind = 512;
    enemies[c].x = 170;
    enemies[c].y = 580;
    enemies[c].direction = -PI_F / 2;
    enemies[c].speed = 2;
    update_enemies();
    EXPECT_EQ(enemies[0].type, 511);
    EXPECT_EQ(enemies[0].age, 0);
    EXPECT_EQ(enemies[1].age, 1);
    EXPECT_EQ(enemies[2].age, 2);  // the enemy that was just before it
    EXPECT_EQ(part_pool[b].timer, 2);
    EXPECT_EQ(part_pool[a].timer, 1);
    update_enemies();
    EXPECT_EQ(enemies[0].type, 511);  // nothing before it any more: it stays
    EXPECT_EQ(enemies[0].age, 1);

    // Behind enemies of its own type only, it does not move.
    const int d = spawn_formation_stage4(11);
    enemies[d].move_kind = 512;
    enemies[d].y = 580;
    enemies[d].direction = -PI_F / 2;
    std::swap(enemies[1], enemies[d]);  // now: 511, 511 (kind 512), 501, 501
    update_enemies();
    EXPECT_EQ(enemies[1].move_kind, 512);
    EXPECT_EQ(enemies[1].age, 1);
}

TEST_F(Stage4Behaviours, SideArtilleryLocksOnThenLaunchesEightPairsEachCycle) {
    difficulty = 0;
    const int core = make_part(590, 6400);
    part_pool[core].behaviour = 549;
    make_enemy(0, {core}, 320, 100, -1);
    players[0].x = 300;
    players[0].y = 400;
    std::vector<int> launches;
    int sight_at = -1;
    for (int k = 0; k < 800; ++k) {
        const size_t missiles = enemy_missiles.size();
        const int sights = count_effects(90);
        script(0);
        const int t = part_pool[core].timer;
        if (count_effects(90) > sights && sight_at < 0) {
            sight_at = t;
            const Effect& sight = effects.back();
            EXPECT_EQ(sight.x, 0.0f);  // the stored target of a fresh stage
            EXPECT_EQ(sight.y, 0.0f);
        }
        if (enemy_missiles.size() > missiles) {
            ASSERT_EQ(enemy_missiles.size(), missiles + 2);
            launches.push_back(t);
        }
    }
    // The first call pushes the timer up to 500 before anything is tested.
    EXPECT_EQ(sight_at, 540);
    const std::vector<int> want = {600,  610,  620,  630,  640,  650,  660,  670,
                                   1200, 1210, 1220, 1230, 1240, 1250, 1260, 1270};
    EXPECT_EQ(launches, want);
    const EnemyMissile& m = enemy_missiles[0];
    EXPECT_EQ(m.kind, 550);
    EXPECT_EQ(m.x, 640.0f);
    EXPECT_EQ(m.speed, -4.0f);
    EXPECT_EQ(m.hp, 500);
    EXPECT_FLOAT_EQ(m.direction, static_cast<float>(std::atan2(400.0 - m.y, 300.0 - 640.0)));
    EXPECT_EQ(enemy_missiles[1].x, 0.0f);

    // The next fight's first sight shows where this one aimed, unless the stage load
    // has put the target back.
    effects.clear();
    part_pool[core].timer = 0;
    for (int k = 0; k < 41; ++k) script(0);
    ASSERT_EQ(count_effects(90), 1);
    EXPECT_EQ(effects.back().x, 300.0f);
    reset_stage4_part_statics();
    effects.clear();
    part_pool[core].timer = 0;
    for (int k = 0; k < 41; ++k) script(0);
    ASSERT_EQ(count_effects(90), 1);
    EXPECT_EQ(effects.back().x, 0.0f);
}

TEST_F(Stage4Behaviours, AimedLinesFireOnTheirFramesWithTheDifficultysCount) {
    const int p = make_part(533, 800);
    part_pool[p].behaviour = 501;
    make_enemy(0, {p}, 320, 100);
    struct Case {
        int diff;
        int timer;
        size_t bullets;
    };
    const Case cases[] = {{1, 80, 0},  {1, 160, 9}, {1, 240, 0},  {1, 320, 9}, {1, 400, 9},
                          {1, 480, 0}, {0, 160, 9}, {2, 160, 25}, {2, 161, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        enemy_bullets.clear();
        part_pool[p].timer = c.timer - 1;
        script(c.diff);
        EXPECT_EQ(enemy_bullets.size(), c.bullets);
    }
    // Not while its enemy cannot be hit.
    enemies[0].collidable = 0;
    enemy_bullets.clear();
    part_pool[p].timer = 159;
    script(1);
    EXPECT_TRUE(enemy_bullets.empty());
}

// Two readings pinned here. Kind 522 takes from kind 507 only the steps that begin at
// age 200 (the dive), but keeps moving from its first frame; and the dive's speed is
// capped at 4 rather than raised while below it.
TEST_F(Stage4Behaviours, SideFightersSwoopInThenDiveAtAtMostFour) {
    const int p = make_part(530, 250);
    const int e = make_enemy(0, {p}, 0, 200);
    enemies[e].move_kind = 522;
    enemies[e].speed = 7.5f;
    enemies[e].direction = 0;
    enemies[e].angle = PI_F / 2;
    update_enemies();
    EXPECT_GT(enemies[e].x, 7.0f);
    for (int k = 0; k < 199; ++k) update_enemies();
    EXPECT_EQ(enemies[e].angle, PI_F / 2);  // no aiming before the dive
    update_enemies();                       // age 200: the dive begins along the angle
    EXPECT_EQ(enemies[e].direction, PI_F / 2);
    for (int k = 0; k < 100; ++k) update_enemies();
    EXPECT_EQ(enemies[e].speed, 4.0f);
}

class Stage4MidBoss : public Stage4Behaviours {
protected:
    void visit(int type, int kind) {
        ASSERT_EQ(spawn_formation_stage4(1), 0);
        Enemy& e = enemies[0];
        e.type = type;
        e.move_kind = kind;
        e.x = 320;
        e.y = 120;
    }
};

TEST_F(Stage4MidBoss, TheFirstVisitGreetsByTheDeathsAndArmsItsGun) {
    for (int d : {0, 1}) {
        SCOPED_TRACE(d);
        reset_enemy_world();
        stage_index = 3;
        deaths = d;
        visit(580, 541);
        enemies[0].age = 100;
        update_enemies();
        EXPECT_EQ(talk.id, d == 0 ? 532 : 531);
        EXPECT_EQ(part_pool[enemies[0].root_parts[2]].behaviour, 530);
        EXPECT_EQ(part_pool[enemies[0].root_parts[3]].shape.half_width, 0.0f);
        EXPECT_EQ(part_pool[enemies[0].root_parts[0]].shape.half_width, 25.0f);
    }
    deaths = 0;
}

TEST_F(Stage4MidBoss, TheThirdVisitLeavesAfterItsTimeSmokingAndWithoutABonus) {
    visit(582, 545);
    enemies[0].age = 1401;
    const int score = players[0].score;
    update_enemies();
    EXPECT_EQ(enemies[0].move_kind, 546);
    EXPECT_EQ(talk.id, 541);
    EXPECT_EQ(story_flags.flag[73], 1);  // the conversation marks the long route
    for (int s = 0; s <= 4; ++s) EXPECT_EQ(part_pool[enemies[0].root_parts[s]].behaviour, 13);
    EXPECT_EQ(players[0].score, score);
    EXPECT_EQ(count_effects(64), 0);

    // Past age 100 it bobs below y 50, and is pushed down harder the earlier it is.
    enemies[0].age = 300;
    enemies[0].y = 49.9f;
    update_enemies();
    EXPECT_FLOAT_EQ(enemies[0].y, 49.9f + 11.5f);
}

TEST_F(Stage4MidBoss, ShootingOffTheGunWrecksEveryPartForTheFormBonus) {
    visit(581, 544);
    enemies[0].age = 100;
    update_enemies();
    EXPECT_EQ(part_pool[enemies[0].root_parts[0]].state, -1);
    const int score = players[0].score;
    part_pool[enemies[0].root_parts[2]].state = -1;
    update_enemies();
    EXPECT_EQ(enemies[0].move_kind, 542);
    EXPECT_EQ(talk.id, 537);
    for (int s = 0; s <= 4; ++s) EXPECT_EQ(part_pool[enemies[0].root_parts[s]].state, -1);
    EXPECT_EQ(count_effects(64), 1);
    EXPECT_EQ(boss_active, 1);
    EXPECT_GT(players[0].score, score);
}

// Reading pinned: "speed -= 0.05 when above 0, speed += 0.05 when below 0" is one step
// toward rest per frame, so a speed just above 0 swings below it and back.
TEST_F(Stage4MidBoss, TheMidBossLeavingAfterItsTimeSlowsByOneStepAFrame) {
    const int p = make_part(502, 3800);
    make_enemy(582, {p}, 320, 120, -1);
    enemies[0].move_kind = 546;
    enemies[0].speed = 0.12f;
    update_enemies();
    update_enemies();
    const float low = enemies[0].speed;
    EXPECT_GT(low, 0.0f);
    EXPECT_LT(low, 0.05f);
    update_enemies();
    EXPECT_LT(enemies[0].speed, 0.0f);
    update_enemies();
    EXPECT_GT(enemies[0].speed, 0.0f);
}

// The guns on their boundary frames: the counts each behaviour appends on the frames where
// its schedule, its field limit or its difficulty decides, the headings of the side wings
// and turning rings, and the halves the bombs fall in.
constexpr float WA = 1.5707964f;  // the world angle of a root part of an unturned enemy

class Stage4Guns : public Stage4Behaviours {
protected:
    // One part of behaviour b on an enemy at (320, y); returns the part.
    int gun(int behaviour, float y = 100) {
        const int p = make_part(530, 800);
        part_pool[p].behaviour = behaviour;
        make_enemy(0, {p}, 320, y);
        return p;
    }
    // One frame of the script of `diff` on enemy 0, the part's timer reading t.
    static void fire(int p, int diff, int t) {
        static const PartScript scripts[3] = {run_part_script_stage4_easy, run_part_script_stage4_normal,
                                              run_part_script_stage4_hard};
        part_pool[p].timer = t - 1;
        for_each_root(0, scripts[diff]);
    }
};

TEST_F(Stage4Guns, EachGunAppendsItsVolleyOnlyOnItsFrames) {
    struct Case {
        int behaviour, diff, timer;
        float y;
        size_t bullets, missiles;
    };
    // clang-format off
    const Case cases[] = {
        {510, 0, 120, 240.0f, 3, 0},   // the EASY limit itself still fires
        {510, 0, 120, 240.5f, 0, 0},   // just below it nothing, missiles included
        {510, 0, 170, 100.0f, 0, 1},   // EASY's first missile
        {510, 1, 90, 100.0f, 0, 1},    // NORMALY: the first multiple of 90 above 49
        {510, 2, 100, 100.0f, 7, 0},
        {510, 0, 1020, 100.0f, 3, 0},  // due for both: the fan takes the missile's place
        {511, 0, 250, 100.0f, 0, 2},   // the backward pair, once in the part's life
        {511, 0, 500, 100.0f, 0, 0},
        {511, 2, 63, 100.0f, 1, 0},    // HARD streams above 60 on every third frame
        {520, 0, 180, 100.0f, 12, 0},
        {521, 1, 100, 100.0f, 15, 0},
        {522, 2, 50, 100.0f, 48, 0},   // six rows of eight
        {525, 0, 475, 100.0f, 0, 2},
        {525, 0, 350, 100.0f, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.behaviour << " diff " << c.diff << " timer " << c.timer);
        reset_enemy_world();
        stage_index = 3;
        const int p = gun(c.behaviour, c.y);
        fire(p, c.diff, c.timer);
        EXPECT_EQ(enemy_bullets.size(), c.bullets);
        EXPECT_EQ(enemy_missiles.size(), c.missiles);
    }
}

TEST_F(Stage4Guns, TheMidBossGunRingsAndRearVolleyShareAFrame) {
    const int p = gun(530);
    fire(p, 0, 2280);  // p 30, a multiple of 5 and of 120
    EXPECT_EQ(enemy_bullets.size(), 6u);
    ASSERT_EQ(enemy_missiles.size(), 4u);
    EXPECT_EQ(enemy_missiles[0].kind, 514);
    EXPECT_EQ(enemy_missiles[2].kind, 515);
    EXPECT_EQ(enemy_missiles[1].direction, WA + 3.1415927f - 0.9f);
    EXPECT_EQ(enemy_missiles[3].direction, WA + 4.0415926f);

    // 532 at 3000 on EASY: the volley first, then the four kind-510 missiles.
    enemy_missiles.clear();
    part_pool[p].behaviour = 532;
    fire(p, 0, 3000);
    ASSERT_EQ(enemy_missiles.size(), 8u);
    EXPECT_EQ(enemy_missiles[3].kind, 515);
    EXPECT_EQ(enemy_missiles[4].kind, 510);
    EXPECT_EQ(enemy_missiles[4].speed, 6.0f);

    // HARD 531 in its first part: the lower ring steps by a quarter turn, so its fifth
    // pair lies on its first.
    enemy_bullets.clear();
    enemy_missiles.clear();
    part_pool[p].behaviour = 531;
    fire(p, 2, 2508);  // p 8
    ASSERT_EQ(enemy_bullets.size(), 20u);
    const auto same_heading = [](const EnemyBullet& a, const EnemyBullet& b) {
        return std::fabs(std::cos(a.direction) - std::cos(b.direction)) < 1e-5f &&
               std::fabs(std::sin(a.direction) - std::sin(b.direction)) < 1e-5f;
    };
    EXPECT_TRUE(same_heading(enemy_bullets[10], enemy_bullets[18]));
    EXPECT_EQ(enemy_bullets[10].x, enemy_bullets[18].x);
    EXPECT_EQ(enemy_bullets[11].speed, 2.5f);
    EXPECT_FALSE(same_heading(enemy_bullets[0], enemy_bullets[8]));  // the upper ring steps by 0.2

    // Not while the mid-boss cannot be hit.
    enemy_bullets.clear();
    enemies[0].collidable = 0;
    fire(p, 2, 2508);
    EXPECT_TRUE(enemy_bullets.empty());
}

TEST_F(Stage4Guns, HardSideWingsTurnWithTheCycleCount) {
    const int p = gun(515);
    fire(p, 2, 300);  // p 0: the first wings
    ASSERT_EQ(enemy_bullets.size(), 10u);
    EXPECT_EQ(enemy_bullets[0].direction, WA - 1.5707964f + -2.0f * 0.2f - 0.4f);
    enemy_bullets.clear();
    fire(p, 2, 400);  // p 100, n 2
    ASSERT_EQ(enemy_bullets.size(), 10u);
    EXPECT_EQ(enemy_bullets[0].direction, WA - 0.5235988f + 2.0f * 0.2f + -2.0f * 0.2f);
    EXPECT_EQ(enemy_bullets[1].direction, WA + 0.5235988f - -2.0f * 0.2f - 2.0f * 0.2f);
    EXPECT_TRUE(enemy_missiles.empty());
}

TEST_F(Stage4Guns, BombsAlternateHalvesExceptOnHard) {
    struct Case {
        int diff, timer;
        float lo, hi;
    };
    const Case cases[] = {{0, 320, 120, 270}, {0, 400, 370, 520}, {2, 350, 160, 480}, {2, 400, 160, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        reset_enemy_world();
        stage_index = 3;
        const int p = gun(560);
        for (int k = 0; k < 20; ++k) {
            enemy_missiles.clear();
            fire(p, c.diff, c.timer);
            ASSERT_EQ(enemy_missiles.size(), 1u);
            const EnemyMissile& m = enemy_missiles[0];
            EXPECT_GE(m.x, c.lo);
            EXPECT_LE(m.x, c.hi);
            EXPECT_EQ(m.y, -80.0f);
            EXPECT_EQ(m.kind, 551);
        }
    }
}

TEST_F(Stage4Guns, HardRingsFireOnMoreFramesAsTheTimerGrows) {
    const int p = gun(555);
    fire(p, 2, 500);  // opens inside the field
    EXPECT_EQ(part_pool[p].shape.radius, 45.0f);
    const int want[] = {3, 4, 5, 6};
    const int starts[] = {600, 1200, 1800, 2400};
    for (int k = 0; k < 4; ++k) {
        int frames = 0;
        for (int t = starts[k]; t < starts[k] + 20; ++t) {
            enemy_bullets.clear();
            fire(p, 2, t);
            frames += enemy_bullets.empty() ? 0 : 1;
        }
        EXPECT_EQ(frames, want[k]) << starts[k];
    }

    // Outside the field at timer 500 it never opens.
    reset_enemy_world();
    stage_index = 3;
    const int q = gun(556, -40);
    fire(q, 2, 500);
    EXPECT_EQ(part_pool[q].shape.radius, 0.0f);
}

TEST_F(Stage4Guns, TheEasyLeftTurretStillSoundsAtTheEndOfItsFirstPart) {
    for (int diff : {0, 1}) {
        SCOPED_TRACE(diff);
        reset_enemy_world();
        stage_index = 3;
        frame_count = 100;
        const int p = gun(550);
        fire(p, diff, 1600);  // p1 600, q 0: no bullets either way
        EXPECT_TRUE(enemy_bullets.empty());
        EXPECT_EQ(get_se_stamp(15), diff == 0 ? 100 : 0);
    }
}

}  // namespace
