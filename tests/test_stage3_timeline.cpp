// The third stage's timeline: the opening placements no input can change, the route
// switch of frame 150, the loops that wait for a clear field, the end with a lone
// transport, the background's phase rules, the formation table's slot layouts, and rows
// off their period's multiples.
#include <vector>

#include "frame/core/transition.h"
#include "play/stage_table.h"
#include "play_fixture.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"
#include "stages/timeline.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

class Stage3Timeline : public PlayStage {
protected:
    void SetUp() override {
        start(2, PLAY_LIVE);
        transition_running = 0;
    }
    // A bare step of the timeline on an empty field.
    static void at_frame(int section, int frame) {
        reset_enemies();
        stage_section = section;
        timeline_frame = frame;
    }
    static const EnemyPart& root(const Enemy& e, int slot) { return part_pool[e.root_parts[slot]]; }
};

TEST_F(Stage3Timeline, TheOpeningWavesArePlacedAlikeWhateverThePlayerDoes) {
    std::vector<int> frames = {50};
    for (int f = 520; f <= 880; f += 40) frames.push_back(f);
    std::vector<float> first_run_x;
    const std::vector<int> inputs[] = {{}, {'Z', VK_LEFT}};
    for (const std::vector<int>& keys : inputs) {
        start(2, PLAY_LIVE);
        ASSERT_EQ(stage_section, 16);  // no stars yet: an even sum
        hold(keys);
        std::vector<float> xs;
        for (int f : frames) {
            while (timeline_frame <= f && scene == 2) {
                frame();
                if (timeline_frame == 401) {
                    EXPECT_EQ(stage_title_timer, 0);
                }
            }
            ASSERT_EQ(scene, 2);
            SCOPED_TRACE(f);
            ASSERT_FALSE(enemies.empty());
            const Enemy& e = enemies.back();
            EXPECT_EQ(e.age, 0);
            if (f == 50) {
                EXPECT_EQ(e.type, 381);
                EXPECT_EQ(root(e, 0).graphic, 399);
                EXPECT_EQ(e.move_kind, 381);
                EXPECT_EQ(e.speed, 8.0f);
                EXPECT_EQ(e.direction, -HALF_PI);
                EXPECT_EQ(e.x, 380.0f);
                EXPECT_EQ(e.collidable, 0);
            } else {
                EXPECT_EQ(root(e, 0).graphic, 321);
                EXPECT_EQ(root(e, 0).behaviour, 320);
                EXPECT_EQ(e.move_kind, 325);
                EXPECT_EQ(e.speed, 7.0f);
                EXPECT_EQ(e.direction, HALF_PI);
                EXPECT_GE(e.x, 170.0f);
                EXPECT_LE(e.x, 469.0f);
            }
            EXPECT_EQ(e.y, -50.0f);
            xs.push_back(e.x);
        }
        EXPECT_EQ(stage_section, 16);
        if (first_run_x.empty()) {
            first_run_x = xs;
        } else {
            EXPECT_EQ(xs, first_run_x);  // the Mersenne Twister is drawn by the timeline alone
        }
    }
}

TEST_F(Stage3Timeline, FrameOneHundredFiftySwitchesTheRouteByThePlayersPosition) {
    struct Case {
        int section;
        float x, y;
        int section_after, kind_after;
    };
    const Case cases[] = {
        {15, 430, 420, 16, 381}, {15, 420, 420, 15, 380}, {16, 320, 150, 15, 380}, {16, 320, 200, 16, 381}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section * 1000 + static_cast<int>(c.x + c.y));
        at_frame(c.section, 150);
        const int i = spawn_formation_stage3(5);
        enemies[i].move_kind = c.section == 15 ? 380 : 381;
        talk.active = 0;
        players[0].x = c.x;
        players[0].y = c.y;
        step_stage_timeline();
        EXPECT_EQ(stage_section, c.section_after);
        EXPECT_EQ(timeline_frame, 151);  // the frame runs on across the switch
        EXPECT_EQ(enemies[0].move_kind, c.kind_after);
        EXPECT_EQ(talk.id, 302);
    }
}

TEST_F(Stage3Timeline, SectionTwentyFiveLoopsUntilTheFieldIsClear) {
    at_frame(25, 999);
    spawn_formation_stage3(22);
    step_stage_timeline();
    EXPECT_EQ(timeline_frame, 601);  // back to 600: the spawns of 600 are not repeated
    EXPECT_EQ(enemies.size(), 1u);
    reset_enemies();
    step_stage_timeline();
    EXPECT_EQ(timeline_frame, 1001);
    // The second stretch: 1999 goes back to 1100, then a clear field skips to 2000.
    spawn_formation_stage3(23);
    timeline_frame = 1999;
    step_stage_timeline();
    EXPECT_EQ(timeline_frame, 1101);
    reset_enemies();
    step_stage_timeline();
    EXPECT_EQ(timeline_frame, 2001);
    EXPECT_EQ(stage_section, 25);
}

