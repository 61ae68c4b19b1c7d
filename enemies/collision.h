// Every contact in the play field: one shape test and the once-per-frame pass.
#pragma once

#include "frame/core/maths.h"

// How far from its centre a shape can reach: its radius, or its box's half width plus
// half height (at least the half diagonal, whatever the angle); 0 for an empty shape.
inline float shape_reach(const HitShape* s) {
    const float box =
        s->half_width > 0.0f ? s->half_width + (s->half_height < 0.0f ? -s->half_height : s->half_height) : 0.0f;
    const float circle = s->radius > 0.0f ? s->radius : 0.0f;
    return box > circle ? box : circle;
}

// The tests of hit_test_shapes for shapes within reach of each other.
bool hit_test_near_shapes(const Vec2* pos_a, const Vec2* pos_b, const HitShape* a, const HitShape* b, float angle_a,
                          float angle_b);

// Whether two shapes (each a turned box and/or a circle) overlap. Shapes farther apart
// than both their reaches (and a pixel for rounding) touch in none of the tests.
inline bool hit_test_shapes(const Vec2* pos_a, const Vec2* pos_b, const HitShape* a, const HitShape* b, float angle_a,
                            float angle_b) {
    const float reach = shape_reach(a) + shape_reach(b) + 1.0f;
    const float dx = pos_a->x - pos_b->x;
    const float dy = pos_a->y - pos_b->y;
    if (!(dx <= reach && -dx <= reach && dy <= reach && -dy <= reach)) return false;
    return hit_test_near_shapes(pos_a, pos_b, a, b, angle_a, angle_b);
}

// The collision pass, in its fixed order; nothing while the stage is being left.
void run_collisions();
void collide_enemies();
void collide_missiles_with_attacks();
void cancel_bullets_by_attacks();
void collide_missiles_with_rockets();
void collide_player();
