// The head-up display, the continue panel, the player's rockets, score numbers and coins
// as drawn: the rectangles and colours the recording draw mode sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "enemies/framework.h"
#include "frame/core/settings.h"
#include "platform/archive.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/hud.h"
#include "play/missions/missions.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "play/panels.h"

namespace {

// Records what the play screen's drawing functions ask for and compares rectangles and colours
// exactly, with no pixels examined. The fixture writes an archive of tiny white pictures, starts
// the library in its recording mode and puts the game's globals in a known state. Each test then
// changes a few globals, calls a draw function and reads the draw log by position, so the order of
// the calls is itself under test. The log keeps growing until it is cleared, so a test that draws
// repeatedly has to empty it between draws.
class PlayDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        archive_ = testing::TempDir() + "play_drawing.dat";
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        std::vector<ArchiveEntry> entries;
        // These names come back as the picture field of each logged call, which is what calls_of
        // compares. The source rectangles expected later reach far beyond 4 x 4, so the tests
        // depend on the log keeping coordinates as they were passed.
        for (const char* n : {"picture", "missile", "stage_title", "pause"})
            entries.push_back({n, encode_png(4, 4, white)});
        ASSERT_TRUE(write_archive(archive_, entries));
        // The archive has to be written and the library started before the first load below.
        LunaInitHeadless({LunaDrawMode::Record});
        stage_textures = StageTextures{};
        stage_textures.picture_texture = load("picture");
        stage_textures.missile_texture = load("missile");
        stage_textures.stage_title_texture = load("stage_title");
        stage_textures.pause_texture = load("pause");
        enemies.clear();
        players[0] = PlayerState{};
        reset_player(0);
        reset_player(1);
        config = ConfigData{};
        frame_count = 0;
        play_mode = PLAY_LIVE;
        hud_bottom_shift = hud_top_shift = hud_panel_slide = 0;
        mult_notice = boss_notice = 0;
        pause_active = continue_active = 0;
        // A negative timer means no title is showing; the title test starts it at 0 and draws
        // until it is negative again.
        stage_title_timer = -1;
        player_rockets.clear();
        effects.clear();
        coins.clear();
        scroll_x = 0.0f;
        LunaClearDrawLog();
    }
    void TearDown() override {
        // The textures are released while the library is still running, and the globals that point
        // to them are reset straight after.
        for (Texture* t : loaded_) t->Release();
        stage_textures = StageTextures{};
        config = ConfigData{};
        player_rockets.clear();
        effects.clear();
        coins.clear();
        LunaShutdownHeadless();
        std::remove(archive_.c_str());
    }
    Texture* load(const char* name) {
        Texture* t = CreateTextureFromArchive(archive_.c_str(), name, 1, nullptr);
        // Remembered so that TearDown can release it; a test must not release these textures
        // itself.
        loaded_.push_back(t);
        return t;
    }
    // The calls of the last draw of one picture, in order.
    static std::vector<LunaDrawCall> calls_of(const char* picture) {
        std::vector<LunaDrawCall> out;
        // The log is only read here, not emptied, so a caller that draws again has to clear it
        // first or it will also get the earlier calls.
        for (const LunaDrawCall& c : LunaDrawLog())
            if (c.picture == picture) out.push_back(c);
        return out;
    }
    static std::vector<LunaDrawCall> drawn() {
        // Copies the log before clearing it, so the result stays valid and the next draw starts
        // from an empty log.
        std::vector<LunaDrawCall> out = LunaDrawLog();
        LunaClearDrawLog();
        return out;
    }
    static void expect_rect(const LunaRect& r, float l, float t, float rt, float b) {
        EXPECT_EQ(r.left, l);
        EXPECT_EQ(r.top, t);
        EXPECT_EQ(r.right, rt);
        EXPECT_EQ(r.bottom, b);
    }
    std::string archive_;
    std::vector<Texture*> loaded_;
};

