// The third stage's bosses on a fixture: the fortress (formation 40) through its forms,
// its transformation and its ends; the mid-stage boss (formation 39) through its groups,
// in time and timed out; the closing boss's entry and its wrecks that follow their mounts.
#include "boss_fixture.h"
#include "enemies/fire/fx.h"
#include "frame/core/transition.h"
#include "movers/movers.h"
#include "play/stage_table.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

class Stage3Boss : public BossFixture {
protected:
    void SetUp() override {
        reset_enemy_world();
        stage_index = 2;
        difficulty = 0;  // EASY: bonuses are paid unscaled
        transition_running = 0;
        scroll_y2 = 640;
        background_phase = 0;
        section_deaths = 0;
    }
    void TearDown() override { reset_enemy_world(); }

    static void place(int code, int kind, float speed, float y) {
        ASSERT_EQ(spawn_formation_stage3(code), 0);
        Enemy& e = enemies[0];
        e.move_kind = kind;
        e.speed = speed;
        e.x = 320;
        e.y = y;
        e.direction = HALF_PI;
        e.angle = HALF_PI;
        e.collidable = 0;
    }
    static void run_until_armed(int limit = 700) { BossFixture::run_until_armed(limit); }
    static void destroy_slots(std::initializer_list<int> slots) { destroy(slots); }
    static void expect_armed(std::initializer_list<int> slots, int behaviour, HitShape shape) {
        for (int s : slots) {
            EXPECT_EQ(slot(s).behaviour, behaviour) << s;
            EXPECT_EQ(slot(s).shape.half_width, shape.half_width) << s;
            EXPECT_EQ(slot(s).shape.half_height, shape.half_height) << s;
            EXPECT_EQ(slot(s).shape.radius, shape.radius) << s;
        }
    }
};

