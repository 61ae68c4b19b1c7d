// The fourth stage's timeline through the real in-game frame: the opening placements no
// input can change, the route chosen by earlier stages' story flags, the mission jump of
// section 21 and the streak and second-scroll step.
#include "frame/mt.h"
#include "play_fixture.h"
#include "stages/formations.h"
#include "stages/talk.h"
#include "stages/timeline.h"

namespace {

class Stage4Timeline : public PlayStage {
protected:
    void SetUp() override { start(3, PLAY_LIVE); }

    // Frames until the timeline has run the step of frame f of the current section.
    void run_through(int f) {
        while (timeline_frame <= f) frame();
    }
    static const EnemyPart& root(const Enemy& e, int slot) { return part_pool[e.root_parts[slot]]; }
};

struct Escort {
    int graphic;
    float x, y;
    int age;
    float direction;
};

void expect_escorts(const Escort (&want)[4]) {
    ASSERT_EQ(enemies.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const Enemy& e = enemies[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(part_pool[e.root_parts[0]].graphic, want[k].graphic);
        EXPECT_EQ(e.move_kind, 535);
        EXPECT_EQ(e.collidable, 0);
        EXPECT_EQ(e.speed, 0.0f);
        EXPECT_EQ(e.x, want[k].x);
        EXPECT_EQ(e.y, want[k].y);
        EXPECT_EQ(e.age, want[k].age);
        EXPECT_EQ(e.direction, want[k].direction);
        EXPECT_EQ(e.angle, -1.5707964f);
        EXPECT_EQ(e.scale, 0.8f);
    }
}

TEST_F(Stage4Timeline, OpeningEscortsDriftersAndGunshipsComeWhereTheTimelinePutsThem) {
    EXPECT_EQ(scroll_y2, -100);
    run_through(1);
    expect_escorts({{529, 280, 200, 100, 1.6707964f},
                    {529, 200, 280, 140, 1.6707964f},
                    {529, 360, 240, 120, 1.4707963f},
                    {529, 440, 300, 160, 1.4707963f}});
    run_through(200);
    EXPECT_EQ(talk.id, 510);

    // The drifters' x come from the stage's generator, seeded 0: the first three
    // from the left edge of the wave, the next four from the right.
    MersenneTwister mt;
    mt_seed(&mt, 0);
    float want_x[7];
    for (int k = 0; k < 7; ++k) {
        const int r = static_cast<int>(mt_uniform(&mt, 150));
        want_x[k] = k < 3 ? 180.0f + static_cast<float>(r) : 460.0f - static_cast<float>(r);
    }
    const int frames[7] = {600, 675, 750, 825, 900, 975, 1050};
    for (int k = 0; k < 7; ++k) {
        run_through(frames[k]);
        SCOPED_TRACE(frames[k]);
        const Enemy& d = enemies.back();
        EXPECT_EQ(d.move_kind, 501);
        EXPECT_EQ(d.speed, 0.8f);
        EXPECT_EQ(d.x, want_x[k]);
        EXPECT_EQ(d.y, -200.0f);
        EXPECT_EQ(root(d, 0).behaviour, 510);
        if (frames[k] == 900) {
            // The gunship goes to the front, built small.
            const Enemy& g = enemies[0];
            EXPECT_EQ(g.type, 506);
            EXPECT_EQ(g.move_kind, 536);
            EXPECT_EQ(g.speed, 5.0f);
            EXPECT_EQ(g.x, 220.0f);
            EXPECT_EQ(g.y, -200.0f);
            EXPECT_EQ(g.scale, 0.85f);
            EXPECT_EQ(root(g, 0).behaviour, 516);
            EXPECT_EQ(root(g, 1).behaviour, 515);
        }
    }
}

TEST_F(Stage4Timeline, EarlierStoriesChangeTheFourthEscortAndTheFirstConversation) {
    story_flags.flag[60] = 1;
    run_through(1);
    ASSERT_EQ(enemies.size(), 4u);
    const Enemy& e = enemies[3];
    EXPECT_EQ(root(e, 0).graphic, 507);
    EXPECT_EQ(e.x, 380.0f);
    EXPECT_EQ(e.y, 320.0f);
    EXPECT_EQ(e.age, 20);
    run_through(200);
    EXPECT_EQ(talk.id, 511);
}

TEST_F(Stage4Timeline, TheSecondMissionJumpsAheadAndLaunchesItsFirstCraftInTheSameStep) {
    stage_section = 21;
    timeline_frame = 10;
    const int streaks = streak_count;
    const int scroll = scroll_y2;
    step_stage_timeline();
    EXPECT_EQ(timeline_frame, 2101);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].type, 506);  // the gunship at the front
    EXPECT_EQ(enemies[0].x, 180.0f);
    const Enemy& craft = enemies[1];
    EXPECT_EQ(root(craft, 0).behaviour, 510);
    EXPECT_EQ(craft.move_kind, 520);
    EXPECT_EQ(craft.speed, 7.0f);
    EXPECT_EQ(craft.x, -40.0f);
    EXPECT_EQ(craft.y, 100.0f);
    EXPECT_EQ(craft.direction, -0.4f);
    // The closing step reads the frame as the jump left it (2100, a multiple of 30).
    EXPECT_EQ(streak_count, streaks + 1);
    EXPECT_EQ(scroll_y2, scroll + 1);
}

TEST_F(Stage4Timeline, StreaksAndTheSecondScrollRiseToTheirLimitsAndOnEverySectionChange) {
    for (int k = 0; k < 6000; ++k) step_stage_timeline();
    EXPECT_EQ(scroll_y2, 80);
    EXPECT_EQ(streak_count, 200);

    streak_count = 5;
    scroll_y2 = 3;
    enemies.clear();
    stage_section = 0;
    timeline_frame = 1501;  // no enemy left: the section changes, the step sees frame 0
    step_stage_timeline();
    EXPECT_EQ(stage_section, 5);
    EXPECT_EQ(streak_count, 6);
    EXPECT_EQ(scroll_y2, 4);
}

TEST_F(Stage4Timeline, TheThirdVisitThatOutstaysItsTimeMarksTheLongRoute) {
    stage_section = 33;
    timeline_frame = 10;
    step_stage_timeline();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0].type, 582);
    EXPECT_EQ(enemies[0].move_kind, 545);
    EXPECT_EQ(slow_mult_decay, 1);
    timeline_frame = 1501;
    talk.active = 0;
    step_stage_timeline();
    EXPECT_EQ(stage_section, 10);
    EXPECT_EQ(story_flags.flag[73], 1);
    EXPECT_EQ(boss_active, 0);
    EXPECT_EQ(slow_mult_decay, 0);

    // At the boss, flag 73 picks its conversation.
    enemies.clear();
    timeline_frame = 500;
    step_stage_timeline();
    ASSERT_FALSE(enemies.empty());
    EXPECT_EQ(enemies[0].move_kind, 590);
    EXPECT_EQ(enemies[0].collidable, 0);
    EXPECT_EQ(talk.id, 501);
    EXPECT_EQ(boss_active, 1);
}

}  // namespace
