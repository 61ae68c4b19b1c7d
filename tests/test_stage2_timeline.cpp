// The second stage's timeline: the first waves as any input sees them, the routes past the
// mid-boss and the counted crossing ships, the boss's escorts, and the spawner's tables.
#include <vector>

#include "frame/core/mt.h"
#include "frame/core/transition.h"
#include "play/missions/missions.h"
#include "play/stage_table.h"
#include "play_fixture.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"
#include "stages/timeline.h"

namespace {

// The tests compare headings with EXPECT_EQ, so this must be the very float the spawner stores; a
// double or a less precise literal would fail the exact comparison.
constexpr float HALF_PI = 1.5707964f;

// Every test starts in stage index 1, in live play. Enemies, conversation and story flags carry
// over from one step_at to the next within a test, so tests that run several cases clear what an
// earlier case could have left behind.
class Stage2Timeline : public PlayStage {
protected:
    void SetUp() override {
        start(1, PLAY_LIVE);
        // Leaving the stage is recognised by this turning 1, so it has to start at 0.
        transition_running = 0;
    }
    // One timeline step at the given section and frame.
    static void step_at(int section, int frame_no) {
        // Only the section and the frame are forced. The step then advances the frame itself, so a
        // plain step at 1399 leaves 1400 and a skip to 3000 leaves 3001.
        stage_section = section;
        timeline_frame = frame_no;
        step_stage_timeline();
    }
};

struct Placed {
    int frame, kind;
    float x, y, heading;
};

// Every enemy that appears up to frame 1200, with the frame it appeared in. The aircraft
// is kept unhurt so that the stage cannot end early, whatever the seed of the run.
std::vector<Placed> first_waves() {
    std::vector<Placed> out;
    // The scene check ends the loop if play leaves the scene, where the timeline might never reach
    // 1200.
    while (timeline_frame <= 1200 && scene == 2) {
        // Read before the frame runs, because the timeline step advances the counter; f is the
        // frame whose rows placed the enemy.
        const int f = timeline_frame;
        players[0].invincible = 10;
        MainLoop();
        run_game_frame();
        for (const Enemy& e : enemies) {
            // Age 0 marks an enemy added during this frame, so each one is recorded once, with its
            // position before it has moved.
            if (e.age == 0) out.push_back({f, e.move_kind, e.x, e.y, e.direction});
        }
    }
    return out;
}

// The kinds, positions and headings up to frame 1200 do not depend on the input; the
// drawn positions come from the stage's own generator, seeded 300, in spawn order.
TEST_F(Stage2Timeline, TheFirstWavesArePlacedAlikeWhateverThePlayerDoes) {
    // This second generator replays the stage's draws. One number is taken per enemy, in spawn
    // order, so an extra or missing draw would shift every later position.
    MersenneTwister mt;
    mt_seed(&mt, 300);
    std::vector<Placed> expected;
    for (int f = 150; f <= 350; f += 50) expected.push_back({f, 201, -5, 300, -HALF_PI});
    for (int f = 550; f <= 850; f += 50) expected.push_back({f, 202, 690, 300, -HALF_PI});
    for (int f = 1000; f <= 1150; f += 50) {
        // The draw is cut to a whole number before the subtraction: 12.7 gives 500 - 12 = 488, not
        // 487.
        const int m = static_cast<int>(mt_uniform(&mt, 180));
        expected.push_back({f, 210, static_cast<float>(500 - m), -10, HALF_PI});
    }
    // The fifth draw, for the first enemy of the next group, which counts up from 140 instead of
    // down from 500. Frame 1200 is the last one first_waves records, giving 17 enemies in all.
    expected.push_back({1200, 210, static_cast<float>(140 + static_cast<int>(mt_uniform(&mt, 180))), -10, HALF_PI});

    const std::vector<int> inputs[] = {{}, {'Z', VK_LEFT}};
    for (const std::vector<int>& keys : inputs) {
        // The stage is started afresh for each input, so both runs begin at the same frame with
        // the same seed.
        start(1, PLAY_LIVE);
        hold(keys);
        const std::vector<Placed> got = first_waves();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].frame, expected[i].frame);
            EXPECT_EQ(got[i].kind, expected[i].kind);
            EXPECT_EQ(got[i].x, expected[i].x);
            EXPECT_EQ(got[i].y, expected[i].y);
            EXPECT_EQ(got[i].heading, expected[i].heading);
        }
    }
}