TEST_F(Stage3Boss, TheFortressGoesThroughItsFormsTransformsAndDiesOfItsCore) {
    place(40, 1300, 5, -300);
    run_until_armed();
    EXPECT_EQ(boss().age, 1001);
    EXPECT_EQ(boss().speed, 0.0f);
    expect_armed({8, 9}, 1302, {50, 20, 0});
    expect_armed({11, 12}, 1302, {40, 15, 0});
    // Staggered pods, each counted once by the scripts of the arming frame.
    EXPECT_EQ(slot(8).timer, 1);
    EXPECT_EQ(slot(9).timer, 31);
    EXPECT_EQ(slot(11).timer, 11);
    EXPECT_EQ(slot(12).timer, 21);
    EXPECT_EQ(slot(10).behaviour, 1301);
    for (int s : {0, 3, 4, 7}) EXPECT_EQ(slot(s).shape.half_width + slot(s).shape.radius, 0.0f) << s;
    EXPECT_EQ(target_markers.size(), 4u);
    EXPECT_EQ(boss_active, 0);

    // Factor 1, three lives, no bullets: 10 x (40 + 30 x 13).
    run(20);
    destroy_slots({8, 9, 11, 12});
    EXPECT_EQ(score_of_next_frame(), 4300);
    EXPECT_EQ(boss().move_kind, 1301);
    EXPECT_EQ(boss().collidable, 0);
    EXPECT_EQ(boss_active, 1);
    EXPECT_EQ(slot(10).behaviour, 370);
    EXPECT_EQ(slot(8).behaviour, 0);

    run_until_armed();
    expect_armed({4}, 1303, {0, 0, 50});
    expect_armed({5}, 1304, {0, 0, 50});
    expect_armed({0, 1}, 0, {40, 15, 0});
    EXPECT_EQ(slot(13).behaviour, 1310);
    run(10);
    destroy_slots({4, 5, 13});
    EXPECT_EQ(score_of_next_frame(), 4300);
    EXPECT_EQ(boss().move_kind, 1302);
    EXPECT_EQ(talk.id, 385);  // no death in the section

    run_until_armed();
    expect_armed({6, 7}, 1307, {0, 0, 50});
    expect_armed({2, 3}, 0, {40, 15, 0});
    EXPECT_EQ(slot(10).behaviour, 1306);
    run(10);
    talk.active = 0;
    destroy_slots({6, 7});
    update_enemies();
    EXPECT_EQ(boss().move_kind, 1303);
    EXPECT_EQ(talk.id, 381);

    // The transformation: at age 300 the boss jumps to y 100 and its parts go to state 2;
    // at 500 they come back, the weak points with half their hit points.
    run(300);
    EXPECT_EQ(boss().move_kind, 1303);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(slot(s).state, 2) << s;
    EXPECT_EQ(slot(4).behaviour, 1309);
    EXPECT_EQ(slot(7).timer, 61);
    run(200);
    EXPECT_EQ(boss().move_kind, 1304);
    EXPECT_EQ(background_phase, 43);
    EXPECT_EQ(boss().collidable, 1);
    for (int s = 4; s < 8; ++s) {
        EXPECT_EQ(slot(s).state, 1) << s;
        EXPECT_EQ(slot(s).max_hp, 1500) << s;
        EXPECT_EQ(slot(s).hp, 1500) << s;
        EXPECT_EQ(slot(s).shape.radius, 50.0f) << s;
    }
    EXPECT_EQ(slot(10).hp, 3200);
    EXPECT_EQ(slot(10).behaviour, 1306);

    // The fourth form grows its flame thrower into root slot 13 on age 200.
    const int old_13 = boss().root_parts[13];
    run(201);
    EXPECT_NE(boss().root_parts[13], old_13);
    EXPECT_EQ(part_pool[old_13].in_use, 1);  // the old part stays allocated
    EXPECT_EQ(slot(13).graphic, 355);
    EXPECT_EQ(slot(13).behaviour, 374);
    EXPECT_EQ(slot(13).offset2_y, -30.0f);
    EXPECT_EQ(slot(10).behaviour, 375);

    // Core and weak points in one frame: the core's end comes first, with the final bonus
    // 10 x (500 + 30 x (3 + 2)).
    destroy_slots({10, 4, 5, 6, 7});
    EXPECT_EQ(score_of_next_frame(), 6500);
    EXPECT_EQ(boss().move_kind, 1305);
    for (int s = 0; s < 14; ++s) EXPECT_EQ(slot(s).state, -1) << s;
    run(499);
    EXPECT_EQ(transition_running, 0);
    update_enemies();
    EXPECT_EQ(transition_running, 1);
    EXPECT_EQ(transition_speed, 0.01f);
    run(99);
    ASSERT_EQ(enemies.size(), 1u);
    update_enemies();
    EXPECT_TRUE(enemies.empty());
}

TEST_F(Stage3Boss, TheFortressEscapesOverTheTopEvenWhenItsCoreDiesThatFrame) {
    place(40, 1304, 0, -250);
    boss().age = 1500;
    players[0].y = 420;
    destroy_slots({10});
    update_enemies();
    EXPECT_EQ(boss().move_kind, 1307);
    EXPECT_EQ(boss().speed, 0.0f);
    EXPECT_EQ(slot(4).behaviour, 11);
    EXPECT_EQ(slot(12).state, -1);
}

// The drift of the fourth form climbs 0.2 a frame besides its sway, also once the
// background has reached its last phase.
TEST_F(Stage3Boss, TheFourthFormDriftsUpOnEveryFrameOfItsDrift) {
    place(40, 1304, 0, 250);
    boss().age = 1500;
    background_phase = 45;
    players[0].y = 420;
    update_enemies();
    const float sway = fmul(0.2f, fcos(500.0f * (1.0f / 600.0f) * 6.2831855f));
    EXPECT_EQ(boss().y, 250.0f - sway - 0.2f);
    EXPECT_EQ(background_phase, 45);
}

