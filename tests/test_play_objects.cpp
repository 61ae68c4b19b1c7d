// Missions, enemy bullets, effects, coins and the player's weapons, case by case.
#include <cmath>

#include "enemies/fire/missiles.h"
#include "play/missions/missions.h"
#include "tests/play_fixture.h"

namespace {

// Builds a bullet with just the fields that movement needs. The hit shape stays at its default, so
// a test that wants the bullet to touch something sets a circle itself, as the last test does.
EnemyBullet bullet(int type, float speed, float direction, float x = 300.0f, float y = 200.0f) {
    EnemyBullet b;
    b.type = type;
    b.speed = speed;
    b.direction = direction;
    b.x = x;
    b.y = y;
    return b;
}

// ---------------------------------------------------------------------------
// Missions

TEST_F(PlayStage, MissionFailsOnItsLastPassUnlessCompletedBefore) {
    start_mission(300, 1000);
    // 299 passes take the time from 300 to 1. That is the last value at which complete_mission
    // still pays, because the 300th pass brings the time to 0 and fails the mission, as the second
    // half shows.
    for (int i = 1; i < 300; ++i) update_mission_timer();
    EXPECT_EQ(mission_time, 1);
    const int score = players[0].score;
    complete_mission();  // the timeline on the 299th pass: still paid
    EXPECT_EQ(mission_time, 0);
    EXPECT_EQ(missions_done, 1);
    EXPECT_GT(players[0].score, score);

    start_mission(300, 1000);
    for (int i = 0; i < 300; ++i) update_mission_timer();
    EXPECT_EQ(mission_time, 0);
    // Still 1 from the first mission: running out of time must not count as done.
    EXPECT_EQ(missions_done, 1);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().type, 65);  // the failure notice
}

// Factor and level are different numbers: level 8 gives factor 16 here, and level 5 gives factor 6
// in the cancel test below. The expected sum is 4000 + 6400 + 400 + 500 = 11300, and the exact
// comparison also relies on the score starting at 0.
TEST_F(PlayStage, MissionBonusCountsTheFactorAndTheCancelledBullets) {
    difficulty = DIFF_EASY;  // no difficulty scaling
    players[0].mult_level = 8;
    for (int i = 0; i < 25; ++i) enemy_bullets.push_back(bullet(10, 1.0f, 0.0f));
    start_mission(100, 500);
    complete_mission();
    // 25 cancels at factor 16 score 10 x 16 each, then 400 x 16 + 25 x 16 + 500.
    EXPECT_EQ(players[0].score, 25 * 160 + 400 * 16 + 25 * 16 + 500);
    EXPECT_EQ(players[0].cancel_count, 25);
}

// With no mission running, both calls must return without a notice or a count, so callers need not
// check for a mission first.
TEST_F(PlayStage, NoMissionNothingHappens) {
    const size_t n = effects.size();
    fail_mission();
    complete_mission();
    EXPECT_EQ(effects.size(), n);
    EXPECT_EQ(missions_done, 0);
}

TEST_F(PlayStage, MissionPanelSlidesInWhileRunningAndOutAfter) {
    start_mission(1000, 0);
    for (int i = 0; i < 100; ++i) update_mission_timer();
    EXPECT_EQ(mission_panel_slide, 240);
    EXPECT_EQ(mission_notice, 25);
    // Zeroing the time by hand avoids both complete_mission and fail_mission, so this pass simply
    // finds no mission running. The panel goes back 3 a pass, 240 to 237, while the notice keeps
    // counting down on its own, 25 to 24.
    mission_time = 0;
    update_mission_timer();
    EXPECT_EQ(mission_panel_slide, 237);
    EXPECT_EQ(mission_notice, 24);
}

// ---------------------------------------------------------------------------
// Enemy bullets

