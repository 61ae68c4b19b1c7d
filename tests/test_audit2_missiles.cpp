// Constants of the missile kinds, pinned where a double and a float reading part ways.
#include "enemies_fixture.h"

namespace {

class Audit2Missiles : public EnemyWorld {};

TEST_F(Audit2Missiles, TheSwayOfKind551UsesTheFloatConstant) {
    // x += sin((age mod 200) x 0.005 x 2 pi) x 1.2, the 1.2 a 32-bit float: at age 1
    // from x 0 the double 1.2 would give 0.0376929119 instead.
    EnemyMissile m;
    m.kind = 551;
    m.hp = 20;
    m.age = 1;
    m.direction = PI_F / 2;
    enemy_missiles.push_back(m);
    update_enemy_missiles();
    ASSERT_EQ(enemy_missiles.size(), 1u);
    EXPECT_EQ(enemy_missiles[0].x, 0.0376929156f);
    EXPECT_NE(enemy_missiles[0].x, 0.0376929119f);
    EXPECT_EQ(enemy_missiles[0].y, 0.01f);  // speed 0.01 straight down
    EXPECT_EQ(enemy_missiles[0].age, 2);
}

}  // namespace
