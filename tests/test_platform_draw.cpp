// Drawing semantics through the recording and software draw modes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "bench/heavy_frame.h"
#include "frame/standins/standin.h"
#include "platform/archive.h"
#include "platform/luna_test.h"
#include "play/game.h"
#include "play/objects/play_state.h"
#include "play_fixture.h"
#include "tests/frame_test_support.h"
#include "tests/fresh_start_fixture.h"

namespace {

// 4x4 picture whose every texel has its own colour.
uint32_t grid_rgb(int x, int y) { return uint32_t(40 + x * 50) << 16 | uint32_t(40 + y * 50) << 8 | 200; }

std::vector<uint8_t> grid_png() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint32_t c = grid_rgb(x, y);
            rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
        }
    return encode_png(4, 4, rgba);
}

// 2x2 fully transparent red.
std::vector<uint8_t> ghost_png() {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {200, 10, 10, 0});
    return encode_png(2, 2, rgba);
}

class PlatformDraw : public testing::Test {
protected:
    void SetUp() override {
        archive_ = testing::TempDir() + "platform_draw.dat";
        std::vector<uint8_t> broken = grid_png();
        broken.resize(40);  // a header that promises a picture but no pixels
        ASSERT_TRUE(write_archive(archive_, {{"grid", grid_png()}, {"ghost", ghost_png()}, {"broken", broken}}));
        LunaInitHeadless({LunaDrawMode::Software});
    }
    void TearDown() override {
        LunaShutdownHeadless();
        std::remove(archive_.c_str());
    }
    Texture* texture(const char* name, int alpha = 1) {
        return CreateTextureFromArchive(archive_.c_str(), name, alpha, nullptr);
    }
    Surface* surface(const char* name) { return CreateSurfaceFromArchive(archive_.c_str(), name, 1, nullptr); }

    // Presents and returns the frame.
    std::vector<uint32_t> frame() {
        Present();
        std::vector<uint32_t> px;
        EXPECT_TRUE(LunaReadFrame(px));
        px.resize(640 * 480);
        return px;
    }
    static uint32_t rgb(const std::vector<uint32_t>& px, int x, int y) {
        return px[size_t(y) * 640 + size_t(x)] & 0xFFFFFF;
    }

    std::string archive_;
    const LunaRect whole_{0, 0, 4, 4};
};

constexpr uint32_t kClear = 0x102030;

}  // namespace

TEST_F(PlatformDraw, StretchMirrorAndRotateClockwise) {
    Texture* t = texture("grid");
    ASSERT_TRUE(t->Loaded());
    EXPECT_EQ(t->Width(), 4);
    struct Case {
        const char* what;
        LunaRect dst;
        int angle;
        // texel seen at the centres of the top-left, top-right, bottom-left, bottom-right blocks
        int tl[2], tr[2], bl[2], br[2];
    };
    const Case cases[] = {
        {"plain", {100, 100, 140, 140}, 0, {0, 0}, {3, 0}, {0, 3}, {3, 3}},
        {"mirrored left-right", {140, 100, 100, 140}, 0, {3, 0}, {0, 0}, {3, 3}, {0, 3}},
        {"mirrored top-bottom", {100, 140, 140, 100}, 0, {0, 3}, {3, 3}, {0, 0}, {3, 0}},
        {"quarter turn clockwise", {100, 100, 140, 140}, 16384, {0, 3}, {0, 0}, {3, 3}, {3, 0}},
        {"quarter turn back", {100, 100, 140, 140}, -16384, {3, 0}, {3, 3}, {0, 0}, {0, 3}},
    };
    for (const Case& c : cases) {
        ClearScreen(0xFF000000 | kClear);
        if (c.angle) t->DrawRotate(c.dst, 0, whole_, c.angle, 0xFFFFFFFF, BLEND_ALPHA);
        else t->Draw(c.dst, 0, whole_, 0xFFFFFFFF, BLEND_ALPHA);
        auto px = frame();
        EXPECT_EQ(rgb(px, 105, 105), grid_rgb(c.tl[0], c.tl[1])) << c.what;
        EXPECT_EQ(rgb(px, 135, 105), grid_rgb(c.tr[0], c.tr[1])) << c.what;
        EXPECT_EQ(rgb(px, 105, 135), grid_rgb(c.bl[0], c.bl[1])) << c.what;
        EXPECT_EQ(rgb(px, 135, 135), grid_rgb(c.br[0], c.br[1])) << c.what;
        EXPECT_EQ(rgb(px, 95, 120), kClear) << c.what;
        EXPECT_EQ(rgb(px, 145, 120), kClear) << c.what;
    }
    t->Release();
}

