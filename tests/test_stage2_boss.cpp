// The second stage's boss on a fixture: its forms arm and end with their bonuses, the
// hover times out, the last stands arm by difficulty, and both deaths remove it.
#include <algorithm>

#include "boss_fixture.h"
#include "frame/core/transition.h"
#include "movers/movers.h"
#include "play/stage_table.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"

namespace {

class Stage2Boss : public BossFixture {
protected:
    void SetUp() override {
        reset_enemy_world();
        stage_index = 1;
        difficulty = 0;  // EASY: bonuses are paid unscaled
        transition_running = 0;
    }

    // The boss as the timeline places it, in the given form.
    static void place_boss(int kind) {
        ASSERT_EQ(spawn_formation_stage2(102), 0);
        Enemy& e = enemies[0];
        e.move_kind = kind;
        e.scale = 0.5f;
        e.speed = 0;
        e.collidable = 0;
        e.x = 320;
        e.y = 630;
        e.direction = e.angle = -PI_F / 2;
    }
    static void run_until_armed(int limit = 1000) { BossFixture::run_until_armed(limit); }
    static void expect_shape(int s, float w, float h, float r) {
        EXPECT_EQ(slot(s).shape.half_width, w) << s;
        EXPECT_EQ(slot(s).shape.half_height, h) << s;
        EXPECT_EQ(slot(s).shape.radius, r) << s;
    }
};

// Factor 1, three lives, no bullets cancelled throughout.
constexpr int BONUS_A = 10 * 30 * (1 + 3 + 10);
constexpr int BONUS_C = 10 * (30 * (1 + 3) + 200);
constexpr int BONUS_B = 10 * (30 * (3 + 2 * 1) + 500);

TEST_F(Stage2Boss, PodsDivesAndSweepsEndWithTheirBonusesAndTheCoreDiesAlone) {
    place_boss(290);
    run(151);
    EXPECT_EQ(boss().move_kind, 291);
    EXPECT_EQ(boss().y, 630.0f - 150 * 5.0f);
    run(1);
    EXPECT_EQ(boss().scale, 0.8f);
    EXPECT_EQ(boss().direction, PI_F / 2);

    // Form one: four pods out of step, the turret marked but no weak point.
    run_until_armed();
    EXPECT_EQ(boss().age, 1001);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(slot(7 + k).behaviour, 280);
        EXPECT_EQ(slot(7 + k).timer, 20 * k + 1);
        expect_shape(7 + k, 40, 20, 0);
    }
    expect_shape(4, 50, 20, 0);
    expect_shape(1, 0, 0, 0);
    EXPECT_EQ(slot(2).behaviour, 281);
    EXPECT_EQ(slot(3).behaviour, 282);
    EXPECT_EQ(target_markers.size(), 5u);
    EXPECT_EQ(boss_active, 0);
    EXPECT_EQ(talk.id, 228);
    run(30);
    destroy({7, 8, 9});
    run(1);
    EXPECT_EQ(boss().move_kind, 291);
    destroy({10});
    EXPECT_EQ(score_of_next_frame(), BONUS_A);
    EXPECT_EQ(boss().move_kind, 292);
    EXPECT_EQ(boss().collidable, 0);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(slot(2).behaviour, 283);  // the arms keep swinging
    EXPECT_EQ(slot(1).behaviour, 0);
    EXPECT_EQ(slot(7).behaviour, 13);   // wrecks keep their smoke

    // Form two: the dives, with root 0 and the two side plates.
    run_until_armed();
    EXPECT_EQ(boss().x, 200.0f);
    EXPECT_EQ(slot(0).behaviour, 287);
    EXPECT_EQ(slot(2).behaviour, 285);
    EXPECT_EQ(slot(3).behaviour, 286);
    expect_shape(0, 40, 30, 0);
    expect_shape(5, 40, 60, 0);
    expect_shape(6, 40, 60, 0);
    expect_shape(4, 0, 0, 0);
    run(300);
    destroy({5, 6});
    EXPECT_EQ(score_of_next_frame(), BONUS_A);
    EXPECT_EQ(boss().move_kind, 293);

    // Form three: the sweeps, with the core and both arms open.
    run_until_armed();
    EXPECT_EQ(boss().age, 1001);
    EXPECT_EQ(boss().angle, 3.1415927f);
    EXPECT_EQ(slot(1).behaviour, 288);
    expect_shape(1, 50, 30, 40);
    expect_shape(2, 30, 40, 0);
    expect_shape(0, 0, 0, 0);
    EXPECT_EQ(boss_active, 1);  // the arming of the sweeps leaves it set
    // The turret already lost: the last stand is the core alone.
    run(50);
    destroy({4});
    run(1);
    destroy({2, 3});
    EXPECT_EQ(score_of_next_frame(), BONUS_C);
    EXPECT_EQ(boss().move_kind, 294);
    EXPECT_EQ(slot(2).behaviour, 13);  // no arm swing after the sweeps

