// One frame of the enemy framework at full load: 300 parts in trees, 50 missiles, and
// the collision pass against a stream of shots.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "enemies/seams.h"
#include "enemies/play_links.h"
#include "platform/luna.h"

// Every allocation of the program is counted, so the frame can show it makes none.
static long allocations = 0;

// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
#pragma GCC diagnostic pop

namespace {

void build_world() {
    reset_enemies();
    enemy_missiles.clear();
    players[0] = PlayerState{};
    players[0].active = 1;
    players[0].lives = 3;
    players[0].mult_level = 1;
    players[0].x = 320;
    players[0].y = 440;
    players[0].invincible = 1000000;  // the aircraft stays out of it
    stage_index = 0;
    difficulty = 1;
    // 15 enemies of 20 parts: a root with four arms of four parts each, and three more.
    for (int e = 0; e < 15; ++e) {
        Enemy en;
        en.type = 4242;
        en.x = 140.0f + 25.0f * static_cast<float>(e);
        en.y = 60.0f + 10.0f * static_cast<float>(e % 5);
        en.core_slot = 0;
        const int root = alloc_part_with(10, 11, 1000000);
        part_pool[root].shape = HitShape{20, 20, 0};
        for (int arm = 0; arm < 4; ++arm) {
            int parent = root;
            for (int k = 0; k < 4; ++k) {
                const int p = alloc_part_with(101, 13, 1000000);
                part_pool[p].offset_x = 20;
                part_pool[p].angle = 0.1f;
                part_pool[p].shape = HitShape{0, 0, 8};
                int slot = 0;
                while (part_pool[parent].children[slot] != -1) ++slot;
                part_pool[parent].children[slot] = p;
                parent = p;
            }
        }
        en.root_parts[0] = root;
        for (int r = 1; r <= 3; ++r) {
            en.root_parts[r] = alloc_part_with(10, 0, 1000000);
            part_pool[en.root_parts[r]].offset_y = 30.0f * static_cast<float>(r);
        }
        enemies.push_back(en);
    }
    for (int m = 0; m < 50; ++m) {
        EnemyMissile mi;
        mi.kind = (m % 2 == 0) ? 101 : 391;
        mi.hp = 1000000;
        mi.power = 3;
        mi.x = 150.0f + 6.0f * static_cast<float>(m);
        mi.y = 240;
        mi.speed = 2;
        mi.direction = PI_F / 2;
        mi.shape_vs_attacks = HitShape{12, 8, 0};
        mi.shape_vs_player = HitShape{0, 0, 5};
        enemy_missiles.push_back(mi);
    }
}

void BM_EnemyFrame(benchmark::State& state) {
    build_world();
    effects.reserve(4096);
    coins.reserve(4096);
    player_attacks.reserve(64);
    long counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        effects.clear();
        coins.clear();
        player_attacks.clear();
        for (int s = 0; s < 20; ++s) {
            PlayerAttack a;
            a.type = 10;
            a.damage = 15;
            a.erase_on_hit = 1;
            a.x = 150.0f + 18.0f * static_cast<float>(s);
            a.y = 300.0f - 9.0f * static_cast<float>(s);
            a.shape = HitShape{0, 0, 5};
            player_attacks.push_back(a);
        }
        for (EnemyMissile& m : enemy_missiles) {  // keep every missile in the field
            m.age = 0;
            m.y = 240;
        }
        const long before = allocations;
        state.ResumeTiming();
        update_enemies();
        update_enemy_missiles();
        run_collisions();
        benchmark::DoNotOptimize(enemy_missiles.data());
        state.PauseTiming();
        counted += allocations - before;
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