// draw_hud's top strip: score label, 8 score digits, cancel label, 5 cancel digits, lives
// label, lives digit (after the strip background and the five rocket places).
struct TopStrip {
    std::vector<LunaDrawCall> score_digits, cancel_digits;
    LunaDrawCall lives_digit;
};
// Finds the strip by the source corner of its score label at index i, then counts on from there:
// score digits at i + 1 to i + 8, cancel digits at i + 10 to i + 14, lives digit at i + 16. A call
// added or moved inside the strip shifts these offsets.
TopStrip top_strip(const std::vector<LunaDrawCall>& calls) {
    size_t i = 0;
    while (i < calls.size() && !(calls[i].src.left == 120 && calls[i].src.top == 240)) ++i;  // score label
    TopStrip t;
    // A missing label or a log that is too short gives empty digit lists, which the size check in
    // the score test catches.
    if (i + 16 >= calls.size()) return t;
    t.score_digits.assign(calls.begin() + long(i) + 1, calls.begin() + long(i) + 9);
    t.cancel_digits.assign(calls.begin() + long(i) + 10, calls.begin() + long(i) + 15);
    t.lives_digit = calls[i + 16];
    return t;
}

TEST_F(PlayDrawing, LivesDigitShowsTheLivesLeftBesidesThisOne) {
    // One less than the lives, but never below 0: both 1 and 0 lives show 0. Digits are 20 apart
    // in the picture, so 10 lives show 9 at source left 180.
    const struct {
        int lives, digit;
    } rows[] = {{3, 2}, {1, 0}, {0, 0}, {10, 9}};
    for (const auto& r : rows) {
        players[0].lives = r.lives;
        draw_hud();
        const TopStrip t = top_strip(drawn());
        EXPECT_EQ(t.lives_digit.src.left, 20.0f * float(r.digit)) << r.lives;
        expect_rect(t.lives_digit.dst, 470, 2, 490, 26);
    }
}

TEST_F(PlayDrawing, ScoreShowsEightDigitsWithGreyLeadingZeros) {
    const uint32_t white = 0xffffffffu, grey = 0xffc8c8c8u;
    const struct {
        // The number drawn is banked plus score, cut to its lowest eight digits: 100000000 +
        // 23456789 shows 23456789, written here as 98765432. A total of 0 still has its units
        // digit lit.
        int banked, score;
        int lit;
        const char* digits;  // units first
    } rows[] = {{0, 0, 1, "00000000"},
                {0, 12345678, 8, "87654321"},
                {100000000, 23456789, 8, "98765432"},
                {1000, 234, 4, "43210000"}};
    for (const auto& r : rows) {
        players[0].banked_score = r.banked;
        players[0].score = r.score;
        // Equal to the real score, so no roll-up is under way and the lit count depends on the
        // total alone.
        players[0].score_shown = r.score;
        draw_hud();
        const TopStrip t = top_strip(drawn());
        ASSERT_EQ(t.score_digits.size(), 8u);
        // k counts from the units leftwards, 16 apart: k = 1 is drawn at 336 and k = 8 at 224.
        for (int k = 1; k <= 8; ++k) {
            const LunaDrawCall& c = t.score_digits[k - 1];
            EXPECT_EQ(c.src.left, 20.0f * float(r.digits[k - 1] - '0')) << r.score << " k=" << k;
            EXPECT_EQ(c.dst.left, float(352 - 16 * k));
            EXPECT_EQ(c.color, k <= r.lit ? white : grey) << r.score << " k=" << k;
        }
    }
    // While the shown score rolls up, the digits of the real score are already lit.
    players[0].banked_score = 0;
    players[0].score = 10100;
    players[0].score_shown = 9990;
    draw_hud();
    const TopStrip t = top_strip(drawn());
    // The shown 9990 has no ten-thousands digit, but the real 10100 does, so this zero is white
    // while the next place stays grey.
    EXPECT_EQ(t.score_digits[4].src.left, 0.0f);  // the ten-thousands of 09990
    EXPECT_EQ(t.score_digits[4].color, white);
    EXPECT_EQ(t.score_digits[5].color, grey);
}

