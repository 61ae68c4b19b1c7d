// The software draw mode paints runs of pixels four at a time: every pixel of a run must
// come out as the one-pixel arithmetic gives it, whatever its place in the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/luna_test.h"

namespace {

constexpr int kWidth = 13;  // three runs of four and one pixel left over

// Texel i: its own colour and alpha, from fully clear to opaque.
uint32_t texel(int i) {
    const uint32_t a = i == 0 ? 0 : (i == kWidth - 1 ? 255 : uint32_t(i * 19 + 7));
    return a << 24 | uint32_t(250 - i * 13) << 16 | uint32_t(i * 17 + 3) << 8 | uint32_t(90 + i * 11);
}

uint32_t channel(uint32_t c, int shift) { return c >> shift & 0xFF; }

// One pixel as the drawing arithmetic defines it: the texel times the colour (each
// channel over 255, rounded down), then blended onto the screen pixel.
uint32_t expected(uint32_t screen, uint32_t t, uint32_t colour, int blend) {
    uint32_t s[4], d[4];  // b, g, r, a
    for (int k = 0; k < 4; ++k) {
        s[k] = channel(t, 8 * k) * channel(colour, 8 * k) / 255;
        d[k] = channel(screen, 8 * k);
    }
    const uint32_t a = s[3];
    uint32_t out[4];
    for (int k = 0; k < 3; ++k) {
        if (blend == BLEND_NONE) out[k] = s[k];
        else if (blend == BLEND_ADD) out[k] = std::min<uint32_t>(d[k] + s[k] * a / 255, 255);
        else out[k] = (s[k] * a + d[k] * (255 - a)) / 255;
    }
    return out[2] << 16 | out[1] << 8 | out[0];
}

TEST(DeterminismSoftwareDraw, EveryPixelOfARunBlendsAsOnePixelDoes) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kWidth; ++i) {
        const uint32_t t = texel(i);
        rgba.insert(rgba.end(), {uint8_t(t >> 16), uint8_t(t >> 8), uint8_t(t), uint8_t(t >> 24)});
    }
    const std::string archive = testing::TempDir() + "determinism_software_draw.dat";
    ASSERT_TRUE(write_archive(archive, {{"strip", encode_png(kWidth, 1, rgba)}}));
    LunaInitHeadless({LunaDrawMode::Software});
    Texture* strip = CreateTextureFromArchive(archive.c_str(), "strip", 1, nullptr);
    ASSERT_TRUE(strip->Loaded());

    const uint32_t screen = 0xFF3A7FC4;
    struct Case {
        uint32_t colour;
        int blend;
    };
    const Case cases[] = {
        {0xFFFFFFFF, BLEND_ALPHA}, {0xC080FF40, BLEND_ALPHA}, {0xFFFFFFFF, BLEND_ADD},
        {0x90FF2080, BLEND_ADD},   {0xFFFFFFFF, BLEND_NONE},  {0x7F40C0FF, BLEND_NONE},
    };
    for (const Case& c : cases) {
        ClearScreen(screen);
        // One row at the left edge, and one starting at an odd place.
        strip->Draw({0, 0, float(kWidth), 1}, 0, {0, 0, float(kWidth), 1}, c.colour, c.blend);
        strip->Draw({101, 5, float(101 + kWidth), 6}, 0, {0, 0, float(kWidth), 1}, c.colour, c.blend);
        Present();
        std::vector<uint32_t> px;
        ASSERT_TRUE(LunaReadFrame(px));
        for (int i = 0; i < kWidth; ++i) {
            const uint32_t want = expected(screen, texel(i), c.colour, c.blend);
            EXPECT_EQ(px[size_t(i)] & 0xFFFFFF, want) << std::hex << "colour " << c.colour << " blend " << c.blend
                                                       << " texel " << i;
            EXPECT_EQ(px[5 * 640 + 101 + size_t(i)] & 0xFFFFFF, want) << std::hex << "colour " << c.colour
                                                                       << " blend " << c.blend << " texel " << i;
        }
    }
    strip->Release();
    LunaShutdownHeadless();
    std::remove(archive.c_str());
}

}  // namespace
