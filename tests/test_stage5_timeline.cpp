// The last stage's timeline: its first waves, placed alike whatever the player does; the
// route chosen at the end of the large waves; the final boss sent in on the story route
// with its escorts by difficulty; and the parallax ramp of the boss sections.
#include <cmath>
#include <vector>

#include "frame/core/transition.h"
#include "play/stage_table.h"
#include "play_fixture.h"
#include "stages/formations.h"
#include "stages/talk/talk.h"
#include "stages/timeline.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

class Stage5Timeline : public PlayStage {
protected:
    void SetUp() override {
        start(4, PLAY_LIVE);
        transition_running = 0;
    }
};

struct Placed {
    int kind;
    float x, y, speed, direction, angle, scale;
    int collidable;
};

Placed placed(const Enemy& e) {
    return Placed{e.move_kind, e.x, e.y, e.speed, e.direction, e.angle, e.scale, e.collidable};
}

// The enemies placed on frames 1, 500 and 800, under the given keys.
std::vector<Placed> first_waves(std::vector<int> keys) {
    LunaSetInputScript([keys](uint64_t, std::vector<int>& down) { down = keys; });
    std::vector<Placed> out;
    auto run_to = [](int f) {
        while (timeline_frame <= f && scene == 2) {
            MainLoop();
            run_game_frame();
        }
    };
    run_to(1);
    if (scene != 2 || enemies.size() < 5) return out;
    for (size_t i = 0; i < 5 && i < enemies.size(); ++i) out.push_back(placed(enemies[i]));
    run_to(500);
    if (scene != 2 || enemies.empty()) return out;
    out.push_back(placed(enemies.back()));  // formation 11, at the back
    out.push_back(placed(enemies.front()));  // formation 12, put at the front
    run_to(800);
    if (scene != 2 || enemies.empty()) return out;
    out.push_back(placed(enemies.back()));  // formation 10
    out.push_back(placed(enemies.front()));  // formation 12 again
    return out;
}

TEST_F(Stage5Timeline, TheFirstWavesArePlacedAlikeWhateverThePlayerDoes) {
    const std::vector<Placed> still = first_waves({});
    start(4, PLAY_LIVE);
    const std::vector<Placed> busy = first_waves({VK_RIGHT, 'Z'});
    ASSERT_EQ(still.size(), 9u);
    ASSERT_EQ(busy.size(), 9u);
    const float at[5][2] = {{320, 280}, {240, 250}, {400, 250}, {160, 200}, {480, 200}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(still[k].kind, 407);
        EXPECT_EQ(still[k].x, at[k][0]);
        EXPECT_EQ(still[k].y, at[k][1]);
        EXPECT_EQ(still[k].speed, 0.0f);
        EXPECT_EQ(still[k].angle, -HALF_PI);
        EXPECT_EQ(still[k].scale, 0.6f);
        EXPECT_EQ(still[k].collidable, 0);
    }
    // Frame 500: the first diving fighter at x 160, and a far fighter from below.
    EXPECT_EQ(still[5].kind, 408);
    EXPECT_EQ(still[5].x, 160.0f);
    EXPECT_EQ(still[5].y, -50.0f);
    EXPECT_EQ(still[5].direction, HALF_PI);
    EXPECT_EQ(still[5].angle, -HALF_PI);
    EXPECT_EQ(still[6].kind, 403);
    EXPECT_EQ(still[6].speed, 10.0f);
    EXPECT_GE(still[6].x, 120.0f);
    EXPECT_LE(still[6].x, 519.0f);
    EXPECT_GE(still[6].y, 550.0f);
    EXPECT_LE(still[6].y, 849.0f);
    EXPECT_EQ(still[6].collidable, 0);
    // Frame 800: a backing gunship from the top.
    EXPECT_EQ(still[7].kind, 404);
    EXPECT_EQ(still[7].speed, 7.5f);
    EXPECT_EQ(still[7].y, -50.0f);
    EXPECT_EQ(still[8].kind, 403);
    // The Mersenne Twister places them the same however the player flies.
    for (size_t k = 0; k < still.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(still[k].kind, busy[k].kind);
        EXPECT_EQ(still[k].x, busy[k].x);
        EXPECT_EQ(still[k].y, busy[k].y);
    }
}

TEST_F(Stage5Timeline, TheLargeWavesEndOnTheSideRouteOnlyWithFlag38AndSixteenStars) {
    struct Case {
        int flag38;
        int stars[4];
        int section;
    };
    const Case cases[] = {{1, {4, 4, 4, 4}, 5}, {1, {4, 4, 4, 3}, 4}, {0, {5, 5, 5, 5}, 4}};
    for (const Case& c : cases) {
        reset_enemies();
        story_flags.flag[38] = static_cast<uint8_t>(c.flag38);
        for (int k = 0; k < 4; ++k) replay_session.stars[k] = c.stars[k];
        stage_section = 2;
        timeline_frame = 4000;
        spawn_formation_stage5(10);  // frame 4000 ends the section whatever is left
        step_stage_timeline();
        EXPECT_EQ(stage_section, c.section);
        EXPECT_EQ(timeline_frame, 1);
    }
    // Before 4000 a collidable enemy holds the section; scenery and kind 441 do not.
    reset_enemies();
    stage_section = 2;
    timeline_frame = 3000;
    spawn_formation_stage5(81);
    const int wreck = spawn_formation_stage5(20);
    enemies[wreck].move_kind = 441;
    const int gunship = spawn_formation_stage5(10);
    step_stage_timeline();
    EXPECT_EQ(stage_section, 2);
    free_enemy_parts(gunship);
    erase_enemy(gunship);
    step_stage_timeline();
    EXPECT_EQ(stage_section, 4);
}

