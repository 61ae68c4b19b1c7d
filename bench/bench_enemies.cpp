// One frame of the enemy framework at full load: 300 parts in trees, 50 missiles, and
// the collision pass against a stream of shots.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "bench/heavy_frame.h"
#include "play/stage_table.h"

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

void BM_EnemyFrame(benchmark::State& state) {
    build_enemy_world();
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
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
