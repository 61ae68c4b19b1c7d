// The first stage's regular enemies and the boss's scripts on the frames their schedules
// hinge on: when the movers turn, escape or switch kind, and when the scripts fire, how
// many bullets and missiles they append, and when they stay silent.
#include <cmath>

#include "enemies/fire/missiles.h"
#include "enemies_fixture.h"
#include "movers/movers.h"
#include "play/missions/missions.h"
#include "play/objects/play_state.h"
#include "play/stage_table.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"

namespace {

// Checks enemy movers and part scripts against their schedules by stepping the global enemy world
// one frame at a time. A test places a formation or a lone part, runs to the frame before an event
// to show that nothing happens yet, then runs one more and checks the enemies, bullets, missiles
// and sounds. Movers go by the enemy's age, scripts by a part's timer, so the counts passed to
// run() carry the meaning. Cases that share a test reset the world and set difficulty and
// frame_count again before placing anything.
constexpr float HALF_PI = 1.5707964f;

class Stage1Regulars : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        mission_time = 0;
        frame_count = 1000;  // the fire sound's limiter is ready
    }
    void TearDown() override {
        // The mission clock is a global, so a mission started by one test would still be running
        // in the next.
        mission_time = 0;
        EnemyWorld::TearDown();
    }

    // A formation as the timeline places it; kind 0 leaves it where it is.
    static int place(int code, int kind, float speed, float x, float y) {
        // The returned index is where the spawner put the enemy. Formations can go to the front of
        // the list as well as the back, so use this index rather than counting spawns.
        const int i = spawn_formation_stage1(code);
        EXPECT_GE(i, 0);
        Enemy& e = enemies[i];
        e.move_kind = kind;
        e.speed = speed;
        e.x = x;
        e.y = y;
        return i;
    }
    // One part with a behaviour on an enemy that stays where it is.
    static int lone_part(int behaviour, float x, float y, std::initializer_list<int> children = {}) {
        const int p = make_part(100, 1000, {}, 0, 0, children);
        part_pool[p].behaviour = behaviour;
        return make_enemy(0, {p}, x, y);
    }
    static EnemyPart& root(int enemy, int slot) { return part_pool[enemies[enemy].root_parts[slot]]; }

    // One in-game frame of the dispatch, with the sound flags of a fresh frame.
    static void frame() {
        // Because the flags are cleared at the start of each frame, se_played() after run(n)
        // reports the sounds of the last frame only.
        reset_se_frame_flags();
        frame_count += 1;
        update_enemies();
    }
    static void run(int n) {
        for (int k = 0; k < n; ++k) frame();
    }
    static int bullets_of(int type) {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullets) n += b.type == type ? 1 : 0;
        return n;
    }
};

TEST_F(Stage1Regulars, TurningFighterTurnsAfter50SpeedsUpAfter300AndLeavesAfter350WithoutFailingTheMission) {
    place(1, 101, 5.0f, 200.0f, -50.0f);
    start_mission(600, 2000);
    // The first frame handles age 0, so the n-th frame handles age n - 1, and after run(51) the
    // next frame is the one for age 51.
    run(51);  // ages 0 to 50: straight down
    EXPECT_EQ(enemies[0].direction, HALF_PI);
    EXPECT_LE(enemies[0].speed, 2.0f);
    run(1);
    EXPECT_EQ(enemies[0].direction, HALF_PI - 0.012f);
    EXPECT_EQ(enemies[0].angle, enemies[0].direction);
    run(300 - 51);  // up to age 300
    const float cruising = enemies[0].speed;
    run(1);
    EXPECT_EQ(enemies[0].speed, cruising + 0.2f);
    run(350 - 301);
    ASSERT_EQ(enemies.size(), 1u);
    run(1);  // age 351
    EXPECT_TRUE(enemies.empty());
    // A failed mission has its clock set to 0, so a clock still above 0 shows that this exit was
    // not counted as an escape.
    EXPECT_GT(mission_time, 0);
}

TEST_F(Stage1Regulars, AimingFighterEscapesOnlyAboveYMinus100AndFailsTheMission) {
    struct Case {
        float y;
        bool escapes;
    };
    // The two heights straddle the limit: exactly -100 still stays, and half a pixel higher
    // escapes, so the comparison is strict.
    for (const Case c : {Case{-100.0f, false}, Case{-100.5f, true}}) {
        reset_enemy_world();
        frame_count = 1000;
        const int i = place(61, 104, 0.0f, 320.0f, c.y);
        // Starts the fighter late in its life, so a single frame decides whether it escapes.
        enemies[i].age = 600;
        enemies[i].direction = 0.0f;  // sideways: the fall leaves y as it is
        start_mission(600, 2000);
        frame();
        EXPECT_EQ(enemies.empty(), c.escapes) << c.y;
        EXPECT_EQ(mission_time == 0, c.escapes) << c.y;
        EXPECT_EQ(count_effects(65), c.escapes ? 1 : 0) << c.y;
    }
}

