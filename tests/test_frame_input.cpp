// Button masks from keyboard and gamepad, key records and the menus' repeat.
#include <gtest/gtest.h>

#include <vector>

#include "frame/core/input.h"
#include "frame/core/settings.h"
#include "platform/luna_test.h"

namespace {

// The eleven keys behind the eleven mask bits. release_all depends on this list, so a key pressed
// by a test but missing here would stay down.
constexpr int KEYS[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 'Z', 'X', 'V', 'C', 'A', 'S', 'T'};

class FrameInput : public ::testing::Test {
protected:
    void SetUp() override {
        LunaInitHeadless(LunaHeadlessOptions{});
        LunaSetActive(true);
        release_all();
        config_defaults(&config);
        // The repeat counters are globals shared by the menus; a count left by one test would
        // shift the repeat frames of the next.
        for (int32_t& c : repeat_counters) c = 0;
    }
    void TearDown() override {
        release_all();
        LunaSetActive(true);
        LunaShutdownHeadless();
    }
    static void release_all() {
        for (int key : KEYS) LunaSetKeyDown(key, false);
        LunaSetJoystick(false, JoystickState{});
    }
    // Replaces the whole pad state: buttons not listed are up, and a second call drops what the
    // first one held. The numbers index the button array directly, and the tests use 0 to 15.
    static void pad(int x, int y, std::initializer_list<int> buttons = {}) {
        JoystickState s;
        s.x = x;
        s.y = y;
        for (int b : buttons) s.buttons[b] = 1;
        LunaSetJoystick(true, s);
    }
    static ButtonMask sample() {
        // Starting with all bits set shows that read_buttons overwrites the mask and does not just
        // add to it.
        ButtonMask m = 0xFFFF;
        read_buttons(0, &m);
        return m;
    }
};

}  // namespace

TEST_F(FrameInput, KeyboardAloneSetsEveryBit) {
    EXPECT_EQ(sample(), 0);
    for (int key : KEYS) LunaSetKeyDown(key, true);
    // Eleven keys give the eleven low bits, 0x07FF, and the upper five bits must be cleared.
    EXPECT_EQ(sample(), 0x07FF);
    release_all();
    LunaSetKeyDown('S', true);
    EXPECT_EQ(sample(), BTN_S);
}

TEST_F(FrameInput, AxisThresholds) {
    struct Case {
        int x, y;
        ButtonMask mask;
    };
    // Pairs on both sides of the limit: 60536 counts as a direction and 60535 does not, with the
    // same distance on the negative side. The last case shows that the axes are judged separately
    // and can combine.
    const Case cases[] = {
        {0, -60536, BTN_UP},   {0, -60535, 0},        {0, 60536, BTN_DOWN},
        {0, 60535, 0},         {-60536, 0, BTN_LEFT}, {-60535, 0, 0},
        {60536, 0, BTN_RIGHT}, {60535, 0, 0},         {65535, -65535, BTN_RIGHT | BTN_UP},
    };
    for (const Case& c : cases) {
        pad(c.x, c.y);
        EXPECT_EQ(sample(), c.mask) << c.x << "," << c.y;
    }
}

TEST_F(FrameInput, KeysAndPadButtonsCombineByOr) {
    // The default map puts V, C, A and S on button 0 along with Z.
    const ButtonMask button0 = BTN_Z | BTN_V | BTN_C | BTN_A | BTN_S;
    pad(0, 0, {0});
    EXPECT_EQ(sample(), button0);
    LunaSetKeyDown('Z', true);
    EXPECT_EQ(sample(), button0);
    pad(0, 0, {1, 7});
    EXPECT_EQ(sample(), BTN_Z | BTN_X | BTN_T);
    LunaSetKeyDown(VK_UP, true);
    // The new pad state holds no buttons, so X and T vanish while Z stays through the keyboard. Up
    // from the keys and Down from the stick are both reported; opposites do not cancel.
    pad(0, 60536);
    EXPECT_EQ(sample(), BTN_Z | BTN_UP | BTN_DOWN);
}

TEST_F(FrameInput, PadMapSharedAndOutOfRangeButtons) {
    config.pad_map[0] = 3;  // Z
    config.pad_map[6] = 3;  // T
    // -1 and 16 lie just outside the sixteen buttons, 15 is the last valid one. An entry out of
    // range means that no button triggers the action, and the button array must not be read there.
    config.pad_map[1] = -1;
    config.pad_map[2] = 16;
    config.pad_map[3] = 15;  // C
    pad(0, 0, {3});
    EXPECT_EQ(sample(), BTN_Z | BTN_T);
    std::vector<int> all;
    for (int b = 0; b < 16; ++b) all.push_back(b);
    JoystickState s;
    for (int b : all) s.buttons[b] = 1;
    LunaSetJoystick(true, s);
    // X (-1) and V (16) never count; A and S keep their defaults (button 0).
    EXPECT_EQ(sample(), BTN_Z | BTN_T | BTN_C | BTN_A | BTN_S);
}

TEST_F(FrameInput, InactiveProgramReadsNothing) {
    LunaSetKeyDown('Z', true);
    pad(65535, 65535, {0, 1, 7});
    LunaSetActive(false);
    EXPECT_EQ(sample(), 0);

    // The record is preset as if Z had been held before the program lost focus. The empty mask
    // then walks it through released to up, so a key does not stay stuck.
    KeyRecord keys;
    keys.z = KEY_HELD;
    keys.right = KEY_PRESSED;
    ButtonMask m = sample();
    update_keys(&m, &keys);
    EXPECT_EQ(keys.z, KEY_RELEASED);
    update_keys(&m, &keys);
    EXPECT_EQ(keys.z, KEY_UP);
    EXPECT_EQ(keys.right, KEY_UP);
}

