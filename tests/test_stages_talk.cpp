// Conversations: the priority rule with its exceptions, the story flags a start sets,
// the playback length, and the drawing of key frames.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/core/settings.h"
#include "fresh_start_fixture.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"
#include "stages/talk/talk_scripts.h"

namespace {

class TalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_talk();
        talk.priority = 0;
        talk.id = 0;
        talk.speech_page = 0;
        std::memset(&story_flags, 0, sizeof(story_flags));
        missions_done = 0;
        config.show_talks = 1;
    }
};

// Starts through the starter an id belongs to.
void start(int starter, int id) {
    switch (starter) {
    case 3: start_talk_stage3(id); break;
    case 4: start_talk_stage4(id); break;
    case 5: start_talk_stage5(id); break;
    default: start_talk(id); break;
    }
}

struct PriorityCase {
    const char* what;
    int running_starter, running_id;  // running_id 0: nothing runs
    int starter, id;
    bool accepted;
};

TEST_F(TalkTest, PriorityRule) {
    const PriorityCase cases[] = {
        {"nothing running", 0, 0, 0, 101, true},
        {"equal priority replaces", 0, 101, 0, 104, true},
        {"the same id restarts", 0, 101, 0, 101, true},
        {"lower priority is refused", 0, 110, 0, 101, false},
        {"higher priority replaces", 0, 101, 0, 110, true},
        {"120 refused at equal priority", 0, 11, 0, 120, false},
        {"120 refused above", 0, 101, 0, 120, false},
        {"120 over a lower one", 5, 412, 0, 120, false},  // 412 runs at 5
        {"11 replaces equal priority", 0, 206, 0, 11, true},
        {"412 refused over priority 4", 0, 124, 5, 412, false},
        {"412 accepted over priority 3", 0, 206, 5, 412, true},
        {"412 holds off priority 4", 5, 412, 0, 124, false},
        {"priority 5 replaces 412", 5, 412, 0, 101, true},
        {"fourth stage over fifth", 5, 401, 4, 501, true},
        {"third stage refused", 0, 110, 3, 301, false},
    };
    for (const PriorityCase& c : cases) {
        SetUp();
        if (c.running_id != 0) {
            start(c.running_starter, c.running_id);
            ASSERT_EQ(talk.active, 1) << c.what;
            advance_talk();
        }
        const int before_id = talk.id;
        const int before_frame = talk.line_frame;
        start(c.starter, c.id);
        if (c.accepted) {
            EXPECT_EQ(talk.id, c.id) << c.what;
            EXPECT_EQ(talk.line_frame, 0) << c.what;
            EXPECT_EQ(talk.line, 0) << c.what;
        } else {
            EXPECT_EQ(talk.id, before_id) << c.what;
            EXPECT_EQ(talk.line_frame, before_frame) << c.what;
        }
    }
}

// The chime sounds for an accepted start with the display on, never for a refused one.
TEST_F(TalkTest, ChimeOnlyForShownAcceptedStarts) {
    const struct {
        int running;
        int id;
        uint8_t show;
        bool chime;
    } cases[] = {
        {0, 101, 1, true}, {0, 101, 0, false}, {110, 101, 1, false}, {101, 110, 1, true}, {0, 109, 1, false},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.running != 0) start_talk(c.running);
        config.show_talks = c.show;
        reset_se_frame_flags();
        start_talk(c.id);
        EXPECT_EQ(se_ready[SE_CHIME] == 0, c.chime) << c.running << " " << c.id;
    }
}

TEST_F(TalkTest, StoredPriorityOf412IsFive) {
    start_talk(206);
    start_talk_stage5(412);
    EXPECT_EQ(talk.priority, 5);
}

TEST_F(TalkTest, StoryFlagsOnlyOnAcceptedStarts) {
    start_talk(110);     // priority 10
    start_talk(105);     // priority 5, flag 10: refused
    EXPECT_EQ(story_flags.flag[10], 0);
    reset_talk();
    start_talk(105);
    EXPECT_EQ(story_flags.flag[10], 1);
    start_talk_stage4(555);
    EXPECT_EQ(story_flags.flag[75], 1);
    start_talk_stage5(414);
    EXPECT_EQ(story_flags.flag[91], 1);
}

