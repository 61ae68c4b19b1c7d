// Angle helpers, rotation, triangle tests, digits and the level factor, in single precision.
#include <gtest/gtest.h>

#include "frame/core/maths.h"

namespace {
constexpr float PI = 3.1415927f;
constexpr float HALF_PI = 1.5707964f;
}  // namespace

TEST(FrameMaths, WrapAngle) {
    float hundred = 100.0f;
    for (int i = 0; i < 16; ++i) hundred = hundred - TWO_PI_F;
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {7.0f, 7.0f - 6.2831855f}, {-7.0f, -7.0f + 6.2831855f}, {PI, PI}, {-PI, -PI}, {0.5f, 0.5f}, {100.0f, hundred},
    };
    for (const Case& c : cases) {
        float a = c.in;
        wrap_angle(&a);
        EXPECT_EQ(a, c.out) << c.in;
    }
}

TEST(FrameMaths, TurnSign) {
    struct Case {
        float angle, target;
        int sign;
        float wrapped_angle;
    };
    // clang-format off
    const Case cases[] = {
        {1.0f, 1.0f, -1, 1.0f},   // equal: -1
        {0.0f, 1.0f, 1, 0.0f},
        {0.0f, -1.0f, -1, 0.0f},
        {3.0f, -3.0f, 1, 3.0f},   // the short way across pi
        {-3.0f, 3.0f, -1, -3.0f},
        {7.0f, 0.0f, -1, 7.0f - TWO_PI_F},  // the caller's angle is wrapped in place
    };
    // clang-format on
    for (const Case& c : cases) {
        float a = c.angle;
        EXPECT_EQ(turn_sign(&a, c.target), c.sign) << c.angle << " -> " << c.target;
        EXPECT_EQ(a, c.wrapped_angle);
    }
}

TEST(FrameMaths, TurnToward) {
    struct Case {
        float angle, target, step, out;
    };
    // clang-format off
    const Case cases[] = {
        {3.0f, -3.0f, 0.1f, 3.0f + 0.1f},  // across pi, left above pi
        {0.0f, 0.05f, 0.1f, 0.05f},        // closer than a step: snaps
        {0.0f, 1.0f, 0.1f, 0.1f},
        {0.0f, -1.0f, 0.1f, -0.1f},
        {0.0f, 7.0f, 1.0f, 7.0f - TWO_PI_F},  // the snapped target is wrapped
        {0.5f, 0.5f, 0.0f, 0.5f},          // no step, no difference: unchanged
    };
    // clang-format on
    for (const Case& c : cases) {
        float a = c.angle;
        turn_toward(&a, c.target, c.step);
        EXPECT_EQ(a, c.out) << c.angle << " -> " << c.target;
    }
}

TEST(FrameMaths, Direction8) {
    struct Case {
        float angle;
        int dir;
    };
    const Case cases[] = {
        {0.0f, 4},       {-HALF_PI, 2},    {HALF_PI, 6}, {PI, 0},       {-PI, 0},
        {2.3561945f, 7}, {-2.3561945f, 1}, {0.7f, 5},    {TWO_PI_F, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(direction8(c.angle), c.dir) << c.angle;
}

TEST(FrameMaths, RotateVectorTurnsClockwiseOnScreen) {
    Vec2 v{1.0f, 0.0f};
    EXPECT_EQ(rotate_vector(&v, HALF_PI), &v);
    EXPECT_EQ(v.x, -4.371139e-08f);  // cos of the float nearest pi/2, rounded once
    EXPECT_EQ(v.y, 1.0f);

    Vec2 w{10.0f, 5.0f};
    rotate_vector(&w, 0.5f);
    const double c = std::cos(0.5), s = std::sin(0.5);
    EXPECT_EQ(w.y, static_cast<float>(5.0 * c) + static_cast<float>(10.0 * s));
    EXPECT_EQ(w.x, static_cast<float>(10.0 * c) - static_cast<float>(5.0 * s));
    EXPECT_GT(w.y, 5.0f);  // +x turned toward +y (down)
}

TEST(FrameMaths, FullPrecisionOperandsAreRoundedOnce) {
    // 3 x b lies just above the midpoint between 1 and the next float, but its nearest
    // double is the midpoint itself: rounding through double would give 1.
    EXPECT_EQ(fmul(3.0f, 0x1.555556aaaaaabp-2), 0x1.000002p+0f);
    EXPECT_EQ(fmul(-3.0f, 0x1.555556aaaaaabp-2), -0x1.000002p+0f);
    EXPECT_EQ(fmul(3.0f, 0x1.555556aaaaaaap-2), 1.0f);  // just below: down
    EXPECT_EQ(fadd(1.0f, 0x1.0000000000001p-24), 0x1.000002p+0f);
    EXPECT_EQ(fadd(1.0f, 0x1p-24), 1.0f);               // an exact tie goes to even
    EXPECT_EQ(fmul(2.0f, 0.25), 0.5f);
}

TEST(FrameMaths, PointSide) {
    const Vec2 a{0, 0}, b{10, 0};
    struct Case {
        Vec2 c, d;
        float product;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 5}, {3, 7}, 3500.0f},    // same side: positive
        {{0, 5}, {0, -5}, -2500.0f},  // opposite sides: negative
        {{4, 0}, {3, 7}, 0.0f},       // on the line
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(point_side(&a, &b, &c.c, &c.d), c.product);
}

TEST(FrameMaths, PointInTriangle) {
    const Vec2 a{0, 0}, b{10, 0}, c{0, 10};
    struct Case {
        Vec2 p;
        bool inside;
    };
    // clang-format off
    const Case cases[] = {
        {{1, 1}, true}, {{5, 5}, true} /* on the edge b-c */, {{0, 3}, true} /* on the edge a-c */,
        {{10, 10}, false}, {{-1, 1}, false}, {{3, -0.5f}, false},
    };
    // clang-format on
    for (const Case& k : cases) EXPECT_EQ(point_in_triangle(&a, &b, &c, &k.p), k.inside) << k.p.x << "," << k.p.y;

    const Vec2 la{0, 0}, lb{5, 5}, lc{10, 10}, on_line{2, 2};
    EXPECT_FALSE(point_in_triangle(&la, &lb, &lc, &on_line));  // degenerate
}

TEST(FrameMaths, DigitsAndLevelFactor) {
    const std::pair<int, int> digit_counts[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {-5, 1}, {2147483647, 10}};
    for (auto [value, digits] : digit_counts) EXPECT_EQ(count_digits(value), digits) << value;

    EXPECT_EQ(digit_at(1234, 1), 4);
    EXPECT_EQ(digit_at(1234, 2), 3);
    EXPECT_EQ(digit_at(1234, 4), 1);
    EXPECT_EQ(digit_at(1234, 5), 0);
    EXPECT_EQ(digit_at(2000000000, 10), 2);

    const int factors[] = {0, 1, 2, 3, 4, 6, 8, 12, 16, 0};
    for (int level = 0; level <= 9; ++level) EXPECT_EQ(level_factor(level), factors[level]) << level;
    EXPECT_EQ(level_factor(-1), 0);
}
