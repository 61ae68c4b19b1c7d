// Angles, rotation, triangle tests, digits and the multiplier factor, in single precision.
#include "frame/core/maths.h"

namespace {

constexpr float NEG_PI_F = -3.1415927f;
constexpr float ONE_THIRD_F = 0.33333334f;
constexpr float NINE_PI_EIGHTHS_F = 3.5342917f;
constexpr float FOUR_OVER_PI_F = 1.2732395f;

// Target minus angle, both wrapped first in place, folded back across pi once.
float wrapped_difference(float* angle, float* target) {
    wrap_angle(angle);
    wrap_angle(target);
    // Both values lie in -pi..pi here, so one fold is enough: from 3 to -3 the raw -6 becomes
    // about 0.283, the short way round.
    float d = *target - *angle;
    if (d > PI_F) {
        d = -(TWO_PI_F - d);
    } else if (d < NEG_PI_F) {
        d = d + TWO_PI_F;
    }
    return d;
}

float side_of(const Vec2* a, float dx, float dy, const Vec2* p) { return (p->y - a->y) * dx + (a->x - p->x) * dy; }

}  // namespace

double fsin(float a) { return std::sin(static_cast<double>(a)); }
double fcos(float a) { return std::cos(static_cast<double>(a)); }
double fatan2(float y, float x) { return std::atan2(static_cast<double>(y), static_cast<double>(x)); }

void wrap_angle(float* angle) {
    while (*angle < NEG_PI_F || *angle > PI_F) {
        if (*angle < NEG_PI_F) *angle = *angle + TWO_PI_F;
        if (*angle > PI_F) *angle = *angle - TWO_PI_F;
    }
}

// A zero difference gives -1, and the caller's angle comes back wrapped.
int turn_sign(float* angle, float target) { return wrapped_difference(angle, &target) > 0.0f ? 1 : -1; }

void turn_toward(float* angle, float target, float max_step) {
    const float d = wrapped_difference(angle, &target);
    // A remaining turn shorter than the step lands on the wrapped target instead of swinging past
    // it.
    if (std::fabs(d) < max_step) {
        *angle = target;
    } else if (d > 0.0f) {
        *angle = *angle + max_step;
    } else if (d < 0.0f) {
        *angle = *angle - max_step;
    }
}

int direction8(float angle) {
    wrap_angle(&angle);
    // The sum and product map -pi..pi to about 0.5..8.5, which centres the sectors on multiples of
    // pi/4. Angle 0 gives 4.5, hence 4; the remainder joins 8 with 0 around pi.
    const int k = static_cast<int>((angle + NINE_PI_EIGHTHS_F) * FOUR_OVER_PI_F);
    return k % 8;
}

Vec2* rotate_vector(Vec2* v, float angle) {
    const double c = fcos(angle);
    const double s = fsin(angle);
    // Both old coordinates are kept because v->y is overwritten before v->x is computed from the
    // old y.
    const float x = v->x;
    const float y = v->y;
    v->y = fmul(y, c) + fmul(x, s);
    v->x = fmul(x, c) - fmul(y, s);
    return v;
}

float point_side(const Vec2* a, const Vec2* b, const Vec2* c, const Vec2* d) {
    const float dx = a->x - b->x;
    const float dy = a->y - b->y;
    // Positive when c and d lie on the same side of the line through a and b, negative when they
    // lie on opposite sides.
    return side_of(a, dx, dy, c) * side_of(a, dx, dy, d);
}

bool point_in_triangle(const Vec2* a, const Vec2* b, const Vec2* c, const Vec2* p) {
    if ((a->y - c->y) * (a->x - b->x) == (a->y - b->y) * (a->x - c->x)) return false;
    Vec2 g;
    g.x = ((a->x + b->x) + c->x) * ONE_THIRD_F;
    g.y = ((c->y + b->y) + a->y) * ONE_THIRD_F;
    // The centroid g is inside the triangle, so p must share its side of each edge; a zero
    // product, with p on the line, passes.
    if (point_side(a, b, p, &g) < 0.0f) return false;
    if (point_side(a, c, p, &g) < 0.0f) return false;
    if (point_side(b, c, p, &g) < 0.0f) return false;
    return true;
}

int count_digits(int value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

int digit_at(int value, int n) {
    // n counts from 1 at the units: for 375 and n = 2 one division leaves 37, giving 7.
    for (int i = 1; i < n; ++i) value /= 10;
    return value % 10;
}

int level_factor(int level) {
    static constexpr int FACTORS[8] = {1, 2, 3, 4, 6, 8, 12, 16};
    return (level >= 1 && level <= 8) ? FACTORS[level - 1] : 0;
}

int slide_offset(int s) {
    const int c = s * s / 2;
    return s < 0 ? -c : c;
}