TEST_F(PlatformDraw, SourceRectangleAndEmptyDestinations) {
    Texture* t = texture("grid");
    ClearScreen(0xFF000000 | kClear);
    t->Draw({0, 0, 10, 10}, 0, {2, 1, 3, 2}, 0xFFFFFFFF, BLEND_ALPHA);  // one texel over 10x10
    t->Draw({50, 50, 50, 90}, 0, whole_, 0xFFFFFFFF, BLEND_ALPHA);      // zero width
    t->Draw({60, 50, 90, 50}, 0, whole_, 0xFFFFFFFF, BLEND_ALPHA);      // zero height
    t->DrawRotate({70, 70, 70, 70}, 0, whole_, 1000, 0xFFFFFFFF, BLEND_ALPHA);
    auto px = frame();
    EXPECT_EQ(rgb(px, 0, 0), grid_rgb(2, 1));
    EXPECT_EQ(rgb(px, 9, 9), grid_rgb(2, 1));
    EXPECT_EQ(rgb(px, 10, 10), kClear);
    for (int y = 40; y < 100; ++y)
        for (int x = 40; x < 100; ++x) ASSERT_EQ(rgb(px, x, y), kClear) << x << "," << y;
    t->Release();
}

TEST_F(PlatformDraw, ColourModulationAlphaAndAdditiveBlend) {
    Texture* t = texture("grid");
    Texture* ghost = texture("ghost");
    Texture* opaque_ghost = texture("ghost", 0);
    ClearScreen(0xFF000000);
    t->Draw({0, 0, 4, 4}, 0, whole_, 0xFF00FF80, BLEND_ALPHA);    // red off, blue halved
    t->Draw({10, 0, 14, 4}, 0, whole_, 0x80FFFFFF, BLEND_ALPHA);  // half transparent over black
    ghost->Draw({20, 0, 24, 4}, 0, {0, 0, 2, 2}, 0xFFFFFFFF, BLEND_ALPHA);
    opaque_ghost->Draw({30, 0, 34, 4}, 0, {0, 0, 2, 2}, 0xFFFFFFFF, BLEND_ALPHA);
    auto px = frame();
    uint32_t g = grid_rgb(0, 0);  // 0x2828C8
    EXPECT_EQ(rgb(px, 0, 0), uint32_t(0x28 << 8 | 0x64));
    uint32_t half = rgb(px, 10, 0);
    EXPECT_NEAR(int(half >> 16), int((g >> 16) / 2), 2);
    EXPECT_NEAR(int(half & 0xFF), int((g & 0xFF) / 2), 2);
    EXPECT_EQ(rgb(px, 20, 0), 0u);                 // its own alpha 0 is kept
    EXPECT_EQ(rgb(px, 30, 0), uint32_t(0xC80A0A));  // alpha flag 0: drawn opaque

    ClearScreen(0xFF404040);
    t->Draw({0, 0, 4, 4}, 0, whole_, 0xFFFFFFFF, BLEND_ADD);
    t->Draw({10, 0, 14, 4}, 0, whole_, 0xFFFFFFFF, BLEND_NONE);
    px = frame();
    EXPECT_EQ(rgb(px, 0, 0), uint32_t(0x6868FF));  // 0x28+0x40, 0x28+0x40, 0xC8+0x40 held at 0xFF
    EXPECT_EQ(rgb(px, 10, 0), g);
    for (Texture* x : {t, ghost, opaque_ghost}) x->Release();
}