TEST_F(Stage5Timeline, TheFinalBossComesOnTheStoryRouteAndItsEscortsFollowTheDifficulty) {
    // The battleship's wreck at age 500 without flag 94: nothing comes.
    reset_enemies();
    stage_section = 14;
    const int ship = spawn_formation_stage5(110);
    enemies[ship].move_kind = 1099;
    enemies[ship].age = 500;
    step_stage_timeline();
    EXPECT_EQ(stage_section, 14);
    EXPECT_EQ(enemies.size(), 1u);
    story_flags.flag[94] = 1;
    step_stage_timeline();
    EXPECT_EQ(stage_section, 30);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].move_kind, 900);
    EXPECT_EQ(enemies[0].x, 320.0f);
    EXPECT_EQ(enemies[0].y, 400.0f);
    EXPECT_EQ(enemies[0].scale, 0.2f);
    EXPECT_EQ(enemies[0].angle, -HALF_PI);

    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        difficulty = d;
        reset_enemies();
        stage_section = 30;
        timeline_frame = 1;
        const int boss = spawn_formation_stage5(101);
        enemies[boss].move_kind = 913;
        enemies[boss].age = 2100;
        step_stage_timeline();
        const int ring = static_cast<int>(enemies.size()) - 1;
        EXPECT_EQ(ring, 8 + 2 * d);
        for (int i = 1; i <= ring; ++i) {
            const Enemy& e = enemies[i];
            EXPECT_EQ(e.move_kind, 993);
            EXPECT_EQ(e.draw_layer, 1);
            EXPECT_NEAR(std::hypot(e.x - 320.0f, e.y - 240.0f), 400.0f, 0.01f);
        }
        // One escort on a whole-degree heading, 400 to 500 pixels out (age 1200 is on
        // every difficulty's period).
        enemies.resize(1);
        enemies[0].age = 1200;
        step_stage_timeline();
        ASSERT_EQ(enemies.size(), 2u);
        const Enemy& e = enemies[1];
        EXPECT_EQ(e.move_kind, 990);
        EXPECT_EQ(e.speed, 10.0f);
        bool whole = false;
        for (int deg = 0; deg <= 360; ++deg) {
            whole = whole || AngleToRadian(DegreeToAngle(static_cast<float>(deg))) - HALF_PI == e.angle;
        }
        EXPECT_TRUE(whole);
        const float r = std::hypot(e.x - 320.0f, e.y - 240.0f);
        EXPECT_GE(r, 399.99f);
        EXPECT_LE(r, 500.01f);
    }
}

TEST_F(Stage5Timeline, TheParallaxDivisorFallsByTwoPercentEveryTenFramesDownToTwo) {
    stage_section = 13;
    EXPECT_EQ(parallax_divisor, 300.0f);
    timeline_frame = 9;
    step_stage_timeline();
    EXPECT_EQ(parallax_divisor, 300.0f);
    step_stage_timeline();  // frame 10
    EXPECT_EQ(parallax_divisor, 300.0f * 0.98f);
    parallax_divisor = 2.03f;
    timeline_frame = 20;
    step_stage_timeline();
    EXPECT_EQ(parallax_divisor, 2.0f);
    timeline_frame = 30;
    step_stage_timeline();
    EXPECT_EQ(parallax_divisor, 2.0f);
    // Outside the boss sections it stays.
    parallax_divisor = 300.0f;
    stage_section = 4;
    timeline_frame = 40;
    step_stage_timeline();
    EXPECT_EQ(parallax_divisor, 300.0f);
}

}  // namespace

namespace {

// The story route played through the in-game frame: the battleship's wreck brings the
// final boss, whose weak points are broken as soon as they are armed (the armour of its
// last form excepted), until the core falls and the stage ends.
TEST_F(Stage5Timeline, TheFinalBossPlaysThroughItsFormsAndTheEscortsToTheStageEnd) {
    players[0].lives = 99;
    stage_section = 14;
    timeline_frame = 0;
    story_flags.flag[94] = 1;
    const int ship = spawn_formation_stage5(110);
    enemies[ship].move_kind = 1099;
    enemies[ship].age = 499;
    enemies[ship].y = 900.0f;
    enemies[ship].collidable = 0;
    enemies[ship].core_slot = -1;

    std::vector<int> kinds;
    int escorts = 0;
    for (int f = 0; f < 20000 && scene == 2 && stage_section != SECTION_LEAVING; ++f) {
        MainLoop();
        run_game_frame();
        if (enemies.empty()) continue;
        Enemy& boss = enemies[0];
        if (boss.type == 0 && (kinds.empty() || kinds.back() != boss.move_kind)) kinds.push_back(boss.move_kind);
        for (const Enemy& e : enemies) escorts += (e.move_kind >= 990 && e.move_kind <= 994 && e.age == 0) ? 1 : 0;
        if (boss.type != 0 || !boss.collidable) continue;
        for (int s = 0; s <= 10; ++s) {
            EnemyPart* p = part_at(boss.root_parts[s]);
            const bool armed = p->shape.half_width > 0.0f || p->shape.radius > 0.0f;
            if (s == 9 || p->state != 1 || !armed) continue;
            p->state = -1;
            p->hp = 0;
            p->behaviour = 13;
        }
    }
    const std::vector<int> forms = {900, 901, 911, 912, 913, 915, 921};
    EXPECT_EQ(kinds, forms);
    // Two rings of ten (NORMALY) and the random escorts between them.
    EXPECT_GT(escorts, 20);
    EXPECT_EQ(stage_section, SECTION_LEAVING);
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(talk.active, 0);
}

}  // namespace
