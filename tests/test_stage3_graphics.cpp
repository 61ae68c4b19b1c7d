// The third stage's graphics with rules of their own, through the recording draw mode:
// timer cells and the state-2 blank, the throb, the two phases of the closing boss and
// the cells chosen by the enemy's angle and age.
#include <cstdio>
#include <string>

#include "enemies_fixture.h"
#include "platform/archive.h"
#include "platform/luna_test.h"

namespace {

// Gives the draw code five small textures so that drawing an enemy leaves its calls in a log the
// tests can read. The textures are only 4 by 4 pixels while the cells expected below start as far
// out as 310, so the tests check the source rectangles the draw code asks for, not picture
// content.
class Stage3Graphics : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        stage_index = 2;
        archive_ = testing::TempDir() + "stage3_graphics.dat";
        const char* names[5] = {"enemy03", "enemy03_2", "boss03_3", "boss03", "boss03_2"};
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        std::vector<ArchiveEntry> entries;
        for (const char* n : names) entries.push_back({n, encode_png(4, 4, white)});
        ASSERT_TRUE(write_archive(archive_, entries));
        LunaInitHeadless({LunaDrawMode::Record});
        // Runs parallel to names: entry k of one is loaded into entry k of the other, so boss03_3
        // lands in the third enemy slot. Reordering one list alone would give the parts the wrong
        // textures.
        Texture** slots[5] = {&stage_textures.enemy_textures[0], &stage_textures.enemy_textures[1],
                              &stage_textures.enemy_textures[2], &stage_textures.boss_textures[0],
                              &stage_textures.boss_textures[1]};
        for (int k = 0; k < 5; ++k) *slots[k] = CreateTextureFromArchive(archive_.c_str(), names[k], 1, nullptr);
    }
    void TearDown() override {
        // Textures go back before the headless layer shuts down, and the table is then cleared so
        // that no released pointer stays behind for a later test.
        for (Texture* t : stage_textures.enemy_textures)
            if (t) t->Release();
        for (Texture* t : stage_textures.boss_textures)
            if (t) t->Release();
        stage_textures = StageTextures{};
        LunaShutdownHeadless();
        std::remove(archive_.c_str());
        EnemyWorld::TearDown();
    }
    // The draw calls of one enemy drawn on its own at frame f.
    static std::vector<LunaDrawCall> drawn(int f) {
        // The log is cleared first and returned by value, so each result holds one draw_enemies
        // pass and survives the next call.
        frame_count = f;
        LunaClearDrawLog();
        draw_enemies(0);
        return LunaDrawLog();
    }
    std::string archive_;
};

TEST_F(Stage3Graphics, TimerCellsAndTheBlankOfStateTwo) {
    const int child = make_part(341, 10);
    const int p = make_part(342, 10, {}, 0, 0, {child});
    make_enemy(0, {p});
    // Each cell lasts two timer steps and the pair repeats after four: timers 2 and 3 read column
    // 80, timer 4 is back at 0.
    const float lefts[5] = {0, 0, 80, 80, 0};
    for (int t = 0; t < 5; ++t) {
        part_pool[p].timer = t;
        const auto log = drawn(0);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].src.left, lefts[t]) << t;
    }
    // State 2 blanks only the part itself; its child is still drawn and becomes the first entry of
    // the log.
    part_pool[p].state = 2;
    const auto log = drawn(0);
    ASSERT_EQ(log.size(), 1u);  // only the child
    EXPECT_EQ(log[0].src.left, 0.0f);
    EXPECT_EQ(log[0].src.top, 300.0f);
}

TEST_F(Stage3Graphics, TheTowersThrobOnlyWhileActive) {
    const int p = make_part(364, 10);
    make_enemy(0, {p}, 100, 100);
    struct Case {
        int state, frame;
        float half_w;
        uint32_t colour;
    };
    // An active tower is 92 wide on frames 0, 3 and 8 but 90 on frame 4. The inactive states are
    // sampled on frames 0 and 8, where an active one would be wide, so their 90 shows that they do
    // not throb.
    const Case cases[] = {{1, 0, 46, 0xffc8c8c8}, {1, 3, 46, 0xffc8c8c8}, {1, 4, 45, 0xffc8c8c8},
                          {1, 8, 46, 0xffc8c8c8}, {0, 0, 45, 0xff643232}, {-1, 8, 45, 0xff643232}};
    for (const Case& c : cases) {
        part_pool[p].state = c.state;
        const auto log = drawn(c.frame);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, LunaDrawCall::Draw);
        EXPECT_EQ(log[0].dst.right - log[0].dst.left, 2 * c.half_w) << c.state << " " << c.frame;
        EXPECT_EQ(log[0].color, c.colour);
    }
}

TEST_F(Stage3Graphics, TheClosingBossShowsItsPhasesByTheFrameAndByItsAge) {
    const int body = make_part(390, 10);
    const int a = make_part(391, 10);
    const int b = make_part(393, 10);
    const int e = make_enemy(390, {body, a, b});
    // Joins the left:top pairs in draw order, so one string comparison checks the number of calls,
    // their order and their cells.
    auto tops = [](const std::vector<LunaDrawCall>& log) {
        std::string s;
        for (const LunaDrawCall& c : log)
            s += std::to_string(static_cast<int>(c.src.left)) + ":" + std::to_string(static_cast<int>(c.src.top)) + " ";
        return s;
    };
    EXPECT_EQ(tops(drawn(0)), "0:0 210:0 ");                // phase A: the body and 391
    EXPECT_EQ(tops(drawn(8)), "150:0 0:0 310:0 ");          // phase B: the extra element first
    EXPECT_EQ(tops(drawn(30)), "150:0 0:130 310:0 ");       // B again; the body's second row
    // Each age is paired with a frame that gave the other phase above: frame 0 drew A and now
    // draws B, frame 8 drew B and below draws A.
    enemies[e].age = 5050;
    EXPECT_EQ(tops(drawn(0)), "150:0 0:0 310:0 ");          // always B
    enemies[e].age = 5500;
    EXPECT_EQ(tops(drawn(8)), "0:0 210:0 ");                // always A
}

TEST_F(Stage3Graphics, TheSwoopingCraftPicksItsCellByTheEnemysAngleAndAge) {
    const int p = make_part(335, 10);
    const int e = make_enemy(0, {p});
    struct Case {
        float angle;
        int age;
        float left, top;
    };
    // The two values near a third of pi are neighbouring floats, which pins the boundary: the
    // upper one already takes column 0, the lower still 200. Ages 0, 5 and 10 show the row going
    // from 200 to 120 and back.
    const Case cases[] = {{-1.5707964f, 0, 100, 200}, {0.0f, 0, 200, 200},       {0.0f, 5, 200, 120},
                          {1.0471976f, 0, 0, 200},    {1.0471975f, 0, 200, 200}, {2.5f, 10, 100, 200}};
    for (const Case& c : cases) {
        enemies[e].angle = c.angle;
        enemies[e].age = c.age;
        const auto log = drawn(0);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].src.left, c.left) << c.angle;
        EXPECT_EQ(log[0].src.top, c.top) << c.angle << " " << c.age;
        EXPECT_EQ(log[0].src.right, c.left + 99);
    }
}

}  // namespace
