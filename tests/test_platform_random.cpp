// The library's random generator and angle conversions, in single precision.
#include <gtest/gtest.h>

#include "platform/luna.h"

TEST(PlatformRandom, SeedOneGivesTheKnownSequence) {
    SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(RandRaw(), e);
}

TEST(PlatformRandom, StateAndDrawCountFollowEachDraw) {
    SeedRandom(1);
    uint64_t before = RandDrawCount();
    RandRaw();
    EXPECT_EQ(RandState(), 2745024u);  // 1 x 214013 + 2531011
    SetRandState(0xFFFFFFFFu);
    EXPECT_EQ(RandRaw(), 35);  // the state wraps to 2316998, whose bits 16 to 30 are 35
    EXPECT_EQ(RandState(), 2316998u);
    RandInt(0, 9);
    RandFloat(0, 1);
    EXPECT_EQ(RandDrawCount() - before, 5u);  // RandInt draws twice, RandFloat once
}

TEST(PlatformRandom, RandIntUsesTheProductOfTwoDraws) {
    // Seed 1234 draws 4068 then 213, whose product is 866484.
    struct Case {
        int lo, hi, expected;
    };
    const Case cases[] = {
        {0, 9, 4},                 // 866484 mod 10
        {-5, 5, -2},               // -5 + 866484 mod 11 (3)
        {100, 100, 100},           // a range of one
        {3, 1000000, 866487},      // the product below the range: 3 + all of it
        {10, 0, 10},               // a reversed range of -9 divides the product evenly
    };
    for (const Case& c : cases) {
        SeedRandom(1234);
        EXPECT_EQ(RandInt(c.lo, c.hi), c.expected) << c.lo << ".." << c.hi;
    }
    SeedRandom(7);
    EXPECT_EQ(RandInt(4, 3), 4);  // an empty range gives lo instead of dividing by zero
}

TEST(PlatformRandom, RandFloatInSinglePrecision) {
    SeedRandom(1);  // first draw 41: -1 + 41 x 3.0518509e-05 x 3.5, each step rounded to float
    EXPECT_EQ(RandFloat(-1.0f, 2.5f), -0.995620608f);
    SeedRandom(99);
    for (int i = 0; i < 1000; ++i) {
        float f = RandFloat(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(PlatformRandom, AngleConversions) {
    EXPECT_EQ(RadianToAngle(0.6f), 6258);  // 6258.23 truncated
    EXPECT_EQ(RadianToAngle(3.14159265f), 32768);  // the float nearest pi lands on the half turn
    EXPECT_EQ(RadianToAngle(-1.0f), (-10430) & 0xFFFF);  // truncation toward zero, then the mask
    EXPECT_EQ(RadianToAngle(7.0f), 7476);  // 73012.65 truncated, less a whole turn of 65536
    EXPECT_EQ(DegreeToAngle(90.0f), 16384);
    EXPECT_EQ(DegreeToAngle(-45.5f), -8283);  // -8283.02 truncated, not masked
    EXPECT_EQ(DegreeToAngle(720.0f), 131072);
    EXPECT_EQ(AngleToRadian(16384), 1.57079637f);  // the float nearest pi / 2
    EXPECT_EQ(AngleToRadian(65536 + 100), AngleToRadian(100));
    EXPECT_EQ(AngleToRadian(-1), 6.28308964f);  // 65535 steps, just short of a whole turn
}