TEST_F(Stage1Regulars, HoveringGunshipDrawsItsDriftOnlyEvery200FramesFrom200To3600) {
    // Behaviour 0 gives the part no fire script, so the random draws counted below belong to the
    // mover.
    const int i = lone_part(0, 320.0f, 100.0f);
    enemies[i].move_kind = 112;
    enemies[i].speed = 1.0f;
    enemies[i].collidable = 0;
    int draws_at = 0;
    int draws = 0;
    for (int age = 0; age <= 3700; ++age) {
        // Compares the generator's draw counter around one frame, so draws counts frames that drew
        // at least one number, not the numbers drawn.
        const uint64_t before = RandDrawCount();
        frame();
        if (RandDrawCount() != before) {
            ++draws;
            draws_at += age % 200 == 0 ? 1 : 0;
        }
        if (age == 199 || age == 200) {
            EXPECT_EQ(enemies[i].collidable, age == 200 ? 1 : 0);
        }
    }
    EXPECT_EQ(draws, 18);  // 200, 400, ..., 3600
    // Equal to the total above, which proves that no draw fell on an age between multiples of 200.
    EXPECT_EQ(draws_at, 18);
    const float drift = enemies[i].speed;
    frame();  // age 3701: brakes backwards
    EXPECT_EQ(enemies[i].speed, drift - 0.2f);
    // The frame above was age 3701, so these 99 frames end with age 3800 and the next one, age
    // 3801, removes the gunship.
    run(3800 - 3701);
    ASSERT_EQ(enemies.size(), 1u);
    frame();
    EXPECT_TRUE(enemies.empty());
}

TEST_F(Stage1Regulars, CirclingCraftBecomesUnhittableOnTheFrameItsConversationIsAskedFor) {
    const int i = place(2, 110, 2.0f, 20.0f, 300.0f);
    // One frame short of the event: the first frame below handles age 1449 and changes nothing,
    // the second handles 1450.
    enemies[i].age = 1449;
    frame();
    EXPECT_EQ(enemies[i].collidable, 1);
    EXPECT_EQ(talk.active, 0);
    frame();
    EXPECT_EQ(enemies[i].collidable, 0);
    EXPECT_EQ(talk.id, 104);
}

TEST_F(Stage1Regulars, EscortsOfBothKindsLeaveOnTheSameFrameOfConversation134) {
    const int a = place(62, 120, 4.0f, 150.0f, 100.0f);
    const int b = place(64, 122, 4.0f, 490.0f, 100.0f);
    // The two ages differ on purpose: leaving together can then only come from the shared
    // conversation, not from each escort's own clock.
    enemies[a].age = 300;
    enemies[b].age = 250;
    talk.active = 1;
    talk.id = 134;
    talk.line = 3;
    // The line's frame is set by hand, one short of the 200 that sends the escorts away.
    talk.line_frame = 199;
    frame();
    EXPECT_EQ(enemies[a].move_kind, 120);
    EXPECT_EQ(enemies[b].move_kind, 122);
    talk.line_frame = 200;
    frame();
    for (int i : {a, b}) {
        EXPECT_EQ(enemies[i].move_kind, 121) << i;
        EXPECT_EQ(enemies[i].speed, 3.0f) << i;
        EXPECT_GT(enemies[i].age, 200) << i;  // the age runs on
    }
}

TEST_F(Stage1Regulars, StraightShotOutsideTheFieldSkipsItsVolleyAndWaitsForTheNextPeriod) {
    difficulty = 0;  // every 70 frames
    const int i = place(1, 0, 0.0f, 320.0f, -31.0f);
    run(70);
    EXPECT_TRUE(enemy_bullets.empty());
    EXPECT_FALSE(se_played(15));
    enemies[i].y = -30.0f;  // on the bound: inside
    // Frames 71 to 139 stay silent although the enemy is now inside: the volley missed at 70 is
    // not made up, and the next is due at 140.
    run(69);
    EXPECT_TRUE(enemy_bullets.empty());
    run(1);
    ASSERT_EQ(enemy_bullets.size(), 1u);
    EXPECT_EQ(enemy_bullets[0].type, 103);
    EXPECT_EQ(enemy_bullets[0].direction, HALF_PI);
    EXPECT_EQ(enemy_bullets[0].speed, 3.0f);
    EXPECT_EQ(enemy_bullets[0].shape.radius, 5.0f);
    EXPECT_TRUE(se_played(15));
}