TEST_F(Stage3Boss, TheMidBossGroupsPayInTimeAndMoveOnWithoutPayWhenTimedOut) {
    place(39, 390, 0, -100);
    boss().counter = 0;
    scroll_y2 = 600;
    run_until_armed();
    EXPECT_EQ(boss().x, 360.0f);  // 320 - (scroll_y2 - 640)
    EXPECT_EQ(slow_mult_decay, 1);
    EXPECT_EQ(slot(14).behaviour, 1330);
    EXPECT_EQ(slot(14).shape.radius, 0.0f);  // its own shape comes from its script
    for (int k = 0; k < 4; ++k) EXPECT_EQ(part_pool[slot(14).children[k]].shape.half_height, 40.0f) << k;
    expect_armed({12, 13}, 0, {40, 15, 0});
    EXPECT_EQ(target_markers.size(), 6u);

    // Group 0: factor 6, two lives, 20 bullets cancelled: 10 x (2 x 20 + 240 + 360).
    players[0].mult_level = 5;
    players[0].lives = 2;
    destroy_slots({14});
    for (int k = 0; k < 20; ++k) add_enemy_bullet(101, 300, 200, 0, 0, 0, bullet_shape_presets[0]);
    effects.clear();
    update_enemies();
    EXPECT_EQ(count_effects(1000 + 6400), 1);
    EXPECT_EQ(boss().counter, 1);
    EXPECT_EQ(talk.id, 308);
    expect_armed({11}, 1320, {30, 50, 0});
    expect_armed({9, 10}, 0, {40, 15, 0});
    for (int k = 0; k < 4; ++k) EXPECT_EQ(part_pool[slot(14).children[k]].shape.half_width, 0.0f) << k;

    // Group 1 left to its limit: at age 1501 it moves on without effect or bonus, even
    // with its core destroyed in that frame.
    boss().age = 1501;
    destroy_slots({11});
    effects.clear();
    int before = players[0].score;
    update_enemies();
    EXPECT_EQ(boss().counter, 2);
    EXPECT_EQ(players[0].score, before);
    EXPECT_EQ(count_effects(63), 0);
    expect_armed({5}, 1320, {30, 50, 0});

    // Group 2 destroyed at age 1500 exactly: in time, 10 x (30 x (6 + 2) + 200).
    boss().age = 1500;
    destroy_slots({5});
    effects.clear();
    update_enemies();
    EXPECT_EQ(boss().counter, 3);
    EXPECT_EQ(count_effects(63), 1);
    EXPECT_EQ(count_effects(1000 + 4400), 1);
    // Group 3 times out with its core standing: the core keeps shaking (338).
    talk.active = 0;
    boss().age = 1501;
    update_enemies();
    EXPECT_EQ(boss().counter, 99);
    EXPECT_EQ(slot(8).behaviour, 338);
    EXPECT_EQ(talk.id, 318);  // not every group core fell
    expect_armed({2}, 1331, {0, 0, 50});
    expect_armed({0, 1}, 0, {40, 15, 0});

    talk.active = 0;
    destroy_slots({2});
    update_enemies();
    EXPECT_EQ(boss().move_kind, 392);
    EXPECT_EQ(talk.id, 331);
    EXPECT_EQ(boss().collidable, 0);
    // It slides off the bottom with no flash.
    for (int i = 0; i < 2000 && !enemies.empty(); ++i) update_enemies();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(transition_running, 0);
}

TEST_F(Stage3Boss, TheClosingBossEntersForOneHundredSeventyOneFramesAndLosesMountedParts) {
    ASSERT_EQ(spawn_formation_stage3(50), 0);
    Enemy& e = enemies[0];
    e.move_kind = 101;
    e.speed = 12;
    e.x = 320;
    e.y = -20;
    run(171);
    EXPECT_EQ(e.collidable, 0);
    // The frame that ends the entry moves the boss once: its roaming starts next frame.
    const float y0 = e.y;
    const float v = e.speed > -2.0f ? e.speed - 0.2f : e.speed;
    update_enemies();
    EXPECT_EQ(e.y, y0 + 3.0f + fmul(v, fsin(HALF_PI)));
    EXPECT_EQ(e.age, 1200);  // the next frame dashes: 1200 is a multiple of 300
    EXPECT_EQ(e.collidable, 1);
    EXPECT_EQ(slot(2).behaviour, 390);
    EXPECT_EQ(slot(2).timer, 1);
    update_enemies();
    EXPECT_EQ(e.speed, 7.0f - 0.075f);
    // A destroyed mount takes its carried part down in the same frame.
    destroy({&slot(0)});
    update_enemies();
    EXPECT_EQ(slot(3).state, -1);
    EXPECT_EQ(slot(3).behaviour, 13);
    EXPECT_EQ(slot(4).state, 1);
}

}  // namespace
