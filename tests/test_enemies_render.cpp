// The part renderer, missiles, markers and gauges through the recording draw mode.
#include <cstdio>
#include <string>

#include "enemies_fixture.h"
#include "platform/archive.h"
#include "platform/luna_test.h"

namespace {

// Checks what the enemy drawing code paints by reading a log of draw calls instead of pixels.
// SetUp loads the picture sheets into stage_textures, a test then fills the shared pools and lists
// by hand, calls one draw function, and compares the logged calls with expect_call. Log order is
// paint order, so an index also proves what lies on top. The log keeps growing until it is
// cleared, so tests that draw in several phases clear it between them. The last test runs the
// marker update instead and counts sounds.
class EnemiesRender : public SheetWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        open_sheets("enemies_render.dat", {"enemy01", "enemy01b", "boss01", "boss01_2", "missile", "picture"});
        stage_textures.enemy_textures[0] = load("enemy01");
        stage_textures.enemy_textures[1] = load("enemy01b");
        stage_textures.boss_textures[0] = load("boss01");
        stage_textures.boss_textures[1] = load("boss01_2");
        stage_textures.missile_texture = load("missile");
        stage_textures.picture_texture = load("picture");
        // The tests assert exact log sizes, so they have to start from an empty log.
        LunaClearDrawLog();
    }
    static void expect_call(const LunaDrawCall& c, const char* picture, LunaRect src, LunaRect dst, int angle,
                            uint32_t colour, LunaDrawCall::Kind kind = LunaDrawCall::DrawRotate) {
        EXPECT_EQ(c.picture, picture);
        EXPECT_EQ(c.kind, kind);
        EXPECT_EQ(c.src.left, src.left);
        EXPECT_EQ(c.src.top, src.top);
        EXPECT_EQ(c.src.right, src.right);
        EXPECT_EQ(c.src.bottom, src.bottom);
        EXPECT_EQ(c.dst.left, dst.left);
        EXPECT_EQ(c.dst.top, dst.top);
        EXPECT_EQ(c.dst.right, dst.right);
        EXPECT_EQ(c.dst.bottom, dst.bottom);
        // The angle argument counts only for rotated draws; callers expecting a plain Draw pass 0
        // and it is ignored.
        if (kind == LunaDrawCall::DrawRotate) {
            EXPECT_EQ(c.angle, angle);
        }
        EXPECT_EQ(c.color, colour);
        EXPECT_EQ(c.blend, BLEND_ALPHA);
    }
};

TEST_F(EnemiesRender, ElementsTurnWithTheParentAndAnimateWithTheFrame) {
    const int p = make_part(101, 10);
    part_pool[p].angle = 0.3f;
    const int e = make_enemy(0, {p}, 100.7f, 200);
    enemies[e].angle = PI_F / 2;
    frame_count = 4;  // cell 1 of the three-cell animation
    draw_enemies(0);
    const auto& log = LunaDrawLog();
    ASSERT_EQ(log.size(), 4u);
    const int angle = RadianToAngle(PI_F / 2 + 0.3f);
    // The offsets (45, 0), (30, -40), (30, 40) turn by the parent angle, not the part's.
    expect_call(log[0], "enemy01", {130, 100, 159, 149}, {85, 220, 115, 270}, angle, 0xffffffff);
    // (30, -40) becomes (40, 30) after the quarter turn, so the centre is (140.7, 230). With half
    // size 15 x 25, x runs from trunc(125.7) = 125 to trunc(155.7) = 155.
    expect_call(log[1], "enemy01", {130, 100, 159, 149}, {125, 205, 155, 255}, angle, 0xffffffff);
    expect_call(log[2], "enemy01", {130, 100, 159, 149}, {45, 205, 75, 255}, angle, 0xffffffff);
    // The part's own picture comes last and covers its elements; it alone adds the part's 0.3 to
    // no offset, being centred on (100.7, 200).
    expect_call(log[3], "enemy01", {0, 100, 99, 219}, {50, 140, 150, 260}, angle, 0xffffffff);
}

TEST_F(EnemiesRender, StatesScaleTruncationLayersAndChildren) {
    // An inert 20 with its own other-state colour, under it an active 10 on the left
    // edge (corners truncated toward zero), the enemy at scale 0.5 and scroll_x 3.
    const int child = make_part(10, 10, {}, -33.0f, 0);
    const int root = make_part(20, 10, {}, 0, 0, {child});
    // State 0 does not hide the part or its child; it only changes the part's colour, and the
    // child keeps plain white.
    part_pool[root].state = 0;
    const int e = make_enemy(0, {root}, 20.0f, 100);
    enemies[e].angle = 0;
    enemies[e].scale = 0.5f;
    scroll_x = 3.0f;
    const int big = make_part(180, 10);
    part_pool[big].state = -1;
    const int boss = make_enemy(0, {big}, 300, 200);
    enemies[boss].angle = 0;
    enemies[boss].scale = 0.5f;
    enemies[boss].draw_layer = 1;

    draw_enemies(0);
    // This is a copy, not a reference, so it must be read again after the second draw.
    auto log = LunaDrawLog();
    ASSERT_EQ(log.size(), 2u);  // the layer-1 boss is not drawn
    // Scale 0.5 leaves this picture's size alone and shrinks only child offsets: 250 x 70 around x
    // = 20 + 3 = 23 gives -102 to 148. The parent is logged before its child, which therefore lies
    // on top.
    expect_call(log[0], "boss01", {0, 0, 249, 69}, {-102, 65, 148, 135}, 0, 0xff643232);
    // child at 20 - 16.5 + 3 = 6.5: left trunc(-33.5) = -33, right trunc(46.5) = 46
    expect_call(log[1], "enemy01", {0, 0, 79, 99}, {-33, 50, 46, 150}, 0, 0xffffffff);

    LunaClearDrawLog();
    draw_enemies(1);
    log = LunaDrawLog();
    ASSERT_EQ(log.size(), 3u);
    // 180 scales its half size and its offsets: 112.5 x 110, the flames at (20, +-71),
    // all 3 to the right with scroll_x.
    expect_call(log[0], "boss01_2", {0, 0, 449, 439}, {190, 90, 415, 310}, 0, 0xff321414);
    // The flame is halved along with the body: centre (300 + 3 + 20, 200 + 71) = (323, 271), half
    // size 7.5 x 17.5, so left is trunc(315.5) = 315 and top is trunc(253.5) = 253. It shares the
    // body's dark colour for state -1.
    expect_call(log[1], "boss01", {0, 420, 29, 489}, {315, 253, 330, 288}, 0, 0xff321414);
    expect_call(log[2], "boss01", {0, 420, 29, 489}, {315, 111, 330, 146}, 0, 0xff321414);
}

