// The settings screen: the cursor, the toggles, both volumes (clamped and heard at once),
// the joystick capture, leaving with "config.dat" written, and what it draws.
#include <gtest/gtest.h>

#include <map>

#include "frame/core/transition.h"
#include "frontend/config_screen.h"
#include "screens_fixture.h"

namespace {

class SettingsScreen : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        scene = 11;
        previous_scene = 77;  // the screen never writes it
        scene_first_frame = 1;
        ASSERT_GT(run_until([] { return config_screen.state == CONFIG_EDITING; }), 0);
    }
    void move_to(int item) {
        while (config_screen.cursor != item) tap(VK_DOWN);
    }
    // A gamepad with these buttons held, for one frame, then none for one.
    void pad_tap(int button) {
        JoystickState pad;
        pad.buttons[button] = 1;
        LunaSetJoystick(true, pad);
        frame();
        LunaSetJoystick(true, JoystickState{});
        frame();
    }
    // The buffer volumes of effect id, as the recording device was last told.
    static std::map<int32_t, int64_t> last_volumes() {
        std::map<int32_t, int64_t> out;
        for (const DeviceCall& c : calls_of(DeviceCall::SetVolume)) out[c.buffer] = c.value;
        return out;
    }
    static int music_volume_calls() {
        int n = 0;
        for (const AyameCall& c : fake_ayame_state.calls) n += c.op == AyameCall::SetVolume;
        return n;
    }
};

}  // namespace

TEST_F(SettingsScreen, CursorWrapsAndXGoesToTheLastItemWithoutLeaving) {
    tap(VK_UP);
    EXPECT_EQ(config_screen.cursor, 7);
    tap(VK_DOWN);
    EXPECT_EQ(config_screen.cursor, 0);
    tap(VK_DOWN);
    tap(VK_DOWN);
    tap('X');
    EXPECT_EQ(config_screen.cursor, 7);
    EXPECT_EQ(config_screen.state, CONFIG_EDITING);
    EXPECT_EQ(scene, 11);
}

TEST_F(SettingsScreen, LeftSwitchesOnAndRightOffAndNothingChangesBeforeTheNextStart) {
    uint8_t* const fields[4] = {&config.full_color_screen, &config.full_color_texture, &config.full_screen,
                                &config.show_talks};
    for (int item = 0; item < 4; ++item) {
        move_to(item);
        tap(VK_RIGHT);
        EXPECT_EQ(*fields[item], 0) << item;
        tap(VK_LEFT);
        EXPECT_EQ(*fields[item], 1) << item;
        tap(VK_RIGHT);
    }
    for (uint8_t* f : fields) EXPECT_EQ(*f, 0);
    EXPECT_EQ(LunaSettings().screen_mode_toggles, 0);
}

TEST_F(SettingsScreen, MusicVolumeStaysWithinRangeAndIsAppliedOnEveryPress) {
    request_bgm(3);  // a track playing under the screen
    frame();
    ASSERT_NE(music_instance, nullptr);
    move_to(CONFIG_ITEM_BGM_VOLUME);
    // A press sets the volume of the playing track at once, even at the top.
    fake_ayame_state.calls.clear();
    keys_ = {VK_RIGHT};
    frame();
    EXPECT_EQ(config.bgm_volume, 10);
    EXPECT_EQ(music_volume_calls(), 1);
    keys_.clear();
    frame();
    EXPECT_EQ(music_volume_calls(), 1);
    for (int i = 0; i < 12; ++i) tap(VK_LEFT);
    EXPECT_EQ(config.bgm_volume, 0);
    EXPECT_EQ(fake_ayame_state.calls.back().volume, 0.0f);
    tap(VK_RIGHT);
    tap(VK_RIGHT);
    EXPECT_EQ(config.bgm_volume, 2);
    EXPECT_EQ(fake_ayame_state.calls.back().volume, 100.0f * volume_factors[2]);
}

