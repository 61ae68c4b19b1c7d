// Keyboard and gamepad sampled into button masks; key records with edge states.
#pragma once

#include <cstdint>

using ButtonMask = uint16_t;
// clang-format off
enum : ButtonMask {
    BTN_UP = 1 << 0, BTN_DOWN = 1 << 1, BTN_LEFT = 1 << 2, BTN_RIGHT = 1 << 3,
    BTN_Z = 1 << 4, BTN_X = 1 << 5, BTN_V = 1 << 6, BTN_C = 1 << 7,
    BTN_A = 1 << 8, BTN_S = 1 << 9, BTN_T = 1 << 10,
};
// clang-format on

// Key states: 0 up, 1 released this frame, 2 held, 3 pressed this frame.
enum : int32_t { KEY_UP = 0, KEY_RELEASED = 1, KEY_HELD = 2, KEY_PRESSED = 3 };
enum KeyIndex { KEY_RIGHT_I = 0, KEY_LEFT_I, KEY_UP_I, KEY_DOWN_I, KEY_Z_I, KEY_X_I, KEY_V_I, KEY_T_I };

struct KeyRecord {
    int32_t right = 0, left = 0, up = 0, down = 0, z = 0, x = 0, v = 0, t = 0;
    // Entry i in the order above (a KeyIndex).
    int32_t& at(int i) {
        static constexpr int32_t KeyRecord::* ENTRIES[8] = {
            &KeyRecord::right, &KeyRecord::left, &KeyRecord::up, &KeyRecord::down,
            &KeyRecord::z,     &KeyRecord::x,    &KeyRecord::v,  &KeyRecord::t,
        };
        return this->*ENTRIES[i];
    }
};

extern int32_t repeat_counters[4];  // up, down, left, right

void read_buttons(int pad, ButtonMask* out);
void update_keys(const ButtonMask* mask, KeyRecord* keys);
void update_keys_repeat(const ButtonMask* mask, KeyRecord* keys);
bool is_pad_present(int pad);
void read_pad_buttons(int pad, uint16_t states[16]);
