// A fingerprint of the game state that the in-game update pass reads or writes, the part
// scripts' kept values included, for checking that a replay repeats its recording frame
// by frame; and a readable dump. Left out by design: the play mode, the pause and continue
// panels and the keys the devices give during playback (a recording and its playback
// differ there), the stage title timer and the transition (moved by the drawing pass), a
// mission's bonus (read only after a start sets it) and a finished conversation's fields.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

uint64_t play_digest();
// The readable fields printed beside a digest (score, lives, position, generators, list sizes).
std::string play_digest_fields();
// Play-state globals, the part scripts' kept values, then one line per enemy.
void play_dump(FILE* out);
