// Angles, aiming, rotation, triangle tests, digits and the multiplier factor.
// All of it in single precision exactly as replays need it; sine, cosine and arc
// tangent are taken at full precision and rounded by the operation that uses them.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

struct Vec2 {
    float x = 0;
    float y = 0;
};

struct HitShape {
    float half_width = 0;
    float half_height = 0;
    float radius = 0;
};

constexpr float PI_F = 3.1415927f;
constexpr float TWO_PI_F = 6.2831855f;

void wrap_angle(float* angle);
int turn_sign(float* angle, float target);
void turn_toward(float* angle, float target, float max_step);
int direction8(float angle);
Vec2* rotate_vector(Vec2* v, float angle);
float angle_to_player(const Vec2* from, int player);  // defined with the player (play/)
float point_side(const Vec2* a, const Vec2* b, const Vec2* c, const Vec2* d);
bool point_in_triangle(const Vec2* a, const Vec2* b, const Vec2* c, const Vec2* p);
int count_digits(int value);
int digit_at(int value, int n);
int level_factor(int level);
// A panel's slide offset: s * s / 2 with the sign of s.
int slide_offset(int s);

// Full-precision trigonometry, rounded to float only by the caller's next step.
double fsin(float a);
double fcos(float a);
double fatan2(float y, float x);

// One single-precision operation with a full-precision operand: the exact result is
// rounded once to float. A plain float(double) conversion after a double operation would
// round twice; that differs from one rounding only when the double lands exactly halfway
// between two floats, so only then is the exact error looked at.
namespace maths_detail {
inline bool halfway_between_floats(double p) { return (std::bit_cast<uint64_t>(p) & 0x1FFFFFFFull) == 0x10000000ull; }
inline float round_once(double p, double error) {
    if (error != 0.0) p = std::nextafter(p, error > 0.0 ? HUGE_VAL : -HUGE_VAL);
    return static_cast<float>(p);
}
}  // namespace maths_detail

// a * b where b is a full-precision value (a sine, a cosine, a double constant).
inline float fmul(float a, double b) {
    const double p = static_cast<double>(a) * b;
    if (!maths_detail::halfway_between_floats(p)) return static_cast<float>(p);
    return maths_detail::round_once(p, std::fma(static_cast<double>(a), b, -p));
}
// Where the game uses a constant at double precision (1/300, 1.2, 0.002, 0.001, 1.5).
inline float fmul_d(float a, double k) { return fmul(a, k); }
// a + b where b is a full-precision value.
inline float fadd(float a, double b) {
    const double ad = static_cast<double>(a);
    const double p = ad + b;
    if (!maths_detail::halfway_between_floats(p)) return static_cast<float>(p);
    const double bb = p - ad;
    return maths_detail::round_once(p, (ad - (p - bb)) + (b - bb));
}
// Truncation toward zero of a real.
inline int32_t ftrunc(float v) { return static_cast<int32_t>(v); }