    // Form five on EASY: only the core, with 4200 hit points.
    run_until_armed();
    EXPECT_EQ(slot(1).behaviour, 292);
    EXPECT_EQ(slot(1).hp, 4200);
    EXPECT_EQ(slot(0).behaviour, 0);
    expect_shape(1, 50, 30, 40);
    expect_shape(0, 0, 0, 0);
    EXPECT_EQ(boss_active, 0);
    run(100);
    EXPECT_GE(boss().angle, 1.0471976f);
    EXPECT_LE(boss().angle, 2.0943952f);
    talk = TalkState{};
    destroy({1});
    EXPECT_EQ(score_of_next_frame(), BONUS_B);
    EXPECT_EQ(boss().move_kind, 299);
    EXPECT_EQ(talk.id, 224);
    EXPECT_EQ(slot(4).graphic, 260);
    EXPECT_EQ(slot(2).behaviour, 283);
    EXPECT_EQ(slot(3).behaviour, 284);

    // The burst: 300 frames, then the removal with the flash.
    run(299);
    ASSERT_EQ(enemies.size(), 1u);
    update_enemies();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(transition_running, 1);
    EXPECT_EQ(transition_speed, 0.01f);
    EXPECT_EQ(shake, 50);
}

TEST_F(Stage2Boss, TheLastStandArmsRootZeroAboveEasy) {
    for (int diff : {0, 1, 2}) {
        SCOPED_TRACE(diff);
        reset_enemy_world();
        stage_index = 1;
        difficulty = diff;
        place_boss(294);
        boss().y = -190;
        slot(0).behaviour = 0;  // as the hover leaves it
        run_until_armed();
        EXPECT_EQ(slot(0).behaviour, diff == 0 ? 0 : 293);
        EXPECT_EQ(slot(1).behaviour, 292);
    }
}

// The hover times out at age 1601 with root 0 alive: roots 2 and 3 count as lost and the
// boss goes straight on to its last stand, without banner or bonus.
TEST_F(Stage2Boss, TheHoverTimesOutIntoTheLastStandWithThePodsRevived) {
    place_boss(296);
    boss().x = 320;
    boss().y = -200;
    boss().speed = 8;
    boss().collidable = 1;
    destroy({7, 8, 9, 10});
    run(1);
    while (boss().age < 1000) update_enemies();
    EXPECT_EQ(boss_active, 0);
    while (boss().age < 1601) update_enemies();
    EXPECT_EQ(boss().move_kind, 296);
    effects.clear();
    const int score = players[0].score;
    update_enemies();
    EXPECT_EQ(boss().move_kind, 295);  // the turret stands
    EXPECT_EQ(slot(2).state, -1);
    EXPECT_EQ(slot(3).state, -1);
    EXPECT_EQ(boss().collidable, 0);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(players[0].score, score);
    EXPECT_EQ(count_effects(63), 0);

    target_markers.clear();
    talk = TalkState{};
    run_until_armed();
    EXPECT_EQ(slot(1).behaviour, 289);
    EXPECT_EQ(slot(1).hp, 3600);
    EXPECT_EQ(slot(4).behaviour, 290);
    EXPECT_EQ(slot(4).hp, 1800);
    expect_shape(4, 50, 20, 0);
    for (int k = 0; k < 4; ++k) {
        const EnemyPart& pod = slot(7 + k);
        EXPECT_EQ(pod.state, 1);
        EXPECT_EQ(pod.hp, 900);
        EXPECT_EQ(pod.behaviour, 291);
        EXPECT_EQ(pod.graphic, 257);
        EXPECT_EQ(pod.timer, 20 * k + 1);
    }
    ASSERT_EQ(target_markers.size(), 6u);
    EXPECT_EQ(target_markers[0].frames_left, 200);
    EXPECT_EQ(talk.id, 223);
}

