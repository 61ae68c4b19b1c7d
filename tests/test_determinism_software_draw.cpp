// The software draw mode paints runs of pixels in vectors, four or eight at a time, and
// walks turned sprites several rows at once: every pixel must come out as the one-pixel
// arithmetic and a plain pixel-by-pixel drawing give it, whatever its place in the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/luna_test.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kWidth = 13;  // three runs of four and one pixel left over; one of eight and five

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
    if (blend == BLEND_NONE) out[3] = a;
    else if (blend == BLEND_ADD) out[3] = d[3];
    else out[3] = (255 * a + d[3] * (255 - a)) / 255;
    return out[3] << 24 | out[2] << 16 | out[1] << 8 | out[0];
}

std::vector<uint8_t> rgba_of(const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> rgba;
    for (uint32_t t : argb) rgba.insert(rgba.end(), {uint8_t(t >> 16), uint8_t(t >> 8), uint8_t(t), uint8_t(t >> 24)});
    return rgba;
}

std::vector<uint32_t> frame() {
    Present();
    std::vector<uint32_t> px;
    EXPECT_TRUE(LunaReadFrame(px));
    px.resize(size_t(kScreenW) * kScreenH);
    return px;
}

TEST(DeterminismSoftwareDraw, EveryPixelOfARunBlendsAsOnePixelDoes) {
    std::vector<uint32_t> strip;
    for (int i = 0; i < kWidth; ++i) strip.push_back(texel(i));
    const std::string archive = testing::TempDir() + "determinism_software_draw.dat";
    ASSERT_TRUE(write_archive(archive, {{"strip", encode_png(kWidth, 1, rgba_of(strip))}}));
    LunaInitHeadless({LunaDrawMode::Software});
    Texture* texture = CreateTextureFromArchive(archive.c_str(), "strip", 1, nullptr);
    ASSERT_TRUE(texture->Loaded());

    const uint32_t screen = 0xFF3A7FC4;
    struct Case {
        uint32_t colour;
        int blend;
    };
    const Case cases[] = {
        {0xFFFFFFFF, BLEND_ALPHA}, {0xC080FF40, BLEND_ALPHA}, {0xFFFFFFFF, BLEND_ADD},
        {0x90FF2080, BLEND_ADD},   {0xFFFFFFFF, BLEND_NONE},  {0x7F40C0FF, BLEND_NONE},
    };
    for (bool narrow : {false, true}) {
        LunaSetSoftwareNarrowVectors(narrow);
        for (const Case& c : cases) {
            ClearScreen(screen);
            // One row at the left edge, and one starting at an odd place.
            texture->Draw({0, 0, float(kWidth), 1}, 0, {0, 0, float(kWidth), 1}, c.colour, c.blend);
            texture->Draw({101, 5, float(101 + kWidth), 6}, 0, {0, 0, float(kWidth), 1}, c.colour, c.blend);
            const std::vector<uint32_t> px = frame();
            for (int i = 0; i < kWidth; ++i) {
                const uint32_t want = expected(screen, texel(i), c.colour, c.blend);
                EXPECT_EQ(px[size_t(i)], want) << std::hex << "colour " << c.colour << " blend " << c.blend << " texel "
                                               << i << " narrow " << narrow;
                EXPECT_EQ(px[5 * 640 + 101 + size_t(i)], want) << std::hex << "colour " << c.colour << " blend "
                                                               << c.blend << " texel " << i << " narrow " << narrow;
            }
        }
    }
    LunaSetSoftwareNarrowVectors(false);
    texture->Release();
    LunaShutdownHeadless();
    std::remove(archive.c_str());
}

// A sheet of texels that differ from their neighbours, alphas from clear to opaque.
constexpr int kSheetW = 40, kSheetH = 24;
uint32_t sheet_texel(int x, int y) {
    const uint32_t h = uint32_t(x * 73 + y * 151) * 2654435761u;
    const uint32_t alpha[] = {0, 255, 255, 17, 128, 200, 254, 1, h >> 24};
    return alpha[(x + 3 * y) % 9] << 24 | (h >> 8 & 0xFFFFFF);
}

// Which texel of a source span [src0, src1) (src1 < src0 mirrors) a coordinate c lies
// in: the one below c when mirrored, held inside the span and the picture.
int texel_index(double c, float src0, float src1, int size) {
    const bool mirrored = src1 < src0;
    int i = int(mirrored ? std::ceil(c) - 1 : std::floor(c));
    const int lo = int(std::floor(std::min(src0, src1))), hi = int(std::ceil(std::max(src0, src1))) - 1;
    i = i < lo ? lo : (i > hi ? hi : i);
    return std::clamp(i, 0, size - 1);
}

// Whether c lies within e of a whole number, where rounding can pick either neighbour.
bool near_whole(double c, double e) { return std::fabs(c - std::round(c)) < e; }