TEST_F(FrameInput, PadButtonCapture) {
    uint16_t states[16] = {};
    EXPECT_FALSE(is_pad_present(0));
    // A stale value, so that the call without a pad has something to clear.
    states[4] = 2;
    read_pad_buttons(0, states);
    EXPECT_EQ(states[4], 0);  // no pad: all cleared

    pad(0, 0, {2});
    EXPECT_TRUE(is_pad_present(0));
    read_pad_buttons(0, states);
    EXPECT_EQ(states[2], KEY_PRESSED);
    EXPECT_EQ(states[3], KEY_UP);
    read_pad_buttons(0, states);
    EXPECT_EQ(states[2], KEY_HELD);

    LunaSetActive(false);
    // The button is let go while the program is inactive. Keeping the old state shows that the
    // read is skipped, not treated as a pad with nothing pressed.
    pad(0, 0, {});
    read_pad_buttons(0, states);
    EXPECT_EQ(states[2], KEY_HELD);  // untouched while inactive
    EXPECT_TRUE(is_pad_present(0));  // presence does not look at activity
}

TEST_F(FrameInput, KeyRecordEdges) {
    KeyRecord keys;
    const ButtonMask held = BTN_Z | BTN_T | BTN_LEFT, none = 0;
    // Covers a long hold, a pause of two frames and a pause of one. After the single empty frame
    // the record goes from released straight to pressed, without passing through up.
    const ButtonMask sequence[] = {held, held, held, none, none, held, none, held};
    const int32_t expected[] = {KEY_PRESSED, KEY_HELD,    KEY_HELD,     KEY_RELEASED,
                                KEY_UP,      KEY_PRESSED, KEY_RELEASED, KEY_PRESSED};
    for (size_t i = 0; i < std::size(sequence); ++i) {
        update_keys(&sequence[i], &keys);
        EXPECT_EQ(keys.z, expected[i]) << i;
        EXPECT_EQ(keys.t, expected[i]) << i;
        EXPECT_EQ(keys.left, expected[i]) << i;
        EXPECT_EQ(keys.right, KEY_UP);
        EXPECT_EQ(keys.x, KEY_UP);
    }
    // C, A and S have no entry.
    const ButtonMask cas = BTN_C | BTN_A | BTN_S;
    KeyRecord untouched;
    update_keys(&cas, &untouched);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(untouched.at(i), KEY_UP);
}

TEST_F(FrameInput, MenuRepeatTiming) {
    KeyRecord keys;
    const ButtonMask up_down = BTN_UP | BTN_DOWN | BTN_Z;
    std::vector<int> up_pressed, down_pressed, z_pressed;
    // The press on frame 1 is followed by a first repeat after ten frames, on 11, then one every
    // five. On the frames between, the direction reads as held. Up and Down repeat side by side
    // here.
    for (int frame = 1; frame <= 31; ++frame) {
        update_keys_repeat(&up_down, &keys);
        if (keys.up == KEY_PRESSED) up_pressed.push_back(frame);
        if (keys.down == KEY_PRESSED) down_pressed.push_back(frame);
        if (keys.z == KEY_PRESSED) z_pressed.push_back(frame);
        if (keys.up != KEY_PRESSED) {
            EXPECT_EQ(keys.up, KEY_HELD) << frame;
        }
    }
    const std::vector<int> expected = {1, 11, 16, 21, 26, 31};
    EXPECT_EQ(up_pressed, expected);
    EXPECT_EQ(down_pressed, expected);
    EXPECT_EQ(z_pressed, std::vector<int>{1});  // Z does not repeat
    EXPECT_EQ(repeat_counters[0], 31);
    EXPECT_EQ(repeat_counters[2], 0);
}

TEST_F(FrameInput, MenuRepeatRelease) {
    const ButtonMask up = BTN_UP, none = 0;
    // Released with the counter at 10 (a multiple of 5 above 5): straight to 0.
    KeyRecord keys;
    // After ten frames the counter stands where a key still held would repeat on frame 11. Letting
    // go at that point gives up at once, without a released frame, while letting go at 7 does
    // report it.
    for (int i = 0; i < 10; ++i) update_keys_repeat(&up, &keys);
    update_keys_repeat(&none, &keys);
    EXPECT_EQ(keys.up, KEY_UP);
    EXPECT_EQ(repeat_counters[0], 0);
    // Released with the counter at 7: through 1.
    for (int i = 0; i < 7; ++i) update_keys_repeat(&up, &keys);
    update_keys_repeat(&none, &keys);
    EXPECT_EQ(keys.up, KEY_RELEASED);
}

TEST_F(FrameInput, MenuRepeatCountersAreSharedBetweenRecords) {
    const ButtonMask right = BTN_RIGHT;
    KeyRecord first, second;
    second.right = KEY_HELD;
    for (int i = 0; i < 10; ++i) update_keys_repeat(&right, &first);
    // The second record was only held, yet it gets the repeat, because the timing lives in the
    // shared counter and not in the record. A menu opened while the key is down thus continues the
    // rhythm of the one before.
    update_keys_repeat(&right, &second);  // hold frame 11, seen by the next menu
    EXPECT_EQ(second.right, KEY_PRESSED);
    EXPECT_EQ(repeat_counters[3], 11);
    update_keys_repeat(&right, &second);
    EXPECT_EQ(second.right, KEY_HELD);
}