TEST_F(PlatformDraw, BlitCopiesWithoutBlendingClippedOnBothSides) {
    Surface* s = surface("grid");
    Surface* ghost = surface("ghost");
    ClearScreen(0xFF000000 | kClear);
    s->Blit(10, 10, -2, -2, 2, 2);   // source clipped at its top-left: lands at (12, 12)
    s->Blit(50, 50, 2, 0, 10, 4);    // source clipped at its right edge
    s->Blit(638, 478, 0, 0, 4, 4);   // screen clipped at the bottom-right
    s->Blit(-3, 100, 0, 0, 4, 4);    // screen clipped at the left
    s->Blit(200, 200, 3, 0, 1, 4);   // inverted source: nothing
    s->Blit(210, 200, 1, 1, 1, 3);   // empty source: nothing
    ghost->Blit(300, 300, 0, 0, 2, 2);
    auto px = frame();
    EXPECT_EQ(rgb(px, 11, 11), kClear);
    EXPECT_EQ(rgb(px, 12, 12), grid_rgb(0, 0));
    EXPECT_EQ(rgb(px, 13, 13), grid_rgb(1, 1));
    EXPECT_EQ(rgb(px, 14, 14), kClear);
    EXPECT_EQ(rgb(px, 50, 50), grid_rgb(2, 0));
    EXPECT_EQ(rgb(px, 51, 53), grid_rgb(3, 3));
    EXPECT_EQ(rgb(px, 52, 50), kClear);
    EXPECT_EQ(rgb(px, 639, 479), grid_rgb(1, 1));
    EXPECT_EQ(rgb(px, 0, 100), grid_rgb(3, 0));
    EXPECT_EQ(rgb(px, 1, 100), kClear);
    for (int x = 195; x < 220; ++x) EXPECT_EQ(rgb(px, x, 201), kClear);
    EXPECT_EQ(rgb(px, 300, 300), uint32_t(0xC80A0A));  // copied as stored, alpha 0 and all
    s->Release();
    ghost->Release();
}

TEST_F(PlatformDraw, MissingOrBrokenPicturesAreValidAndDrawNothing) {
    for (LunaDrawMode mode : {LunaDrawMode::Software, LunaDrawMode::Record}) {
        LunaSetDrawMode(mode);
        Texture* missing = CreateTextureFromArchive(archive_.c_str(), "nothing", 1, nullptr);
        Texture* no_archive = CreateTextureFromArchive("no_such_archive.dat", "grid", 1, nullptr);
        Surface* no_surface = CreateSurfaceFromArchive("no_such_archive.dat", "grid", 1, nullptr);
        ASSERT_TRUE(missing && no_archive && no_surface);
        EXPECT_FALSE(missing->Loaded());
        EXPECT_FALSE(no_archive->Loaded());
        ClearScreen(0xFF000000 | kClear);
        LunaClearDrawLog();
        missing->Draw({0, 0, 640, 480}, 0, whole_, 0xFFFFFFFF, BLEND_ALPHA);
        no_archive->DrawRotate({0, 0, 640, 480}, 0, whole_, 5, 0xFFFFFFFF, BLEND_ALPHA);
        no_surface->Blit(0, 0, 0, 0, 4, 4);
        EXPECT_TRUE(LunaDrawLog().empty());
        if (mode == LunaDrawMode::Software) {
            auto px = frame();
            EXPECT_EQ(rgb(px, 320, 240), kClear);
        }
        missing->Release();
        no_archive->Release();
        no_surface->Release();
    }
    LunaSetDrawMode(LunaDrawMode::Software);
    Texture* broken = texture("broken");
    EXPECT_FALSE(broken->Loaded());
    broken->Release();
}

