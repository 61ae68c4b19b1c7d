// The opening: its steps and their fades frame by frame, the music, a press of Z skipping
// (not during the first 100 frames, not during the closing fade), a restart from the black,
// and what a few key frames draw.
#include <gtest/gtest.h>

#include <vector>

#include "frame/core/transition.h"
#include "frontend/screens.h"
#include "screens_fixture.h"

namespace {

using OpeningSequence = ScreensFixture;

struct StepChange {
    int frame;
    int32_t state;
    int32_t transition;  // the kind running after the frame
    bool operator==(const StepChange&) const = default;
};
std::ostream& operator<<(std::ostream& os, const StepChange& c) {
    return os << "{" << c.frame << ", " << c.state << ", " << c.transition << "}";
}

}  // namespace

TEST_F(OpeningSequence, StepsRunInOrderWithTheirFadesAndHandOverToTheTitle) {
    LunaSetDrawMode(LunaDrawMode::Null);
    previous_scene = 1;
    std::vector<StepChange> changes;
    int32_t last_state = -1;
    int frames = 0;
    int z_frames = 0;
    while (scene == 0 && frames < 4000) {
        // Z in the closing fade changes nothing.
        if (opening_record.state == 95 && z_frames < 20) {  // 95: the closing fade
            keys_ = {'Z'};
            ++z_frames;
        } else {
            keys_.clear();
        }
        frame();
        ++frames;
        if (frames == 100) {
            EXPECT_EQ(current_bgm, 0);
        }
        if (frames == 101) {
            EXPECT_EQ(current_bgm, 3);  // the opening music, once the black is over
            EXPECT_EQ(transition_speed, 0.01f);
        }
        if (scene == 0 && opening_record.state != last_state) {
            last_state = opening_record.state;
            changes.push_back({frames, last_state, transition_kind});
        }
    }
    const std::vector<StepChange> expected = {
        {1, 49, 21},    {101, 51, 21},  {471, 52, 20},  {523, 10, 21},  {694, 15, 20},  {746, 20, 21},
        {917, 25, 20},  {969, 53, 21},  {1339, 54, 20}, {1391, 55, 21}, {1761, 56, 20}, {1813, 57, 21},
        {2183, 58, 20}, {2235, 60, 21}, {2605, 61, 24}, {2626, 90, 25}, {2827, 95, 10},
    };
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(z_frames, 20);
    // 100 + 5 x 370 + 2 x 171 + 201 frames, six field covers, the band and the bricks.
    EXPECT_EQ(frames, 2923);
    EXPECT_EQ(opening_record.skipping, 0);
    EXPECT_EQ(scene, 3);
    EXPECT_EQ(previous_scene, 0);
    EXPECT_EQ(scene_first_frame, 1);
}

// A Z held since the start never skips: it has to be let go and pressed again.
TEST_F(OpeningSequence, OnlyAFreshPressOfZSkips) {
    keys_ = {'Z'};
    ASSERT_EQ(run_until([] { return opening_record.state != 49; }), 101);  // 49: the black
    EXPECT_EQ(opening_record.state, 51);  // the first scene
    EXPECT_EQ(run_until([] { return opening_record.skipping != 0; }, 200), -1);
    EXPECT_EQ(opening_record.state, 51);
    EXPECT_EQ(opening_record.timer, 201);
    keys_.clear();
    frame();
    EXPECT_EQ(opening_record.skipping, 0);
    keys_ = {'Z'};
    frame();
    EXPECT_EQ(opening_record.skipping, 1);
    EXPECT_EQ(transition_kind, 10);
    EXPECT_EQ(opening_record.timer, 202);  // the timer stands while the closing fade runs
    keys_.clear();
    EXPECT_EQ(run_until([] { return scene != 0; }), 96);
    EXPECT_EQ(scene, 3);
    EXPECT_EQ(previous_scene, 0);
    EXPECT_EQ(opening_record.timer, 202);
}

TEST_F(OpeningSequence, AReturnPlaysTheWholeSequenceAgainFromTheBlack) {
    LunaSetDrawMode(LunaDrawMode::Null);
    ASSERT_GT(run_until([] { return opening_record.state == 10; }), 0);  // the first logo
    scene_first_frame = 1;  // as the title does when its demonstration cannot be read
    frame();
    EXPECT_EQ(scene_first_frame, 0);
    EXPECT_EQ(opening_record.state, 49);
    EXPECT_EQ(opening_record.timer, 1);
    EXPECT_EQ(transition_kind, 21);
    EXPECT_EQ(requested_bgm, 0);
}

