// The scene loop with the opening and the in-game scene, the key hook and screenshot names.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "frame/core/settings.h"
#include "frame/core/transition.h"
#include "frame/scene.h"
#include "frame_test_support.h"
#include "fresh_start_fixture.h"
#include "platform/luna_test.h"
#include "play/objects/play_state.h"
#include "play/panels.h"
#include "stages/background_camera.h"

namespace {

// Each test starts from a program in the same state: default config, the key hook installed, no
// screenshots counted and the scene loop set up. Draw calls are recorded, which lets tests read
// them back from LunaDrawLog(). The static helpers drive the loop one frame at a time, as
// MainLoop() followed by run_scene_frame().
class FrameScene : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        write_frame_archives();
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Record, false});
        config_defaults(&config);
        AddMessageCallback(WM_KEYDOWN, on_key_down);
        screenshot_count = 0;
        scene_loop_setup();
    }
    void TearDown() override {
        // A test may stop at a failed ASSERT while holding a key, so these keys are let go here
        // rather than trusted to the test body.
        for (int key : {int('Z'), int('X'), int('T'), int(VK_UP), int(VK_DOWN)}) LunaSetKeyDown(key, false);
        // SetUp is undone in reverse: the scene loop ends while the library is still up, and the
        // scratch folder goes last.
        scene_loop_shutdown();
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }
    // Runs frames until done() holds after a frame; the number of frames run, or -1.
    static int run_until(const std::function<bool()>& done, int limit = 2000) {
        // done() is asked only after a frame, so one frame runs even if it already holds, and the
        // smallest success is 1. Both the loop ending and the limit running out give -1.
        for (int frames = 1; frames <= limit; ++frames) {
            if (MainLoop() == 0) return -1;
            run_scene_frame();
            if (done()) return frames;
        }
        return -1;
    }
    static void frame() {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(MainLoop(), 0);
        run_scene_frame();
    }
    // One press: held for a frame, released for a frame.
    static void tap(int key) {
        LunaSetKeyDown(key, true);
        frame();
        LunaSetKeyDown(key, false);
        frame();
    }
    static void reach_title() {
        ASSERT_GT(run_until([] { return scene == 3; }), 0);
        frame();  // the title's first frame
    }
};

}  // namespace

TEST(FrameSceneNames, ScreenshotNamesHaveAtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {
        {0, "screen\\screen000.bmp"},   {9, "screen\\screen009.bmp"},     {10, "screen\\screen010.bmp"},
        {42, "screen\\screen042.bmp"},  {99, "screen\\screen099.bmp"},    {100, "screen\\screen100.bmp"},
        {123, "screen\\screen123.bmp"}, {1000, "screen\\screen1000.bmp"},
    };
    for (auto [count, name] : cases) {
        char out[64];
        // Three is a minimum width, not a limit: 9 is padded to 009, while 1000 keeps all four
        // digits.
        format_screenshot_name(count, out, sizeof out);
        EXPECT_STREQ(out, name);
    }
}

TEST_F(FrameScene, StartUpConfiguresTheLibrary) {
    LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Record, false});
    init_game();  // no files yet: the defaults ask for full screen and 32-bit colour
    const LunaSettingsRecord& s = LunaSettings();
    // The bytes E3 80 80 are the UTF-8 ideographic space, one at each end of the title. A hex
    // escape takes in every hex digit after it, so a title starting with A to F would need the
    // literal split.
    EXPECT_EQ(s.app_name, "\xE3\x80\x80Tovarine -Pellwick-  Ver 1.0b (2007/12/31)\xE3\x80\x80");
    EXPECT_EQ(s.screen_width, 640);
    EXPECT_EQ(s.screen_height, 480);
    EXPECT_EQ(s.frame_rate, 60);
    // Full screen shows up as a windowed start plus one screen mode toggle, counted below.
    EXPECT_EQ(s.windowed, 1);
    EXPECT_EQ(s.show_cursor, 0);
    EXPECT_EQ(s.use_flags, 0x13);
    EXPECT_EQ(s.boot_log, 0);
    EXPECT_TRUE(s.full_color_screen);
    EXPECT_TRUE(s.full_color_texture);
    EXPECT_EQ(s.screen_mode_toggles, 1);
    EXPECT_EQ(LunaGetMessageCallback(WM_KEYDOWN), &on_key_down);
    EXPECT_EQ(read_file("config.dat").size(), CONFIG_FILE_SIZE);
    EXPECT_EQ(read_file("system/system.dat").size(), SYSTEM_FILE_SIZE);
    EXPECT_EQ(read_file("system/ranking.dat").size(), 960u);

    // A windowed 16-bit start asks for nothing more.
    config.full_screen = config.full_color_screen = config.full_color_texture = 0;
    config.show_options_dialog = 0;
    // Saved to disk because the second init_game() is meant to pick these values up from
    // config.dat.
    save_config();
    LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Record, false});
    init_game();
    EXPECT_EQ(LunaSettings().screen_mode_toggles, 0);
    EXPECT_FALSE(LunaSettings().full_color_screen);
    EXPECT_FALSE(LunaSettings().full_color_texture);
}