TEST_F(PlatformDraw, RecordModeKeepsEveryCallAsMade) {
    LunaSetDrawMode(LunaDrawMode::Record);
    Texture* t = texture("grid");
    Surface* s = surface("grid");
    EXPECT_TRUE(t->Loaded());
    EXPECT_EQ(t->Width(), 4);  // read from the header only
    LunaClearDrawLog();
    ClearScreen(0xFF112233);
    t->Draw({10, 20, 5, 40}, 0, {1, 2, 3, 4}, 0x80FFFFFF, BLEND_ADD);
    t->DrawRotate({0, 0, 8, 8}, 0, whole_, 1234, 0xFFFFFFFF, BLEND_ALPHA);
    s->Blit(7, 8, 1, 2, 3, 4);
    Begin2DPrimitives(BLEND_ALPHA);
    DrawLine2D(1, 2, 6, 22, 0xC8FFFFFF);
    End2DPrimitives();
    const auto& log = LunaDrawLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].kind, LunaDrawCall::Clear);
    EXPECT_EQ(log[0].color, 0xFF112233u);
    EXPECT_EQ(log[1].kind, LunaDrawCall::Draw);
    EXPECT_EQ(log[1].archive, archive_);
    EXPECT_EQ(log[1].picture, "grid");
    EXPECT_EQ(log[1].dst.left, 10);
    EXPECT_EQ(log[1].dst.right, 5);
    EXPECT_EQ(log[1].src.bottom, 4);
    EXPECT_EQ(log[1].color, 0x80FFFFFFu);
    EXPECT_EQ(log[1].blend, BLEND_ADD);
    EXPECT_EQ(log[2].kind, LunaDrawCall::DrawRotate);
    EXPECT_EQ(log[2].angle, 1234);
    EXPECT_EQ(log[3].kind, LunaDrawCall::Blit);
    EXPECT_EQ(log[3].dst.left, 7);
    EXPECT_EQ(log[3].src.right, 3);
    EXPECT_EQ(log[4].kind, LunaDrawCall::Line);
    EXPECT_EQ(log[4].dst.bottom, 22);
    EXPECT_EQ(log[4].blend, BLEND_ALPHA);

    // The same texture, made without pixels, draws once the mode draws pixels.
    LunaSetDrawMode(LunaDrawMode::Software);
    ClearScreen(0xFF000000);
    t->Draw({0, 0, 4, 4}, 0, whole_, 0xFFFFFFFF, BLEND_ALPHA);
    EXPECT_EQ(rgb(frame(), 3, 3), grid_rgb(3, 3));
    LunaSetDrawMode(LunaDrawMode::Null);
    LunaClearDrawLog();
    t->Draw({0, 0, 4, 4}, 0, whole_, 0xFFFFFFFF, BLEND_ALPHA);
    EXPECT_TRUE(LunaDrawLog().empty());
    t->Release();
    s->Release();
}

TEST_F(PlatformDraw, LinesBlendWithAlpha) {
    ClearScreen(0xFF000000);
    Begin2DPrimitives(BLEND_ALPHA);
    DrawLine2D(10, 200, 100, 200, 0x80FF0000);
    End2DPrimitives();
    auto px = frame();
    EXPECT_NEAR(int(rgb(px, 50, 200) >> 16), 128, 2);
    EXPECT_EQ(rgb(px, 50, 202), 0u);
}

TEST_F(PlatformDraw, PlaneModelPlacesRotatesAndWrapsItsTexture) {
    Camera* camera = CreateCamera();
    camera->SetOrtho(320, 240, 1, 1000);
    camera->LookAt({0, 0, 0}, {0, 0, 100}, nullptr);
    camera->Apply();
    Texture* t = texture("grid");
    Model* plane = CreatePlaneModel(320, 240, 2, 2, 1.0f, nullptr);
    plane->SetTexture(0, t, -1, -1);
    t->Release();  // the model holds its own reference

    // Full screen, offsets that cross the texture's edge: the texture repeats.
    ClearScreen(0xFF000000 | kClear);
    plane->ResetTransform();
    plane->SetPosition(0, 0, 10);
    plane->SetTextureOffsetU(0.25f);
    plane->SetTextureOffsetV(-0.25f);
    plane->Render();
    auto px = frame();
    EXPECT_EQ(rgb(px, 80, 60), grid_rgb(1, 3));   // u 0.375, v -0.125 -> 0.875
    EXPECT_EQ(rgb(px, 600, 60), grid_rgb(0, 3));  // u 1.1875 -> 0.1875
    EXPECT_EQ(rgb(px, 600, 420), grid_rgb(0, 2)); // v 0.625
    EXPECT_EQ(rgb(px, 80, 180), grid_rgb(1, 0));  // v 0.125

    // A small plane up and to the right (+y is up), turned a quarter counter-clockwise.
    Model* small = CreatePlaneModel(80, 80, 2, 2, 1.0f, nullptr);
    small->SetTexture(0, t, -1, -1);
    ClearScreen(0xFF000000 | kClear);
    small->ResetTransform();
    small->SetPosition(50, 50, 10);
    small->SetTextureOffsetU(0);
    small->SetTextureOffsetV(0);
    small->Render();
    small->ResetTransform();
    small->SetPosition(0, 0, 10);
    small->Rotate(16384);
    small->Render();
    px = frame();
    // unturned: 160x160 px centred on (420, 140); texel (0, 0) at its top-left
    EXPECT_EQ(rgb(px, 360, 80), grid_rgb(0, 0));
    EXPECT_EQ(rgb(px, 470, 190), grid_rgb(3, 3));
    EXPECT_EQ(rgb(px, 420, 230), kClear);
    // turned: the top-left corner goes to the bottom-left
    EXPECT_EQ(rgb(px, 260, 300), grid_rgb(0, 0));
    EXPECT_EQ(rgb(px, 260, 180), grid_rgb(3, 0));
    EXPECT_EQ(rgb(px, 380, 300), grid_rgb(0, 3));

    LunaSetDrawMode(LunaDrawMode::Record);
    LunaClearDrawLog();
    small->SetTextureOffsetU(0.5f);
    small->Render();
    ASSERT_EQ(LunaDrawLog().size(), 1u);
    const LunaDrawCall& call = LunaDrawLog()[0];
    EXPECT_EQ(call.kind, LunaDrawCall::Plane);
    EXPECT_EQ(call.picture, "grid");
    EXPECT_EQ(call.dst.left, 240);
    EXPECT_EQ(call.dst.bottom, 320);
    EXPECT_EQ(call.angle, 16384);
    EXPECT_EQ(call.u, 0.5f);
    plane->Release();
    small->Release();
    camera->Release();
}

