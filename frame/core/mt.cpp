// MT19937 for the stage code, with a range reduction that reuses the leftover of a
// rejected draw instead of throwing it away.
#include "frame/core/mt.h"

MersenneTwister mt_rng = {};

namespace {

constexpr int MT_N = 624;
constexpr int MT_M = 397;
constexpr uint32_t MT_MATRIX = 0x9908B0DFu;
constexpr uint32_t MT_DEFAULT_SEED = 5489u;
constexpr uint32_t RANGE_FLOOR = 1u << 30;  // the scaled range lies above this
constexpr uint64_t DRAW_SPAN = 1ull << 31;  // a draw is a 31-bit number

uint64_t draw_count = 0;

void regenerate(MersenneTwister* mt) {
    uint32_t* s = mt->state;
    for (int k = 0; k < MT_N; ++k) {
        uint32_t y = (s[k] & 0x80000000u) | (s[(k + 1) % MT_N] & 0x7FFFFFFFu);
        s[k] = s[(k + MT_M) % MT_N] ^ (y >> 1) ^ ((y & 1u) ? MT_MATRIX : 0u);
    }
}

}  // namespace

void mt_seed(MersenneTwister* mt, uint32_t seed) {
    mt->state[0] = seed;
    for (uint32_t i = 1; i < MT_N; ++i) {
        uint32_t prev = mt->state[i - 1];
        mt->state[i] = 1812433253u * (prev ^ (prev >> 30)) + i;
    }
    mt->next_index = 0;
    mt->seeded = 1;
    mt->cached_range = 0;
}

uint32_t mt_next(MersenneTwister* mt) {
    if (mt->next_index == 0) {
        if (mt->seeded != 1) mt_seed(mt, MT_DEFAULT_SEED);
        regenerate(mt);
    }
    uint32_t y = mt->state[mt->next_index];
    mt->next_index = (mt->next_index + 1 < MT_N) ? mt->next_index + 1 : 0;
    ++draw_count;

    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t mt_uniform(MersenneTwister* mt, int n) {
    if (n <= 0) return 0;
    const uint32_t range = static_cast<uint32_t>(n);
    if (n != mt->cached_range) {
        mt->cached_range = n;
        if (range <= RANGE_FLOOR) {
            int shift = 1;
            while ((static_cast<uint64_t>(range) << shift) <= RANGE_FLOOR) ++shift;
            mt->scaled_range = range << shift;
            mt->range_shift = shift;
        } else {
            mt->scaled_range = range;
            mt->range_shift = 0;
        }
    }
    const uint32_t m = mt->scaled_range;
    for (;;) {
        uint32_t x = mt_next(mt) >> 1;
        if (x < m) return x >> mt->range_shift;

        // The draw fell into the leftover [m, 2^31): carve that into chunks that are
        // n times a power of two and take the position inside the chunk it lands in.
        uint32_t r = static_cast<uint32_t>(DRAW_SPAN - m);
        uint32_t v = x - m;
        uint32_t d = m;
        int t = mt->range_shift;
        while (r >= range) {
            while (d > r) {
                d >>= 1;
                --t;
            }
            if (v < d) return v >> t;
            r -= d;
            v -= d;
        }
    }
}

uint64_t mt_draw_count() { return draw_count; }