TEST_F(FrameScene, SetUpGraphicsStates) {
    LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Record, false});
    // SetUp has already set the loop up once, so that is shut down before a second setup whose
    // calls land in the fresh record.
    scene_loop_shutdown();
    scene_loop_setup();
    const LunaSettingsRecord& s = LunaSettings();
    const std::vector<std::array<int, 3>> stages = {{0, 2, 2}, {0, 3, 1}, {0, 1, 4}, {0, 5, 2}, {0, 6, 1}, {0, 4, 4}};
    const std::vector<std::array<int, 2>> states = {{27, 1}, {7, 0}, {14, 0}, {22, 1}, {26, 1}};
    // Comparing whole vectors checks order and number too: an added, dropped or reordered state
    // call fails.
    EXPECT_EQ(s.texture_stage_states, stages);
    EXPECT_EQ(s.render_states, states);
    EXPECT_EQ(s.fill_mode, 3);
}

TEST_F(FrameScene, SetUpState) {
    EXPECT_EQ(scene, 0);
    EXPECT_EQ(previous_scene, 1);
    EXPECT_EQ(scene_first_frame, 1);
    ASSERT_NE(black_texture, nullptr);
    EXPECT_EQ(black_texture->Name(), "black");
    ASSERT_NE(side_surface, nullptr);
    EXPECT_EQ(side_surface->Name(), "side");
    EXPECT_NE(background_camera, nullptr);
}

TEST_F(FrameScene, SpaceTakesNumberedScreenshotsEvenWhenAWriteFails) {
    frame();
    // LunaSendKeyDown reaches the hook at once, with no frame between, unlike LunaSetKeyDown,
    // whose held key is seen when a frame runs.
    LunaSendKeyDown(VK_SPACE);
    LunaSendKeyDown(VK_SPACE);
    EXPECT_EQ(screenshot_count, 2);
    EXPECT_TRUE(exists("screen/screen000.bmp"));
    EXPECT_TRUE(exists("screen/screen001.bmp"));
    std::filesystem::remove_all("screen");
    LunaSendKeyDown(VK_SPACE);  // cannot be written: skipped, still counted
    EXPECT_EQ(screenshot_count, 3);
    LunaSendKeyDown('Q');
    EXPECT_EQ(screenshot_count, 3);
}

TEST_F(FrameScene, EscapeReleasesTheCameraAndQuits) {
    frame();
    LunaSendKeyDown(VK_ESCAPE);
    // The hook itself releases the camera, before MainLoop() reports the end.
    EXPECT_EQ(background_camera, nullptr);
    EXPECT_EQ(MainLoop(), 0);
    release_background_camera();  // the second release finds nothing
    EXPECT_EQ(background_camera, nullptr);
}

TEST_F(FrameScene, ScenesWithoutAFrameFunctionRunNothing) {
    for (int32_t number : {1, 5, 8, 10, 12, -1, 14, 100}) {
        scene = number;
        // Emptied first so that anything found afterwards was drawn by this one frame. Even the
        // side panels must be missing.
        LunaClearDrawLog();
        frame();
        EXPECT_TRUE(LunaDrawLog().empty()) << number;
        EXPECT_EQ(scene, number);
    }
}

TEST_F(FrameScene, OpeningHandsOverToTheTitle) {
    frame();
    EXPECT_EQ(scene_first_frame, 0);
    EXPECT_EQ(transition_kind, 21);
    // Every frame ends its drawing with the two side panels.
    const std::vector<LunaDrawCall>& log = LunaDrawLog();
    // An ASSERT, since size() - 2 on a shorter log would wrap round to a huge index.
    ASSERT_GE(log.size(), 2u);
    const LunaDrawCall& left = log[log.size() - 2];
    const LunaDrawCall& right = log[log.size() - 1];
    EXPECT_EQ(left.kind, LunaDrawCall::Blit);
    EXPECT_EQ(left.picture, "side");
    // The panels cover x from 0 to 120 and from 520 to the 640 edge, leaving the middle 400 pixels
    // free.
    EXPECT_EQ(left.src.right, 120.0f);
    EXPECT_EQ(right.dst.left, 520.0f);
    EXPECT_EQ(right.src.left, 520.0f);

    LunaSetKeyDown('Z', true);  // pressed in the first 100 frames and held: nothing
    // With the frame above this makes 151 frames, well past the first 100, so a key merely held on
    // does not start the skip later.
    EXPECT_EQ(run_until([] { return transition_kind == 10; }, 150), -1);
    LunaSetKeyDown('Z', false);
    // One frame with the key up lets the game see the release; without it the next press would
    // look like the same hold.
    frame();
    LunaSetKeyDown('Z', true);  // pressed again: the skip starts at once
    EXPECT_EQ(run_until([] { return transition_kind == 10; }), 1);
    LunaSetKeyDown('Z', false);
    EXPECT_EQ(run_until([] { return scene == 3; }), 96);  // the 96th draw after the skip
    EXPECT_EQ(previous_scene, 0);
    // Still 1 because run_until stops right after the frame that changed the scene, before the
    // title has run its own first frame.
    EXPECT_EQ(scene_first_frame, 1);
}