TEST_F(EnemiesRender, MissilesDrawTheirFlameBehindThenTheBody) {
    EnemyMissile m;
    m.kind = 104;
    m.age = 4;  // flame cell 1
    m.x = 100;
    m.y = 100;
    m.angle = 0;
    // The list stores copies, so m can be changed and pushed again; fields not set anew, such as
    // the position, carry over.
    enemy_missiles.push_back(m);
    m.kind = 552;  // not drawn
    enemy_missiles.push_back(m);
    m.kind = 101;
    m.age = 3;  // small body cell 1
    m.angle = PI_F;
    enemy_missiles.push_back(m);
    scroll_x = 2;
    draw_enemy_missiles();
    const auto& log = LunaDrawLog();
    ASSERT_EQ(log.size(), 4u);
    // The flame's centre lies 45 behind the missile's: 100 + 2 - 45 = 57, and 15 either side gives
    // 42 to 72.
    expect_call(log[0], "missile", {120, 0, 149, 29}, {42, 75, 72, 125}, 0, 0xffffffff);
    expect_call(log[1], "missile", {200, 40, 289, 99}, {67, 76, 137, 124}, 0, 0xffffffff);
    const int back = RadianToAngle(PI_F);
    // Turned by PI, behind means to the right: 102 + 30 = 132, so the flame spans 117 to 147.
    expect_call(log[2], "missile", {90, 0, 119, 29}, {117, 85, 147, 115}, back, 0xffffffff);
    expect_call(log[3], "missile", {160, 40, 199, 79}, {82, 80, 122, 120}, back, 0xffffffff);
}

TEST_F(EnemiesRender, MarkersBlinkAndCloseAndGaugesShowHealth) {
    const int p = make_part(10, 100);
    part_pool[p].hp = 50;
    part_pool[p].gauge_timer = 10;
    const int e = make_enemy(0, {p}, 200, 200);
    enemies[e].angle = 0;
    add_target_marker(&part_pool[p], 10);
    add_target_marker(&part_pool[p], 11);  // another graphic: never shown
    target_markers[0].frames_left = 95;      // hidden phase
    draw_target_markers();
    EXPECT_TRUE(LunaDrawLog().empty());
    target_markers[0].frames_left = 90;
    draw_target_markers();
    ASSERT_EQ(LunaDrawLog().size(), 1u);
    expect_call(LunaDrawLog()[0], "missile", {390, 420, 479, 509}, {160, 160, 240, 240}, 0, 0xffffffff,
                LunaDrawCall::Draw);
    LunaClearDrawLog();
    // Near the end the square closes: half height falls from 40 to 38 while half width grows from
    // 40 to 41.
    target_markers[0].frames_left = 19;
    draw_target_markers();
    expect_call(LunaDrawLog()[0], "missile", {390, 420, 479, 509}, {159, 162, 241, 238}, 0, 0xffffffff,
                LunaDrawCall::Draw);

    LunaClearDrawLog();
    draw_all_part_gauges();
    const auto& log = LunaDrawLog();
    ASSERT_EQ(log.size(), 2u);
    // t 10 < 20: half heights trunc(10 x 0.05 x 8) = 4 and trunc(10 x 0.05 x 5) = 2.
    expect_call(log[0], "picture", {320, 235, 427, 264}, {146, 166, 254, 174}, 0, 0xffffffff, LunaDrawCall::Draw);
    // Health 50 of 100 halves the bar's width from the right, 150 to 200 instead of 250, while the
    // source rectangle stays whole.
    expect_call(log[1], "picture", {360, 325, 459, 344}, {150, 168, 200, 172}, 0, 0xffff96ff, LunaDrawCall::Draw);

    // Destroyed parts keep their markers counting but show neither.
    LunaClearDrawLog();
    part_pool[p].state = -1;
    draw_target_markers();
    draw_all_part_gauges();
    EXPECT_TRUE(LunaDrawLog().empty());
}

TEST_F(EnemiesRender, MarkersBeepSevenTimesAndLeaveAfterAHundredFrames) {
    const int p = make_part(10, 100);
    add_target_marker(&part_pool[p], 10);
    int beeps = 0;
    for (int f = 0; f < 100; ++f) {
        // Cleared before the update so that se_played reports this frame alone; a flag left set
        // would count one beep again on later frames.
        reset_se_frame_flags();
        update_target_markers();
        beeps += se_played(31) ? 1 : 0;
        // The marker must survive updates 1 to 99 and go on the 100th, which the check after the
        // loop covers.
        if (f < 99) {
            EXPECT_EQ(target_markers.size(), 1u);
        }
    }
    EXPECT_EQ(beeps, 7);
    EXPECT_TRUE(target_markers.empty());
}

}  // namespace
