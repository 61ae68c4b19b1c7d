// The timeline frame's two-step end of a stage, the first stage's timeline rows and
// placements, and the formation spawner.
#include <cmath>

#include "frame/core/transition.h"
#include "play/missions/missions.h"
#include "play/stage_table.h"
#include "play_fixture.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"
#include "stages/timeline.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

class Stage1Timeline : public PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        transition_running = 0;
    }
};

// Section 34 on every stage: nothing but the leave, once the covering transition is over.
TEST_F(Stage1Timeline, SectionLeavingWaitsForTheTransitionOnEveryStage) {
    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE(stage);
        stage_index = stage;
        reset_enemies();
        stage_section = SECTION_LEAVING;
        timeline_frame = 110;  // a frame with rows on the first stage
        leave_stage = 0;
        transition_running = 1;
        step_stage_timeline();
        EXPECT_EQ(leave_stage, 0);
        EXPECT_EQ(timeline_frame, 111);
        transition_running = 0;
        step_stage_timeline();
        EXPECT_EQ(leave_stage, 1);
        EXPECT_TRUE(enemies.empty());
        EXPECT_EQ(stage_section, SECTION_LEAVING);
    }
}

TEST_F(Stage1Timeline, TheStageEndsOnlyOnceNoConversationRunsAndThenLeavesThroughTheFade) {
    stage_section = 10;
    spawn_formation_stage1(102);  // the boss is still there: no end
    step_stage_timeline();
    EXPECT_EQ(stage_section, 10);
    reset_enemies();
    talk.active = 1;
    talk.id = 124;
    step_stage_timeline();
    EXPECT_EQ(stage_section, 10);
    talk.active = 0;
    step_stage_timeline();
    EXPECT_EQ(stage_section, SECTION_LEAVING);
    EXPECT_EQ(transition_running, 1);
    EXPECT_EQ(leave_stage, 0);
    // The in-game frame leaves in the frame whose timeline step finds the fade over.
    int frames = 0;
    while (scene == 2 && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_EQ(scene, 6);
    EXPECT_EQ(quit_reason, QUIT_STAGE_OVER);
    EXPECT_GT(frames, 10);
}

TEST_F(Stage1Timeline, SectionChangesAndSkipsTakeEffectForTheNextRows) {
    // A section change: the next step sees frame 1 of the new section.
    stage_section = 1;
    timeline_frame = 42;
    step_stage_timeline();
    EXPECT_EQ(stage_section, 2);
    EXPECT_EQ(timeline_frame, 1);
    // Clearing the field at 2850 jumps to 3000: the mission starts in the same step.
    stage_section = 0;
    timeline_frame = 2850;
    step_stage_timeline();
    EXPECT_EQ(timeline_frame, 3001);
    EXPECT_EQ(mission_limit, 600);
    EXPECT_EQ(mission_bonus, 2000);
    // Clearing it between 3401 and 3799 completes the mission and skips to 3800, and
    // nothing else runs in that step.
    const int done = missions_done;
    timeline_frame = 3500;
    step_stage_timeline();
    EXPECT_EQ(timeline_frame, 3801);
    EXPECT_EQ(missions_done, done + 1);
    // Frame 4000 brings the first large enemy and section 1, whatever is left on the field.
    spawn_formation_stage1(1);
    timeline_frame = 4000;
    step_stage_timeline();
    EXPECT_EQ(stage_section, 1);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[1].type, 110);
    EXPECT_EQ(enemies[1].move_kind, 110);
    EXPECT_EQ(enemies[1].x, 20.0f);
    EXPECT_EQ(enemies[1].y, 300.0f);
    EXPECT_EQ(enemies[1].direction, -HALF_PI);
    EXPECT_EQ(talk.id, 101);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(slow_mult_decay, 1);
}

TEST_F(Stage1Timeline, SectionTwoChoosesTheRouteByTheEventCountAndTheStoryFlags) {
    struct Case {
        int events;
        int flag6;
        int section;
        int flag9;
    };
    const Case cases[] = {{6, 0, 3, 0}, {5, 0, 8, 1}, {5, 1, 5, 1}};
    for (const Case& c : cases) {
        stage_section = 2;
        timeline_frame = 1501;
        event_count_a = c.events;
        story_flags.flag[6] = static_cast<uint8_t>(c.flag6);
        story_flags.flag[9] = 0;
        step_stage_timeline();
        EXPECT_EQ(stage_section, c.section) << c.events << " " << c.flag6;
        EXPECT_EQ(story_flags.flag[9], c.flag9);
    }
}

