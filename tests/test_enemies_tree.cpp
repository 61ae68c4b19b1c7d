// The part pool, the part-tree transform and the enemy dispatch's index rules.
#include <cmath>
#include <vector>

#include "enemies_fixture.h"
#include "movers/movers.h"
#include "parts/part_scripts.h"
#include "play/stage_table.h"

namespace {

using EnemiesTree = EnemyWorld;

TEST_F(EnemiesTree, TransformScalesEveryDepthAndTurnsByTheParentAngle) {
    // root (offset 100, 0) under an enemy turned by pi/2 at scale 0.5; its child
    // (offset 0, 40) under the root's world angle pi/2 + pi/2.
    const int child = make_part(10, 10, {}, 0, 40);
    const int root = make_part(10, 10, {}, 100, 0, {child});
    part_pool[root].angle = PI_F / 2;
    const int e = make_enemy(0, {root}, 300, 200);
    enemies[e].angle = PI_F / 2;
    enemies[e].scale = 0.5f;

    const Vec2 pos{enemies[e].x, enemies[e].y};
    const PartFrame r = part_world(&part_pool[root], 0.5f, &pos, enemies[e].angle);
    EXPECT_NEAR(r.pos.x, 300.0f, 1e-4);
    EXPECT_NEAR(r.pos.y, 250.0f, 1e-4);  // (50, 0) turned clockwise by pi/2 points down
    EXPECT_FLOAT_EQ(r.angle, PI_F);
    const PartFrame c = part_world(&part_pool[child], 0.5f, &r.pos, r.angle);
    EXPECT_NEAR(c.pos.x, 300.0f, 1e-4);
    EXPECT_NEAR(c.pos.y, 230.0f, 1e-4);  // (0, 20) turned by pi points up

    // The part scripts see exactly these positions, children first.
    struct Seen {
        int part;
        Vec2 parent;
    };
    static std::vector<Seen> seen;
    seen.clear();
    static PartScript recorder = nullptr;
    recorder = [](int ei, EnemyPart* p, const Vec2* pp, const float* pa) {
        const PartFrame w = part_world(p, enemies[ei].scale, pp, *pa);
        for (int k = 0; k < PART_SLOTS && p->children[k] != -1; ++k)
            recorder(ei, &part_pool[p->children[k]], &w.pos, &w.angle);
        seen.push_back({static_cast<int>(p - part_pool), *pp});
    };
    dispatch_enemies(update_stage1_enemy, recorder);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].part, child);
    EXPECT_NEAR(seen[0].parent.y, 250.0f, 1e-4);
    EXPECT_EQ(seen[1].part, root);
}

TEST_F(EnemiesTree, PartScriptFrameRunsChildrenFirstAndCountsTimers) {
    // children [c1, -1, c3]: only c1 runs; the timer counts up, the gauge down to 0.
    const int c3 = make_part(10, 10);
    const int c1 = make_part(10, 10, {}, 10, 0);
    const int root = make_part(10, 10, {}, 0, 0, {c1, -1, c3});
    part_pool[root].gauge_timer = 1;
    make_enemy(0, {root});
    stage_index = 0;
    difficulty = 7;  // any other value runs the HARD script
    EXPECT_EQ(part_script_for(0, 7), run_part_script_stage1_hard);
    EXPECT_EQ(part_script_for(9, 0), run_part_script_stage1_easy);
    update_enemies();
    update_enemies();
    EXPECT_EQ(part_pool[root].timer, 2);
    EXPECT_EQ(part_pool[c1].timer, 2);
    EXPECT_EQ(part_pool[c3].timer, 0);
    EXPECT_EQ(part_pool[root].gauge_timer, 0);
    EXPECT_EQ(enemies[0].age, 2);
}

TEST_F(EnemiesTree, PoolHandsOutTheLowestFreePartAndRunsOut) {
    for (int i = 0; i < PART_POOL_SIZE; ++i) ASSERT_EQ(alloc_part(), i);
    EXPECT_EQ(alloc_part(), -1);
    EXPECT_EQ(alloc_part_with(10, 0, 1), -1);
    part_pool[137].offset2_x = 5;
    part_pool[137].graphic = 44;
    part_pool[137].in_use = 0;
    EXPECT_EQ(alloc_part(), 137);
    EXPECT_EQ(part_pool[137].offset2_x, 0.0f);
    EXPECT_EQ(part_pool[137].graphic, 44);  // everything else is the caller's to fill
}

