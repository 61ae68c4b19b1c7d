// Scene 11: the settings screen. Edits the display choices (kept for the next start),
// the conversation display, both volumes (heard at once) and the joystick buttons of
// Z, X and T; leaving writes "config.dat" and returns to the title.
#pragma once

#include <cstdint>

#include "frame/core/input.h"
#include "platform/luna.h"

enum : int32_t {
    CONFIG_FADE_IN = 0,
    CONFIG_EDITING = 10,
    CONFIG_CAPTURE = 20,  // waiting for the joystick buttons of Z, X and T in turn
    CONFIG_FADE_OUT = 90,
};

// Items, top to bottom.
enum : int32_t {
    CONFIG_ITEM_COLOR_SCREEN = 0,
    CONFIG_ITEM_COLOR_TEXTURE = 1,
    CONFIG_ITEM_FULL_SCREEN = 2,
    CONFIG_ITEM_TALKS = 3,
    CONFIG_ITEM_BGM_VOLUME = 4,
    CONFIG_ITEM_SE_VOLUME = 5,
    CONFIG_ITEM_PAD = 6,
    CONFIG_ITEM_BACK = 7,
    CONFIG_ITEM_COUNT = 8,
};

// The pad_map entries the capture assigns, in capture order (Z, X, T).
inline constexpr int CONFIG_CAPTURED_PAD_ENTRIES[3] = {0, 1, 6};

struct ConfigScreenRecord {
    uint8_t leaving = 0;       // 1 = leave at the end of this frame
    int32_t state = CONFIG_FADE_IN;
    int32_t frame = 0;         // frames since entry
    int32_t cursor = 0;        // the item; during the capture the button asked for (0 Z, 1 X, 2 T)
    int32_t capture_slide = -30;  // the capture panel: -30 hidden, 0 in place
    int32_t title_zoom = 0;    // 0 .. 50, the heading's zoom
    uint16_t pad_states[16] = {};
    KeyRecord keys;
    Surface* bgp_config = nullptr;
    Texture* title3 = nullptr;
    Texture* config_window = nullptr;
};
extern ConfigScreenRecord config_screen;