TEST_F(SettingsScreen, EffectVolumeStaysWithinRangeAndPlaysASampleAtTheNewVolume) {
    move_to(CONFIG_ITEM_SE_VOLUME);
    const SoundSlot& sample = sound_slots[se_slots[32]];
    fake_device_state.calls.clear();
    tap(VK_RIGHT);  // already at the top
    EXPECT_EQ(config.se_volume, 10);
    EXPECT_EQ(calls_of(DeviceCall::Play).size(), 1u);
    tap(VK_LEFT);
    EXPECT_EQ(config.se_volume, 9);
    EXPECT_EQ(sample.volumes[0], se_volume_step_db(9) * 100);
    for (int i = 0; i < 12; ++i) tap(VK_LEFT);
    EXPECT_EQ(config.se_volume, 0);
    EXPECT_EQ(sample.volumes[0], -5000);
    EXPECT_EQ(calls_of(DeviceCall::Play).size(), 14u);  // a sample on every press, at either end too
    // Only the sample is set while editing; the other effects follow when the screen is left.
    const SoundSlot& other = sound_slots[se_slots[0]];
    EXPECT_EQ(other.volumes[0], 0);
    move_to(CONFIG_ITEM_BACK);
    tap('Z');
    ASSERT_GT(run_until([] { return scene != 11; }), 0);
    EXPECT_EQ(other.volumes[0], -5000);
}

TEST_F(SettingsScreen, PadCaptureTakesFreshPressesOnlyAndOnlyWithAPad) {
    move_to(CONFIG_ITEM_PAD);
    tap('Z');  // no gamepad: nothing happens
    EXPECT_EQ(config_screen.state, CONFIG_EDITING);

    JoystickState held;
    held.buttons[2] = 1;  // down before the capture starts: not taken until pressed again
    LunaSetJoystick(true, held);
    tap('Z');
    ASSERT_EQ(config_screen.state, CONFIG_CAPTURE);
    EXPECT_EQ(config_screen.cursor, 0);
    frame();
    EXPECT_EQ(config.pad_map[0], 0);
    pad_tap(3);
    pad_tap(3);  // released and pressed again
    EXPECT_EQ(config_screen.state, CONFIG_CAPTURE);
    EXPECT_EQ(config_screen.cursor, 2);
    keys_ = {'X'};  // the keyboard does nothing during the capture
    pad_tap(5);  // the third button ends the capture
    EXPECT_EQ(config.pad_map[0], 3);
    EXPECT_EQ(config.pad_map[1], 3);
    EXPECT_EQ(config.pad_map[6], 5);
    EXPECT_EQ(config.pad_map[2], 0);  // V, C, A and S are never assigned
    EXPECT_EQ(config_screen.state, CONFIG_EDITING);
    EXPECT_EQ(config_screen.cursor, CONFIG_ITEM_PAD);
    // The X still held is no fresh press when the menu comes back.
    frame();
    EXPECT_EQ(config_screen.cursor, CONFIG_ITEM_PAD);
    keys_.clear();
    frame();

    // A pad pulled out during the capture ends it, keeping what was taken.
    tap('Z');
    ASSERT_EQ(config_screen.state, CONFIG_CAPTURE);
    pad_tap(9);
    LunaSetJoystick(false, JoystickState{});
    frame();
    EXPECT_EQ(config_screen.state, CONFIG_EDITING);
    EXPECT_EQ(config_screen.cursor, CONFIG_ITEM_PAD);
    EXPECT_EQ(config.pad_map[0], 9);
    EXPECT_EQ(config.pad_map[1], 3);
}

TEST_F(SettingsScreen, LeavingWritesTheSettingsFileAndLeavesPreviousSceneAlone) {
    tap(VK_RIGHT);  // full-colour screen off
    move_to(CONFIG_ITEM_TALKS);
    tap(VK_RIGHT);
    move_to(CONFIG_ITEM_BGM_VOLUME);
    tap(VK_LEFT);
    tap(VK_LEFT);
    tap(VK_DOWN);
    tap(VK_LEFT);
    config.pad_map[6] = 12;
    tap('X');
    EXPECT_FALSE(exists("config.dat"));
    tap('Z');
    EXPECT_EQ(config_screen.state, CONFIG_FADE_OUT);
    EXPECT_EQ(transition_kind, 10);
    // The release frame of the tap drew the fade once: it has 95 draws to go.
    ASSERT_EQ(run_until([] { return scene != 11; }), 95);
    EXPECT_EQ(scene, 3);
    EXPECT_EQ(scene_first_frame, 1);
    EXPECT_EQ(previous_scene, 77);

    const std::vector<uint8_t> bytes = read_file("config.dat");
    ASSERT_EQ(bytes.size(), 92u);
    EXPECT_EQ(bytes[0], 1);   // full screen
    EXPECT_EQ(bytes[1], 0);   // full-colour screen
    EXPECT_EQ(bytes[2], 1);   // full-colour textures
    EXPECT_EQ(bytes[5], 1);   // the options dialog, untouched
    EXPECT_EQ(bytes[6], 0);   // conversations
    EXPECT_EQ(bytes[8], 8);   // music volume
    EXPECT_EQ(bytes[10], 9);  // effect volume
    EXPECT_EQ(bytes[20], 0);  // pad Z
    EXPECT_EQ(bytes[24], 1);  // pad X
    EXPECT_EQ(bytes[44], 12); // pad T
}