TEST_F(OpeningSequence, TheBlackFrameDrawsBarsFadeNoticeAndSidePanelsInOrder) {
    frame();
    const std::vector<LunaDrawCall>& log = LunaDrawLog();
    ASSERT_GE(log.size(), 125u);
    EXPECT_EQ(log[0].kind, LunaDrawCall::Clear);
    EXPECT_EQ(log[0].color, 0xff000000u);
    const LunaRect black_cell{128, 0, 148, 20};
    EXPECT_EQ(log[1].picture, "black");
    EXPECT_EQ(log[1].src, black_cell);
    EXPECT_EQ(log[1].dst, (LunaRect{120, 0, 520, 100}));
    EXPECT_EQ(log[2].dst, (LunaRect{120, 380, 520, 480}));
    // The 120 fade squares, then the notice above them, additive.
    for (size_t i = 3; i < 123; ++i) ASSERT_EQ(log[i].picture, "black") << i;
    const LunaDrawCall& notice = log[123];
    EXPECT_EQ(notice.picture, "op");
    EXPECT_EQ(notice.src, (LunaRect{0, 400, 239, 429}));
    EXPECT_EQ(notice.dst, (LunaRect{270, 405, 510, 435}));
    EXPECT_EQ(notice.blend, BLEND_ADD);
    ASSERT_EQ(log.size(), 126u);
    EXPECT_EQ(log[124].picture, "side");
    EXPECT_EQ(log[125].picture, "side");

    // Past the black there is no notice.
    opening_record.state = 51;
    frame();
    for (const LunaDrawCall& c : calls_from("op")) EXPECT_NE(c.src.top, 400.0f);
}

TEST_F(OpeningSequence, KeyFramesDrawTheirPicturesWhereTheyHaveMoved) {
    struct Expect {
        int32_t state;
        int32_t timer;
        const char* picture;
        LunaRect src;
        LunaRect dst;        // a blit: only left and top, its x and y
        uint32_t colour;     // a draw: its colour
    };
    const Expect cases[] = {
        {51, 8, "bgp_op01", {0, 98, 640, 480}, {0, 100}, 0},
        {51, 8, "op", {0, 0, 349, 99}, {145, 190, 495, 290}, 0x28ffffff},
        {53, 100, "bgp_op02", {0, 100, 520, 480}, {25, 75}, 0},
        {53, 240, "bgp_op02", {0, 90, 520, 480}, {60, 100}, 0},
        {55, 220, "bgp_op03", {0, 45, 640, 480}, {0, 100}, 0},
        {55, 220, "op", {0, 200, 349, 299}, {95, 130, 445, 230}, 0xffffffff},
        {55, 220, "op", {0, 300, 349, 399}, {195, 250, 545, 350}, 0x64ffffff},
        {57, 90, "bgp_op04", {0, 0, -1, -1}, {0, 70}, 0},  // whole: the picture's own size
        {57, 90, "op2", {0, 0, 349, 99}, {145, 190, 495, 290}, 0xb4ffffff},
        {60, 300, "bgp_op05", {0, 45, 640, 325}, {0, 100}, 0},
        {60, 300, "bgp_op06", {0, 0, 512, 512}, {64, 55, 576, 567}, 0xa5ffffff},
        {60, 300, "bgp_op07", {0, 0, 150, 150}, {205, 240, 295, 330}, 0xffffffff},
        {60, 301, "bgp_op07", {150, 0, 300, 150}, {210, 239, 300, 329}, 0xffffffff},
        {60, 300, "op2", {0, 100, 349, 199}, {145, 190, 495, 290}, 0x00ffffff},
        {61, 120, "op2", {0, 100, 349, 199}, {145, 190, 495, 290}, 0xf0ffffff},
        {61, 160, "op2", {0, 100, 349, 199}, {145, 190, 495, 290}, 0xd7ffffff},
        {60, 300, "op2", {0, 200, 349, 299}, {145, 190, 495, 290}, 0xffffffff},
        {10, 5, "logo_lumora", {0, 0, 640, 480}, {0, 0}, 0},
        {25, 5, "logo_velka", {0, 0, 640, 480}, {0, 0}, 0},
        {90, 5, "logo_title", {0, 0, 640, 480}, {0, 0}, 0},
    };
    frame();
    for (const Expect& e : cases) {
        opening_record.state = e.state;
        opening_record.timer = e.timer;
        frame();
        SCOPED_TRACE(testing::Message() << "step " << e.state << " t " << e.timer << " " << e.picture);
        const LunaDrawCall c = call_from(e.picture, e.src.left, e.src.top);
        LunaRect src = e.src;
        if (src.right < 0) {
            const Surface* whole = opening_record.bgp_op[3];
            src.right = float(whole->Width());
            src.bottom = float(whole->Height());
        }
        EXPECT_EQ(c.src, src);
        if (c.kind == LunaDrawCall::Blit) {
            EXPECT_EQ(c.dst.left, e.dst.left);
            EXPECT_EQ(c.dst.top, e.dst.top);
        } else {
            EXPECT_EQ(c.dst, e.dst);
            EXPECT_EQ(c.color, e.colour);
        }
    }
    // Before t 270 the aircraft is not drawn; the logos show only in their own steps.
    opening_record.state = 60;
    opening_record.timer = 270;
    frame();
    EXPECT_TRUE(calls_from("bgp_op07").empty());
    EXPECT_TRUE(calls_from("logo_title").empty());
}
