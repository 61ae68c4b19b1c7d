// Small effect and sound idioms shared by the enemy framework, movers and scripts.
#pragma once

#include "frame/core/maths.h"
#include "sound/sound_tables.h"

// Plays id through its stamp when at least `frames` frames of frame_count have passed
// since its last stamped play.
void play_se_limited(int id, int frames);

// n explosions (effect 10) at pos jittered by RandFloat(-dx, dx), RandFloat(-dy, dy),
// angle RandFloat(-pi, pi) (drawn in that order), the k-th delayed by k x delay_step
// frames; on_top puts each on effect layer 1.
void explosion_fan(const Vec2* pos, float dx, float dy, int n, int delay_step, bool on_top);

// The ring: ten effects 16 at angles k x 0.1 x 2 pi around `fragments`, then the
// notice band (effect 66) at `notice`.
void ring_burst(const Vec2* fragments, const Vec2* notice);
// The usual ring: fragments at pos, the notice 30 pixels above it.
void ring_burst_at(const Vec2* pos);

// Appends an enemy bullet: age 0, the given angle (drawing and hit test) and heading.
void add_enemy_bullet(int type, float x, float y, float angle, float direction, float speed, const HitShape& shape);