TEST_F(TalkTest, Conversation386FlagsFollowMissions) {
    missions_done = 2;
    start_talk_stage3(386);
    EXPECT_EQ(story_flags.flag[54], 1);
    EXPECT_EQ(story_flags.flag[56], 0);
    reset_talk();
    missions_done = 3;
    start_talk(386);  // handed on to the third stage's table
    EXPECT_EQ(talk.id, 386);
    EXPECT_EQ(talk.speech_page, 8);
    EXPECT_EQ(talk.lines.size(), 4u);
    EXPECT_EQ(story_flags.flag[56], 1);
}

TEST_F(TalkTest, UnlistedIdsStartNothing) {
    start_talk(101);
    advance_talk();
    const struct {
        int starter, id;
    } unlisted[] = {{0, 12}, {0, 109}, {0, 229}, {3, 300}, {3, 402}, {0, 412}, {4, 401}, {5, 501}};
    for (const auto& u : unlisted) {
        start(u.starter, u.id);
        EXPECT_EQ(talk.id, 101) << u.id;
        EXPECT_EQ(talk.line_frame, 1) << u.id;
    }
}

TEST_F(TalkTest, KeptPageAndContent) {
    start_talk(105);  // page 2
    start_talk(10);   // keeps it
    EXPECT_EQ(talk.speech_page, 2);
    ASSERT_EQ(talk.lines.size(), 4u);
    EXPECT_EQ(talk.lines[1].face_left, 0);
    EXPECT_EQ(talk.lines[2].window_right, 3);
    start_talk_stage4(554);
    EXPECT_EQ(talk.speech_page, 5);
    ASSERT_EQ(talk.lines.size(), 5u);
    EXPECT_EQ(talk.lines[1].speaking_left, 1);
    EXPECT_EQ(talk.lines[1].speaking_right, 1);
    EXPECT_EQ(talk.lines[4].duration, 250);
}

// Every conversation: the last line is the closing line, and a lone first line of
// duration d plays for d frames, every later one for duration + 1.
TEST_F(TalkTest, PlaybackLengthWithDisplayOnAndOff) {
    for (int show = 0; show <= 1; ++show) {
        SetUp();
        config.show_talks = static_cast<uint8_t>(show);
        start_talk(102);  // R100 N100
        int frames = 0;
        while (talk.active == 1 && frames < 1000) {
            advance_talk();
            ++frames;
        }
        EXPECT_EQ(frames, 100 + 101 + 1) << show;
    }
    start_talk_stage5(496);
    const TalkLine& closing = talk.lines.back();
    EXPECT_EQ(closing.face_left, -1);
    EXPECT_EQ(closing.face_right, -1);
    EXPECT_EQ(closing.window_left, -1);
    EXPECT_EQ(closing.text_right, -1);
    EXPECT_EQ(closing.duration, 200);
}

// Every script shows only pictures its stage loads, and ends with the closing line.
TEST(TalkScripts, EveryRowFitsItsStage) {
    const int face_sheets[5] = {2, 2, 3, 2, 3};
    const int speech_pages[5] = {7, 9, 9, 6, 9};
    for (int i = 0; i < talk_script_count; ++i) {
        const TalkScript& s = talk_scripts[i];
        const int stage = talk_script_stage(s.id);
        ASSERT_GE(s.line_count, 2) << s.id;
        ASSERT_LE(s.line_count, TALK_MAX_LINES) << s.id;
        const TalkScriptLine& last = s.lines[s.line_count - 1];
        EXPECT_TRUE(last.speaking_left != 1 && last.speaking_right != 1 && last.face_left < 0 && last.face_right < 0 &&
                    last.window_left < 0 && last.window_right < 0 && last.text_left < 0 && last.text_right < 0)
            << s.id;
        if (stage < 0) {
            EXPECT_EQ(s.page, -1) << s.id;
            continue;
        }
        EXPECT_TRUE(s.page >= 0 && s.page < speech_pages[stage]) << s.id;
        for (int n = 0; n < s.line_count; ++n) {
            const TalkScriptLine& l = s.lines[n];
            EXPECT_LT(l.face_left, 16 * face_sheets[stage]) << s.id << " line " << n + 1;
            EXPECT_LT(l.face_right, 16 * face_sheets[stage]) << s.id << " line " << n + 1;
            EXPECT_TRUE(l.text_left < 10 && l.text_right < 10 && l.window_left <= 3 && l.window_right <= 3) << s.id;
            EXPECT_GT(l.duration, 0) << s.id;
        }
    }
}

