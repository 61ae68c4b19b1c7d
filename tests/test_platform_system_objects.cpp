// The library frees at shutdown whatever objects the game still holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/archive.h"
#include "platform/luna_test.h"

namespace {

TEST(LibraryObjects, ShutdownFreesEveryObjectLeftAliveWhateverItsCount) {
    const std::string archive = testing::TempDir() + "hardening_objects.dat";
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    ASSERT_TRUE(write_archive(archive, {{"white", encode_png(4, 4, white)}}));
    for (LunaDrawMode mode : {LunaDrawMode::Software, LunaDrawMode::Null}) {
        LunaInitHeadless({mode});
        const size_t before = LunaLiveObjectCount();
        // Held the way the game holds them: a depth buffer and pictures never released,
        // one of them with an extra reference, a model holding a texture made after it,
        // and a camera.
        CreateDepthBuffer(640, 480, nullptr);
        CreateSurfaceFromArchive(archive.c_str(), "white", 1, nullptr);
        Model* plane = CreatePlaneModel(10, 10, 1, 1, 1, nullptr);
        Texture* texture = CreateTextureFromArchive(archive.c_str(), "white", 1, nullptr);
        plane->SetTexture(0, texture, 0, 0);
        texture->AddRef();
        CreateTextureFromArchive(archive.c_str(), "missing", 1, nullptr);
        CreateCamera();
        EXPECT_EQ(LunaLiveObjectCount(), before + 6);
        // Objects the game did release are gone at once and not freed again.
        CreateCamera()->Release();
        EXPECT_EQ(LunaLiveObjectCount(), before + 6);
        LunaShutdownHeadless();
        EXPECT_EQ(LunaLiveObjectCount(), 0u);
    }
    std::remove(archive.c_str());
}

}  // namespace