TEST_F(Stage3Timeline, TheBossSectionsEndWithALoneTransportOrAClearField) {
    // A lone formation-5 transport ends section 30 after frame 100, once no one talks.
    at_frame(30, 101);
    spawn_formation_stage3(5);
    talk.active = 1;
    step_stage_timeline();
    EXPECT_EQ(stage_section, 30);
    talk.active = 0;
    step_stage_timeline();
    EXPECT_EQ(stage_section, SECTION_LEAVING);
    EXPECT_EQ(transition_running, 1);
    // Two transports keep it going.
    at_frame(30, 500);
    spawn_formation_stage3(5);
    spawn_formation_stage3(5);
    step_stage_timeline();
    EXPECT_EQ(stage_section, 30);
    // A clear field ends section 30 only after frame 1000, section 29 after 100.
    at_frame(30, 1000);
    step_stage_timeline();
    EXPECT_EQ(stage_section, 30);
    step_stage_timeline();
    EXPECT_EQ(stage_section, SECTION_LEAVING);
    at_frame(29, 101);
    step_stage_timeline();
    EXPECT_EQ(stage_section, SECTION_LEAVING);
    // Section 28 hands over to the boss's section after 2500 whatever is left.
    at_frame(28, 2501);
    spawn_formation_stage3(1);
    step_stage_timeline();
    EXPECT_EQ(stage_section, 30);
    EXPECT_EQ(timeline_frame, 1);
}

TEST_F(Stage3Timeline, FourTurretsDownOpenTheDetourOfTheClosingBoss) {
    at_frame(26, 2401);
    spawn_formation_stage3(1);
    event_count_a = 4;
    step_stage_timeline();
    EXPECT_EQ(stage_section, 33);
    EXPECT_EQ(talk.id, 395);
    reset_enemies();
    timeline_frame = 60;
    step_stage_timeline();
    EXPECT_EQ(shake, 30);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(stage_section, 33);  // the field is empty, but only after 100 does it count
    effects.clear();
    timeline_frame = 100;
    step_stage_timeline();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0].type, 390);
    EXPECT_EQ(enemies[0].move_kind, 101);
    EXPECT_EQ(enemies[0].speed, 12.0f);
    EXPECT_EQ(enemies[0].collidable, 0);
    int explosions = 0;
    for (const Effect& fx : effects) {
        if (fx.type != 10) continue;
        EXPECT_EQ(fx.frame, -2 * explosions);
        EXPECT_GE(fx.x, 140.0f);
        EXPECT_LE(fx.x, 500.0f);
        ++explosions;
    }
    EXPECT_EQ(explosions, 20);
    reset_enemies();
    step_stage_timeline();
    EXPECT_EQ(stage_section, 28);
    EXPECT_EQ(boss_active, 0);
    EXPECT_EQ(slow_mult_decay, 0);
}

TEST_F(Stage3Timeline, TheBackgroundPhaseFollowsTheSectionRulesAndTheScrollWraps) {
    struct Case {
        int section, frame, phase, y2, scroll, after;
    };
    const Case cases[] = {
        {23, 501, 0, 0, 960, 50},   {23, 500, 0, 0, 960, 0},  {23, 501, 0, 0, 100, 0},  {24, 1501, 0, 640, 480, 30},
        {24, 1501, 0, 639, 480, 0}, {25, 501, 51, 0, 0, 40},  {19, 50, 50, 0, 480, 51}, {19, 50, 41, 0, 481, 41},
        {28, 50, 32, 640, 0, 33},   {28, 50, 31, 640, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section * 100000 + c.frame * 10 + c.phase);
        at_frame(c.section, c.frame);
        spawn_formation_stage3(5);  // keeps the sections from moving on
        background_phase = c.phase;
        scroll_y2 = c.y2;
        scroll_y = c.scroll;
        step_stage_timeline();
        EXPECT_EQ(background_phase, c.after);
    }
}