struct Sprite {
    const char* what;
    LunaRect dst, src;
    int angle;
    uint32_t colour;
    int blend;
};

// The sprite drawn pixel by pixel as the drawing defines it: each pixel whose centre,
// turned back about the rectangle's centre, lies inside it takes the texel there. Without
// a turn everything is reckoned in single precision as the drawing does, and every pixel
// must match; turned, in double precision, and a pixel within rounding of the edge or of
// a texel boundary (`unsure`) may come out either way.
void reference(const Sprite& s, const std::vector<uint32_t>& screen, std::vector<uint32_t>* out,
               std::vector<bool>* unsure) {
    *out = screen;
    unsure->assign(screen.size(), false);
    const float w = s.dst.right - s.dst.left, h = s.dst.bottom - s.dst.top;
    const float px = (s.dst.left + s.dst.right) * 0.5f, py = (s.dst.top + s.dst.bottom) * 0.5f;
    const double turn = double(AngleToRadian(s.angle)), cs = std::cos(turn), sn = std::sin(turn);
    for (int y = 0; y < kScreenH; ++y) {
        for (int x = 0; x < kScreenW; ++x) {
            double u, v, tx, ty;
            bool doubt = false;
            if (s.angle == 0) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                if (!(cx >= std::min(s.dst.left, s.dst.right) && cx < std::max(s.dst.left, s.dst.right))) continue;
                if (!(cy >= std::min(s.dst.top, s.dst.bottom) && cy < std::max(s.dst.top, s.dst.bottom))) continue;
                const float tu = (cx - s.dst.left) / w, tv = (cy - s.dst.top) / h;
                u = tu;
                v = tv;
                tx = s.src.left + tu * (s.src.right - s.src.left);
                ty = s.src.top + tv * (s.src.bottom - s.src.top);
                tx = float(tx);
                ty = float(ty);
            } else {
                const double qx = x + 0.5 - px, qy = y + 0.5 - py;
                u = (px + qx * cs + qy * sn - s.dst.left) / w;
                v = (py - qx * sn + qy * cs - s.dst.top) / h;
                constexpr double kEdge = 2e-4, kTexel = 2e-3;
                if (u < -kEdge || u >= 1 + kEdge || v < -kEdge || v >= 1 + kEdge) continue;
                doubt = u < kEdge || u >= 1 - kEdge || v < kEdge || v >= 1 - kEdge;
                tx = s.src.left + u * (s.src.right - s.src.left);
                ty = s.src.top + v * (s.src.bottom - s.src.top);
                doubt = doubt || near_whole(tx, kTexel) || near_whole(ty, kTexel);
            }
            const size_t at = size_t(y) * kScreenW + size_t(x);
            (*unsure)[at] = doubt;
            const uint32_t t = sheet_texel(texel_index(tx, s.src.left, s.src.right, kSheetW),
                                           texel_index(ty, s.src.top, s.src.bottom, kSheetH));
            (*out)[at] = expected(screen[at], t, s.colour, s.blend);
        }
    }
}

