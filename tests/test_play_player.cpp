// The player's per-frame update: bank, shots after the release, charge, multiplier
// countdown and notice, extends, hit-area dot, score roll-up, falling while hit or dead.
#include "play_fixture.h"

namespace {

// Drives update_player one frame at a time through step() and checks what it leaves in players[0]
// and in the shared lists of shots, rockets and effects. Tests set the player's fields or the
// global switches directly, run some passes, then compare either the final state or a value
// collected after each pass. State carries over from one step to the next, so the order of calls
// inside a test matters. Several tests also depend on the pass number, because some rules act only
// on certain passes.
class PlayerUpdate : public PlayStage {
protected:
    // One update with exactly these keys down; frame_count is the pass's number.
    static void step(std::vector<int> keys, int pass) {
        hold(std::move(keys));
        frame_count = pass;
        MainLoop();
        update_player(false);
    }
};

// The frame of the press leaves bank at 0 and each further held frame adds one, so the eighth step
// reads 7. Pressing the opposite key as well brings it straight back to 0.
TEST_F(PlayerUpdate, BankCountsOnlyHeldFramesSoTheBankedCellComesOnTheSeventh) {
    std::vector<int> bank;
    for (int f = 0; f < 8; ++f) {
        step({VK_LEFT}, f);
        bank.push_back(players[0].bank);
    }
    EXPECT_EQ(bank, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    step({VK_LEFT, VK_RIGHT}, 8);  // right pressed this frame
    EXPECT_EQ(players[0].bank, 0);
    step({}, 9);
    EXPECT_EQ(players[0].bank, 0);
}

// A single frame of Z starts a run of 30 frames, 0 to 29, with a pair of shots on every third one.
// Frame 27 is the last volley, as the next would fall on 30.
TEST_F(PlayerUpdate, ShotsKeepComingForTwentyNineFramesAfterTheRelease) {
    std::vector<int> volleys;
    for (int f = 0; f < 40; ++f) {
        // Volleys are found by the growth of the list, so the count holds only while no shot is
        // removed during these 40 frames.
        const size_t before = player_attacks.size();
        step(f == 0 ? std::vector<int>{'Z'} : std::vector<int>{}, f);
        if (player_attacks.size() == before + 2) volleys.push_back(f);
        else EXPECT_EQ(player_attacks.size(), before) << f;
    }
    EXPECT_EQ(volleys, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27}));
    // The pair of one volley is stored right shot first, so entries 0 and 1 both come from frame
    // 0.
    const PlayerAttack& right = player_attacks[0];
    const PlayerAttack& left = player_attacks[1];
    EXPECT_EQ(right.x, 240.0f + 7.0f);
    EXPECT_EQ(left.x, 240.0f - 7.0f);
    EXPECT_EQ(right.y, 420.0f - 15.0f);
    EXPECT_EQ(right.damage, 15);
    EXPECT_EQ(right.erase_on_hit, 1);
    // Minus half pi points straight up, since y grows downwards on the screen.
    EXPECT_EQ(right.angle, -1.5707964f);
}

TEST_F(PlayerUpdate, ChargeBuildsOnlyWithTwoRocketsAndFiresALargeRocket) {
    PlayerState& p = players[0];
    p.rocket_stock = 1;
    for (int f = 0; f < 40; ++f) step({'X'}, f);
    EXPECT_EQ(p.charge, 0);
    step({}, 40);
    ASSERT_EQ(player_rockets.size(), 1u);
    EXPECT_EQ(player_rockets[0].type, ROCKET_SMALL);
    EXPECT_EQ(p.rocket_stock, 0);

    // The small rocket has to go, or the size check after the second release would count it too.
    player_rockets.clear();
    p.rocket_stock = 2;
    for (int f = 0; f < 29; ++f) step({'X'}, 50 + f);
    EXPECT_EQ(p.charge, 29);
    step({'X'}, 79);
    EXPECT_EQ(p.charge, 30);
    // The 31st held frame adds nothing: the charge stops at 30.
    step({'X'}, 80);
    EXPECT_EQ(p.charge, 30);
    step({}, 81);
    ASSERT_EQ(player_rockets.size(), 1u);
    const PlayerRocket& r = player_rockets[0];
    EXPECT_EQ(r.type, ROCKET_LARGE);
    EXPECT_EQ(r.power, 5);
    EXPECT_EQ(r.speed, -8.0f);
    EXPECT_EQ(r.x, p.x);
    EXPECT_EQ(r.y, p.y);
    // The large rocket costs both rockets in stock, where the small one took a single one.
    EXPECT_EQ(p.rocket_stock, 0);
    EXPECT_EQ(p.charge, 0);
    EXPECT_EQ(p.launch_timer, 15);
}

