// Last-stage behaviours that decide the random sequence of a replay: a phase that jumps
// its age runs the jumped-to branch only from the next frame (no second draw on the jump
// frame), and the final core's stream takes the frame at r8 200 whenever the rings leave
// it free.
#include <cstring>

#include "enemies_fixture.h"
#include "frame/core/mt.h"
#include "movers/movers.h"
#include "play/stage_table.h"
#include "stages/formations.h"

namespace {

constexpr float HALF_PI = 1.5707964f;

class Stage5RandomSequence : public ::testing::Test {
protected:
    void SetUp() override {
        reset_enemy_world();
        stage_index = 4;
        difficulty = 0;
        mt_seed(&mt_rng, 0);
    }
    void TearDown() override { reset_enemy_world(); }

    static Enemy& place(int code, int kind, float speed) {
        const int i = spawn_formation_stage5(code);
        EXPECT_GE(i, 0);
        Enemy& e = enemies[i];
        e.move_kind = kind;
        e.speed = speed;
        e.x = 320.0f;
        e.y = 150.0f;
        return e;
    }
    static bool same_mt(const MersenneTwister& a, const MersenneTwister& b) {
        return std::memcmp(a.state, b.state, sizeof a.state) == 0 && a.next_index == b.next_index;
    }
    // The Mersenne state after `n` more targets of the mid-boss (two M(100) each).
    static MersenneTwister after_targets(MersenneTwister mt, int n) {
        for (int k = 0; k < 2 * n; ++k) mt_uniform(&mt, 100);
        return mt;
    }
};

TEST_F(Stage5RandomSequence, MidBossFormOneDrawsOneTargetWhenArmedAndTheNextOnAge1200) {
    Enemy& e = place(99, 411, 0.0f);
    e.age = 1;  // the form's first frame
    const MersenneTwister before = mt_rng;
    update_enemies();
    ASSERT_EQ(enemies[0].collidable, 1);
    EXPECT_EQ(enemies[0].age, 1001);
    EXPECT_TRUE(same_mt(mt_rng, after_targets(before, 1)));  // no second target at age 1000

    const MersenneTwister armed = mt_rng;
    while (enemies[0].age < 1200) update_enemies();
    EXPECT_TRUE(same_mt(mt_rng, armed));
    update_enemies();  // the mover sees age 1200
    EXPECT_TRUE(same_mt(mt_rng, after_targets(armed, 1)));
}

TEST_F(Stage5RandomSequence, DriftingCraftDrawsItsSpeedOnceOnTheJumpFrame) {
    Enemy& e = place(21, 430, 0.05f);
    for (int s = 0; s < 5; ++s) part_pool[e.root_parts[s]].behaviour = 0;  // guns quiet
    const uint64_t before = RandDrawCount();
    update_enemies();  // speed falls below 0: age 1000 and one target drawn
    EXPECT_EQ(enemies[0].age, 1001);
    EXPECT_EQ(RandDrawCount() - before, 1u);
    while (enemies[0].age < 1200) update_enemies();
    EXPECT_EQ(RandDrawCount() - before, 1u);
    update_enemies();
    EXPECT_EQ(RandDrawCount() - before, 2u);
}

// The core's second programme at r8 200 (timer 1000): on EASY the rings (every 30) do not
// fire there, so the stream does; on NORMALY the rings (every 25) fire and the stream waits.
TEST_F(Stage5RandomSequence, FinalCoreStreamTakesR8200WhenTheRingsDoNotFire) {
    struct Case {
        int difficulty;
        size_t streams;  // type 101 at speed 8
        size_t rings;    // type 103
    };
    for (const Case c : {Case{0, 9, 0}, Case{1, 0, 30}, Case{2, 0, 36}}) {
        reset_enemy_world();
        stage_index = 4;
        difficulty = c.difficulty;
        const int p = make_part(490, 8800);
        part_pool[p].behaviour = 951;
        part_pool[p].timer = 999;
        const int i = make_enemy(0, {p}, 320.0f, 150.0f);
        enemies[i].angle = -HALF_PI;
        enemies[i].speed = 0.0f;
        enemies[i].move_kind = 99999;  // no case: it stays at rest
        update_enemies();
        ASSERT_EQ(part_pool[p].timer, 1000);
        size_t streams = 0;
        size_t rings = 0;
        for (const EnemyBullet& b : enemy_bullets) {
            streams += (b.type == 101 && b.speed == 8.0f) ? 1 : 0;
            rings += b.type == 103 ? 1 : 0;
        }
        EXPECT_EQ(streams, c.streams) << c.difficulty;
        EXPECT_EQ(rings, c.rings) << c.difficulty;
    }
}

}  // namespace
