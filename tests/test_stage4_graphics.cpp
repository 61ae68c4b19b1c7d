// The fourth stage's pictures through the recording draw mode: sizes and tints by the
// scale and the timer's pulse; and the stand-in sheets that carry its graphics cells.
#include <cstdio>
#include <string>
#include <vector>

#include "enemies_fixture.h"
#include "frame/standins/standin.h"
#include "platform/archive.h"
#include "platform/luna_test.h"

namespace {

// The stage's pictures through the recording draw mode.
class Stage4Pictures : public EnemyWorld {
protected:
    // Writes five 4x4 white sheets to a temporary archive, starts Luna headless in record mode and
    // loads each sheet into a stage texture slot, so that draw() can read sizes and tints from the
    // recorded calls.
    void SetUp() override {
        EnemyWorld::SetUp();
        archive_ = testing::TempDir() + "stage4_pictures.dat";
        // Four bytes per pixel, all 255, so the sheets add no colour of their own.
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        std::vector<ArchiveEntry> entries;
        for (const char* n : {"enemy05", "enemy05_2", "enemy05_3", "boss05_1", "boss05_2"})
            entries.push_back({n, encode_png(4, 4, white)});
        ASSERT_TRUE(write_archive(archive_, entries));
        LunaInitHeadless({LunaDrawMode::Record});
        // Same order as the names above: entries[k] is loaded into slots[k], so a change to one
        // list needs the same change in the other.
        Texture** slots[5] = {&stage_textures.enemy_textures[0], &stage_textures.enemy_textures[1],
                              &stage_textures.enemy_textures[2], &stage_textures.boss_textures[0],
                              &stage_textures.boss_textures[1]};
        for (int k = 0; k < 5; ++k)
            *slots[k] = CreateTextureFromArchive(archive_.c_str(), entries[k].name.c_str(), 1, nullptr);
    }
    // Textures are released before Luna shuts down, and the slots are then reset so that no later
    // test finds a pointer to a released texture.
    void TearDown() override {
        for (Texture* t : stage_textures.enemy_textures)
            if (t) t->Release();
        for (Texture* t : stage_textures.boss_textures)
            if (t) t->Release();
        stage_textures = StageTextures{};
        LunaShutdownHeadless();
        std::remove(archive_.c_str());
        EnemyWorld::TearDown();
    }
    // Draws one part of `graphic` alone and returns the log.
    const std::vector<LunaDrawCall>& draw(int graphic, float scale, int state = 1, int timer = 0, float angle = 0) {
        // Starts from an empty field, so the log holds the calls of this one enemy.
        reset_enemies();
        const int p = make_part(graphic, 10);
        part_pool[p].state = state;
        part_pool[p].timer = timer;
        const int e = make_enemy(0, {p}, 320, 240);
        enemies[e].scale = scale;
        enemies[e].angle = angle;
        // Each call empties the log that earlier results refer to, so finish reading one result,
        // or copy what you need, before drawing again.
        LunaClearDrawLog();
        draw_enemies(0);
        return LunaDrawLog();
    }
    static float width(const LunaDrawCall& c) { return c.dst.right - c.dst.left; }
    static float height(const LunaDrawCall& c) { return c.dst.bottom - c.dst.top; }

    std::string archive_;
};

TEST_F(Stage4Pictures, SizesAndTintsFollowTheScaleAndTheTimerPulse) {
    const auto& body = draw(501, 0.5f);
    ASSERT_EQ(body.size(), 5u);
    EXPECT_EQ(width(body[0]), 60.0f);
    EXPECT_EQ(height(body[0]), 80.0f);
    // The tint follows the scale: 255 * 0.5 = 127.5, cut to 127 (0x7f).
    EXPECT_EQ(body[0].color, 0xff7f7f7fu);
    EXPECT_EQ(draw(501, 0.5f, 0)[0].color, 0xff321414u);
    // Size keeps growing past scale 1 (120 * 1.2 = 144), but the tint stops at 255.
    const auto& big = draw(501, 1.2f);
    EXPECT_EQ(width(big[0]), 144.0f);
    EXPECT_EQ(height(big[0]), 192.0f);
    EXPECT_EQ(big[0].color, 0xffffffffu);

    // This graphic has full tint from scale 0.5 up; just below, 255 * 0.49 = 124.95 gives 124
    // (0x7c).
    EXPECT_EQ(draw(535, 0.5f)[0].color, 0xffffffffu);
    EXPECT_EQ(draw(535, 0.49f)[0].color, 0xff7c7c7cu);

    // The width is equal at timer 0 and 50 and 6 less halfway, at 25.
    EXPECT_EQ(width(draw(517, 1.0f, 1, 0)[0]), 172.0f);
    EXPECT_EQ(width(draw(517, 1.0f, 1, 50)[0]), 172.0f);
    EXPECT_EQ(width(draw(517, 1.0f, 1, 25)[0]), 166.0f);
    EXPECT_EQ(draw(517, 1.0f)[0].kind, LunaDrawCall::Draw);  // never turned

    const auto& plate = draw(591, 0.5f);
    EXPECT_EQ(width(plate[0]), 120.0f);
    EXPECT_EQ(height(plate[0]), 62.0f);
    EXPECT_EQ(plate[0].color, 0xff969696u);

    // The hull's two small elements keep their screen offsets however the enemy turns.
    const LunaRect a = draw(516, 1.0f, 1, 0, 0.0f)[0].dst;
    // Both rectangles are copies, so the first survives the second draw.
    const LunaRect b = draw(516, 1.0f, 1, 0, 1.0f)[0].dst;
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
}

TEST(Stage4Standins, TheStageSheetsCarryTheirGraphicsCells) {
    const std::vector<StandinPicture> all = all_standin_pictures();
    int sheets = 0;
    for (const StandinPicture& p : all) {
        if (p.archive != "cvl1.dat") continue;
        for (const char* name : {"enemy05", "enemy05_2", "enemy05_3", "boss05_1", "boss05_2"}) {
            if (p.name != name) continue;
            ++sheets;
            EXPECT_FALSE(p.cells.empty()) << name;
        }
    }
    // A missing sheet would leave the count below five, a repeated one would push it above.
    EXPECT_EQ(sheets, 5);  // listed once each: the plain fallback sheets do not repeat them
}

}  // namespace