namespace {
struct Bmp {
    int width = 0, height = 0, bpp = 0;
    std::vector<uint8_t> bytes;
    uint32_t offset = 0;
    uint32_t rgb(int x, int y) const {  // bottom-up rows of BGR triples
        size_t row = size_t(width) * 3;
        const uint8_t* p = &bytes[offset + size_t(height - 1 - y) * row + size_t(x) * 3];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
};
Bmp read_bmp(const std::string& path) {
    Bmp bmp;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bmp;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bmp.bytes.insert(bmp.bytes.end(), buf, buf + n);
    std::fclose(f);
    auto u32 = [&](size_t at) {
        return uint32_t(bmp.bytes[at]) | uint32_t(bmp.bytes[at + 1]) << 8 | uint32_t(bmp.bytes[at + 2]) << 16 |
               uint32_t(bmp.bytes[at + 3]) << 24;
    };
    if (bmp.bytes.size() < 54 || bmp.bytes[0] != 'B' || bmp.bytes[1] != 'M') return bmp;
    bmp.offset = u32(10);
    bmp.width = int(u32(18));
    bmp.height = int(u32(22));
    bmp.bpp = bmp.bytes[28];
    if (bmp.bytes.size() < bmp.offset + size_t(bmp.width) * 3 * size_t(bmp.height)) bmp.width = 0;
    return bmp;
}
}  // namespace

TEST_F(PlatformDraw, ScreenshotIsThe640x480FrameAsA24BitBmp) {
    std::string path = testing::TempDir() + "platform_shot.bmp";
    ClearScreen(0xFF000000 | kClear);
    Texture* t = texture("grid");
    t->Draw({0, 0, 4, 4}, 0, whole_, 0xFFFFFFFF, BLEND_ALPHA);
    t->Release();  // before the shutdown below, which frees what is left
    Present();
    ClearScreen(0xFFFFFFFF);  // drawn after the frame was shown: not in the screenshot
    ASSERT_TRUE(SaveScreenshotBMP(path.c_str()));
    Bmp bmp = read_bmp(path);
    EXPECT_EQ(bmp.width, 640);
    EXPECT_EQ(bmp.height, 480);
    EXPECT_EQ(bmp.bpp, 24);
    ASSERT_EQ(bmp.width, 640);
    EXPECT_EQ(bmp.rgb(3, 0), grid_rgb(3, 0));
    EXPECT_EQ(bmp.rgb(639, 479), kClear);

    LunaSetDrawMode(LunaDrawMode::Null);
    LunaShutdownHeadless();
    LunaInitHeadless({LunaDrawMode::Null});
    ASSERT_TRUE(SaveScreenshotBMP(path.c_str()));
    bmp = read_bmp(path);
    ASSERT_EQ(bmp.width, 640);
    EXPECT_EQ(bmp.rgb(320, 240), 0u);
    EXPECT_FALSE(SaveScreenshotBMP((testing::TempDir() + "no_such_folder/shot.bmp").c_str()));
    std::remove(path.c_str());
}

namespace {

// A texture or surface whose picture is there to draw.
template <class T>
bool loaded(const T* object) {
    return object && object->handle() != nullptr;
}

// Lines of text that name the picture.
int lines_naming(const std::string& text, const std::string& name) {
    int n = 0;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        n += text.substr(from, end - from).find(" " + name + " ") != std::string::npos;
    return n;
}

}  // namespace

// Each of these is as large as a picture may be (4096 x 4096, 64 MiB decoded); the archive
// holds two more than the total has room for.
TEST(DecodedPictureTotal, OversizedPicturesLoadUpToTheTotalAndTheRestAreRefused) {
    constexpr int kSide = 4096;
    constexpr int64_t kEach = int64_t(kSide) * kSide * 4;
    const std::string archive = testing::TempDir() + "oversized_pictures.dat";
    LunaInitHeadless({LunaDrawMode::Software});
    const int64_t held_before = LunaPictureBytes();
    const int fit = int((LunaPictureBudget() - held_before) / kEach);
    ASSERT_GE(fit, 2);
    {
        const std::vector<uint8_t> png = encode_png(kSide, kSide, std::vector<uint8_t>(size_t(kEach), 255));
        std::vector<ArchiveEntry> entries;
        for (int i = 0; i < fit + 2; ++i) entries.push_back({"big" + std::to_string(i), png});
        ASSERT_TRUE(write_archive(archive, entries));
    }

    // Textures and surfaces alike take their share, in the order they are made.
    std::vector<Texture*> textures;
    std::vector<Surface*> surfaces;
    std::vector<bool> was_loaded;
    testing::internal::CaptureStderr();
    for (int i = 0; i < fit + 2; ++i) {
        const std::string name = "big" + std::to_string(i);
        if (i % 2 == 0) {
            textures.push_back(CreateTextureFromArchive(archive.c_str(), name.c_str(), 1, nullptr));
            was_loaded.push_back(loaded(textures.back()));
        } else {
            surfaces.push_back(CreateSurfaceFromArchive(archive.c_str(), name.c_str(), 1, nullptr));
            was_loaded.push_back(loaded(surfaces.back()));
        }
    }
    const std::string said = testing::internal::GetCapturedStderr();
    for (int i = 0; i < fit + 2; ++i) {
        const std::string name = "big" + std::to_string(i);
        EXPECT_EQ(was_loaded[size_t(i)], i < fit) << name;
        EXPECT_EQ(lines_naming(said, name), i < fit ? 0 : 1) << said;
    }
    EXPECT_EQ(LunaPictureBytes(), held_before + fit * kEach);
    // Refused, a picture draws nothing, as a missing one.
    Texture* refused = textures.back();
    EXPECT_EQ(refused->Width(), 0);
    refused->Draw({0, 0, 64, 64}, 0, {0, 0, 64, 64}, 0xFFFFFFFF, BLEND_ALPHA);

    // A picture freed gives its share back: a refused one loads now.
    textures.front()->Release();
    textures.erase(textures.begin());
    Texture* again = CreateTextureFromArchive(archive.c_str(), ("big" + std::to_string(fit)).c_str(), 1, nullptr);
    EXPECT_TRUE(again->Loaded());
    EXPECT_EQ(LunaPictureBytes(), held_before + fit * kEach);
    again->Release();
    for (Texture* t : textures) t->Release();
    for (Surface* s : surfaces) s->Release();
    EXPECT_EQ(LunaPictureBytes(), held_before);
    LunaShutdownHeadless();
    std::remove(archive.c_str());
}

namespace {

// An archive of one picture whose index says it is `size` bytes long; the file is really
// that long, but holds only the start of a small PNG (the rest is a hole that costs nothing).
void write_overlong_picture_archive(const std::string& path, uint32_t size) {
    constexpr uint32_t kData = 12 + 72;  // the header and one index entry
    std::vector<uint8_t> head = {'C', 'V', 'L', 'A', 1, 0, 0, 0, 1, 0, 0, 0};
    head.resize(12 + 64, 0);
    std::memcpy(head.data() + 12, "huge", 4);
    for (uint32_t v : {kData, size})
        for (int i = 0; i < 4; ++i) head.push_back(uint8_t(v >> (8 * i)));
    const std::vector<uint8_t> png = encode_png(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
    head.insert(head.end(), png.begin(), png.end());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fwrite(head.data(), 1, head.size(), f), head.size());
    EXPECT_EQ(::ftruncate(fileno(f), off_t(kData) + off_t(size)), 0);
    std::fclose(f);
}

// Loads the picture as texture and as surface with at most a gigabyte more address space
// than the process has now; ends 0 when neither loaded (and nothing ran out of memory).
[[noreturn]] void load_overlong_picture(const std::string& archive) {
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
    const rlimit bound{limit, limit};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &bound) != 0) std::_Exit(2);
    LunaInitHeadless({LunaDrawMode::Software});
    Texture* texture = CreateTextureFromArchive(archive.c_str(), "huge", 1, nullptr);
    Surface* surface = CreateSurfaceFromArchive(archive.c_str(), "huge", 1, nullptr);
    std::_Exit(texture->Loaded() || surface->handle() != nullptr ? 1 : 0);
}

}  // namespace

