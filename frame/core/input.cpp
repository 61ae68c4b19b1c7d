// Keyboard and first gamepad sampled into one button mask per frame; key records that
// turn successive masks into edge states; the menus' repeating variant.
#include "frame/core/input.h"

#include "frame/core/settings.h"
#include "platform/luna.h"

int32_t repeat_counters[4] = {0, 0, 0, 0};

namespace {

constexpr int AXIS_THRESHOLD = 60536;
constexpr int PAD_BUTTONS = 16;

// The seven buttons with a key and a pad_map entry, in pad_map order.
struct MappedButton {
    int virtual_key;
    ButtonMask bit;
};
constexpr MappedButton MAPPED_BUTTONS[7] = {
    {'Z', BTN_Z}, {'X', BTN_X}, {'V', BTN_V}, {'C', BTN_C}, {'A', BTN_A}, {'S', BTN_S}, {'T', BTN_T},
};

// Key record entries in their order (right, left, up, down, Z, X, V, T) and their bits.
constexpr ButtonMask ENTRY_BITS[8] = {BTN_RIGHT, BTN_LEFT, BTN_UP, BTN_DOWN, BTN_Z, BTN_X, BTN_V, BTN_T};

// The repeating directions, in the order of repeat_counters.
constexpr KeyIndex REPEAT_ENTRIES[4] = {KEY_UP_I, KEY_DOWN_I, KEY_LEFT_I, KEY_RIGHT_I};

bool key_down(int virtual_key) { return GetKeyState(virtual_key) < 0; }

bool pad_button_down(const JoystickState& pad, int32_t button) {
    return button >= 0 && button < PAD_BUTTONS && pad.buttons[button] != 0;
}

int32_t step_state(int32_t state, bool down) {
    if (down) return state <= KEY_RELEASED ? KEY_PRESSED : KEY_HELD;
    return state >= KEY_HELD ? KEY_RELEASED : KEY_UP;
}

// Entries first..7 by the plain rule.
void step_entries(const ButtonMask* mask, KeyRecord* keys, int first) {
    for (int i = first; i < 8; ++i) keys->at(i) = step_state(keys->at(i), (*mask & ENTRY_BITS[i]) != 0);
}

}  // namespace

void read_buttons(int pad, ButtonMask* out) {
    UpdateInput();
    *out = 0;
    if (!IsApplicationActive()) return;

    JoystickState state;
    if (!GetJoystickState(pad, &state)) state = JoystickState{};

    ButtonMask mask = 0;
    if (key_down(VK_UP) || state.y <= -AXIS_THRESHOLD) mask |= BTN_UP;
    if (key_down(VK_DOWN) || state.y >= AXIS_THRESHOLD) mask |= BTN_DOWN;
    if (key_down(VK_LEFT) || state.x <= -AXIS_THRESHOLD) mask |= BTN_LEFT;
    if (key_down(VK_RIGHT) || state.x >= AXIS_THRESHOLD) mask |= BTN_RIGHT;
    for (int i = 0; i < 7; ++i) {
        if (key_down(MAPPED_BUTTONS[i].virtual_key) || pad_button_down(state, config.pad_map[i])) {
            mask |= MAPPED_BUTTONS[i].bit;
        }
    }
    *out = mask;
}

void update_keys(const ButtonMask* mask, KeyRecord* keys) { step_entries(mask, keys, KEY_RIGHT_I); }

void update_keys_repeat(const ButtonMask* mask, KeyRecord* keys) {
    for (int d = 0; d < 4; ++d) {
        int32_t& entry = keys->at(REPEAT_ENTRIES[d]);
        int32_t& counter = repeat_counters[d];
        if (counter > 5 && counter % 5 == 0) entry = KEY_UP;
        const bool down = (*mask & ENTRY_BITS[REPEAT_ENTRIES[d]]) != 0;
        entry = step_state(entry, down);
        counter = down ? counter + 1 : 0;
    }
    step_entries(mask, keys, KEY_Z_I);
}

bool is_pad_present(int pad) {
    UpdateInput();
    JoystickState scratch;
    return GetJoystickState(pad, &scratch);
}

void read_pad_buttons(int pad, uint16_t states[16]) {
    UpdateInput();
    if (!IsApplicationActive()) return;
    JoystickState state;
    if (!GetJoystickState(pad, &state)) {
        for (int i = 0; i < PAD_BUTTONS; ++i) states[i] = 0;
        return;
    }
    for (int i = 0; i < PAD_BUTTONS; ++i) {
        states[i] = static_cast<uint16_t>(step_state(states[i], state.buttons[i] != 0));
    }
}
