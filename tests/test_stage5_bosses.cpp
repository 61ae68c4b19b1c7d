// The last stage's set pieces on a fixture: the mid-boss's forms, retreats, deaths and
// closing conversation; the battleship's phases and the story route its wreck decides;
// the final boss's forms and its two wrecks.
#include "boss_fixture.h"
#include "frame/core/transition.h"
#include "movers/movers.h"
#include "play/stage_table.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

class Stage5Boss : public BossFixture {
protected:
    void SetUp() override {
        reset_enemy_world();
        stage_index = 4;
        difficulty = 0;  // EASY: bonuses are paid unscaled
        transition_running = 0;
        game_mode = 0;
        play_mode = 0;
        continues = 3;
        for (int32_t& s : replay_session.stars) s = 0;
    }

    // The enemy `code` placed at the front as its timeline row places it.
    static void place(int code, int kind, float speed, float x, float y) {
        const int i = spawn_formation_stage5(code);
        ASSERT_GE(i, 0);
        Enemy& e = enemies[i];
        e.move_kind = kind;
        e.speed = speed;
        e.x = x;
        e.y = y;
        e.collidable = 0;
        if (i != 0) std::swap(enemies[0], enemies[i]);
    }
    static EnemyPart& child_of(int s, int c) { return part_pool[slot(s).children[c]]; }

    // Runs until the boss has the kind (at most `limit` frames).
    static void run_until_kind(int kind, int limit = 3000) {
        for (int i = 0; i < limit && boss().move_kind != kind; ++i) update_enemies();
        ASSERT_EQ(boss().move_kind, kind);
    }
    static void run_until_armed(int limit = 3000) { BossFixture::run_until_armed(limit); }
};

TEST_F(Stage5Boss, MidBossRunsItsFormsRetreatsAndReturnsUntilItsCoreFalls) {
    place(99, 410, 2.0f, 320.0f, -200.0f);
    run(11);
    EXPECT_EQ(slot(0).behaviour, 410);  // missiles rain while it waits above the field
    run_until_kind(411);
    run_until_armed();
    EXPECT_EQ(boss().age, 1001);
    for (int s = 3; s <= 8; ++s) {
        EXPECT_EQ(slot(s).behaviour, 411) << s;
        EXPECT_EQ(slot(s).timer, 1) << s;  // zeroed, then counted once by this frame's scripts
        EXPECT_EQ(slot(s).shape.half_width, 45.0f) << s;
        EXPECT_EQ(slot(s).shape.radius, 25.0f) << s;
    }
    EXPECT_EQ(slot(0).shape.radius, 0.0f);
    EXPECT_EQ(slot(9).behaviour, 412);
    EXPECT_EQ(slot(1).behaviour, 420);
    EXPECT_EQ(slot(2).behaviour, 421);
    EXPECT_EQ(target_markers.size(), 6u);
    EXPECT_EQ(talk.id, 410);
    EXPECT_EQ(boss_active, 0);

    // Twelve bullets on screen, factor 3 and two lives: 10 x (12 x 1 + 30 x 6).
    run(40);
    destroy({3, 4, 5, 6, 7, 8});
    players[0].mult_level = 3;
    players[0].lives = 2;
    for (int k = 0; k < 12; ++k) enemy_bullets.push_back(EnemyBullet{101, 0, 0, 0, 0, 320, 300, {}});
    EXPECT_EQ(score_of_next_frame(), 1920 + 12 * 10 * 3);  // the bonus and the cancelled bullets
    EXPECT_EQ(boss().move_kind, 412);
    EXPECT_EQ(boss_active, 1);
    for (int s : {1, 2, 9, 10}) EXPECT_EQ(slot(s).behaviour, 0) << s;

    // Form 2: two weak points, the pods staggered (root 10 from 150 on EASY).
    run_until_armed();
    EXPECT_EQ(slot(1).behaviour, 414);
    EXPECT_EQ(slot(2).shape.half_height, 70.0f);
    EXPECT_EQ(slot(9).timer, 1);
    EXPECT_EQ(slot(10).timer, 151);
    EXPECT_EQ(slot(4).shape.half_width, 0.0f);
    destroy({1, 2});
    run(1);
    EXPECT_EQ(boss().move_kind, 414);

    // The retreat leaves at the top and the second entry brings form 3.
    run_until_kind(415);
    EXPECT_EQ(boss().x, 320.0f);
    EXPECT_EQ(boss().y, -200.0f);
    EXPECT_EQ(slot(0).behaviour, 416);
    run_until_kind(413);
    EXPECT_EQ(boss_active, 0);
    run_until_armed();
    EXPECT_EQ(slot(0).shape.radius, 60.0f);
    EXPECT_EQ(slot(9).behaviour, 417);
    EXPECT_EQ(slot(10).behaviour, 418);
    EXPECT_EQ(slot(10).shape.half_height, 50.0f);

    // A form-3 gun destroyed is not armed again in the next period.
    destroy({10});
    run_until_kind(414);
    run_until_kind(413);
    run(100);
    EXPECT_EQ(boss().age, 1001);
    EXPECT_EQ(slot(9).shape.half_height, 50.0f);
    EXPECT_EQ(slot(10).shape.half_height, 0.0f);
    EXPECT_EQ(slot(10).behaviour, 13);

    // Death A: one frame as kind 419, then the sinking wreck.
    destroy({0});
    players[0].mult_level = 1;
    players[0].lives = 3;
    EXPECT_EQ(score_of_next_frame(), 10 * (0 + 30 * (3 + 2) + 500));
    EXPECT_EQ(boss().move_kind, 419);
    EXPECT_EQ(boss().collidable, 0);
    for (int s = 0; s <= 10; ++s) EXPECT_EQ(slot(s).state, -1) << s;
    run(1);
    EXPECT_EQ(boss().move_kind, 417);
    EXPECT_EQ(boss().age, 1);

    // The wreck sinks and leaves with the slow flash on its age 700.
    run(699);
    ASSERT_EQ(enemies.size(), 1u);
    run(1);
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(transition_running, 1);
    EXPECT_EQ(transition_speed, 0.01f);
}

