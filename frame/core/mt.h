// The game's own MT19937 generator for stage code.
#pragma once

#include <cstdint>

struct MersenneTwister {
    uint32_t state[624];
    int32_t next_index;
    int32_t seeded;
    int32_t cached_range;
    uint32_t scaled_range;
    int32_t range_shift;
};

extern MersenneTwister mt_rng;

void mt_seed(MersenneTwister* mt, uint32_t seed);
uint32_t mt_next(MersenneTwister* mt);
uint32_t mt_uniform(MersenneTwister* mt, int n);
uint64_t mt_draw_count();  // raw outputs since program start (digests)
