// The one shape test every contact goes through.
#include <gtest/gtest.h>

#include "enemies/collision.h"

namespace {

// Runs hit_test_shapes over a table of placed shape pairs and compares its answer with the
// expected one. A row gives position, shape and angle for both sides, and the pairs cover circles,
// boxes, turned boxes, a shape with both parts, and empty shapes. Mixed pairs appear in both
// orders, since either side may hold the circle.
struct ShapeCase {
    const char* name;
    Vec2 pos_a;
    HitShape a;
    float angle_a;
    Vec2 pos_b;
    HitShape b;
    float angle_b;
    bool touch;
};

// HitShape holds half width, half height and radius; zeros switch the box or the circle off.
const HitShape circle5{0, 0, 5};
const HitShape none{0, 0, 0};

// Boundaries differ by pair. A circle of radius 5 still touches a box edge at 20 + 5 = 25, but
// circles exactly 10 apart, a corner exactly 5 away (offset 3, 4) and boxes edge to edge do not.
const ShapeCase cases[] = {
    {"circles 10 apart", {0, 0}, circle5, 0, {10, 0}, circle5, 0, false},
    {"circles 9.99 apart", {0, 0}, circle5, 0, {9.99f, 0}, circle5, 0, true},
    {"circle on the middle of a box edge", {0, 0}, {20, 10, 0}, 0, {20, 0}, circle5, 0, true},
    {"circle touching a box edge from outside", {0, 0}, {20, 10, 0}, 0, {25, 0}, circle5, 0, true},
    {"circle 5 from a corner, diagonally outside", {0, 0}, {10, 10, 0}, 0, {13, 14}, circle5, 0, false},
    {"circle just inside 5 of a corner", {0, 0}, {10, 10, 0}, 0, {13, 13.9f}, circle5, 0, true},
    {"circle inside a box", {0, 0}, {30, 30, 0}, 0, {5, 5}, circle5, 0, true},
    {"circle beside a turned box", {0, 0}, {40, 5, 0}, PI_F / 2, {30, 0}, circle5, 0, false},
    {"circle at the end of a turned box", {0, 0}, {40, 5, 0}, PI_F / 2, {0, 42}, circle5, 0, true},
    {"circle as A, box as B", {25, 0}, circle5, 0, {0, 0}, {20, 10, 0}, 0, true},
    {"circle as A, turned box as B", {30, 0}, circle5, 0, {0, 0}, {40, 5, 0}, PI_F / 2, false},
    {"small box inside a large one", {0, 0}, {50, 50, 0}, 0, {10, 10}, {5, 3, 0}, 0.3f, true},
    {"large box inside as B", {10, 10}, {5, 3, 0}, 0, {0, 0}, {50, 50, 0}, 0, true},
    {"boxes rejected quickly 50 apart", {0, 0}, {16, 12, 0}, 0, {50, 0}, {5, 3, 0}, 0, false},
    {"boxes overlapping", {0, 0}, {16, 12, 0}, 0, {18, 0}, {5, 3, 0}, 0, true},
    {"boxes with touching edges", {0, 0}, {10, 10, 0}, 0, {20, 0}, {10, 10, 0}, 0, false},
    {"parallel boxes 20 apart", {0, 0}, {30, 5, 0}, 0, {0, 20}, {30, 5, 0}, 0, false},
    {"the same boxes, one turned across", {0, 0}, {30, 5, 0}, 0, {0, 20}, {30, 5, 0}, PI_F / 2, true},
    {"turned box corner into a box", {0, 0}, {10, 10, 0}, 0, {23, 0}, {10, 10, 0}, PI_F / 4, true},
    {"turned box corner short of a box", {0, 0}, {10, 10, 0}, 0, {25, 0}, {10, 10, 0}, PI_F / 4, false},
    {"the circle of a box-and-circle shape", {0, 0}, {20, 50, 30}, 0, {33, 0}, circle5, 0, true},
    {"beyond both parts of that shape", {0, 0}, {20, 50, 30}, 0, {36, 0}, circle5, 0, false},
    {"an empty shape touches nothing", {0, 0}, none, 0, {0, 0}, {20, 20, 20}, 0, false},
    {"a circle against an empty shape", {0, 0}, circle5, 0, {0, 0}, none, 0, false},
};

TEST(EnemiesShapes, TableOfPairs) {
    for (const ShapeCase& c : cases) {
        // The call takes both positions, then both shapes, then both angles, unlike the row's
        // order. EXPECT lets the remaining rows run after a failure, and the name tells which row
        // failed.
        EXPECT_EQ(hit_test_shapes(&c.pos_a, &c.pos_b, &c.a, &c.b, c.angle_a, c.angle_b), c.touch) << c.name;
    }
}

}  // namespace