TEST_F(Stage5Boss, MidBossWreckChoosesItsConversationByTheEarlierStages) {
    struct Case {
        int stars[4];
        bool guns_down;
        int talk_id;
    };
    const Case cases[] = {
        {{4, 4, 4, 3}, true, 415},
        {{4, 4, 4, 3}, false, 416},
        {{3, 3, 3, 2}, true, 417},
        {{3, 3, 2, 2}, true, 418},
    };
    for (const Case& c : cases) {
        reset_enemy_world();
        stage_index = 4;
        for (int k = 0; k < 4; ++k) replay_session.stars[k] = c.stars[k];
        place(99, 417, 0.0f, 320.0f, 100.0f);
        boss().age = 50;
        for (int s : {9, 10}) slot(s).hp = c.guns_down ? 0 : 100;
        run(1);
        EXPECT_EQ(talk.id, c.talk_id) << c.stars[3] << c.guns_down;
    }
}

TEST_F(Stage5Boss, BattleshipPhasesDriveTheSectionsAndItsWreckDecidesTheStoryRoute) {
    place(110, 1001, 1.0f, 320.0f, -800.0f);
    EXPECT_EQ(boss().core_slot, 17);
    EXPECT_EQ(slot(18).graphic, 1002);
    EXPECT_EQ(boss().root_parts[19], -1);
    // The descent ends at age 1500 with the section the timeline waits for.
    run(1501);
    EXPECT_EQ(boss().age, 5001);
    EXPECT_EQ(boss().collidable, 1);
    EXPECT_EQ(stage_section, 11);
    EXPECT_EQ(timeline_frame, 0);
    // The climb arms two turrets at 5500 and hands over to the challenge at 6000.
    run(500);
    EXPECT_EQ(child_of(3, 4).behaviour, 1001);
    EXPECT_EQ(child_of(2, 4).behaviour, 1001);
    EXPECT_EQ(child_of(4, 4).behaviour, 0);  // its turret waits for the challenge
    EXPECT_EQ(child_of(4, 0).behaviour, 1004);
    run(500);
    EXPECT_EQ(stage_section, 12);
    EXPECT_EQ(timeline_frame, 10000);
    EXPECT_EQ(boss().age, 10001);

    // Eight counted parts before age 16200: the bonus, conversation 491 and the fight at
    // the top; arriving there opens the story route in a full run without continues.
    event_count_a = 8;
    run(1);
    EXPECT_EQ(talk.id, 491);
    EXPECT_EQ(boss().age, 30001);
    run(500);
    EXPECT_EQ(stage_section, 14);
    EXPECT_EQ(story_flags.flag[94], 1);
    EXPECT_EQ(slot(13).behaviour, 1021);
    run(200);
    EXPECT_EQ(slot(9).behaviour, 1020);
    EXPECT_EQ(slot(12).behaviour, 1022);

    // Its six targets down with only five of event B: the wreck at once, no last stand.
    event_count_b = 5;
    destroy({9, 10, 11, 13, 14, 15});
    run(1);
    EXPECT_EQ(boss().move_kind, 1099);
    EXPECT_EQ(boss().core_slot, -1);
    // The wreck's bonus uses the factor 15: f 4, three lives, one missile cancelled.
    players[0].mult_level = 4;
    enemy_bullets.clear();
    enemy_missiles.clear();
    enemy_missiles.push_back(EnemyMissile{});
    enemy_missiles.back().power = 0;
    EXPECT_EQ(score_of_next_frame(), 15 * (1 * 2 + 20 * 41));
    EXPECT_EQ(talk.id, 493);
    EXPECT_EQ(boss_active, 1);
    // With the flag it starts sinking on age 201 and is gone once below y 1000.
    const float y = boss().y;
    run(199);
    EXPECT_EQ(boss().y, y);
    run(1);
    EXPECT_GT(boss().y, y);
    for (int i = 0; i < 20000 && !enemies.empty(); ++i) update_enemies();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(transition_running, 1);
}