// A picture whose archive claims gigabytes for it is refused before any of it is read:
// no picture the layer takes can be that long.
TEST(OverlongPictureFiles, AreRefusedBeforeAnythingIsAllocated) {
    for (uint32_t size : {0x78000000u, 0xEFFFE9BCu}) {
        SCOPED_TRACE(size);
        const std::string archive = testing::TempDir() + "overlong_picture_" + std::to_string(size) + ".dat";
        write_overlong_picture_archive(archive, size);
        EXPECT_EXIT(load_overlong_picture(archive), testing::ExitedWithCode(0), "");
        std::remove(archive.c_str());
    }
}

namespace {

// Every stand-in picture at twice its width and height, plain white, in archives in the
// current folder (pictures of one size share one PNG).
void write_doubled_white_archives() {
    std::map<std::pair<int, int>, std::vector<uint8_t>> by_size;
    std::map<std::string, std::vector<ArchiveEntry>> archives;
    for (const StandinPicture& p : all_standin_pictures()) {
        const int w = 2 * p.width, h = 2 * p.height;
        std::vector<uint8_t>& png = by_size[{w, h}];
        if (png.empty()) png = encode_png(w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 255));
        archives[p.archive].push_back({p.name, png});
    }
    for (const auto& [path, entries] : archives) ASSERT_TRUE(write_archive(path, entries)) << path;
}

