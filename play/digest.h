// A fingerprint of all game state that the in-game update pass reads or writes, for
// checking that a replay repeats its recording frame by frame; and a readable dump.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

uint64_t play_digest();
// The readable fields printed beside a digest (score, lives, position, generators, list sizes).
std::string play_digest_fields();
// Play-state globals, then one line per enemy.
void play_dump(FILE* out);