TEST_F(Stage5Boss, BattleshipWreckClosesTheRouteAfterAContinueOrAFailedChallenge) {
    struct Case {
        int events;
        int continues_left;
        int mode;
        int flag;
        int talk_id;
    };
    const Case cases[] = {{8, 3, 0, 1, 493}, {8, 2, 0, 0, 496}, {8, 2, 10, 1, 493}, {7, 3, 0, 0, 496}};
    for (const Case& c : cases) {
        reset_enemy_world();
        stage_index = 4;
        event_count_a = c.events;
        continues = c.continues_left;
        play_mode = c.mode;
        game_mode = 0;
        story_flags.flag[94] = 1;
        place(110, 1099, 0.0f, 320.0f, 100.0f);
        run(2);
        SCOPED_TRACE(c.events * 100 + c.continues_left * 10 + c.mode);
        EXPECT_EQ(story_flags.flag[94], c.flag);
        EXPECT_EQ(talk.id, c.talk_id);
    }
}

TEST_F(Stage5Boss, FinalBossFormsHandOverAndItsLastFormEndsInOneOfTwoWrecks) {
    difficulty = 2;
    place(101, 900, 0.5f, 320.0f, 400.0f);
    boss().direction = -HALF_PI;
    boss().angle = -HALF_PI;
    boss().scale = 0.2f;
    run_until_kind(901);
    run_until_armed();
    // HARD staggers the four weak points 0, 50, 0, 50 (each counted once since).
    const int timers[4] = {1, 51, 1, 51};
    for (int s = 3; s <= 6; ++s) {
        EXPECT_EQ(slot(s).timer, timers[s - 3]) << s;
        EXPECT_EQ(slot(s).max_hp, 2400) << s;
        EXPECT_EQ(slot(s).behaviour, 910) << s;
    }
    EXPECT_EQ(slot(2).behaviour, 901);
    EXPECT_EQ(boss().scale, 1.0f);
    destroy({3, 4, 5, 6});
    run(1);
    EXPECT_EQ(boss().move_kind, 911);
    EXPECT_EQ(slot(2).behaviour, 0);

    // Form 2: root 10 the weak point, its guns from age 1050.
    run_until_armed();
    EXPECT_EQ(slot(10).max_hp, 3600);
    EXPECT_EQ(slot(10).shape.half_height, 80.0f);
    run(50);
    EXPECT_EQ(slot(10).behaviour, 902);
    EXPECT_EQ(slot(2).behaviour, 903);
    destroy({10});
    run(1);
    EXPECT_EQ(boss().age, 5001);
    EXPECT_EQ(slot(2).behaviour, 0);
    run_until_kind(912);

    // Form 3 ends on roots 7 and 8 alone.
    run_until_armed();
    EXPECT_EQ(slot(0).behaviour, 933);
    EXPECT_EQ(slot(7).behaviour, 932);
    EXPECT_EQ(slot(1).max_hp, 3200);
    destroy({7, 8});
    run(1);
    EXPECT_EQ(boss().move_kind, 913);
    EXPECT_EQ(slot(0).behaviour, 0);

    // Away: it waits for the field to be empty of escorts after age 2300.
    spawn_formation_stage5(102);
    run_until_kind(913);
    for (int i = 0; i < 2400; ++i) update_enemies();
    EXPECT_EQ(boss().move_kind, 913);
    EXPECT_EQ(boss().scale, 0.5f);
    free_enemy_parts(1);
    erase_enemy(1);
    run(1);
    EXPECT_EQ(boss().move_kind, 915);

    // The last form: no core slot, the core and armour given their hit points.
    run_until_armed();
    EXPECT_EQ(boss().core_slot, -1);
    EXPECT_EQ(slot(2).max_hp, 8800);
    EXPECT_EQ(slot(2).behaviour, 951);
    EXPECT_EQ(slot(9).max_hp, 7200);
    EXPECT_EQ(boss().angle, -HALF_PI);
    EXPECT_EQ(boss().scale, 1.0f);
}

TEST_F(Stage5Boss, FinalBossCoreTestComesBeforeTheArmourTest) {
    struct Case {
        bool core;
        int kind;
        int talk_id;
    };
    const Case cases[] = {{true, 921, 495}, {false, 920, 494}};
    for (const Case& c : cases) {
        reset_enemy_world();
        stage_index = 4;
        place(101, 915, 0.0f, 320.0f, 100.0f);
        boss().age = 1100;
        boss().core_slot = -1;
        slot(2).behaviour = 951;
        destroy({0, 1, 9, 10});
        if (c.core) destroy({2});
        run(1);
        EXPECT_EQ(boss().move_kind, c.kind);
        EXPECT_EQ(talk.id, c.talk_id);
        if (c.core) {
            for (int s = 0; s <= 10; ++s) EXPECT_EQ(slot(s).state, -1) << s;
        } else {
            EXPECT_EQ(slot(2).state, 1);  // the hulk keeps its core, smoking
            EXPECT_EQ(slot(2).behaviour, 11);
            EXPECT_EQ(slot(5).state, 1);
        }
    }
}

}  // namespace