template <class T, size_t N>
void expect_all_loaded(T* const (&slots)[N], const char* what) {
    for (size_t i = 0; i < N; ++i)
        if (slots[i]) {
            EXPECT_TRUE(loaded(slots[i])) << what << " " << i;
        }
}

}  // namespace

class GamePicturesAtTwiceTheirSize : public FrameScratchFolder {};

// A player's own art at twice the size of the game's: each stage holds at once what the
// scene loop keeps and the stage's load, and all of it loads.
TEST_F(GamePicturesAtTwiceTheirSize, EveryStageLoadsThemAll) {
    write_doubled_white_archives();
    start_fresh_program({LunaDrawMode::Software});
    const int64_t held_before = LunaPictureBytes();
    testing::internal::CaptureStderr();
    Texture* black = CreateTextureFromArchive("cvl1.dat", "black", 0, nullptr);
    Surface* side = CreateSurfaceFromArchive("cvl2.dat", "side", 1, nullptr);
    EXPECT_TRUE(loaded(black));
    EXPECT_TRUE(loaded(side));
    EXPECT_EQ(black->Width(), 512);
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE("stage index " + std::to_string(s));
        stage_index = s;
        play_mode = s % 2 == 0 ? PLAY_LIVE : PLAY_REPLAY;  // "pause" or "pause_r"
        scene_first_frame = 1;
        load_stage();
        const StageTextures& t = stage_textures;
        for (Texture* one : {t.picture_texture, t.effect_texture, t.missile_texture, t.window_texture, t.pause_texture,
                             t.stage_title_texture, t.hit_area_texture})
            EXPECT_TRUE(loaded(one));
        expect_all_loaded(t.enemy_textures, "enemy");
        expect_all_loaded(t.boss_textures, "boss");
        expect_all_loaded(t.speech_textures, "speech");
        expect_all_loaded(t.face_textures, "face");
        expect_all_loaded(t.background_surfaces, "background");
        expect_all_loaded(t.cloud_textures, "cloud");
        EXPECT_LT(LunaPictureBytes(), LunaPictureBudget());
        release_stage_pictures();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    black->Release();
    side->Release();
    EXPECT_EQ(LunaPictureBytes(), held_before);
    LunaShutdownHeadless();
}

// ---------------------------------------------------------------------------
// The two drawing paths: our own software drawing (which draws a window on a software
// rasteriser) and SDL's renderer drawing every sprite through SDL_RenderGeometry (which
// draws a window on graphics hardware), here SDL's software renderer. The same frame must
// come out the same, but for pixels on an edge that the two round differently.