TEST_F(Stage2Boss, LosingTheCoreWhileEscortsHoverPurgesThemAndLosingTheWingsDropsTheBoss) {
    place_boss(296);
    boss().age = 1000;
    boss().y = 100;
    boss().collidable = 1;
    for (int k = 0; k < 3; ++k) {
        const int i = spawn_formation_stage2(1);
        enemies[i].move_kind = 205;
        enemies[i].x = 150.0f + 100.0f * k;
        enemies[i].y = 200;
    }
    const int escort_part = enemies[1].root_parts[0];
    run(5);
    destroy({1});
    EXPECT_EQ(score_of_next_frame(), BONUS_B);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(boss().type, 210);
    EXPECT_EQ(boss().move_kind, 299);
    EXPECT_EQ(part_pool[escort_part].in_use, 0);
    EXPECT_EQ(slot(0).behaviour, 0);
    EXPECT_EQ(talk.id, 224);

    // Roots 0, 2 and 3 lost during the sweeps: the fall, and removal at age 400.
    reset_enemy_world();
    stage_index = 1;
    difficulty = 0;
    place_boss(293);
    run_until_armed();
    run(10);
    destroy({0, 2, 3});
    EXPECT_EQ(score_of_next_frame(), BONUS_B);
    EXPECT_EQ(boss().move_kind, 298);
    EXPECT_EQ(talk.id, 225);
    EXPECT_EQ(slot(1).behaviour, 0);
    run(399);
    ASSERT_EQ(enemies.size(), 1u);
    update_enemies();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(shake, 50);
}

// Regular movers whose timing and thresholds the Part pins down.
TEST_F(Stage2Boss, RegularMoversKeepTheirEdges) {
    // The crossing ship takes a second step while beyond the field's right edge.
    struct Cross {
        float x, expected;
    };
    for (const Cross& c : {Cross{530, 526}, Cross{521, 519}}) {
        reset_enemies();
        const int i = spawn_formation_stage2(21);
        enemies[i].move_kind = 221;
        enemies[i].speed = 2;
        enemies[i].x = c.x;
        enemies[i].direction = 0;
        update_stage2_enemy(i, 221);
        EXPECT_EQ(enemies[i].x, c.expected);
    }
    // The swaying divers lean with their sway, both ways alike.
    struct Lean {
        int age, graphic;
    };
    for (int kind : {240, 241}) {
        for (const Lean& l : {Lean{10, 232}, Lean{50, 231}, Lean{70, 233}}) {
            reset_enemies();
            const int i = spawn_formation_stage2(8);
            enemies[i].move_kind = kind;
            enemies[i].age = l.age;
            enemies[i].y = 100;
            update_stage2_enemy(i, kind);
            EXPECT_EQ(part_pool[enemies[i].root_parts[0]].graphic, l.graphic) << kind << " " << l.age;
        }
    }
    // A gunship whose turret mount is lost becomes a wreck that keeps its age.
    reset_enemies();
    const int g = spawn_formation_stage2(11);
    enemies[g].move_kind = 210;
    enemies[g].age = 120;
    enemies[g].y = 100;
    part_pool[enemies[g].root_parts[1]].state = -1;
    update_stage2_enemy(g, 210);
    EXPECT_EQ(enemies[g].move_kind, 211);
    EXPECT_EQ(enemies[g].age, 120);
    EXPECT_EQ(part_pool[enemies[g].root_parts[0]].behaviour, 11);
    const float before = enemies[g].y;
    update_stage2_enemy(g, 211);
    EXPECT_EQ(enemies[g].y, before + 0.075f);
    // The mid-boss gives up after 900 frames of roaming.
    reset_enemies();
    const int m = spawn_formation_stage2(6);
    enemies[m].move_kind = 280;
    enemies[m].age = 901;
    enemies[m].x = 320;
    enemies[m].y = 150;
    update_stage2_enemy(m, 280);
    EXPECT_EQ(enemies[m].move_kind, 282);
    EXPECT_EQ(enemies[m].age, 0);
    EXPECT_EQ(enemies[m].collidable, 0);
    EXPECT_EQ(story_flags.flag[36], 1);
    EXPECT_EQ(talk.id, 213);
}

TEST_F(Stage2Boss, TheMidBossRoamsFiresAndLeavesWhenItsTimeIsUp) {
    for (int diff : {0, 2}) {
        SCOPED_TRACE(diff);
        reset_enemy_world();
        stage_index = 1;
        difficulty = diff;
        ASSERT_EQ(spawn_formation_stage2(6), 0);
        Enemy& e = enemies[0];
        e.move_kind = 281;
        e.speed = 9;
        e.x = 320;
        e.y = -200;
        e.direction = e.angle = PI_F / 2;
        size_t missiles = 0;
        int frames = 0;
        while (!enemies.empty() && frames < 2000) {
            update_enemies();
            missiles = std::max(missiles, enemy_missiles.size());
            ++frames;
        }
        EXPECT_TRUE(enemies.empty());
        EXPECT_EQ(frames, 902 + 201);  // ages 0 to 901 coming in and roaming, then 201 leaving
        EXPECT_EQ(story_flags.flag[36], 1);
        EXPECT_GT(enemy_bullets.size(), 0u);
        EXPECT_GT(missiles, 0u);
    }
}

}  // namespace
