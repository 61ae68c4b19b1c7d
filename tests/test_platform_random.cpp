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
    EXPECT_EQ(RandState(), 1u * 214013u + 2531011u);
    SetRandState(0xFFFFFFFFu);
    EXPECT_EQ(RandRaw(), int(((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFF));
    RandInt(0, 9);
    RandFloat(0, 1);
    EXPECT_EQ(RandDrawCount() - before, 5u);  // RandInt draws twice, RandFloat once
}

TEST(PlatformRandom, RandIntUsesTheProductOfTwoDraws) {
    struct Case {
        int lo, hi;
    };
    for (Case c : {Case{0, 9}, Case{-5, 5}, Case{100, 100}, Case{3, 1000000}, Case{10, 0}}) {
        SeedRandom(1234);
        int r1 = RandRaw();
        int r2 = RandRaw();
        SeedRandom(1234);
        EXPECT_EQ(RandInt(c.lo, c.hi), c.lo + (r1 * r2) % (c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
    }
    SeedRandom(7);
    EXPECT_EQ(RandInt(4, 3), 4);  // an empty range gives lo instead of dividing by zero
}

TEST(PlatformRandom, RandFloatFormulaInSinglePrecision) {
    SeedRandom(1);  // first draw 41
    volatile float scale = 3.0518509e-05f;
    float expected = ((41.0f * scale) * (2.5f - -1.0f)) + -1.0f;
    EXPECT_EQ(RandFloat(-1.0f, 2.5f), expected);
    SeedRandom(99);
    for (int i = 0; i < 1000; ++i) {
        float f = RandFloat(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(PlatformRandom, AngleConversions) {
    EXPECT_EQ(RadianToAngle(0.6f), int(0.6f * 10430.378f) & 0xFFFF);
    EXPECT_EQ(RadianToAngle(3.14159265f), 32768);  // the float nearest pi lands on the half turn
    EXPECT_EQ(RadianToAngle(-1.0f), (-10430) & 0xFFFF);  // truncation toward zero, then the mask
    EXPECT_EQ(RadianToAngle(7.0f), int(7.0f * 10430.378f) & 0xFFFF);
    EXPECT_EQ(DegreeToAngle(90.0f), 16384);
    EXPECT_EQ(DegreeToAngle(-45.5f), -8283);  // -8283.02 truncated, not masked
    EXPECT_EQ(DegreeToAngle(720.0f), 131072);
    EXPECT_EQ(AngleToRadian(16384), 16384.0f * 9.5873802e-05f);
    EXPECT_EQ(AngleToRadian(65536 + 100), AngleToRadian(100));
    EXPECT_EQ(AngleToRadian(-1), 65535.0f * 9.5873802e-05f);
}