TEST_F(PlayStage, BulletTypesMoveByTheirRules) {
    // The slowing types test the speed before each step, so they can end just under their limit.
    // Type 390 is the clear case: 4 x 0.95^19 is about 1.51, still above 1.5, so a 20th step
    // leaves 1.434. For 203 and 501 float rounding decides whether one more step is taken at the
    // limit, which is why lo and hi lie a whole step apart.
    struct Case {
        int type;
        float speed, direction;
        int passes;
        float lo, hi;  // the speed after the passes
        bool alive;
    } cases[] = {
        {10, 2.0f, 0.0f, 5, 2.0f, 2.0f, true},
        {203, 3.2f, 0.0f, 10, 2.95f, 3.0f, true},   // slows by 0.05 while above 3
        {390, 4.0f, 0.0f, 40, 1.43f, 1.44f, true},  // 0.95 per pass while above 1.5
        {501, 2.5f, 0.0f, 10, 1.9f, 2.0f, true},    // 0.1 per pass while above 2
        {50, 0.0f, 0.0f, 2, 0.0f, 0.0f, false},     // gone at its second update
        {999, 0.0f, 0.0f, 1, 0.0f, 0.0f, false},    // a hazard lives one pass
        {7, 3.0f, 0.0f, 3, 3.0f, 3.0f, true},       // unknown: stands still
    };
    for (const Case& c : cases) {
        enemy_bullets.clear();
        enemy_bullets.push_back(bullet(c.type, c.speed, c.direction));
        for (int i = 0; i < c.passes; ++i) update_enemy_bullets();
        ASSERT_EQ(enemy_bullets.size(), c.alive ? 1u : 0u) << c.type;
        if (c.alive) {
            EXPECT_GE(enemy_bullets[0].speed, c.lo - 1e-6f) << c.type;
            EXPECT_LE(enemy_bullets[0].speed, c.hi + 1e-6f) << c.type;
        }
    }
    // The unknown type keeps its speed of 3 in the table above, so speed alone can't show that it
    // stands still. Its position is checked here, along with its age, which must go on counting.
    enemy_bullets.clear();
    enemy_bullets.push_back(bullet(7, 3.0f, 0.0f));
    update_enemy_bullets();
    EXPECT_EQ(enemy_bullets[0].x, 300.0f);
    EXPECT_EQ(enemy_bullets[0].age, 1);
}

TEST_F(PlayStage, BouncingBackBulletStopsThenReturns) {
    enemy_bullets.push_back(bullet(310, 3.0f, 0.0f));
    // From 3.0 to 0.98 in 101 passes is an average loss of 0.02 a pass. The next 30 passes must
    // take off more than 2.4, at least 0.08 a pass, so the return is much sharper than the
    // braking. A negative speed moves the bullet backward along its direction.
    for (int i = 0; i < 101; ++i) update_enemy_bullets();
    EXPECT_NEAR(enemy_bullets[0].speed, 0.98f, 0.01f);
    for (int i = 0; i < 30; ++i) update_enemy_bullets();
    EXPECT_LT(enemy_bullets[0].speed, -1.5f);
}

TEST_F(PlayStage, BendingBulletTurnsTowardDownThroughTheRight) {
    // Angles are radians with y growing downward, so -pi/2 is up, 0 is right and pi/2 is down.
    // Adding 0.01 a pass therefore turns an upward bullet clockwise, and each pass also adds 0.02
    // to its speed.
    enemy_bullets.push_back(bullet(210, 1.0f, -1.5707964f));
    update_enemy_bullets();
    EXPECT_NEAR(enemy_bullets[0].direction, -1.5607964f, 1e-6f);
    EXPECT_NEAR(enemy_bullets[0].speed, 1.02f, 1e-6f);
}