TEST_F(Stage3Timeline, FormationsPutTheirPartsInTheSlotsTheMoverAndScriptsUse) {
    reset_enemies();
    // 31 and 33 differ in type and in the behaviours of their hulls 9 and 10.
    const int a = spawn_formation_stage3(31);
    const int b = spawn_formation_stage3(33);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);  // both go to the front
    const Enemy& f33 = enemies[0];
    const Enemy& f31 = enemies[1];
    EXPECT_EQ(f31.type, 311);
    EXPECT_EQ(f33.type, 313);
    EXPECT_EQ(f31.move_kind, 301);
    EXPECT_EQ(f31.core_slot, 2);
    EXPECT_EQ(root(f31, 2).graphic, 345);
    EXPECT_EQ(root(f31, 2).behaviour, 341);
    EXPECT_EQ(root(f33, 2).behaviour, 340);
    EXPECT_EQ(root(f31, 8).behaviour, 340);
    EXPECT_EQ(root(f33, 8).behaviour, 337);
    EXPECT_EQ(root(f31, 5).graphic, 346);
    EXPECT_EQ(part_pool[root(f31, 5).children[1]].offset_y, 24.0f);
    EXPECT_EQ(root(f31, 0).offset_x, -255.0f);
    EXPECT_EQ(f31.root_parts[9], -1);

    // The mid-stage boss: five hulls, the pods staggered under roots 14 and 2.
    reset_enemies();
    spawn_formation_stage3(39);
    const Enemy& mid = enemies[0];
    EXPECT_EQ(mid.armoured, 1);
    EXPECT_EQ(mid.core_slot, -1);
    const int hulls[5][2] = {{14, 306}, {2, 305}, {5, 317}, {8, 318}, {11, 319}};
    for (const auto& h : hulls) EXPECT_EQ(root(mid, h[0]).graphic, h[1]) << h[0];
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(part_pool[root(mid, 14).children[k]].timer, 10 * k) << k;
        EXPECT_EQ(part_pool[root(mid, 2).children[k]].timer, 10 * k) << k;
    }
    EXPECT_EQ(root(mid, 2).offset_x, -555.0f);

    // The fortress: every part a root, its core in slot 10, four turned parts.
    spawn_formation_stage3(40);
    const Enemy& fort = enemies[0];
    EXPECT_EQ(root(fort, 10).graphic, 360);
    EXPECT_EQ(root(fort, 13).graphic, 366);
    for (int s = 4; s < 8; ++s) EXPECT_EQ(root(fort, s).graphic, 361) << s;
    EXPECT_EQ(root(fort, 11).angle, 0.7853982f);
    EXPECT_EQ(root(fort, 9).angle, -3.1415927f / 7.0f);
    EXPECT_EQ(root(fort, 0).offset2_y, 15.0f);
    EXPECT_EQ(fort.root_parts[14], -1);

    // Formation 2's core is a copy of its mast without shape or behaviour.
    const int lander = spawn_formation_stage3(2);
    const Enemy& l = enemies[lander];
    EXPECT_EQ(root(l, 0).graphic, 327);
    EXPECT_EQ(root(l, 0).offset_x, 18.0f);
    EXPECT_EQ(root(l, 0).behaviour, 0);
    EXPECT_EQ(root(l, 3).behaviour, 322);

    // A pool that cannot supply all 23 parts makes no mid-stage boss.
    reset_enemies();
    for (int taken = 0; taken < PART_POOL_SIZE - 22; ++taken) alloc_part();
    EXPECT_EQ(spawn_formation_stage3(39), -1);
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(spawn_formation_stage3(4), -1);  // no such code
}

// Rows whose frames are not multiples of their period: the mission before the second
// route's boss sends its right-hand fighters in between the left-hand ones.
TEST_F(Stage3Timeline, SectionTwentyEightAlternatesItsFightersEveryThirtyFrames) {
    reset_enemies();
    stage_section = 28;
    background_phase = 0;
    scroll_y = 1;  // no background rule fires
    // Keep one enemy on the field so that the clear-field skip never cuts the wave short.
    const int keeper = spawn_formation_stage3(5);
    enemies[keeper].move_kind = 0;
    std::vector<int> left, right;
    for (int f = 1100; f <= 1400; ++f) {
        timeline_frame = f;
        const size_t before = enemies.size();
        run_timeline_stage3();
        if (enemies.size() == before) continue;
        ASSERT_EQ(enemies.size(), before + 1) << f;
        const Enemy& e = enemies.back();
        EXPECT_EQ(e.move_kind, 327);
        EXPECT_EQ(e.speed, 7.5f);
        EXPECT_GE(e.y, 200.0f);
        EXPECT_LT(e.y, 350.0f);
        if (e.direction == 0.0f) {
            EXPECT_LE(e.x, 0.0f);
            left.push_back(f);
        } else {
            EXPECT_EQ(e.direction, -3.1415927f);
            EXPECT_GE(e.x, 640.0f);
            right.push_back(f);
        }
    }
    EXPECT_EQ(left, (std::vector<int>{1140, 1200, 1260, 1320, 1380}));
    EXPECT_EQ(right, (std::vector<int>{1110, 1170, 1230, 1290, 1350}));
}

}  // namespace
