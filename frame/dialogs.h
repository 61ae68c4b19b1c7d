// The start-up dialogs: the options dialog (resource 101), shown before the game window
// exists, and the game-information dialog (resource 102) opened from it.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

constexpr int IDD_OPTIONS = 101;
constexpr int IDD_GAME_INFO = 102;
inline constexpr const char* IDB_GAMEINFO = "IDB_GAMEINFO";

// Controls of the options dialog.
enum : int {
    IDC_START = 1000,
    IDC_FULL_COLOR_SCREEN = 1004,
    IDC_FULL_COLOR_TEXTURE = 1005,
    IDC_WINDOW_MODE = 1006,
    IDC_FULL_SCREEN_MODE = 1007,
    IDC_DO_NOT_SHOW = 1009,
    IDC_EXTRA_OPTIONS = 1010,
    IDC_GAME_INFO = 1011,
    IDC_TRANSLUCENT_COINS = 1012,
    IDC_SUPPRESS_MESSAGES = 1013,
    IDC_TRANSLUCENT_HUD = 1014,
    IDC_HIT_AREA_NEVER = 1016,
    IDC_HIT_AREA_SLOW = 1017,
    IDC_HIT_AREA_ALWAYS = 1019,
    IDC_GROUP_SCREEN_MODE = 3001,
    IDC_GROUP_COLOR_MODE = 3002,
    IDC_GROUP_EFFECTS = 3003,
    IDC_GROUP_HIT_AREA = 3004,
};
// Controls of the game-information dialog.
enum : int {
    IDC_CREDITS = 1018,
    IDC_INFO_OK = 1021,
};

// Without the extra options the options dialog is this much shorter, which hides
// everything from the effect-options group down.
constexpr int OPTIONS_SHRINK_PIXELS = 190;

// What the options dialog edits, until its start button stores it in config.
struct OptionsWorkingCopy {
    uint8_t full_color_screen = 0;
    uint8_t full_color_texture = 0;
    uint8_t windowed = 0;     // config.full_screen == 0
    uint8_t do_not_show = 0;  // config.show_options_dialog == 0
    uint8_t extra_options = 0;
    uint8_t translucent_coins = 0;
    uint8_t suppress_messages = 0;
    uint8_t translucent_hud = 0;
    int32_t hit_area_display = 0;
};

extern OptionsWorkingCopy options_working_copy;
extern int32_t options_dialog_full_width;   // pixels, as first laid out
extern int32_t options_dialog_full_height;
extern HWND options_dialog_handle;
extern int32_t info_dialog_open;            // 1 while the game-information dialog is open
extern HWND info_dialog_handle;

// The program's dialog and bitmap resources; init_game registers them before the options
// dialog can be shown (registering again changes nothing).
void register_dialog_resources();

INT_PTR options_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR game_info_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void paint_game_info_bitmap(HWND dialog, HDC dc);
