// The second stage's graphic rows through the recording draw mode: the gunships' pulse,
// the crossing ship's body, the direction cells of the turrets, the boss's dimming.
#include <cstdio>
#include <string>

#include "enemies_fixture.h"
#include "frame/standins/standin.h"
#include "platform/archive.h"
#include "platform/luna_test.h"

namespace {

class Stage2Graphics : public SheetWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        open_sheets("stage2_graphics.dat", {"enemy02", "boss02", "boss02_2"});
        stage_textures.enemy_textures[0] = load("enemy02");
        stage_textures.boss_textures[0] = load("boss02");
        stage_textures.boss_textures[1] = load("boss02_2");
        LunaClearDrawLog();
    }
    // Draws one part of `graphic` at (300, 200) and returns the log.
    static const std::vector<LunaDrawCall>& draw_one(int graphic, int timer, int state, float scale = 1.0f,
                                                     float part_angle = 0.0f) {
        reset_enemies();
        const int p = make_part(graphic, 100);
        part_pool[p].timer = timer;
        part_pool[p].state = state;
        part_pool[p].angle = part_angle;
        const int e = make_enemy(0, {p}, 300, 200);
        enemies[e].angle = 0.0f;
        enemies[e].scale = scale;
        LunaClearDrawLog();
        draw_enemies(0);
        return LunaDrawLog();
    }
};

TEST_F(Stage2Graphics, GunshipsPulseOnlyWhileActive) {
    struct Case {
        int timer, state;
        float hw, hh;
        uint32_t colour;
    };
    const Case cases[] = {{0, 1, 58, 58, 0xffffffff},
                          {50, 1, 58, 58, 0xffffffff},
                          {25, 1, 52, 52, 0xffffffff},
                          {25, 0, 30, 55, 0xff505050},
                          {0, -1, 30, 55, 0xff505050}};
    for (int graphic : {210, 212}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(graphic * 1000 + c.timer);
            const auto& log = draw_one(graphic, c.timer, c.state);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].kind, LunaDrawCall::Draw);
            EXPECT_EQ(log[0].dst.right - log[0].dst.left, 2 * c.hw);
            EXPECT_EQ(log[0].dst.bottom - log[0].dst.top, 2 * c.hh);
            EXPECT_EQ(log[0].color, c.colour);
        }
    }
    // The crossing ship's body: trunc(107 + 3) x trunc(58 + 1.5) after its two flames.
    const auto& log = draw_one(220, 0, 1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].picture, "boss02");
    EXPECT_EQ(log[2].dst.right - log[2].dst.left, 220.0f);
    EXPECT_EQ(log[2].dst.bottom - log[2].dst.top, 118.0f);
    EXPECT_EQ(log[2].color, 0xfff0c8c8u);
}

TEST_F(Stage2Graphics, TurretsPickTheirCellByWorldAngleAndTurnWithTheirMount) {
    struct Case {
        float angle;
        LunaRect src;
    };
    const Case cases[] = {
        {0.0f, {360, 140, 449, 229}}, {-PI_F / 2, {180, 140, 269, 229}}, {PI_F / 4, {0, 230, 89, 319}}};
    for (const Case& c : cases) {
        const auto& log = draw_one(211, 0, 1, 1.0f, c.angle);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].src.left, c.src.left) << c.angle;
        EXPECT_EQ(log[0].src.top, c.src.top) << c.angle;
        EXPECT_EQ(log[0].src.right, c.src.right) << c.angle;
        EXPECT_EQ(log[0].src.bottom, c.src.bottom) << c.angle;
        EXPECT_EQ(log[0].angle, 0);  // turned by the parent angle, not its own
    }
}

TEST_F(Stage2Graphics, TheBossDarkensWhileSmallAndScalesItsParts) {
    const auto& active = draw_one(251, 0, 1, 0.7f);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].color, 0xff323232u);
    EXPECT_EQ(active[0].dst.left, 230.0f);  // 300 - 70
    EXPECT_EQ(active[0].dst.top, 21.0f);    // trunc(200 - 178.5)
    const auto& inert = draw_one(251, 0, 0, 0.7f);
    EXPECT_EQ(inert[0].color, 0xff643232u);
    EXPECT_EQ(draw_one(251, 0, 1, 0.8f)[0].color, 0xffffffffu);
    // The pods: body, nozzle and gun; the open pod keeps its nozzle at the centre.
    const auto& pod = draw_one(257, 0, 1);
    ASSERT_EQ(pod.size(), 2u);  // the gun's sheet is not loaded here
    EXPECT_EQ(pod[1].dst.left, 335.0f);
    const auto& open = draw_one(258, 0, 1);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1].dst.left, 280.0f);
}

// The stand-in sheets of the stage are its own, with every cell its rows draw, and the
// gap filler that runs last does not replace them.
TEST(Stage2Standins, EverySheetListsTheCellsItsRowsDraw) {
    const std::vector<StandinPicture> all = all_standin_pictures();
    auto sheet = [&all](const char* name) -> const StandinPicture* {
        const StandinPicture* found = nullptr;
        int copies = 0;
        for (const StandinPicture& p : all) {
            if (p.archive == "cvl1.dat" && p.name == name) {
                found = &p;
                ++copies;
            }
        }
        EXPECT_EQ(copies, 1) << name;
        return found;
    };
    for (const char* name : {"enemy02", "enemy02_2", "boss02_3", "boss02", "boss02_2"}) {
        const StandinPicture* p = sheet(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->cells.empty()) << name;
    }
    // Each of the eight direction cells of the turrets, with an arrow.
    const StandinPicture* e0 = sheet("enemy02");
    for (int d = 0; d < 8; ++d) {
        const int l = (d % 5) * 90;
        const int t = 140 + (d / 5) * 90;
        bool listed = false;
        for (const StandinCell& c : e0->cells) {
            listed = listed || (c.left == l && c.top == t && c.right == l + 90 && c.bottom == t + 90 && c.arrow);
        }
        EXPECT_TRUE(listed) << d;
    }
}

}  // namespace