TEST_F(Stage1Regulars, AimedShotFiresFromEveryThirdEverySecondOrEveryEnemyByDifficulty) {
    struct Case {
        int difficulty;
        int first_shot;  // t % n == r
        int shooters;
    };
    // The enemies have list indices 0, 1 and 2. Every third one gives index 0, every second gives
    // 0 and 2 (x 150 and 450), and the hardest setting gives all three.
    for (const Case c : {Case{0, 40, 1}, Case{1, 20, 2}, Case{2, 20, 3}}) {
        reset_enemy_world();
        frame_count = 1000;
        difficulty = c.difficulty;
        for (float x : {150.0f, 300.0f, 450.0f}) place(12, 0, 0.0f, x, 100.0f);
        run(c.first_shot - 1);
        EXPECT_TRUE(enemy_bullets.empty()) << c.difficulty;
        run(1);
        ASSERT_EQ(static_cast<int>(enemy_bullets.size()), c.shooters) << c.difficulty;
        EXPECT_EQ(enemy_bullets[0].x, 150.0f);
        if (c.shooters == 2) {
            EXPECT_EQ(enemy_bullets[1].x, 450.0f);
        }
        EXPECT_EQ(enemy_bullets[0].angle, HALF_PI);  // drawn with the part's angle
        const Vec2 from{150.0f, 100.0f};
        // The direction of travel is aimed from the enemy's own position, while the drawing angle
        // checked above stays that of the part.
        EXPECT_EQ(enemy_bullets[0].direction, angle_to_player(&from, 0));
    }
}

TEST_F(Stage1Regulars, UndamagedGunshipHoldsFireUntilItsTimerPasses800AndAHitStartsItAtTheNextBurst) {
    difficulty = 0;
    place(2, 0, 0.0f, 200.0f, 200.0f);
    run(800);
    EXPECT_TRUE(enemy_bullets.empty());
    EXPECT_TRUE(enemy_missiles.empty());
    run(3);
    EXPECT_TRUE(enemy_bullets.empty());
    run(1);  // timer 804: the first shot of a burst
    ASSERT_EQ(enemy_bullets.size(), 2u);
    EXPECT_EQ(enemy_bullets[0].direction, enemy_bullets[1].direction);
    EXPECT_EQ(enemy_bullets[0].type, 101);
    EXPECT_EQ(enemy_bullets[0].speed, 4.0f);

    reset_enemy_world();
    frame_count = 1000;
    difficulty = 0;
    const int hit = place(2, 0, 0.0f, 200.0f, 200.0f);
    // A single lost hit point already counts as damage. It lifts the wait for 800 but does not
    // restart the timer, so the first shot comes at timer 4, matching 804 above.
    root(hit, 0).hp -= 1;
    run(3);
    EXPECT_TRUE(enemy_bullets.empty());
    run(1);  // timer 4
    EXPECT_EQ(enemy_bullets.size(), 2u);
    run(35);
    EXPECT_TRUE(enemy_missiles.empty());
    run(1);  // timer 40: the second missile time of the cycle
    ASSERT_EQ(enemy_missiles.size(), 1u);
    EXPECT_EQ(enemy_missiles[0].kind, 106);
    EXPECT_EQ(enemy_missiles[0].speed, -2.0f);
    EXPECT_TRUE(se_played(1));
}

TEST_F(Stage1Regulars, HardAimedRingHolds24BulletsFifteenDegreesApartOneStraightAtThePlayer) {
    difficulty = 2;
    lone_part(143, 320.0f, 100.0f);
    run(119);
    EXPECT_TRUE(enemy_bullets.empty());
    run(1);
    ASSERT_EQ(enemy_bullets.size(), 24u);
    const Vec2 from{320.0f, 100.0f};
    const float aim = angle_to_player(&from, 0);
    int straight = 0;
    for (size_t k = 0; k < enemy_bullets.size(); ++k) {
        const EnemyBullet& b = enemy_bullets[k];
        // Exact equality is intended: one bullet must carry the aim with no offset at all, while
        // its neighbours are compared with a tolerance because their steps are rounded.
        straight += b.direction == aim ? 1 : 0;
        EXPECT_EQ(b.speed, 2.5f);
        EXPECT_EQ(b.angle, HALF_PI);
        if (k > 0) {
            // PI / 12 is 15 degrees, and 24 such steps close the full circle.
            EXPECT_NEAR(b.direction - enemy_bullets[k - 1].direction, PI_F / 12, 1e-5);
        }
    }
    EXPECT_EQ(straight, 1);
}