TEST_F(Stage2Timeline, ClearingTheFirstWavesEarlySkipsToTheNextOnes) {
    // The field is empty, which counts as cleared. At 1500 the timeline jumps to 3000; at 1399 it
    // is still too early and just moves on by one.
    step_at(0, 1500);
    EXPECT_EQ(timeline_frame, 3001);
    step_at(0, 1399);
    EXPECT_EQ(timeline_frame, 1400);
    // The first mission's waves: cleared early, the skip to 1000 starts the mission at once.
    step_at(2, 700);
    EXPECT_EQ(timeline_frame, 1001);
    EXPECT_EQ(mission_limit, 1200);
    EXPECT_EQ(mission_bonus, 2000);
    // Compared as a difference, so only the mission started just above has to be counted, once.
    const int done = missions_done;
    step_at(2, 1800);
    EXPECT_EQ(timeline_frame, 3001);
    EXPECT_EQ(missions_done, done + 1);
}

TEST_F(Stage2Timeline, TheMidBossComesOnlyOnTheRouteOfFlagsFiveOrSeven) {
    struct Case {
        int flag5, flag7, section;
    };
    // Either flag alone leads to section 4 and the mid-boss; with neither, section 4 is passed
    // over and nothing is spawned.
    for (const Case& c : {Case{0, 0, 5}, Case{1, 0, 4}, Case{0, 1, 4}}) {
        reset_enemies();
        story_flags.flag[5] = static_cast<uint8_t>(c.flag5);
        story_flags.flag[7] = static_cast<uint8_t>(c.flag7);
        // Cleared for each case, otherwise the second mid-boss route would pass on the values left
        // by the first.
        slow_mult_decay = 0;
        talk = TalkState{};
        step_at(2, 3001);
        EXPECT_EQ(stage_section, c.section);
        EXPECT_EQ(timeline_frame, 1);
        if (c.section == 5) {
            EXPECT_TRUE(enemies.empty());
            continue;
        }
        ASSERT_EQ(enemies.size(), 1u);
        const Enemy& e = enemies[0];
        EXPECT_EQ(e.type, 202);
        EXPECT_EQ(e.core_slot, 2);
        EXPECT_EQ(e.move_kind, 281);
        EXPECT_EQ(e.speed, 9.0f);
        EXPECT_EQ(e.x, 320.0f);
        EXPECT_EQ(e.y, -200.0f);
        EXPECT_EQ(e.direction, HALF_PI);
        EXPECT_EQ(part_pool[e.root_parts[2]].behaviour, 231);
        EXPECT_EQ(talk.id, 210);
        EXPECT_EQ(slow_mult_decay, 1);
    }
}

TEST_F(Stage2Timeline, SectionSixIsSkippedOnceTheConvoyWasMetAndOtherwiseCountsItsShips) {
    story_flags.flag[25] = 1;
    step_at(6, 1);
    EXPECT_EQ(stage_section, 7);
    EXPECT_TRUE(enemies.empty());

    story_flags.flag[25] = 0;
    talk = TalkState{};
    step_at(6, 1);
    EXPECT_EQ(stage_section, 6);
    // The step jumps from frame 1 to 2500, runs that row at once and then advances by one.
    EXPECT_EQ(timeline_frame, 2501);
    EXPECT_EQ(talk.id, 206);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0].type, 203);
    EXPECT_EQ(enemies[0].move_kind, 221);
    EXPECT_EQ(enemies[0].speed, 1.5f);
    EXPECT_EQ(enemies[0].x, 640.0f);

    // Six of them destroyed: conversation 207; fewer: 208.
    for (int count : {6, 5}) {
        reset_enemies();
        talk = TalkState{};
        event_count_b = count;
        step_at(6, 3001);
        EXPECT_EQ(stage_section, 7);
        EXPECT_EQ(talk.id, count == 6 ? 207 : 208);
    }
}

