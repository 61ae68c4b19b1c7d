// The oval ring of the second stage's missile batteries: each speed is
// g x sqrt(sin(a)^2 + (1.2 x cos(a))^2) with every step rounded to a float, as the
// game's arithmetic does it; a speed worked out in double and rounded only at the
// end misses many of them by one unit in the last place.
#include <cmath>

#include "enemies_fixture.h"
#include "parts/part_scripts.h"

namespace {

class AuditS2Rings : public EnemyWorld {};

TEST_F(AuditS2Rings, TheHardBatteryRingRoundsEveryStepOfItsOvalSpeed) {
    stage_index = 1;
    difficulty = 2;
    const int p = make_part(221, 900);
    part_pool[p].behaviour = 220;
    part_pool[p].timer = 59;  // HARD rings on timer % 90 == 60
    make_enemy(0, {p}, 320, 150);
    for_each_root(0, run_part_script_stage2_hard);
    ASSERT_EQ(enemy_bullets.size(), 16u);
    // Headings 0 and pi/2 give 1.2 x 1.2 and 1.2; the others are the stepwise results
    // (the mirrored headings 3 and 5 differ because their angles are not exact mirrors).
    const float expected[16] = {0x1.70a3d8p+0f, 0x1.684c38p+0f, 0x1.53504p+0f,  0x1.3cf168p+0f,
                                0x1.333334p+0f, 0x1.3cf164p+0f, 0x1.53504p+0f,  0x1.684c3cp+0f,
                                0x1.70a3d8p+0f, 0x1.684c3cp+0f, 0x1.535044p+0f, 0x1.3cf168p+0f,
                                0x1.333334p+0f, 0x1.3cf164p+0f, 0x1.53504p+0f,  0x1.684c38p+0f};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(enemy_bullets[i].type, 103);
        EXPECT_EQ(enemy_bullets[i].speed, expected[i]) << i;
        EXPECT_EQ(enemy_bullets[i].direction, enemy_bullets[i].angle) << i;
    }
    EXPECT_EQ(enemy_bullets[0].speed, 1.2f * 1.2f);
    EXPECT_EQ(enemy_bullets[4].speed, 1.2f);
}

}  // namespace