TEST_F(SettingsScreen, EditingFrameDrawsTheRowsBarsAndHeading) {
    config.bgm_volume = 3;
    config.full_screen = 0;
    move_to(CONFIG_ITEM_BGM_VOLUME);
    ASSERT_GT(run_until([] { return config_screen.title_zoom == 50; }), 0);
    frame();
    EXPECT_EQ(LunaDrawLog().front().kind, LunaDrawCall::Clear);
    EXPECT_EQ(LunaDrawLog().front().color, 0xffaa9955u);
    EXPECT_EQ(calls_from("bgp_config").size(), 4u);
    EXPECT_EQ(call_from("config_window", 0, 0).dst, (LunaRect{112, 80, 532, 440}));

    // The row under the cursor: label bright, three bright segments of ten.
    EXPECT_EQ(call_from("title3", 0, 120).dst, (LunaRect{170, 275, 370, 305}));
    int segments = 0;
    for (const LunaDrawCall& c : calls_from("title3")) {
        if (c.src != (LunaRect{200, 30, 219, 59}) || c.dst.top != 275) continue;
        EXPECT_EQ(c.dst.left, 290 + 20 * segments);
        EXPECT_EQ(c.color, segments < 3 ? 0xffffffffu : 0x96969696u) << segments;
        ++segments;
    }
    EXPECT_EQ(segments, 10);
    // Rows not under the cursor: the window cell lit for a windowed start.
    EXPECT_EQ(call_from("title3", 200, 60).color, 0x64646464u);
    EXPECT_EQ(call_from("title3", 320, 60).color, 0x64ffffffu);
    EXPECT_EQ(call_from("title3", 0, 210).dst, (LunaRect{150, 395, 350, 425}));
    // The heading at full zoom, drawn last before the fade and the side panels.
    EXPECT_EQ(call_from("title3", 250, 440).dst, (LunaRect{255, 25, 385, 75}));
}

TEST_F(SettingsScreen, CapturePanelSlidesInWithBlinkingDigits) {
    JoystickState none;
    LunaSetJoystick(true, none);
    config.pad_map[1] = 14;
    move_to(CONFIG_ITEM_PAD);
    EXPECT_LT(call_from("title3", 0, 240).dst.left, -200.0f);  // hidden off the left
    tap('Z');
    ASSERT_EQ(config_screen.capture_slide, 28);  // the last frame drew it at 29
    EXPECT_EQ(call_from("title3", 0, 240).dst.left, 320 + 29 * 29 / 2 - 200);
    ASSERT_GT(run_until([] { return config_screen.capture_slide == 0 && (config_screen.frame - 1) / 15 % 2 == 0; }), 0);
    EXPECT_EQ(call_from("title3", 0, 240).dst, (LunaRect{120, 140, 520, 340}));
    // Row X: its label dim, and 14 as two digits from the digit cells.
    const LunaDrawCall label = call_from("title3", 200, 120);
    EXPECT_EQ(label.dst, (LunaRect{180, 233, 380, 263}));
    EXPECT_EQ(label.color, 0x64ffffffu);
    EXPECT_EQ(call_from("title3", 18, 0).dst, (LunaRect{421, 236, 439, 261}));
    EXPECT_EQ(call_from("title3", 72, 0).dst, (LunaRect{437, 236, 455, 261}));
    EXPECT_EQ(call_from("title3", 200, 90).color, 0xffffffffu);  // the row being captured
    // Its digits blink every 15 frames: gone from the cursor row, the others stay.
    const auto digit_rows = [] {
        std::set<float> rows;
        for (const LunaDrawCall& c : calls_from("title3"))
            if (c.src.top == 0 && c.src.bottom == 24) rows.insert(c.dst.top);
        return rows;
    };
    EXPECT_EQ(digit_rows(), (std::set<float>{201, 236, 271}));
    ASSERT_GT(run_until([] { return (config_screen.frame - 1) / 15 % 2 == 1; }), 0);
    EXPECT_EQ(digit_rows(), (std::set<float>{236, 271}));
}