// ---- drawing ----------------------------------------------------------------

class TalkDrawTest : public TalkTest {
protected:
    void SetUp() override {
        TalkTest::SetUp();
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Record, false});
        stage_textures.window_texture = CreateTextureFromArchive("cvl1.dat", "window", 1, nullptr);
        stage_textures.face_textures[0] = CreateTextureFromArchive("cvl1.dat", "face01", 1, nullptr);
        stage_textures.face_textures[1] = CreateTextureFromArchive("cvl1.dat", "face01_2", 1, nullptr);
        for (int i = 0; i < 7; ++i) {
            std::string name = std::string("speech01") + static_cast<char>('a' + i);
            stage_textures.speech_textures[i] = CreateTextureFromArchive("cvl3.dat", name.c_str(), 1, nullptr);
        }
        LunaClearDrawLog();
    }
    void TearDown() override {
        for (Texture*& t : stage_textures.speech_textures)
            if (t) t->Release();
        for (Texture*& t : stage_textures.face_textures)
            if (t) t->Release();
        if (stage_textures.window_texture) stage_textures.window_texture->Release();
        stage_textures = StageTextures{};
    }
    static std::vector<LunaDrawCall> drawn() {
        LunaClearDrawLog();
        draw_talk();
        return LunaDrawLog();
    }
    static void run(int frames) {
        for (int i = 0; i < frames; ++i) advance_talk();
    }
};

void expect_rect(const LunaRect& r, float l, float t, float rr, float b, const char* what) {
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rr) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

// Conversation 101, its first frame: only the right side arrives (portrait 24 on the
// second sheet, a mirrored balloon, the first line image), each grown to sin 3 degrees.
TEST_F(TalkDrawTest, FirstFrameGrowsTheRightSpeaker) {
    start_talk(101);
    advance_talk();  // started during the update: first drawn at line_frame 1
    const std::vector<LunaDrawCall> log = drawn();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].picture, "face01_2");
    EXPECT_EQ(log[0].color, 0x64000000u);
    expect_rect(log[0].dst, 581, 314, 587, 434, "portrait shadow falls right");
    expect_rect(log[1].dst, 577, 310, 583, 430, "portrait w 3");
    expect_rect(log[1].src, 0, 256, 127, 383, "cell 8 of sheet 1");
    EXPECT_EQ(log[1].color, 0xFFFFFFFFu);
    EXPECT_EQ(log[2].picture, "window");
    expect_rect(log[3].dst, 577, 70, 583, 326, "balloon w 3");
    expect_rect(log[3].src, 256, 0, 129, 255, "balloon 1 mirrored");
    EXPECT_EQ(log[4].picture, "speech01a");
    expect_rect(log[4].dst, 578, 70, 582, 310, "line image v 2");
    expect_rect(log[4].src, 0, 0, 99, 239, "cell 0");
    for (const LunaDrawCall& c : log) EXPECT_EQ(c.blend, BLEND_ALPHA);
}

// Line 2 of 101: the left speaker arrives; the right one stays at full size, dimmed.
TEST_F(TalkDrawTest, SilentSpeakerIsDimmedAndLeftShadowFallsLeft) {
    start_talk(101);
    run(151 + 45);  // line 1 (index 1) at line_frame 45
    ASSERT_EQ(talk.line, 1);
    ASSERT_EQ(talk.line_frame, 45);
    const std::vector<LunaDrawCall> log = drawn();
    ASSERT_EQ(log.size(), 10u);
    // Left: portrait 1 (sheet 0, column 1) at full size, then balloon 1 and line cell 1.
    EXPECT_EQ(log[0].picture, "face01");
    expect_rect(log[0].dst, -4, 314, 116, 434, "left portrait shadow");
    expect_rect(log[1].src, 128, 0, 255, 127, "portrait 1");
    expect_rect(log[3].src, 128, 0, 255, 255, "balloon 1 unmirrored");
    expect_rect(log[4].src, 100, 0, 199, 239, "cell 1");
    // Right: unchanged portrait, balloon and text, drawn dimmed.
    EXPECT_EQ(log[6].color, 0xFF969696u);
    expect_rect(log[6].dst, 520, 310, 640, 430, "right portrait full");
    EXPECT_EQ(log[8].color, 0xFF969696u);
    expect_rect(log[8].dst, 516, 70, 644, 326, "right balloon full");
    EXPECT_EQ(log[9].color, 0xFFFFFFFFu);
}

