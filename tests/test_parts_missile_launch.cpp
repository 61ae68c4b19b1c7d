// The part scripts' missile launch: what the template gives, what the launch gives, and
// the last stage's standard shapes.
#include <iterator>

#include "enemies_fixture.h"
#include "parts/part_scripts.h"
#include "parts/stage5_scripts.h"

namespace {

using MissileLaunch = EnemyWorld;

// The numbers all differ, so a launch that swapped two fields would show. The shape against
// attacks is a box (radius 0) and the one against the player a circle (no box).
constexpr MissileTemplate RACK{310, 30, 10.0f, 3, HitShape{25.0f, 12.0f, 0.0f}, HitShape{0.0f, 0.0f, 8.0f}};

// Launches one template three times from one point with more arguments each time, which pins down
// the defaults: without a direction the missile heads along its angle, and without an age it
// starts at 0.
TEST_F(MissileLaunch, TakesTheTemplateAndTheHeadingAngleAndAgeOfItsLaunch) {
    struct Row {
        const char* what;
        float angle, direction;
        int age;
    };
    // Row k describes the k-th launch below, so the two lists must keep the same order.
    const Row rows[] = {
        {"heading only: drawn along it, from age 0", 1.25f, 1.25f, 0},
        {"drawn apart from its heading", 0.5f, 2.0f, 0},
        {"drawn apart and already under way", -1.0f, 0.75f, 40},
    };
    launch_missile(RACK, Vec2{100.0f, 50.0f}, 1.25f);
    launch_missile(RACK, Vec2{100.0f, 50.0f}, 0.5f, 2.0f);
    launch_missile(RACK, Vec2{100.0f, 50.0f}, -1.0f, 0.75f, 40);
    // Stops here on a wrong count, because the loop indexes enemy_missiles by row.
    ASSERT_EQ(enemy_missiles.size(), std::size(rows));
    for (size_t k = 0; k < std::size(rows); ++k) {
        const EnemyMissile& m = enemy_missiles[k];
        const Row& r = rows[k];
        EXPECT_EQ(m.kind, 310) << r.what;
        EXPECT_EQ(m.hp, 30) << r.what;
        EXPECT_EQ(m.power, 3) << r.what;
        EXPECT_FLOAT_EQ(m.speed, 10.0f) << r.what;
        EXPECT_FLOAT_EQ(m.x, 100.0f) << r.what;
        EXPECT_FLOAT_EQ(m.y, 50.0f) << r.what;
        EXPECT_FLOAT_EQ(m.shape_vs_attacks.half_width, 25.0f) << r.what;
        EXPECT_FLOAT_EQ(m.shape_vs_attacks.half_height, 12.0f) << r.what;
        EXPECT_FLOAT_EQ(m.shape_vs_player.radius, 8.0f) << r.what;
        EXPECT_FLOAT_EQ(m.angle, r.angle) << r.what;
        EXPECT_FLOAT_EQ(m.direction, r.direction) << r.what;
        EXPECT_EQ(m.age, r.age) << r.what;
    }
}

// The sizes are half extents: 12 and 10 make a box 24 wide and 20 high. The negative speed must
// come through with its sign, and each shape leaves the other kind's fields at 0.
TEST_F(MissileLaunch, TheLastStagesStandardMissileIsTheBox12By10AgainstAttacksAndTheCircle5AgainstThePlayer) {
    const MissileTemplate m = stage5::standard_missile(404, 500, 4, -4.0f);
    EXPECT_EQ(m.kind, 404);
    EXPECT_EQ(m.hp, 500);
    EXPECT_EQ(m.power, 4);
    EXPECT_FLOAT_EQ(m.speed, -4.0f);
    EXPECT_FLOAT_EQ(m.vs_attacks.half_width, 12.0f);
    EXPECT_FLOAT_EQ(m.vs_attacks.half_height, 10.0f);
    EXPECT_FLOAT_EQ(m.vs_attacks.radius, 0.0f);
    EXPECT_FLOAT_EQ(m.vs_player.half_width, 0.0f);
    EXPECT_FLOAT_EQ(m.vs_player.half_height, 0.0f);
    EXPECT_FLOAT_EQ(m.vs_player.radius, 5.0f);
}

}  // namespace