TEST_F(PlayDrawing, FullChargeBlinksTheFirstRocketAndAnEmptyStockShowsTheCoinProgress) {
    PlayerState& p = players[0];
    p.rocket_stock = 3;
    p.charge = 30;
    std::vector<float> first_sources;
    for (int f = 0; f < 4; ++f) {
        frame_count = 100 + f;
        draw_hud();
        const std::vector<LunaDrawCall> c = calls_of("picture");
        ASSERT_GE(c.size(), 2u);
        first_sources.push_back(c[1].src.left);  // after the strip background
        expect_rect(c[1].dst, 130 - 36, 479 - 70, 130 + 36, 479);
        // calls_of leaves the log as it was, and c[1] must belong to this frame's draw. The last
        // pass also leaves it empty for the draw after the loop.
        LunaClearDrawLog();
    }
    EXPECT_EQ(first_sources, (std::vector<float>{80, 80, 0, 0}));

    // No rocket: place 0 is empty and shows 2 of the 5 coins needed.
    p.rocket_stock = 0;
    p.charge = 0;
    p.stock_coins = 2;
    draw_hud();
    const std::vector<LunaDrawCall> c = calls_of("picture");
    ASSERT_GE(c.size(), 3u);
    expect_rect(c[1].src, 40, 240, 79, 299);
    // q = 2 / 5: the column top 300 - trunc(24.0000) and the picture top y - trunc(14) + 1.
    expect_rect(c[2].src, 80, 300 - 24, 119, 299);
    expect_rect(c[2].dst, 130 - 18, 479 - 14 + 1, 130 + 18, 479);
}

TEST_F(PlayDrawing, TranslucentOnlyWithBothOptions) {
    // The same height serves every row, so only the two options differ between them.
    players[0].y = 100.0f;  // under the top strip
    const struct {
        uint8_t extra, translucent;
        uint32_t colour;
    } rows[] = {{0, 1, 0xffffffffu}, {1, 0, 0xffffffffu}, {1, 1, 0x80ffffffu}};
    for (const auto& r : rows) {
        config.extra_options = r.extra;
        config.translucent_hud = r.translucent;
        draw_hud();
        const TopStrip t = top_strip(drawn());
        EXPECT_EQ(t.lives_digit.color, r.colour);
    }
}

TEST_F(PlayDrawing, StageTitleShowsFor451FramesAndWaitsWhilePaused) {
    stage_index = 2;
    stage_title_timer = 0;
    int drawn_frames = 0;
    std::vector<float> centres;
    // The limit ends the loop if the timer never turns negative; the count of 451 would then fail.
    while (stage_title_timer >= 0 && drawn_frames < 1000) {
        draw_stage_title();
        ++drawn_frames;
        const LunaDrawCall& c = LunaDrawLog().back();
        centres.push_back(c.dst.left + 200.0f);
        if (drawn_frames == 1) {
            expect_rect(c.src, 0, 80, 399, 119);
            EXPECT_EQ(c.dst.top, 130.0f);
        }
        if (drawn_frames == 200) {
            // These two extra draws are not counted. Had they moved the timer, fewer than 451
            // counted frames would remain.
            pause_active = 1;
            draw_stage_title();
            draw_stage_title();
            pause_active = 0;
        }
        LunaClearDrawLog();
    }
    EXPECT_EQ(drawn_frames, 451);
    EXPECT_EQ(centres.front(), 320.0f + 625.0f);  // (0 - 50)^2 / 4
    EXPECT_EQ(centres[50], 320.0f);
    EXPECT_EQ(centres[400], 320.0f);
    // The way out mirrors the way in: (450 - 400)^2 / 4 = 625 again, on the same side, with the
    // title at rest from frame 50 to 400.
    EXPECT_EQ(centres[450], 320.0f + 625.0f);
}