TEST_F(EnemiesTree, FreeingAnEnemyFreesEveryDepthAndKeepsItsRootList) {
    const int grandchild = make_part(10, 1);
    const int child = make_part(10, 1, {}, 0, 0, {grandchild});
    const int root = make_part(10, 1, {}, 0, 0, {child});
    const int other = make_part(10, 1);
    const int e = make_enemy(0, {root});
    free_enemy_parts(e);
    EXPECT_EQ(part_pool[root].in_use, 0);
    EXPECT_EQ(part_pool[child].in_use, 0);
    EXPECT_EQ(part_pool[grandchild].in_use, 0);
    EXPECT_EQ(part_pool[other].in_use, 1);
    EXPECT_EQ(enemies[e].root_parts[0], root);
    EXPECT_EQ(alloc_part(), grandchild);  // the lowest freed index comes back first
}

// Movers for the dispatch cases: the move kind says what each does this frame.
enum : int { KEEP = 0, REMOVE = 1, TO_FRONT = 2 };
std::vector<int> mover_calls;
std::vector<int> script_calls;  // enemy type of each root script call

bool test_mover(int i, MoveKind kind) {
    mover_calls.push_back(enemies[i].type);
    if (kind == REMOVE) return remove_enemy(i);
    if (kind == TO_FRONT) {
        Enemy e = enemies[i];
        e.move_kind = KEEP;
        erase_enemy(i);
        enemies.insert(enemies.begin(), e);
    }
    return true;
}
void test_script(int ei, EnemyPart*, const Vec2*, const float*) { script_calls.push_back(enemies[ei].type); }

class EnemiesDispatch : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        mover_calls.clear();
        script_calls.clear();
    }
    int enemy_with(int type, int kind) {
        const int e = make_enemy(type, {make_part(10, 1)});
        enemies[e].move_kind = kind;
        return e;
    }
};

TEST_F(EnemiesDispatch, AnErasedEnemyIsFollowedAtTheSameIndex) {
    enemy_with(1, KEEP);
    enemy_with(2, REMOVE);
    enemy_with(3, KEEP);
    dispatch_enemies(test_mover, test_script);
    EXPECT_EQ(mover_calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(script_calls, (std::vector<int>{1, 3}));
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[1].type, 3);
    EXPECT_EQ(enemies[1].age, 1);  // no extra age for the one that moved down
}

TEST_F(EnemiesDispatch, MovingToTheFrontRunsTheEnemyBeforeItAgain) {
    enemy_with(1, KEEP);
    enemy_with(2, KEEP);
    enemy_with(3, TO_FRONT);
    dispatch_enemies(test_mover, test_script);
    // Index 2 now holds enemy 2: it ages again and runs its scripts twice this frame;
    // the moved enemy runs none.
    EXPECT_EQ(mover_calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(script_calls, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(enemies[0].type, 3);
    EXPECT_EQ(enemies[0].age, 0);
    EXPECT_EQ(enemies[2].type, 2);
    EXPECT_EQ(enemies[2].age, 2);
}

TEST_F(EnemiesDispatch, RootListsStopAtTheFirstGapOrAfterTwenty) {
    Enemy none;
    none.type = 7;
    enemies.push_back(none);  // first slot -1: moves and ages, runs no script
    Enemy full;
    full.type = 8;
    for (int k = 0; k < PART_SLOTS; ++k) full.root_parts[k] = make_part(10, 1);
    enemies.push_back(full);
    dispatch_enemies(test_mover, test_script);
    EXPECT_EQ(enemies[0].age, 1);
    EXPECT_EQ(script_calls, std::vector<int>(20, 8));
}

TEST_F(EnemiesDispatch, StageMoversWithoutCasesStandStillOrFlyOn) {
    const int e = enemy_with(1, 4242);
    enemies[e].speed = 2.0f;
    enemies[e].direction = 0.0f;
    stage_index = 0;
    update_enemies();
    EXPECT_EQ(enemies[e].x, 320.0f);
    stage_index = 3;
    update_enemies();
    EXPECT_EQ(enemies[e].x, 322.0f);

    // Kind 111, the falling wreck: 0, 0.05, 0.1 ... and removed once y reaches 520.
    enemies[e].move_kind = 111;
    enemies[e].age = 0;
    enemies[e].y = 519.97f;
    stage_index = 1;
    update_enemies();
    EXPECT_EQ(enemies.size(), 1u);
    update_enemies();
    EXPECT_TRUE(enemies.empty());
}

}  // namespace

namespace {

TEST_F(EnemiesTree, AFormationTakesAllItsPartsOrNone) {
    for (int i = 0; i < PART_POOL_SIZE - 3; ++i) alloc_part();
    int32_t parts[4];
    EXPECT_FALSE(alloc_parts(4, parts));
    EXPECT_TRUE(alloc_parts(3, parts));  // the three the failed call gave back
    EXPECT_EQ(parts[0], PART_POOL_SIZE - 3);
    EXPECT_EQ(parts[2], PART_POOL_SIZE - 1);
}

}  // namespace
