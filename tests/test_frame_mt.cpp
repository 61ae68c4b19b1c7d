// The game's MT19937 and its range reduction.
#include <gtest/gtest.h>

#include <random>

#include "frame/core/mt.h"

namespace {

// Inverse of the output tempering, so a test can plant the exact raw outputs it wants.
uint32_t untemper(uint32_t y) {
    y ^= y >> 18;
    y ^= (y << 15) & 0xEFC60000u;
    uint32_t t = y;
    for (int i = 0; i < 5; ++i) t = y ^ ((t << 7) & 0x9D2C5680u);
    y = t;
    t = y;
    for (int i = 0; i < 3; ++i) t = y ^ (t >> 11);
    return t;
}

// A generator whose next raw outputs are exactly `raws` (no regeneration in between).
MersenneTwister planted(std::initializer_list<uint32_t> raws) {
    MersenneTwister mt = {};
    mt_seed(&mt, 1);
    mt.next_index = 1;
    int i = 1;
    for (uint32_t raw : raws) mt.state[i++] = untemper(raw);
    return mt;
}

// The raw output whose 31-bit draw (raw >> 1) is x.
uint32_t raw_for(uint32_t x) { return x << 1; }

constexpr uint32_t M400 = 400u << 22;  // the scaled range of n = 400
constexpr uint32_t SPAN = 1u << 31;

}  // namespace

TEST(FrameMt, MatchesStdMt19937AcrossRegenerations) {
    for (uint32_t seed : {0u, 1u, 300u, 5489u, 123456789u, 0xFFFFFFFFu}) {
        MersenneTwister mt = {};
        mt_seed(&mt, seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 624 * 4 + 7; ++i) {
            ASSERT_EQ(mt_next(&mt), reference()) << "seed " << seed << " output " << i;
        }
    }
}

TEST(FrameMt, UnseededGeneratorStartsFromTheDefaultSeed) {
    MersenneTwister mt = {};
    std::mt19937 reference;  // 5489
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(mt_next(&mt), reference());
    EXPECT_EQ(mt.seeded, 1);
}

TEST(FrameMt, SeedingClearsTheCachedRangeAndCountsDraws) {
    MersenneTwister mt = {};
    mt_seed(&mt, 7);
    const uint64_t before = mt_draw_count();
    mt_uniform(&mt, 400);
    EXPECT_EQ(mt.cached_range, 400);
    EXPECT_GE(mt_draw_count(), before + 1);
    mt_seed(&mt, 7);
    EXPECT_EQ(mt.cached_range, 0);
    EXPECT_EQ(mt.next_index, 0);
}

TEST(FrameMt, UniformWithoutARangeConsumesNothing) {
    MersenneTwister mt = {};
    mt_seed(&mt, 42);
    std::mt19937 reference(42);
    const uint64_t before = mt_draw_count();
    EXPECT_EQ(mt_uniform(&mt, 0), 0u);
    EXPECT_EQ(mt_uniform(&mt, -5), 0u);
    EXPECT_EQ(mt_draw_count(), before);
    EXPECT_EQ(mt_next(&mt), reference());
}

TEST(FrameMt, UniformOfOneIsZeroAndDrawsOnce) {
    MersenneTwister mt = {};
    mt_seed(&mt, 42);
    std::mt19937 reference(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(mt_uniform(&mt, 1), 0u);
    reference.discard(50);
    EXPECT_EQ(mt_next(&mt), reference());
    EXPECT_EQ(mt.range_shift, 31);
}

TEST(FrameMt, UniformScalesTheRange) {
    struct Case {
        int n;
        uint32_t scaled;
        int shift;
    };
    const Case cases[] = {
        {400, 400u << 22, 22},        {3, 3u << 29, 29}, {1 << 30, 1u << 31, 1}, {(1 << 30) + 1, (1u << 30) + 1, 0},
        {0x7FFFFFFF, 0x7FFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        MersenneTwister mt = {};
        mt_seed(&mt, 9);
        mt_uniform(&mt, c.n);
        EXPECT_EQ(mt.scaled_range, c.scaled) << c.n;
        EXPECT_EQ(mt.range_shift, c.shift) << c.n;
    }
}

TEST(FrameMt, UniformOf400HandWorked) {
    // Inside the scaled range the draw is shifted down by 22; beyond it the leftover
    // [m, 2^31) is carved into chunks of 400 << 20, 400 << 16, ... down to 400 << 0,
    // leaving a last 48 values that ask for a fresh draw.
    struct Case {
        uint32_t first_draw;
        uint32_t second_draw;
        uint32_t expected;
        uint64_t raw_outputs;
    };
    const Case cases[] = {
        {0, 0, 0, 1},
        {M400 - 1, 0, 399, 1},
        {M400, 0, 0, 1},                                   // first leftover chunk, t = 20
        {M400 + (400u << 20) - 1, 0, 399, 1},
        {M400 + (400u << 20), 0, 0, 1},                    // second chunk, t = 16
        {M400 + (400u << 20) + (400u << 16) - 1, 0, 399, 1},
        {SPAN - 49, 0, 399, 1},                            // the last value of the last chunk (t = 0)
        {SPAN - 48, 5u << 22, 5, 2},                       // the 48 values left over: draw again
        {SPAN - 1, 1, 0, 2},
    };
    for (const Case& c : cases) {
        MersenneTwister mt = planted({raw_for(c.first_draw) | 1u, raw_for(c.second_draw)});
        const uint64_t before = mt_draw_count();
        EXPECT_EQ(mt_uniform(&mt, 400), c.expected) << c.first_draw;
        EXPECT_EQ(mt_draw_count() - before, c.raw_outputs) << c.first_draw;
    }
}

TEST(FrameMt, UniformStaysInRangeWithAlternatingRanges) {
    MersenneTwister mt = {};
    mt_seed(&mt, 300);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LT(mt_uniform(&mt, 400), 400u);
        ASSERT_EQ(mt.scaled_range, 400u << 22);
        ASSERT_LT(mt_uniform(&mt, 7), 7u);  // each change of range rescales
        ASSERT_EQ(mt.cached_range, 7);
        ASSERT_EQ(mt.scaled_range, 7u << 28);
    }
}