// What the timeline places up to frame 1450 does not depend on the input: the kinds,
// speeds, headings and fixed positions, and the ranges of the drawn ones.
TEST_F(Stage1Timeline, TheFirstWavesArePlacedAlikeWhateverThePlayerDoes) {
    struct Row {
        int frame;
        int type, graphic, kind;
        float speed, heading;
        float x_lo, x_hi, y;
    };
    // clang-format off
    const Row rows[] = {
        {110, 120, 121, 105, 2.0f, -HALF_PI, 150, 400, 520},
        {390, 120, 121, 105, 2.0f, -HALF_PI, 150, 400, 520},
        {560, 0, 105, 101, 5.0f, HALF_PI, 200, 200, -50},
        {840, 0, 105, 101, 5.0f, HALF_PI, 200, 200, -50},
        {910, 0, 105, 102, 5.0f, HALF_PI, 440, 440, -50},
        {1260, 0, 105, 102, 5.0f, HALF_PI, 440, 440, -50},
        {1400, 0, 101, 104, 4.5f, HALF_PI, 160, 480, -10},
        {1450, 1051, 110, 103, 1.0f, HALF_PI, 320, 320, -150},
    };
    // clang-format on
    const std::vector<int> inputs[] = {{}, {'Z', VK_LEFT}};
    for (const std::vector<int>& keys : inputs) {
        start(0, PLAY_LIVE);
        hold(keys);
        int spawned = 0;
        for (const Row& r : rows) {
            while (timeline_frame <= r.frame && scene == 2) {
                frame();
                if (timeline_frame == 301) {
                    EXPECT_EQ(stage_title_timer, 0);  // the stage title starts
                }
            }
            ASSERT_EQ(scene, 2);
            SCOPED_TRACE(r.frame);
            ASSERT_FALSE(enemies.empty());
            const Enemy& e = enemies.back();
            EXPECT_EQ(e.age, 0);
            EXPECT_EQ(e.type, r.type);
            EXPECT_EQ(part_pool[e.root_parts[0]].graphic, r.graphic);
            EXPECT_EQ(e.move_kind, r.kind);
            EXPECT_EQ(e.speed, r.speed);
            EXPECT_EQ(e.direction, r.heading);
            EXPECT_EQ(e.angle, r.heading);
            EXPECT_GE(e.x, r.x_lo);
            EXPECT_LE(e.x, r.x_hi);
            EXPECT_EQ(e.y, r.y);
            ++spawned;
        }
        EXPECT_EQ(spawned, 8);
        // Frame 1450 is also a frame of the aiming fighters: theirs comes first.
        const Enemy& fighter = enemies[enemies.size() - 2];
        EXPECT_EQ(fighter.move_kind, 104);
        EXPECT_EQ(fighter.age, 0);
        EXPECT_EQ(stage_section, 0);
    }
}

TEST_F(Stage1Timeline, FormationsGoToTheBackOrTheFrontAndTakeAllTheirPartsOrNone) {
    reset_enemies();
    EXPECT_EQ(spawn_formation_stage1(1), 0);
    EXPECT_EQ(spawn_formation_stage1(61), 1);
    EXPECT_EQ(spawn_formation_stage1(102), 0);
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(enemies[1].type, 0);
    EXPECT_EQ(enemies[2].root_parts[0], 1);  // formation 61's part, taken second
    const Enemy& boss = enemies[0];
    EXPECT_EQ(boss.type, 150);
    EXPECT_EQ(boss.core_slot, -1);
    EXPECT_EQ(boss.armoured, 1);
    EXPECT_EQ(boss.speed, 0.0f);
    const int graphics[18] = {180, 153, 153, 153, 153, 183, 184, 186, 186, 188, 0, 181, 182, 185, 185, 185, 185, 187};
    for (int s = 0; s < 18; ++s) EXPECT_EQ(part_pool[boss.root_parts[s]].graphic, graphics[s]) << s;
    EXPECT_EQ(boss.root_parts[18], -1);
    EXPECT_EQ(boss.root_parts[19], -1);
    const EnemyPart& ghost = part_pool[boss.root_parts[10]];
    EXPECT_EQ(ghost.offset_x, 50.0f);
    EXPECT_EQ(ghost.offset2_y, 20.0f);
    EXPECT_EQ(ghost.hp, 3600);
    const EnemyPart& pod = part_pool[boss.root_parts[4]];
    EXPECT_EQ(pod.offset_x, 140.0f);
    EXPECT_EQ(pod.offset_y, -55.0f);

    // Formation 52: its core in root slot 2 carries the first two guns.
    const int i = spawn_formation_stage1(52);
    const Enemy& escort = enemies[i];
    EXPECT_EQ(escort.core_slot, 2);
    const EnemyPart& core = part_pool[escort.root_parts[2]];
    EXPECT_EQ(core.graphic, 112);
    EXPECT_EQ(core.max_hp, 3500);
    EXPECT_EQ(part_pool[core.children[1]].offset_y, 70.0f);
    EXPECT_EQ(core.children[2], -1);
    EXPECT_EQ(part_pool[escort.root_parts[0]].offset_x, 35.0f);

    // A pool that cannot supply all 18 parts makes no boss and takes nothing.
    reset_enemies();
    int taken = 0;
    while (taken < PART_POOL_SIZE - 17 && alloc_part() >= 0) ++taken;
    EXPECT_EQ(spawn_formation_stage1(102), -1);
    EXPECT_TRUE(enemies.empty());
    EXPECT_GE(alloc_part(), 0);
    EXPECT_EQ(spawn_formation_stage1(999), -1);
}

}  // namespace