TEST_F(Stage1Regulars, RingCarrierWithoutItsTwoChildrenFiresSingleMissilesInsteadOfRings) {
    difficulty = 0;
    const int kid1 = make_part(111, 100);
    const int kid2 = make_part(111, 100);
    lone_part(134, 200.0f, 200.0f, {kid1, kid2});
    const int lost1 = make_part(111, 100);
    const int lost2 = make_part(111, 100);
    // State -1 marks a part as destroyed. The children stay linked to their parent, so the script
    // has to look at their state and not just at the links.
    part_pool[lost1].state = -1;
    part_pool[lost2].state = -1;
    lone_part(134, 440.0f, 200.0f, {lost1, lost2});
    run(299);
    // Drops whatever was fired during the first 299 frames, so the counts below belong to frame
    // 300 alone.
    enemy_bullets.clear();
    enemy_missiles.clear();
    run(1);  // timer 300: a ring from the first, a missile from the second
    ASSERT_EQ(enemy_bullets.size(), 8u);
    for (const EnemyBullet& b : enemy_bullets) {
        EXPECT_EQ(b.type, 104);
        EXPECT_EQ(b.x, 200.0f);
    }
    // This is 20 radians, a little over three full turns. The script does not wrap its angle, so
    // the test compares the raw product.
    EXPECT_EQ(enemy_bullets[0].direction, 100 * 0.2f);
    ASSERT_EQ(enemy_missiles.size(), 1u);
    EXPECT_EQ(enemy_missiles[0].kind, 103);
    EXPECT_EQ(enemy_missiles[0].x, 440.0f);
    EXPECT_FALSE(se_played(1));  // the single missiles are silent
}

// The boss's scripts.

class Stage1BossScripts : public Stage1Regulars {};

TEST_F(Stage1BossScripts, EasyFirstCoreFiresThreeVolleysPerCycleTurningTowardTheFacing) {
    difficulty = 0;
    lone_part(191, 320.0f, 50.0f);
    std::vector<int> volleys;
    for (int t = 1; t <= 600; ++t) {
        // A volley is recognised by the list growing, and the indices used below also rely on the
        // missiles staying in the order they were appended.
        const size_t before = enemy_missiles.size();
        frame();
        if (enemy_missiles.size() != before) {
            EXPECT_EQ(enemy_missiles.size() - before, 2u) << t;
            volleys.push_back(t);
        }
    }
    // The cycle lasts 300 frames, with volleys 0, 50 and 100 frames into it, so 600 already opens
    // the second cycle.
    EXPECT_EQ(volleys, (std::vector<int>{300, 350, 400, 600}));
    // The third volley (i = 2) of the first cycle.
    const EnemyMissile& left = enemy_missiles[4];
    const EnemyMissile& right = enemy_missiles[5];
    // With i = 2 the left missile heads for PI + 0.1 and the right one for -0.1, mirrored about
    // straight down. Each volley turns both 0.3 further toward it. Keep the order of the terms,
    // since the comparison is exact and regrouping could change the last bit.
    EXPECT_EQ(left.direction, HALF_PI + HALF_PI - 2 * 0.3f + 0.7f);
    EXPECT_EQ(right.direction, HALF_PI - HALF_PI + 2 * 0.3f - 0.7f);
    EXPECT_EQ(left.y, -50.0f);
    EXPECT_EQ(left.kind, 110);
}

TEST_F(Stage1BossScripts, HardThirdFormWeakPointAppendsSixBulletsTwoOfThemTwins) {
    difficulty = 2;
    lone_part(188, 300.0f, 200.0f);
    run(300);
    ASSERT_EQ(enemy_bullets.size(), 6u);
    // Offsets from the part at x 300 are 0, +15, -15, -15, +30 and -30, in the order of appending.
    // The repeated -15 makes the twins, which lie on top of each other.
    const float xs[6] = {300, 315, 285, 285, 330, 270};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(enemy_bullets[k].x, xs[k]) << k;
        EXPECT_EQ(enemy_bullets[k].y, 180.0f);
        EXPECT_EQ(enemy_bullets[k].speed, 3.0f);
        EXPECT_EQ(enemy_bullets[k].direction, enemy_bullets[0].direction);
    }
    // The twins count separately, so cancelling yields 6 although only five positions are visible.
    EXPECT_EQ(cancel_all_bullets(), 6);
}

TEST_F(Stage1BossScripts, HardLastCoreSoundsItsFirstVolleyOnlyAndTheSecondFollows55FramesOn) {
    difficulty = 2;
    lone_part(181, 320.0f, 60.0f);
    run(359);
    EXPECT_TRUE(enemy_bullets.empty());
    run(1);  // volley A at 360
    EXPECT_EQ(bullets_of(101), 34);
    EXPECT_TRUE(se_played(15));
    // 360 frames have run, and these 294 bring the count to 654, one short of volley B.
    run(655 - 361);
    // Removes volley A and anything fired since, so the 34 counted next are volley B's own.
    enemy_bullets.clear();
    run(1);  // volley B at 655 (t > 600, t % 120 == 55)
    EXPECT_EQ(bullets_of(101), 34);
    EXPECT_EQ(enemy_bullets[0].speed, 3.0f);
    EXPECT_FALSE(se_played(15));
}

}  // namespace