TEST_F(PlayDrawing, CornerLabelsBobAndUnroll) {
    // The two notice counts reappear as the half heights of the labels below, 25 and 10, each
    // widened by the bob of 3.
    boss_notice = 25;
    mission_notice = 10;
    mission_panel_slide = 240;
    hud_panel_slide = 240;
    frame_count = 25;  // a quarter period: the bob is trunc(3 x sin(pi / 2)) = 3
    draw_multiplier_panel();
    draw_mission_panel();
    const std::vector<LunaDrawCall> c = calls_of("missile");
    // Multiplier panel, its boss label; mission panel (mirrored), its label.
    ASSERT_EQ(c.size(), 4u);
    expect_rect(c[0].dst, 115 - 104, 45 - 104, 115 + 104, 45 + 104);
    expect_rect(c[1].src, 260, 420, 389, 469);
    expect_rect(c[1].dst, 115 - 65 - 3, 25 - 25 - 3, 115 + 65 + 3, 25 + 25 + 3);
    // Left is greater than right, 629 against 421, which is how the mirrored picture is asked for.
    expect_rect(c[2].dst, 525 + 104, 45 - 104, 525 - 104, 45 + 104);
    expect_rect(c[3].src, 260, 190, 389, 239);
    expect_rect(c[3].dst, 525 - 65 - 3, 65 - 10 - 3, 525 + 65 + 3, 65 + 10 + 3);
}

TEST_F(PlayDrawing, ContinuePanelYesOnTheLeft) {
    continue_active = 1;
    continue_slide = 0;
    continues = 2;
    continue_choice = 0;
    draw_continue();
    std::vector<LunaDrawCall> c = drawn();
    ASSERT_EQ(c.size(), 5u);
    expect_rect(c[2].src, 40, 300, 59, 324);  // the digit 2
    expect_rect(c[3].dst, 250, 255, 310, 305);
    EXPECT_EQ(c[3].color, 0xffffffffu);
    // The choice not selected is drawn grey; with continue_choice at 1 the two colours change
    // places.
    EXPECT_EQ(c[4].color, 0xff646464u);
    continue_slide = -2;  // leaving to the left: c = -(2 x 2 / 2)
    continue_choice = 1;
    draw_continue();
    c = drawn();
    expect_rect(c[4].dst, 330 - 2, 255, 390 - 2, 305);
    EXPECT_EQ(c[3].color, 0xff646464u);
    EXPECT_EQ(c[4].color, 0xffffffffu);
    continue_active = 0;
}

TEST_F(PlayDrawing, RocketExhaustHangsBelowTheBody) {
    PlayerRocket r;
    r.type = ROCKET_LARGE;
    r.x = 300.0f;
    // The half pixel shows that edges are truncated: the body's 170.5 and 230.5 become 170 and
    // 230.
    r.y = 200.5f;
    r.angle = 0.0f;
    player_rockets.push_back(r);
    frame_count = 6;  // exhaust cell 0, body cell 1
    draw_rockets();
    const std::vector<LunaDrawCall> c = drawn();
    ASSERT_EQ(c.size(), 2u);
    // The exhaust is logged before the body, so the body is drawn over it.
    expect_rect(c[0].src, 180, 210, 199, 229);
    expect_rect(c[0].dst, 300 - 22, 235, 300 + 22, 265);  // trunc(200.5 - 15 + 50), trunc(200.5 + 65)
    expect_rect(c[1].src, 80, 120, 159, 169);
    expect_rect(c[1].dst, 300 - 45, 170, 300 + 45, 230);
}