TEST_F(Stage2Timeline, EscortsJoinOnlyWhileTheBossHoversAndTheStageEndsWhenAllIsQuiet) {
    ASSERT_EQ(spawn_formation_stage2(102), 0);
    enemies[0].move_kind = 296;
    struct Case {
        int age, frame;
        bool from_right;
        bool comes;
    };
    // The boss's age must lie within 1100 to 1600, both ends included, and the frame must have an
    // escort row: 160 brings one from the left, 200 one from the right, 170 none.
    const Case cases[] = {{1100, 160, false, true},
                          {1600, 200, true, true},
                          {1099, 160, false, false},
                          {1601, 200, true, false},
                          {1300, 170, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        while (enemies.size() > 1) {
            // Parts are freed first, while index 1 still names this escort; erasing moves the next
            // enemy into its place. The boss stays at index 0.
            free_enemy_parts(1);
            erase_enemy(1);
        }
        enemies[0].age = c.age;
        step_at(10, c.frame);
        ASSERT_EQ(enemies.size(), c.comes ? 2u : 1u);
        if (!c.comes) continue;
        const Enemy& e = enemies[1];
        EXPECT_EQ(e.type, 211);
        EXPECT_EQ(e.move_kind, 205);
        EXPECT_EQ(e.speed, 7.5f);
        if (c.from_right) {
            // The position is random, so only its range of whole pixels can be checked.
            EXPECT_GE(e.x, 640.0f);
            EXPECT_LE(e.x, 739.0f);
            EXPECT_EQ(e.direction, -3.1415927f);
        } else {
            EXPECT_LE(e.x, 0.0f);
            EXPECT_GE(e.x, -99.0f);
            EXPECT_EQ(e.direction, 0.0f);
        }
        EXPECT_GE(e.y, 200.0f);
        EXPECT_LE(e.y, 349.0f);
        // The escort faces down the screen whichever way it flies.
        EXPECT_EQ(e.angle, HALF_PI);
    }

    // An empty field is not enough: a running conversation holds section 10 until it ends.
    reset_enemies();
    talk.active = 1;
    step_at(10, 5);
    EXPECT_EQ(stage_section, 10);
    talk.active = 0;
    step_at(10, 6);
    EXPECT_EQ(stage_section, SECTION_LEAVING);
    EXPECT_EQ(transition_running, 1);
}

TEST_F(Stage2Timeline, TheBossArrivesFromBelowWithItsMusic) {
    step_at(9, 50);
    EXPECT_TRUE(enemies.empty());
    step_at(9, 51);
    EXPECT_EQ(stage_section, 10);
    EXPECT_EQ(timeline_frame, 1);
    ASSERT_EQ(enemies.size(), 1u);
    const Enemy& boss = enemies[0];
    EXPECT_EQ(boss.type, 210);
    EXPECT_EQ(boss.move_kind, 290);
    EXPECT_EQ(boss.scale, 0.5f);
    EXPECT_EQ(boss.y, 630.0f);
    EXPECT_EQ(boss.angle, -HALF_PI);
    EXPECT_EQ(boss.collidable, 0);
    EXPECT_EQ(boss.armoured, 1);
    EXPECT_EQ(talk.id, 220);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(slow_mult_decay, 1);
    // Eleven roots in the mover's slot order; slot 11 stays empty.
    const int graphics[11] = {252, 251, 253, 254, 259, 255, 256, 261, 261, 261, 261};
    for (int s = 0; s < 11; ++s) EXPECT_EQ(part_pool[boss.root_parts[s]].graphic, graphics[s]) << s;
    // -1 marks a slot without a part, so it must not be used as an index into part_pool.
    EXPECT_EQ(boss.root_parts[11], -1);
    const EnemyPart& core = part_pool[boss.root_parts[1]];
    EXPECT_EQ(core.shape.half_width, 30.0f);
    EXPECT_EQ(core.shape.radius, 40.0f);
    EXPECT_EQ(core.max_hp, 3600);
    EXPECT_EQ(part_pool[boss.root_parts[7]].offset2_y, -20.0f);
    EXPECT_EQ(part_pool[boss.root_parts[8]].offset2_y, 0.0f);
}

TEST_F(Stage2Timeline, TheBackgroundWaitsForItsSections) {
    struct Case {
        int section, phase, scroll, next;
    };
    // The phase advances only when scroll_y is a multiple of 960 and the section allows it: 1920
    // passes and 961 does not, while section 6 holds phase 3 even at 960.
    const Case cases[] = {{3, 0, 0, 0},   {4, 0, 960, 1}, {5, 0, 961, 0}, {5, 1, 1920, 2},
                          {6, 3, 960, 3}, {7, 3, 960, 4}, {8, 3, 100, 3}, {9, 4, 960, 5}};
    for (const Case& c : cases) {
        background_phase = c.phase;
        scroll_y = c.scroll;
        // Flag 40 is set so that the case with phase 4 does not start the conversation tested
        // below, where the flag is cleared.
        story_flags.flag[40] = 1;
        step_at(c.section, 2);  // a frame without rows in these sections
        EXPECT_EQ(background_phase, c.next) << c.section << " " << c.phase;
    }
    // From phase 4 on the convoy's conversation starts once.
    talk = TalkState{};
    story_flags.flag[40] = 0;
    background_phase = 5;
    // Not a multiple of 960, so the phase stays at 5 while the conversation starts.
    scroll_y = 1;
    step_at(3, 2);
    EXPECT_EQ(talk.id, 201);
}

}  // namespace