// Straight, mirrored, enlarged, shrunk, turned, clipped at every edge, in every blend
// and with colour modulation, in widths around the vector sizes.
// clang-format off
const Sprite kSprites[] = {
    {"at its size", {100, 50, 140, 74}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"at its size, between pixels", {100.25f, 50.5f, 140.25f, 74.5f}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"a cell, one pixel wider", {10, 10, 31, 25}, {5, 3, 25, 18}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"mirrored across", {140, 50, 100, 74}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"mirrored by its source", {300, 50, 340, 74}, {40, 0, 0, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"upside down", {100, 174, 140, 150}, {0, 0, 40, 24}, 0, 0xC0FF8040, BLEND_ALPHA},
    {"enlarged", {200, 100, 299, 160}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"enlarged and mirrored", {299, 300, 200, 360}, {3, 2, 37, 22}, 0, 0xFFFFFFFF, BLEND_ADD},
    {"shrunk", {300, 300, 317, 310}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"one pixel wide", {50, 300, 51, 324}, {7, 0, 8, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"seven wide", {60, 300, 67, 324}, {7, 0, 14, 24}, 0, 0x80FFFFFF, BLEND_ALPHA},
    {"eight wide", {70, 300, 78, 324}, {7, 0, 15, 24}, 0, 0xFFFFFFFF, BLEND_ADD},
    {"nine wide", {80, 300, 89, 324}, {7, 0, 16, 24}, 0, 0xFFFFFFFF, BLEND_NONE},
    {"seventeen wide", {90, 300, 107, 324}, {7, 0, 24, 24}, 0, 0x7F40C0FF, BLEND_NONE},
    {"clipped at the left", {-13, 200, 27, 224}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"clipped at the right", {620, 200, 660, 224}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_ADD},
    {"clipped at the top", {400, -10, 440, 14}, {0, 0, 40, 24}, 0, 0x90FF2080, BLEND_ADD},
    {"clipped at the bottom", {400, 470, 440, 494}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_NONE},
    {"over a corner", {630, -5, 670, 19}, {0, 0, 40, 24}, 0, 0xFFFFFFFF, BLEND_ALPHA},
    {"shrunk and mirrored, two columns left by the right edge", {668, 100, 638, 124}, {0, 0, 40, 24}, 0, 0xFFFFFFFF,
     BLEND_ALPHA},
    {"turned a quarter", {200, 200, 240, 224}, {0, 0, 40, 24}, 16384, 0xFFFFFFFF, BLEND_ALPHA},
    {"turned slightly", {200, 300, 240, 324}, {0, 0, 40, 24}, 1000, 0xFFFFFFFF, BLEND_ALPHA},
    {"turned an eighth, enlarged", {300, 150, 380, 198}, {0, 0, 40, 24}, 8192, 0xFFFFFFFF, BLEND_ALPHA},
    {"turned, a cell", {450, 300, 474, 330}, {5, 3, 29, 21}, 17427, 0xC080FF40, BLEND_ALPHA},
    {"turned half round", {500, 100, 540, 124}, {0, 0, 40, 24}, 32768, 0xFFFFFFFF, BLEND_ADD},
    {"turned and mirrored", {500, 200, 540, 224}, {40, 24, 0, 0}, 5000, 0xFFFFFFFF, BLEND_ALPHA},
    {"turned and shrunk", {560, 400, 580, 412}, {0, 0, 40, 24}, 40000, 0x90FF2080, BLEND_NONE},
    {"turned, clipped at the left", {-15, 100, 25, 124}, {0, 0, 40, 24}, 6000, 0xFFFFFFFF, BLEND_ALPHA},
    {"turned, clipped at the right", {615, 300, 655, 324}, {0, 0, 40, 24}, 60000, 0xFFFFFFFF, BLEND_ADD},
    {"turned, clipped at the top", {100, -12, 140, 12}, {0, 0, 40, 24}, 20000, 0xFFFFFFFF, BLEND_ALPHA},
    {"turned, clipped at the bottom", {100, 468, 140, 492}, {0, 0, 40, 24}, 45000, 0xFFFFFFFF, BLEND_ALPHA},
};
// clang-format on

TEST(DeterminismSoftwareDraw, SpritesComeOutAsDrawnPixelByPixel) {
    std::vector<uint32_t> texels;
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x) texels.push_back(sheet_texel(x, y));
    const std::string archive = testing::TempDir() + "determinism_software_sprites.dat";
    ASSERT_TRUE(write_archive(archive, {{"sheet", encode_png(kSheetW, kSheetH, rgba_of(texels))}}));
    LunaInitHeadless({LunaDrawMode::Software});
    Texture* sheet = CreateTextureFromArchive(archive.c_str(), "sheet", 1, nullptr);
    ASSERT_TRUE(sheet->Loaded());

    for (bool narrow : {false, true}) {
        LunaSetSoftwareNarrowVectors(narrow);
        for (const Sprite& s : kSprites) {
            // A screen of varied colours and alphas under the sprite.
            ClearScreen(0xFF000000);
            sheet->Draw({0, 0, float(kScreenW), float(kScreenH)}, 0, {0, 0, float(kSheetW), float(kSheetH)}, 0xFFFFFFFF,
                        BLEND_NONE);
            const std::vector<uint32_t> under = frame();
            if (s.angle == 0) sheet->Draw(s.dst, 0, s.src, s.colour, s.blend);
            else sheet->DrawRotate(s.dst, 0, s.src, s.angle, s.colour, s.blend);
            const std::vector<uint32_t> got = frame();
            std::vector<uint32_t> want;
            std::vector<bool> unsure;
            reference(s, under, &want, &unsure);
            int painted = 0, sure = 0, wrong = 0;
            for (size_t i = 0; i < got.size(); ++i) {
                if (want[i] != under[i] || unsure[i]) ++painted;
                if (unsure[i]) continue;
                ++sure;
                if (got[i] != want[i] && ++wrong <= 3)
                    ADD_FAILURE() << s.what << (narrow ? " (four at a time)" : "") << ": pixel " << i % kScreenW << ", "
                                  << i / kScreenW << " is " << std::hex << got[i] << ", not " << want[i];
            }
            EXPECT_EQ(wrong, 0) << s.what << (narrow ? " (four at a time)" : "");
            // The case draws something, and most of it is beyond doubt.
            EXPECT_GT(painted, 0) << s.what;
            EXPECT_GT(sure - (int(got.size()) - painted), painted * 9 / 10) << s.what;
        }
    }
    LunaSetSoftwareNarrowVectors(false);
    sheet->Release();
    LunaShutdownHeadless();
    std::remove(archive.c_str());
}

}  // namespace