namespace {

// Pixels of `a` that have no counterpart in `b`: none within `tolerance` per channel at
// the same place or one pixel away (an edge rounded the other way), as a share of all.
double share_unmatched(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
    auto close = [&](uint32_t p, uint32_t q) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)) > tolerance) return false;
        return true;
    };
    size_t unmatched = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint32_t p = a[size_t(y) * 640 + size_t(x)];
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    found = qx >= 0 && qx < 640 && qy >= 0 && qy < 480 && close(p, b[size_t(qy) * 640 + size_t(qx)]);
                }
            if (!found) ++unmatched;
        }
    return double(unmatched) / double(a.size());
}

// The frame that draw() presents, drawn in the given mode.
template <typename Draw>
std::vector<uint32_t> frame_in(LunaDrawMode mode, Draw draw) {
    LunaSetDrawMode(mode);
    draw();
    std::vector<uint32_t> px;
    EXPECT_TRUE(LunaReadFrame(px));
    px.resize(640 * 480);
    return px;
}

class TwoDrawingPaths : public PlayStage {
protected:
    void TearDown() override {
        LunaSetKeyDown('Z', false);
        LunaSetDrawMode(LunaDrawMode::Null);
        PlayStage::TearDown();
    }
    // Both ways round, at most `bound` of the pixels lack a counterpart within 8 per
    // channel (blend rounding, which adds up over layers; SDL's software triangles also
    // pick texels up to one off inside a turned sprite). Moving the picture by two pixels
    // leaves some 8% unmatched, a 6% darker picture 80%.
    static void expect_alike(double bound, const std::function<void()>& draw) {
        const std::vector<uint32_t> ours = frame_in(LunaDrawMode::Software, draw);
        const std::vector<uint32_t> sdl = frame_in(LunaDrawMode::Renderer, draw);
        EXPECT_LE(share_unmatched(ours, sdl, 8), bound);
        EXPECT_LE(share_unmatched(sdl, ours, 8), bound);
        LunaSetDrawMode(LunaDrawMode::Null);
    }
};

}  // namespace

TEST_F(TwoDrawingPaths, HeavyFrameComesOutAlike) {
    HeavyFrame heavy;
    build_heavy_frame(&heavy, LunaDrawMode::Null);
    // 2000 bullets over one another, and 300 effects: edges everywhere.
    expect_alike(0.03, [&] {
        heavy.restore();
        draw_game_frame();
    });
}

// Three frames of the first stage, the aircraft firing: its background, enemies and
// their bullets, shots, effects and the head-up display.
TEST_F(TwoDrawingPaths, FirstStageFramesComeOutAlike) {
    hold({'Z'});
    for (int f = 1; f <= 1500; ++f) {
        frame();
        if (f % 500 == 0) expect_alike(0.02, [] { draw_game_frame(); });
    }
}

// A window whose OpenGL is one of these is drawn by our own software drawing.
TEST(SoftwareRasterizerNames, MesaAndOtherSoftwareRenderersAreKnownGraphicsCardsAreNot) {
    struct Case {
        const char* name;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"Apple Software Renderer", true},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LunaIsSoftwareRasterizer(c.name), c.software) << c.name;
    EXPECT_FALSE(LunaIsSoftwareRasterizer(nullptr));
}

// Where the picture goes in windows of many sizes: the largest whole scale that fits,
// centred with black bars; below 640x480 shrunk to fit with its shape kept.
TEST(PictureLayout, WholeScalesCentredAndOnlySmallWindowsShrinkIt) {
    struct Case {
        int w, h;
        LunaScreenRect at;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1000, 500, {180, 10, 640, 480}},
        {900, 700, {130, 110, 640, 480}},
        {1279, 959, {319, 239, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}},
        {1280, 1024, {0, 32, 1280, 960}},
        {2560, 1440, {320, 0, 1920, 1440}},
        {3840, 2160, {640, 120, 2560, 1920}},
        {600, 400, {33, 0, 533, 400}},
        {320, 240, {0, 0, 320, 240}},
        {640, 300, {120, 0, 400, 300}},
        {500, 480, {0, 52, 500, 375}},
        {1000, 479, {181, 0, 638, 479}},
        {160, 120, {0, 0, 160, 120}},
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const LunaScreenRect at = LunaPictureLayout(c.w, c.h);
        EXPECT_EQ(at, c.at) << c.w << "x" << c.h << " gives " << at.w << "x" << at.h << " at " << at.x << "," << at.y;
    }
}