TEST_F(PlayerUpdate, MultiplierCountsDownUnlessLevelOneOrABossHoldsIt) {
    PlayerState& p = players[0];
    const struct {
        const char* name;
        // Each row sets level, timer and both switches afresh, so no row depends on the one
        // before. In the third row the timer goes from 1 to 0, which lowers the level from 3 to 2
        // and refills the timer to 100.
        int level, timer;
        uint8_t boss, slow;
        int pass;
        int level_after, timer_after;
    } rows[] = {
        {"counts down", 3, 50, 0, 0, 1, 3, 49},
        {"level 1 does not", 1, 50, 0, 0, 1, 1, 50},
        {"drops a level at 0", 3, 1, 0, 0, 1, 2, 100},
        {"a boss freezes it from 20 up", 3, 20, 1, 0, 1, 3, 20},
        {"below 20 it runs out in a boss fight too", 3, 19, 1, 0, 1, 3, 18},
        {"slow decay skips passes off the third", 3, 50, 0, 1, 1, 3, 50},
        {"slow decay counts on the third", 3, 50, 0, 1, 3, 3, 49},
    };
    for (const auto& r : rows) {
        p.mult_level = r.level;
        p.mult_timer = r.timer;
        boss_active = r.boss;
        slow_mult_decay = r.slow;
        // The pass number matters only with slow decay: pass 1 leaves the timer at 50, pass 3
        // takes it to 49.
        step({}, r.pass);
        EXPECT_EQ(p.mult_level, r.level_after) << r.name;
        EXPECT_EQ(p.mult_timer, r.timer_after) << r.name;
    }
    // Both switches are globals, so they are cleared here to keep them from reaching later tests.
    boss_active = 0;
    slow_mult_decay = 0;
}

TEST_F(PlayerUpdate, MultiplierNoticeRollsOutToTwentyOrTwentyOne) {
    PlayerState& p = players[0];
    p.mult_level = 1;  // no countdown: the timer stays where it is put
    p.mult_timer = 50;
    mult_notice = 1;
    for (int f = 0; f < 15; ++f) step({}, f);
    EXPECT_EQ(mult_notice, 21);
    // The notice has settled at 21; a timer below 20 brings it down to 20 on the next pass.
    p.mult_timer = 19;
    step({}, 15);
    EXPECT_EQ(mult_notice, 20);
    slow_mult_decay = 1;  // with slow decay it shows from 10 on
    step({}, 16);
    EXPECT_EQ(mult_notice, 20);
    // Under slow decay 19 still kept the notice at 20, but 9 is below the limit of 10 and it drops
    // to 19.
    p.mult_timer = 9;
    step({}, 17);
    EXPECT_EQ(mult_notice, 19);
    slow_mult_decay = 0;
}

TEST_F(PlayerUpdate, ExtendsComeFromCoinsOneAFrameEvenAtTenLives) {
    PlayerState& p = players[0];
    p.lives = 10;
    // Both are affordable from the start, so only the limit of one per frame holds the second
    // back: 2600 - 1000 = 1600, then 1600 - 1500 = 100.
    p.extend_coins = 2600;  // enough for two extends (1000 and 1500), one per frame
    step({}, 0);
    EXPECT_EQ(p.lives, 10);
    EXPECT_EQ(p.extends, 1);
    EXPECT_EQ(p.extend_coins, 1600);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().type, 62);
    EXPECT_EQ(effects.back().x, p.x);
    step({}, 1);
    EXPECT_EQ(p.extends, 2);
    EXPECT_EQ(p.extend_coins, 100);
    // Lives go below ten so that an unchanged count means no extend was given, not that the cap
    // swallowed it.
    p.lives = 2;
    p.extend_coins = 1999;  // the third needs 2000
    step({}, 2);
    EXPECT_EQ(p.lives, 2);
    EXPECT_EQ(p.extends, 2);
}

