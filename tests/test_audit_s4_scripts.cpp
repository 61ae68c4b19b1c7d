// Fourth-stage guns on their boundary frames: the counts each behaviour appends on the
// frames where its schedule, its field limit or its difficulty decides, the headings of
// the side wings and turning rings, the halves the bombs fall in, and the slowing of the
// mid-boss that leaves after its time.
#include <cmath>

#include "enemies_fixture.h"
#include "movers/movers.h"
#include "parts/part_scripts.h"
#include "parts/stage4_statics.h"

namespace {

constexpr float WA = 1.5707964f;  // the world angle of a root part of an unturned enemy

class AuditStage4 : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        stage_index = 3;
        reset_stage4_part_statics();
    }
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

TEST_F(AuditStage4, EachGunAppendsItsVolleyOnlyOnItsFrames) {
    struct Case {
        int behaviour, diff, timer;
        float y;
        size_t bullets, missiles;
    };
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

TEST_F(AuditStage4, TheMidBossGunRingsAndRearVolleyShareAFrame) {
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

TEST_F(AuditStage4, HardSideWingsTurnWithTheCycleCount) {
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

TEST_F(AuditStage4, BombsAlternateHalvesExceptOnHard) {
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

TEST_F(AuditStage4, HardRingsFireOnMoreFramesAsTheTimerGrows) {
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

TEST_F(AuditStage4, TheEasyLeftTurretStillSoundsAtTheEndOfItsFirstPart) {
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

// Reading pinned: "speed -= 0.05 when above 0, speed += 0.05 when below 0" is one step
// toward rest per frame, so a speed just above 0 swings below it and back.
TEST_F(AuditStage4, TheMidBossLeavingAfterItsTimeSlowsByOneStepAFrame) {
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

}  // namespace