TEST_F(PlayStage, BulletsLeaveOnlyBeyondTheFieldEdges) {
    const struct {
        float x, y;
        bool stays;
    } cases[] = {{690.0f, 100.0f, true},  {691.0f, 100.0f, false}, {100.0f, 530.0f, true},
                 {100.0f, 531.0f, false}, {-50.0f, -50.0f, true},  {-51.0f, 100.0f, false}};
    // Speed 0 keeps each bullet exactly where it was put, so the update judges the given
    // coordinates. The limits themselves are inside: 690, 530 and -50 stay, and one unit further
    // is removed.
    for (const auto& c : cases) {
        enemy_bullets.clear();
        enemy_bullets.push_back(bullet(10, 0.0f, 0.0f, c.x, c.y));
        update_enemy_bullets();
        EXPECT_EQ(enemy_bullets.size(), c.stays ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(PlayStage, CancellingEverythingScoresByTheFactor) {
    EXPECT_EQ(cancel_all_bullets(), 0);
    players[0].mult_level = 5;  // factor 6
    for (int i = 0; i < 3; ++i) enemy_bullets.push_back(bullet(10, 1.0f, 0.0f));
    // The number of draws is part of the behaviour: playback restarts the generator from a
    // recorded seed, so one draw more or less would shift every later random value and part the
    // replay from its record.
    const uint64_t draws = RandDrawCount();
    EXPECT_EQ(cancel_all_bullets(), 3);
    EXPECT_EQ(players[0].score, 180);
    EXPECT_EQ(players[0].cancel_count, 3);
    EXPECT_EQ(RandDrawCount() - draws, 3u * 2u);  // each sparkle draws its start frame
    // 9998 plus two cancels would be 10000; the count stops at 9999.
    players[0].cancel_count = 9998;
    enemy_bullets.push_back(bullet(10, 1.0f, 0.0f));
    enemy_bullets.push_back(bullet(10, 1.0f, 0.0f));
    cancel_all_bullets();
    EXPECT_EQ(players[0].cancel_count, 9999);
}

TEST_F(PlayStage, BigBulletBurstsIntoSixDelayedExplosions) {
    enemy_bullets.push_back(bullet(40, 1.0f, 0.0f));
    enemy_bullets.push_back(bullet(10, 1.0f, 0.0f));
    // The index is valid but points to a type 10 bullet, so the type check inside has to turn the
    // call into nothing, with no effects spawned.
    burst_big_bullet(1);  // not a big one
    EXPECT_TRUE(effects.empty());
    const uint64_t draws = RandDrawCount();
    burst_big_bullet(0);
    ASSERT_EQ(effects.size(), 6u);
    EXPECT_EQ(RandDrawCount() - draws, 18u);
    // A negative frame is a delay counted up to 0, as DelayedEffectWaitsThenStarts shows. The
    // explosions thus start two passes apart: the first at once, the sixth 10 passes later. The 18
    // draws above come to three for each.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(effects[k].type, 10);
        EXPECT_EQ(effects[k].frame, -2 * k);
        EXPECT_EQ(effects[k].layer, 1);
    }
}

// ---------------------------------------------------------------------------
// Effects

TEST_F(PlayStage, EffectTypesTakeTheirLayerScaleAndPlace) {
    struct Case {
        int type, layer;
        float scale;
        bool front;
    } cases[] = {{9, -1, 1.0f, true},  {12, -1, 1.0f, true}, {11, 0, 1.0f, true},  {14, 0, 1.0f, true},
                 {10, 0, 1.0f, false}, {20, 0, 0.5f, false}, {22, 1, 0.5f, false}, {102, 0, 0.9f, false},
                 {45, 1, 2.0f, false}, {66, 1, 2.0f, false}, {90, 1, 1.0f, false}, {1500, 1, 2.0f, false}};
    const Vec2 at{200.0f, 100.0f};
    for (const Case& c : cases) {
        effects.clear();
        // An effect already in the list makes the place visible: types put at the front return
        // index 0 and push this one to 1, the rest are appended and return 1. An index kept from
        // an earlier spawn is therefore wrong after a front insertion.
        spawn_effect(10, &at, 0.0f, -1);
        const int k = spawn_effect(c.type, &at, 0.5f, 7);
        ASSERT_EQ(k, c.front ? 0 : 1) << c.type;
        EXPECT_EQ(effects[k].layer, c.layer) << c.type;
        EXPECT_EQ(effects[k].scale, c.scale) << c.type;
        EXPECT_EQ(effects[k].param, 7);
        EXPECT_EQ(effects[k].alpha, 1.0f);
    }
    // -1 means that nothing was spawned for this type, so a caller must check the result before
    // using it as an index.
    EXPECT_EQ(spawn_effect(15, &at, 0.0f, -1), -1);
    effects.clear();
    // Type 21 is placed 30 above the given point, 100 to 70.
    spawn_effect(21, &at, 0.0f, -1);
    EXPECT_EQ(effects[0].y, 70.0f);
}

// suppress_messages alone changes nothing. With extra_options also set, spawn_effect swaps the
// type as it spawns: 47 becomes 147 and 66 becomes 67, the shorter-lived forms timed in the next
// test.
TEST_F(PlayStage, QuietNoticesNeedBothOptions) {
    const Vec2 at{200.0f, 100.0f};
    config.suppress_messages = 1;
    spawn_effect(47, &at, 0.0f, -1);
    EXPECT_EQ(effects.back().type, 47);
    config.extra_options = 1;
    spawn_effect(47, &at, 0.0f, -1);
    EXPECT_EQ(effects.back().type, 147);
    spawn_effect(66, &at, 0.0f, -1);
    EXPECT_EQ(effects.back().type, 67);
}

TEST_F(PlayStage, EffectLifetimes) {
    struct Case {
        int type;
        int frames;  // updates until it is gone
    } cases[] = {{19, 6},  {13, 40}, {47, 71}, {147, 51},   {61, 122}, {62, 125},
                 {66, 92}, {67, 62}, {90, 71}, {1042, 122}, {10, 29}};
    const Vec2 at{200.0f, 100.0f};
    for (const Case& c : cases) {
        effects.clear();
        // 147 and 67 are reached through the options, so the base type is spawned and its type is
        // then overwritten. This times the quiet forms without touching config.
        spawn_effect(c.type == 147 ? 47 : (c.type == 67 ? 66 : c.type), &at, 0.0f, -1);
        if (c.type == 147) effects[0].type = 147;
        if (c.type == 67) effects[0].type = 67;
        int n = 0;
        // The limit of 1000 turns an effect that never ends into a failed count instead of a hung
        // test.
        while (!effects.empty() && n < 1000) {
            update_effects();
            ++n;
        }
        EXPECT_EQ(n, c.frames) << c.type;
    }
}

TEST_F(PlayStage, DelayedEffectWaitsThenStarts) {
    const Vec2 at{200.0f, 100.0f};
    const int k = spawn_effect(10, &at, 0.0f, -1);
    effects[k].frame = -10;
    for (int i = 0; i < 10; ++i) update_effects();
    EXPECT_EQ(effects[k].frame, 0);
    EXPECT_EQ(effects[k].alpha, 1.0f);
    update_effects();
    EXPECT_EQ(effects[k].frame, 1);
}

TEST_F(PlayStage, SmallRocketBlastActsFromItsFifthFrame) {
    const Vec2 at{200.0f, 110.0f};
    spawn_effect(20, &at, 0.0f, 0);
    std::vector<int> damage_by_frame;
    for (int f = 0; f < 50; ++f) {
        // update_effects adds a new area on each active pass and nothing else here removes the old
        // one, so the list is emptied first. What is found afterwards was made by this pass alone;
        // -1 records that there was none.
        player_attacks.clear();
        update_effects();
        damage_by_frame.push_back(player_attacks.empty() ? -1 : player_attacks[0].damage);
        if (!player_attacks.empty()) {
            EXPECT_EQ(player_attacks[0].type, ATTACK_SMALL_BLAST);
            EXPECT_EQ(player_attacks[0].shape.radius, 50.0f);
            EXPECT_EQ(player_attacks[0].y, 100.0f);
        }
    }
    for (int f = 0; f < 4; ++f) EXPECT_EQ(damage_by_frame[f], -1) << f;
    // The area is there on each pass from the fifth on, but carries damage only on every second
    // one. Odd passes give an area with damage 0, which is not the same as the -1 of the first
    // four passes.
    for (int f = 4; f < 50; ++f) EXPECT_EQ(damage_by_frame[f], f % 2 == 0 ? 20 : 0) << f;
    // Cleared once and not inside the loop, so an area made on any pass of the fading tail would
    // remain and fail the check below.
    player_attacks.clear();
    int after = 0;
    while (!effects.empty()) {
        update_effects();
        ++after;
    }
    EXPECT_TRUE(player_attacks.empty());
    EXPECT_GE(after, 20);
    EXPECT_LE(after, 31);
}

TEST_F(PlayStage, EnemyBlastAndCloudsLeaveOneFrameHazards) {
    const Vec2 at{200.0f, 100.0f};
    spawn_effect(23, &at, 0.0f, -1);
    int hazards = 0;
    for (int f = 0; f < 60; ++f) {
        // A hazard lives for one bullet update, so the effect has to make a new one on each pass
        // that should hurt. Emptying the list lets each pass be counted separately.
        enemy_bullets.clear();
        update_effects();
        if (!enemy_bullets.empty()) {
            ++hazards;
            EXPECT_EQ(enemy_bullets[0].type, BULLET_HAZARD);
            EXPECT_EQ(enemy_bullets[0].shape.radius, 40.0f);
        }
    }
    EXPECT_EQ(hazards, 14);  // even frames 12..38
    effects.clear();
    spawn_effect(101, &at, 0.0f, -1);
    enemy_bullets.clear();
    update_effects();
    ASSERT_EQ(enemy_bullets.size(), 1u);
    // Unlike the blast, which first hurts at pass 12, this cloud leaves a hazard on its very first
    // update, with a radius of 15.2.
    EXPECT_FLOAT_EQ(enemy_bullets[0].shape.radius, (0.52f + 1.0f) * 10.0f);
}

TEST_F(PlayStage, MarkerOnThePlayerBeepsAndFollows) {
    const Vec2 at{0.0f, 0.0f};
    spawn_effect(90, &at, 0.0f, -1);
    // The player moves after the spawn, so the marker can reach 333 only if the update reads the
    // current position rather than the point given at the spawn.
    players[0].x = 333.0f;
    update_effects();
    EXPECT_EQ(effects[0].x, 333.0f);
}

// ---------------------------------------------------------------------------
// Coins

TEST_F(PlayStage, CoinsLeaveInFans) {
    // The coins dropped need not equal the count asked for: 120 gives 11 fans of 11, which is 121.
    // The expected total is therefore summed from the groups.
    struct Case {
        int count;
        std::vector<int> groups;
    } cases[] = {{1, {1}}, {10, {10}}, {15, {7, 8}}, {16, {9, 7}}, {120, {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11}}};
    const Vec2 at{300.0f, 200.0f};
    for (const Case& c : cases) {
        coins.clear();
        drop_coins(COIN_TYPE, &at, -1.5707964f, c.count);
        size_t total = 0;
        for (int g : c.groups) total += size_t(g);
        ASSERT_EQ(coins.size(), total) << c.count;
        size_t k = 0;
        for (size_t gi = 0; gi < c.groups.size(); ++gi) {
            const int n = c.groups[gi];
            for (int j = 0; j < n; ++j, ++k) {
                // Each fan is 0.3 faster than the one before, so the eleventh leaves at 5.0.
                // Within a fan the coins are 0.2 rad apart and start n / 2 steps before the
                // middle, in integer division: 7 coins spread evenly from -0.6 to +0.6, while 8
                // run from -0.8 to +0.6.
                EXPECT_FLOAT_EQ(coins[k].speed, 2.0f + 0.3f * float(gi)) << c.count;
                EXPECT_FLOAT_EQ(coins[k].angle, (-1.5707964f - 0.2f * float(n / 2)) + 0.2f * float(j));
                EXPECT_GE(coins[k].age, 0);
                EXPECT_LE(coins[k].age, 100);
            }
        }
    }
    coins.clear();
    const uint64_t draws = RandDrawCount();
    // A zero or negative count, or a type other than COIN_TYPE, must drop nothing and also draw
    // nothing, since a stray draw would shift the random sequence.
    drop_coins(COIN_TYPE, &at, 0.0f, 0);
    drop_coins(COIN_TYPE, &at, 0.0f, -3);
    drop_coins(11, &at, 0.0f, 5);
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(RandDrawCount(), draws);
}

Coin coin_at(float x, float y, int age, float angle = 0.0f, float speed = 0.0f) {
    Coin c;
    c.type = COIN_TYPE;
    c.x = x;
    c.y = y;
    c.age = age;
    c.angle = angle;
    c.speed = speed;
    return c;
}

TEST_F(PlayStage, NearCoinsHomeUnlessTheShotIsHeld) {
    players[0].x = 300.0f;
    players[0].y = 300.0f;
    coins.push_back(coin_at(300.0f, 240.0f, 95));
    update_coins();
    EXPECT_EQ(coins[0].homing, 1);
    // Homing restarts the age at 1 because a homing coin uses its age as its speed. Without the
    // restart this coin would set off at about 95 a pass instead of 1.
    EXPECT_EQ(coins[0].age, 1);
    update_coins();  // speed = age 1
    EXPECT_NEAR(coins[0].y, 240.05f + 1.0f, 0.01f);

    coins.clear();
    players[0].keys.z = KEY_HELD;
    coins.push_back(coin_at(300.0f, 240.0f, 95));
    update_coins();
    EXPECT_EQ(coins[0].homing, 0);
}

TEST_F(PlayStage, CoinsBounceOffTheWalls) {
    coins.push_back(coin_at(121.0f, 200.0f, 0, -2.3561945f, 3.0f));
    // The player is moved far away so that the coin does not start homing, which would replace the
    // heading under test.
    players[0].y = 10.0f;
    players[0].x = 500.0f;
    update_coins();
    // At speed 3 on this diagonal the coin would go about 2.1 to the left, to 118.9, so it is set
    // back onto the wall at 120.
    EXPECT_EQ(coins[0].x, 120.0f);
    // pi - (-3pi/4) wrapped: up and right (gravity bent the heading a little first).
    EXPECT_NEAR(coins[0].angle, -0.7853982f, 0.03f);
}

TEST_F(PlayStage, CollectedCoinsScoreFillTheStockAndCountTowardExtends) {
    stage_section = 0;
    PlayerState& p = players[0];
    p.x = 300.0f;
    p.y = 300.0f;
    p.rocket_stock = 4;
    p.stock_coins = 24;
    // The coin that brings the count to 25 turns into a rocket, so the stock goes from 4 to 5 and
    // the count returns to 0.
    p.cancel_count = 150;
    coins.push_back(coin_at(300.0f, 320.0f, 10));
    coins.push_back(coin_at(300.0f, 320.0f, 9));  // too young
    collide_player();
    EXPECT_EQ(coins.size(), 1u);
    EXPECT_EQ(p.score, 6);
    EXPECT_EQ(p.rocket_stock, 5);
    EXPECT_EQ(p.stock_coins, 0);
    EXPECT_EQ(p.total_coins, 1);
    EXPECT_EQ(p.extend_coins, 1);
    p.cancel_count = 9999;
    coins[0].age = 10;
    collide_player();
    // Both coin values fit 5 + cancel_count / 100 in integer division: 150 gives 6 and 9999 gives
    // 104. The coin left over at age 9 is collected now because its age was raised to 10, the
    // youngest that counts.
    EXPECT_EQ(p.score, 6 + 104);
}

// ---------------------------------------------------------------------------
// The player and the weapons

TEST_F(PlayStage, RocketLaunchKeepsTheCoinShare) {
    PlayerState& p = players[0];
    p.stock_coins = 10;
    // A launch happens on release. The key is marked as held from the frame before while the
    // devices report nothing pressed, so update_player sees X let go.
    p.keys.x = KEY_HELD;
    hold({});
    MainLoop();
    update_player(false);  // X released this frame
    ASSERT_EQ(player_rockets.size(), 1u);
    EXPECT_EQ(player_rockets[0].type, ROCKET_SMALL);
    EXPECT_EQ(p.rocket_stock, 2);
    EXPECT_EQ(p.stock_coins, 7);
    EXPECT_EQ(p.launch_timer, 15);

    player_rockets.clear();
    // A charge of 30 at the release makes it a large rocket, which uses up both rockets left. It
    // also leaves on the update right after the first launch, so launch_timer does not hold back a
    // release.
    p.charge = 30;
    p.keys.x = KEY_HELD;
    update_player(false);
    ASSERT_EQ(player_rockets.size(), 1u);
    EXPECT_EQ(player_rockets[0].type, ROCKET_LARGE);
    EXPECT_EQ(player_rockets[0].power, 5);
    EXPECT_EQ(p.rocket_stock, 0);
}

TEST_F(PlayStage, MovementStepDependsOnTheStockAndTheHeldShot) {
    struct Case {
        // Each rocket in stock costs 0.3 of the step: 5.4 - 5 x 0.3 = 3.9. The step is halved once
        // the shot has been held for 16 frames; 15 is still full speed. The expected values repeat
        // the float arithmetic because the comparison is exact.
        int stock, held;
        float step;
    } cases[] = {{5, 0, 3.9f}, {0, 0, 5.4f}, {3, 16, (5.4f - 0.9f) / 2.0f}, {3, 15, 5.4f - 0.9f}};
    hold({VK_UP});
    for (const Case& c : cases) {
        players[0].y = 300.0f;
        players[0].rocket_stock = c.stock;
        players[0].fire_held = c.held;
        MainLoop();
        update_player(false);
        EXPECT_EQ(players[0].y, 300.0f - c.step) << c.stock << "/" << c.held;
    }
}

TEST_F(PlayStage, ShotsGetTheirCircleOnTheSecondUpdate) {
    PlayerAttack a;
    a.type = ATTACK_SHOT;
    a.y = 100.0f;
    player_attacks.push_back(a);
    update_player_attacks();
    EXPECT_EQ(player_attacks[0].y, 85.0f);
    // After its first move of 15 the shot still has no size; the radius of 5 comes with the second
    // update.
    EXPECT_EQ(player_attacks[0].shape.radius, 0.0f);
    update_player_attacks();
    EXPECT_EQ(player_attacks[0].y, 70.0f);
    EXPECT_EQ(player_attacks[0].shape.radius, 5.0f);
}

TEST_F(PlayStage, RocketFallsBackThenClimbsWithItsBox) {
    PlayerRocket r;
    r.type = ROCKET_SMALL;
    r.speed = -8.0f;
    r.heading = -1.5707964f;
    r.x = 300.0f;
    r.y = 300.0f;
    player_rockets.push_back(r);
    // The heading points up, so a speed of -8 carries the rocket down first. It gains 0.5 a pass
    // and reaches 0 after 16. The hit box appears only on the 17th, when the rocket starts to
    // climb.
    for (int i = 0; i < 16; ++i) update_rockets();
    EXPECT_EQ(player_rockets[0].speed, 0.0f);
    EXPECT_EQ(player_rockets[0].shape.half_width, 0.0f);
    update_rockets();
    EXPECT_EQ(player_rockets[0].speed, 0.5f);
    EXPECT_EQ(player_rockets[0].shape.half_width, 16.0f);
    players[0].mult_timer = 3;
    players[0].mult_reload = 100;
    // Detonating refills the multiplier's timer from mult_reload, 3 to 100, and spawns effect 20,
    // whose areas are what do the damage, as SmallRocketBlastActsFromItsFifthFrame checks.
    detonate_rocket(0);
    EXPECT_EQ(players[0].mult_timer, 100);
    EXPECT_EQ(effects.back().type, 20);
}

TEST_F(PlayStage, HitCostsOneLifeEvenWhenABulletAndAMissileTouch) {
    stage_section = 10;
    PlayerState& p = players[0];
    p.x = 300.0f;
    p.y = 300.0f;
    EnemyBullet b = bullet(10, 0.0f, 0.0f, 300.0f, 300.0f);
    b.shape = HitShape{0.0f, 0.0f, 5.0f};
    enemy_bullets.push_back(b);
    EnemyMissile m;
    m.x = 300.0f;
    m.y = 300.0f;
    m.shape_vs_player = HitShape{0.0f, 0.0f, 5.0f};
    enemy_missiles.push_back(m);
    collide_player();
    EXPECT_EQ(p.lives, 2);
    EXPECT_EQ(p.invincible, 200);
    EXPECT_EQ(shake, 50);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(section_deaths, 1);
    EXPECT_TRUE(enemy_bullets.empty());
    // The bullet is used up by the hit but the missile stays. It must not take a second life in
    // the same pass, though it overlaps the player too.
    EXPECT_EQ(enemy_missiles.size(), 1u);
    // Removed so that the next hit can come only from the bullet.
    enemy_missiles.clear();

    // A hit during a mission fails it, which cancels every bullet.
    p.invincible = 0;
    start_mission(100, 0);
    enemy_bullets.push_back(b);
    // This bullet is far from the player, so it can vanish only through the cancelling that the
    // failed mission brings.
    enemy_bullets.push_back(bullet(10, 0.0f, 0.0f, 100.0f, 100.0f));
    collide_player();
    EXPECT_EQ(p.lives, 1);
    EXPECT_EQ(mission_time, 0);
    EXPECT_TRUE(enemy_bullets.empty());
}

}  // namespace