TEST_F(PlayDrawing, ScoreNumbersCentreTheirDigitsBetweenTheEndPieces) {
    const Vec2 at{300.0f, 200.0f};
    // The type carries the number as 1000 plus its value, so this one shows 12345: two end pieces
    // and five digits make the seven calls.
    ASSERT_EQ(spawn_effect(1000 + 12345, &at, 0.0f, -1), 0);
    scroll_x = 40.0f;  // numbers are drawn without the offset
    draw_effects(1);
    std::vector<LunaDrawCall> c = drawn();
    ASSERT_EQ(c.size(), 7u);
    // Scale 2.0: end pieces 72 x 42 at 300 -+ 24 x 8, digits 30 wide, 24 apart, units rightmost.
    expect_rect(c[0].src, 250, 475, 309, 509);
    expect_rect(c[0].dst, 300 - 192 - 72, 200 - 42, 300 - 192 + 72, 200 + 42);
    expect_rect(c[1].dst, 300 + 192 - 72, 200 - 42, 300 + 192 + 72, 200 + 42);
    const int digit[] = {5, 4, 3, 2, 1};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(c[2 + k].src.left, float(25 * digit[k]));
        // Left edges run from 366 for the units down to 174 for the leading 1, in steps of 48.
        EXPECT_EQ(c[2 + k].dst.left, float(300 + 24 * (4 - 2 * k) - 30));
    }

    // Emptied so that the next number is effects[0], whose frame is set directly below.
    effects.clear();
    ASSERT_EQ(spawn_effect(1000, &at, 0.0f, -1), 0);
    effects[0].frame = 110;  // stretching away: spacing trunc((5 + 15) x 0.8) = 16
    draw_effects(1);
    c = drawn();
    ASSERT_EQ(c.size(), 3u);
    // A value of 0 still has one digit. Its end pieces sit 4 spacings out, against 8 for five
    // digits: 16 x 4 = 64 puts this one's centre at 236.
    expect_rect(c[0].dst, 300 - 16 * 4 - 41, 200 - 11, 300 - 16 * 4 + 41, 200 + 11);
    expect_rect(c[2].dst, 300 - 20, 200 - 11, 300 + 20, 200 + 11);
}

TEST_F(PlayDrawing, CoinsShrinkWithTheirNumberAndThrownCoinsShowLarger) {
    Coin falling;
    falling.type = COIN_TYPE;
    falling.angle = 1.0f;  // moving down
    falling.x = 200.0f;
    falling.y = 100.0f;
    falling.age = 7;  // cell 2
    Coin thrown = falling;
    thrown.angle = -1.5707964f;
    const struct {
        int count;
        float half;
    } rows[] = {{1, 17.0f - 0.033333335f}, {30, 17.0f - 30.0f * 0.033333335f}, {150, 12.0f}, {200, 12.0f}};
    for (const auto& r : rows) {
        coins.assign(size_t(r.count - 1), falling);
        // The thrown coin goes first, so c[0] is always the larger one, 20 to each side whatever
        // the count. With a count of 1 it is the only coin and there is no falling one to measure.
        coins.insert(coins.begin(), thrown);
        draw_coins();
        const std::vector<LunaDrawCall> c = drawn();
        ASSERT_EQ(c.size(), size_t(r.count));
        expect_rect(c[0].dst, 180, 80, 220, 120);
        if (r.count > 1) {
            expect_rect(c.back().src, 80, 170, 119, 209);
            EXPECT_EQ(c.back().dst.left, 200.0f - r.half) << r.count;
            EXPECT_EQ(c.back().dst.bottom, 100.0f + r.half) << r.count;
        }
    }
    // Translucent coins need both options: falling 192, homing 128.
    config.extra_options = 1;
    config.translucent_coins = 1;
    // Two coins differing only in homing, logged in list order, so the two alphas can be compared
    // directly.
    coins.assign(2, falling);
    coins[1].homing = 1;
    draw_coins();
    const std::vector<LunaDrawCall> c = drawn();
    EXPECT_EQ(c[0].color, 0xc0ffffffu);
    EXPECT_EQ(c[1].color, 0x80ffffffu);
}

}  // namespace
