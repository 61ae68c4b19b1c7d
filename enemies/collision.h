// Every contact in the play field: one shape test and the once-per-frame pass.
#pragma once

#include "frame/maths.h"
#include "frame/settings.h"

// Whether two shapes (each a turned box and/or a circle) overlap.
bool hit_test_shapes(const Vec2* pos_a, const Vec2* pos_b, const HitShape* a, const HitShape* b, float angle_a,
                     float angle_b);

// The collision pass, in its fixed order; nothing while the stage is being left.
void run_collisions();
void collide_enemies();
void collide_missiles_with_attacks();
void cancel_bullets_by_attacks();
void collide_missiles_with_rockets();
void collide_player();