// Line 4 of 101 turns the left portrait over (1 to 4) and swaps its balloon (1 to 3).
TEST_F(TalkDrawTest, PortraitTurnsOverAndBalloonSlidesOut) {
    start_talk(101);
    run(151 * 3 + 5);
    ASSERT_EQ(talk.line, 3);
    ASSERT_EQ(talk.line_frame, 5);
    std::vector<LunaDrawCall> log = drawn();
    ASSERT_GE(log.size(), 7u);
    // Old portrait narrowing: w = 60 - 60 sin 45 = 17, in the colour of the dimmed line.
    expect_rect(log[1].dst, 43, 310, 77, 430, "old portrait");
    expect_rect(log[1].src, 128, 0, 255, 127, "portrait 1");
    EXPECT_EQ(log[1].color, 0xFF969696u);
    // Old balloon sliding left 2 px per frame: c 50, w 64 - 64 sin 15 = 47.
    expect_rect(log[3].dst, 3, 70, 97, 326, "old balloon");
    // New balloon 3 growing: w 64 sin 15 = 16.
    expect_rect(log[6].dst, 44, 70, 76, 326, "new balloon");
    expect_rect(log[6].src, 384, 0, 511, 255, "balloon 3");

    run(10);  // t = 15: the new portrait grows back from nothing
    log = drawn();
    ASSERT_GE(log.size(), 2u);
    expect_rect(log[1].dst, 43, 310, 77, 430, "new portrait");
    expect_rect(log[1].src, 0, 128, 127, 255, "portrait 4");
    EXPECT_EQ(log[1].color, 0xFFFFFFFFu);
}

// The closing line: portraits slide outward and narrow; balloons slide out.
TEST_F(TalkDrawTest, ClosingLineLetsEverythingLeave) {
    start_talk(102);
    run(101 + 12);
    ASSERT_EQ(talk.line, 1);
    std::vector<LunaDrawCall> log = drawn();
    ASSERT_EQ(log.size(), 5u);  // right portrait (2), old balloon (2), old line image
    expect_rect(log[1].dst, 580, 310, 628, 430, "portrait c 604, w 60 - 60 sin 36 = 24");
    expect_rect(log[3].dst, 578, 70, 630, 326, "balloon c 604, w 64 - 64 sin 36 = 26");
    expect_rect(log[4].dst, 584, 70, 624, 310, "line image v 50 - 50 sin 36 = 20");
    run(30);
    EXPECT_TRUE(drawn().empty());
}

// Conversation 10 keeps the page of 112 (page 3) for its line images. In its line 2 the
// left side keeps its text cell 0 but gains balloon 2: the balloon and line image come
// at full size on the line's first frame, while the arriving portrait is still 0 wide.
TEST_F(TalkDrawTest, KeptTextShowsNewBalloonAtFullSizeFromTheKeptPage) {
    start_talk(112);
    start_talk(10);
    run(201);
    ASSERT_EQ(talk.line, 1);
    ASSERT_EQ(talk.line_frame, 0);
    const std::vector<LunaDrawCall> log = drawn();
    ASSERT_GE(log.size(), 5u);
    expect_rect(log[1].dst, 60, 310, 60, 430, "portrait 0 arriving: w 60 sin 0");
    EXPECT_EQ(log[3].picture, "window");
    expect_rect(log[3].dst, -4, 70, 124, 326, "balloon 2 at full size");
    expect_rect(log[3].src, 256, 0, 383, 255, "balloon 2");
    EXPECT_EQ(log[4].picture, "speech01d");
    expect_rect(log[4].dst, 10, 70, 110, 310, "line image at full size");
    expect_rect(log[4].src, 0, 0, 99, 239, "cell 0");
}

TEST_F(TalkDrawTest, SameCellOnDifferentSheetsAndDisplayOff) {
    start_talk(10);  // right portrait 8: sheet 0, same cell position as 24
    run(40);
    std::vector<LunaDrawCall> log = drawn();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].picture, "face01");
    expect_rect(log[1].src, 0, 256, 127, 383, "cell 8 of sheet 0");
    config.show_talks = 0;
    EXPECT_TRUE(drawn().empty());
}

}  // namespace
