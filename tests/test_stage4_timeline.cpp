// The fourth stage's timeline through the real in-game frame: the opening placements no
// input can change, the route chosen by earlier stages' story flags, the mission jump of
// section 21 and the streak and second-scroll step.
#include <algorithm>

#include "frame/core/mt.h"
#include "play/digest.h"
#include "play/stage_table.h"
#include "play_fixture.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"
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

namespace {

// The boss section on every difficulty, recorded live and played back from the replay:
// every frame's state repeats, the boss's forms and reinforcements included.
class Stage4BossReplay : public Stage4Timeline {
protected:
    // Whatever the boss lays open goes down to a few shots, so that its forms follow
    // each other within the run.
    static void weaken_boss() {
        if (enemies.empty() || enemies[0].type != 0) return;
        for (int32_t r : enemies[0].root_parts) {
            EnemyPart* p = part_at(r);
            if (p == nullptr) break;
            weaken(p);
            for (int32_t c : p->children) {
                if (EnemyPart* q = part_at(c)) weaken(q);
            }
        }
    }
    static void weaken(EnemyPart* p) {
        const HitShape& s = p->shape;
        if (p->state == 1 && (s.half_width > 0 || s.radius > 0)) p->hp = std::min(p->hp, 40);
    }

    std::vector<uint64_t> run(int diff, int mode, const ReplaySession* record, int* last_kind) {
        talk = TalkState{};
        start(3, mode, record);
        difficulty = diff;
        players[0].lives = 9;
        story_flags.flag[73] = 1;  // the long route: the intermission and its reinforcements
        stage_section = 10;
        timeline_frame = 480;
        if (mode == PLAY_LIVE) {
            LunaSetInputScript([](uint64_t n, std::vector<int>& down) {
                // Sweep under the boss from one column to the next.
                down = {'Z'};
                const float goal = 140.0f + 90.0f * static_cast<float>((n / 150) % 5);
                if (players[0].x < goal - 4.0f) down.push_back(VK_RIGHT);
                if (players[0].x > goal + 4.0f) down.push_back(VK_LEFT);
                if (n % 200 < 30) down.push_back('X');
            });
        } else {
            hold({});
        }
        std::vector<uint64_t> digests;
        *last_kind = 0;
        for (int i = 0; i < 3000 && !leave_stage; ++i) {
            weaken_boss();
            frame();
            digests.push_back(play_digest());
            if (!enemies.empty() && enemies[0].type == 0 && enemies[0].move_kind >= 590) {
                *last_kind = std::max(*last_kind, enemies[0].move_kind.n);
            }
        }
        return digests;
    }
};

TEST_F(Stage4BossReplay, TheBossFightPlaysBackExactlyOnEveryDifficulty) {
    for (int diff = 0; diff < 3; ++diff) {
        SCOPED_TRACE(diff);
        int live_kind = 0, back_kind = 0;
        const std::vector<uint64_t> live = run(diff, PLAY_LIVE, nullptr, &live_kind);
        const ReplaySession record = replay_session;
        const std::vector<uint64_t> playback = run(diff, PLAY_REPLAY, &record, &back_kind);
        EXPECT_GE(live_kind, 593);  // the intermission was reached
        EXPECT_EQ(live_kind, back_kind);
        ASSERT_EQ(live.size(), playback.size());
        for (size_t i = 0; i < live.size(); ++i) ASSERT_EQ(live[i], playback[i]) << "frame " << i;
    }
}

}  // namespace
