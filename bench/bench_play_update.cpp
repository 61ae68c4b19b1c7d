// The in-game update and draw passes of the heavy frame (bench/heavy_frame.h), each pass
// timed on its own from the same saved frame; the median pass is the figure to watch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/heavy_frame.h"

namespace {

double median_us(std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    const auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), mid, samples.end());
    return *mid * 1e6;
}

// Times fn once per iteration after putting the frame back; reports the median.
template <typename Fn>
void timed_passes(benchmark::State& state, const HeavyFrame& frame, Fn fn) {
    std::vector<double> samples;
    samples.reserve(1 << 16);
    for (auto _ : state) {
        frame.restore();
        const auto start = std::chrono::steady_clock::now();
        fn();
        const auto stop = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(s);
        if (samples.size() < samples.capacity()) samples.push_back(s);
    }
    state.counters["median_us"] = median_us(samples);
}

void BM_HeavyUpdatePass(benchmark::State& state) {
    static HeavyFrame frame;
    build_heavy_frame(&frame);
    timed_passes(state, frame, [] { run_update_pass(); });
    state.counters["parts"] = static_cast<double>(frame.enemy_list.size() * 20);
    state.counters["bullets"] = static_cast<double>(frame.bullets.size());
    state.counters["effects"] = static_cast<double>(frame.fx.size());
    state.counters["coins"] = static_cast<double>(frame.coin_list.size());
    state.counters["missiles"] = static_cast<double>(frame.missiles.size());
    state.counters["shots"] = static_cast<double>(frame.attacks.size());
    state.counters["rockets"] = static_cast<double>(frame.rockets.size());
    release_heavy_frame();
}
BENCHMARK(BM_HeavyUpdatePass)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The draw pass of the same frame: 0 draws nothing (the null mode), 1 records the calls,
// 2 draws in software into the off-screen picture.
void BM_HeavyDrawPass(benchmark::State& state) {
    static const LunaDrawMode modes[] = {LunaDrawMode::Null, LunaDrawMode::Record, LunaDrawMode::Software};
    const LunaDrawMode mode = modes[state.range(0)];
    static HeavyFrame frame;
    build_heavy_frame(&frame, mode);
    size_t calls = 0;
    timed_passes(state, frame, [&] {
        if (mode == LunaDrawMode::Record) LunaClearDrawLog();
        draw_game_frame();
        if (mode == LunaDrawMode::Record) calls = LunaDrawLog().size();
    });
    if (mode == LunaDrawMode::Record) state.counters["draw_calls"] = static_cast<double>(calls);
    LunaSetDrawMode(LunaDrawMode::Null);
    release_heavy_frame();
}
BENCHMARK(BM_HeavyDrawPass)
    ->ArgName("null0_record1_software2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