TEST_F(PlayerUpdate, HitAreaDotGrowsByItsModeAndThenFlickers) {
    PlayerState& p = players[0];
    config.hit_area_display = 2;
    std::vector<int> sizes;
    for (int f = 0; f < 15; ++f) {
        step({}, f);
        sizes.push_back(p.hit_dot_size);
    }
    EXPECT_EQ(sizes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 11, 12, 11}));

    // In slow movement only: it grows from the 11th frame of holding Z (the count of the
    // frames before), and shrinks otherwise.
    config.hit_area_display = 1;
    // The first half leaves the dot at 11, so it must start again from 0 for the growth to be
    // seen.
    p.hit_dot_size = 0;
    p.fire_held = 0;
    sizes.clear();
    for (int f = 0; f < 13; ++f) {
        step({'Z'}, 20 + f);
        sizes.push_back(p.hit_dot_size);
    }
    EXPECT_EQ(sizes, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}));
    // The dot is sized from the hold count of the previous frames, so it lags one frame behind the
    // key: it still grows on the release frame and shrinks on the one after.
    step({}, 40);
    EXPECT_EQ(p.hit_dot_size, 3);  // fire_held is 13 until this frame's Z step
    step({}, 41);
    EXPECT_EQ(p.hit_dot_size, 2);
}

TEST_F(PlayerUpdate, ShownScoreAndCancelCountRollUp) {
    PlayerState& p = players[0];
    p.score = 10600;
    p.cancel_count = 5;
    std::vector<int> shown, cancel;
    for (int f = 0; f < 4; ++f) {
        step({}, f);
        shown.push_back(p.score_shown);
        cancel.push_back(p.cancel_shown);
    }
    // After two steps of 511 the gap is 10600 - 1022 = 9578, so the step drops to 111 and gives
    // 1133.
    EXPECT_EQ(shown, (std::vector<int>{511, 1022, 1133, 1244}));  // +511 while more than 10000 behind
    EXPECT_EQ(cancel, (std::vector<int>{3, 4, 5, 5}));
    // Only 50 behind, less than a step of 111, so the shown score must land on the target and not
    // run past it.
    p.score_shown = 10550;
    step({}, 4);
    EXPECT_EQ(p.score_shown, 10600);
}

TEST_F(PlayerUpdate, HitAircraftFallsWithoutControlThenFliesAgain) {
    PlayerState& p = players[0];
    p.y = 469.0f;
    p.invincible = 200;
    // Smoke draws random numbers, so an unchanged generator state shows that none was made on this
    // pass.
    const uint32_t before = RandState();
    step({VK_UP}, 0);  // invincible 199: no smoke on this pass
    EXPECT_EQ(p.y, 470.0f);
    EXPECT_EQ(RandState(), before);
    step({VK_UP}, 1);  // 198: a puff of type 14, three draws
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.front().type, 14);
    EXPECT_EQ(p.y, 470.0f);
    // These 63 passes take the counter from 198 to 135, the last value at which the up key is
    // ignored.
    for (int f = 2; f < 65; ++f) step({VK_UP}, f);
    EXPECT_EQ(p.invincible, 135);
    EXPECT_EQ(p.y, 470.0f);
    // Control returns at 134 and the aircraft climbs 4.5 in one pass, from 470 to 465.5.
    step({VK_UP}, 65);  // 134: in control again
    EXPECT_EQ(p.y, 470.0f - (5.4f - 0.3f * 3.0f));

    // The last life gone: it falls on past the bottom, darkened and smoking.
    p.lives = 0;
    p.invincible = 400;
    p.y = 470.0f;
    for (int f = 0; f < 10; ++f) step({VK_UP}, 100 + f);
    // Ten passes move it down 15 in all; with no lives left the stop at 470 no longer applies.
    EXPECT_EQ(p.y, 470.0f + 15.0f);
}

}  // namespace
