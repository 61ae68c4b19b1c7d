// The start-up options dialog and the game-information dialog.
#include "frame/dialogs.h"

#include "frame/core/settings.h"
#include "frame/standins/standin_art.h"
#include "platform/luna.h"

OptionsWorkingCopy options_working_copy;
int32_t options_dialog_full_width = 0;
int32_t options_dialog_full_height = 0;
HWND options_dialog_handle = nullptr;
int32_t info_dialog_open = 0;
HWND info_dialog_handle = nullptr;

namespace {

using Kind = DialogItemKind;

// The controls from y 141 down are the extra options. place_options_dialog hides them just by
// shortening the window, so they have to stay at the bottom of the layout, below the check box at
// y 105 that brings them back.
const DialogTemplate options_dialog_template{
    IDD_OPTIONS,
    "起動オプション",
    115,
    265,
    9,
    {
        {IDC_START, Kind::DefaultPushButton, "起動", 62, 120, 45, 14},
        {IDC_GAME_INFO, Kind::PushButton, "ゲーム情報", 7, 120, 45, 14},
        {IDC_GROUP_COLOR_MODE, Kind::GroupBox, "カラーモード", 7, 7, 100, 39},
        {IDC_FULL_COLOR_SCREEN, Kind::CheckBox, "フルカラースクリーン有効", 10, 19, 90, 10},
        {IDC_FULL_COLOR_TEXTURE, Kind::CheckBox, "フルカラーテクスチャ有効", 10, 32, 90, 10},
        {IDC_GROUP_SCREEN_MODE, Kind::GroupBox, "画面モード", 7, 50, 100, 39},
        {IDC_WINDOW_MODE, Kind::RadioButton, "ウィンドウモード", 10, 62, 85, 10},
        {IDC_FULL_SCREEN_MODE, Kind::RadioButton, "フルスクリーンモード", 10, 75, 85, 10},
        {IDC_DO_NOT_SHOW, Kind::CheckBox, "このダイアログを表示しない", 7, 92, 100, 10},
        {IDC_EXTRA_OPTIONS, Kind::CheckBox, "追加オプションを有効にする", 7, 105, 100, 10},
        {IDC_GROUP_EFFECTS, Kind::GroupBox, "画面効果オプション", 7, 141, 100, 61},
        {IDC_TRANSLUCENT_COINS, Kind::CheckBox, "コインの半透明化", 10, 152, 90, 16},
        {IDC_SUPPRESS_MESSAGES, Kind::CheckBox, "メッセージの抑制", 10, 167, 90, 16},
        {IDC_TRANSLUCENT_HUD, Kind::CheckBox, "システム表示の半透明化", 10, 182, 90, 16},
        {IDC_GROUP_HIT_AREA, Kind::GroupBox, "当り判定の表示", 7, 206, 100, 52},
        {IDC_HIT_AREA_NEVER, Kind::RadioButton, "表示しない", 10, 218, 90, 10},
        {IDC_HIT_AREA_SLOW, Kind::RadioButton, "低速移動時", 10, 230, 90, 10},
        {IDC_HIT_AREA_ALWAYS, Kind::RadioButton, "常時", 10, 242, 90, 10},
    },
};

// The items start at x 62 or further right, which leaves the left strip free for the picture drawn
// by paint_game_info_bitmap. The credits box is filled from CREDITS_TEXT when the dialog opens.
const DialogTemplate game_info_dialog_template{
    IDD_GAME_INFO,
    "Tovarineのゲーム情報",
    287,
    193,
    9,
    {
        {IDC_INFO_OK, Kind::PushButton, "OK", 224, 175, 51, 16},
        {-1, Kind::GroupBox, "バージョン情報", 62, 7, 217, 55},
        {-1, Kind::StaticText, "Tovarine -Pellwick-  version 1.0b\nZantoro\n2007/12/31", 68, 21, 150, 37},
        {-1, Kind::GroupBox, "クレジット(敬称略)", 63, 64, 216, 107},
        {IDC_CREDITS, Kind::ReadOnlyEdit, "", 69, 75, 204, 90},
    },
};

// An edit control breaks lines at a carriage return and line feed pair, so each line here ends in
// both, unlike the static text in the template above.
constexpr const char* CREDITS_TEXT =
    "『Tovarine -Pellwick-』 Linux版\r\n"
    "\r\n"
    "■原作\r\n"
    "　ゲームデザイン・プログラム・グラフィック : Zantoro\r\n"
    "\r\n"
    "■Linux版の再構築\r\n"
    "　ゲーム本体 : 再構築チーム\r\n"
    "　ゲームライブラリ (SDL2版) : 再構築チーム\r\n"
    "　代用の画像・効果音・音楽 : 自動生成\r\n"
    "　アップデートパッチ : 再構築チーム\r\n"
    "　テスト : 再構築チーム\r\n"
    "\r\n"
    "■使用ライブラリ・フォント\r\n"
    "　SDL2, SDL2_image, SDL2_mixer, SDL2_ttf\r\n"
    "　IPA Pゴシック (IPAフォントライセンスv1.0)\r\n"
    "\r\n"
    "遊んでくれてありがとう！\r\n";

// Stand-in for the information picture: a painted, labelled panel.
constexpr int GAME_INFO_WIDTH = 90, GAME_INFO_HEIGHT = 250;

void check(HWND dialog, int id, bool checked) {
    SendDlgItemMessageA(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A state other than BST_CHECKED, the indeterminate one included, counts as 0, so options_command
// stores plain 0 or 1.
uint8_t checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }

// Places the dialog at the middle of the screen with the given size, and shows it.
void centre_dialog(HWND dialog, int width, int height) {
    // On a screen 1920 wide a dialog 200 wide gets x = 860. A dialog larger than the screen gets a
    // negative position and overhangs both sides equally.
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(dialog, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_SHOWWINDOW);
}

// Works from the stored full size and not from the current window, so repeated toggling cannot
// shrink the dialog further each time. With a full height of 500 the short form is 310 high, and
// centring puts its top edge 95 pixels lower.
void place_options_dialog(HWND dialog) {
    int height = options_dialog_full_height;
    if (options_working_copy.extra_options == 0) height -= OPTIONS_SHRINK_PIXELS;
    centre_dialog(dialog, options_dialog_full_width, height);
}

// A mode other than 1 or 2 shows as "never", but the working copy keeps the odd value, and the
// start button stores it unless one of the three buttons is clicked first.
void check_hit_area_buttons(HWND dialog) {
    int32_t mode = options_working_copy.hit_area_display;
    check(dialog, IDC_HIT_AREA_NEVER, mode != 1 && mode != 2);
    check(dialog, IDC_HIT_AREA_SLOW, mode == 1);
    check(dialog, IDC_HIT_AREA_ALWAYS, mode == 2);
}

// Copies config into the working copy, measures the window, then sets the controls from the copy.
// config itself stays untouched until the start button is pressed.
void init_options_dialog(HWND dialog) {
    OptionsWorkingCopy& w = options_working_copy;
    w.full_color_screen = config.full_color_screen;
    w.full_color_texture = config.full_color_texture;
    w.extra_options = config.extra_options;
    w.translucent_coins = config.translucent_coins;
    w.suppress_messages = config.suppress_messages;
    w.translucent_hud = config.translucent_hud;
    w.hit_area_display = config.hit_area_display;
    // The next two fields hold the opposite of their config settings, because the controls ask the
    // opposite question. store_working_copy turns them back.
    w.windowed = config.full_screen == 0 ? 1 : 0;
    w.do_not_show = config.show_options_dialog == 0 ? 1 : 0;
    options_dialog_handle = dialog;
    RECT r;
    // The full size has to be measured before place_options_dialog, which may shorten the window;
    // measured afterwards, the hidden part could not be brought back.
    GetWindowRect(dialog, &r);
    options_dialog_full_width = r.right - r.left;
    options_dialog_full_height = r.bottom - r.top;
    place_options_dialog(dialog);
    check(dialog, IDC_WINDOW_MODE, w.windowed != 0);
    check(dialog, IDC_FULL_SCREEN_MODE, w.windowed == 0);
    check(dialog, IDC_FULL_COLOR_SCREEN, w.full_color_screen != 0);
    check(dialog, IDC_FULL_COLOR_TEXTURE, w.full_color_texture != 0);
    check(dialog, IDC_EXTRA_OPTIONS, w.extra_options != 0);
    check(dialog, IDC_TRANSLUCENT_COINS, w.translucent_coins != 0);
    check(dialog, IDC_SUPPRESS_MESSAGES, w.suppress_messages != 0);
    check(dialog, IDC_TRANSLUCENT_HUD, w.translucent_hud != 0);
    check(dialog, IDC_DO_NOT_SHOW, w.do_not_show != 0);
    check_hit_area_buttons(dialog);
}

// The reverse of the copying in init_options_dialog, so a new option needs a line in both. It
// changes config in memory; writing it out is left to the save_config call that follows.
void store_working_copy() {
    const OptionsWorkingCopy& w = options_working_copy;
    config.full_screen = w.windowed == 0 ? 1 : 0;
    config.show_options_dialog = w.do_not_show == 0 ? 1 : 0;
    config.full_color_screen = w.full_color_screen;
    config.full_color_texture = w.full_color_texture;
    config.extra_options = w.extra_options;
    config.translucent_coins = w.translucent_coins;
    config.suppress_messages = w.suppress_messages;
    config.translucent_hud = w.translucent_hud;
    config.hit_area_display = w.hit_area_display;
}

// Apart from the start button, the controls change just the working copy and the dialog's look, so
// closing the dialog another way drops the edits.
void options_command(HWND dialog, int id) {
    OptionsWorkingCopy& w = options_working_copy;
    switch (id) {
    // config has to be updated before save_config runs. WM_CLOSE is sent last and ends the dialog,
    // after which init_game goes on with the new settings.
    case IDC_START:
        store_working_copy();
        save_config();
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        break;
    case IDC_FULL_COLOR_SCREEN: w.full_color_screen = checked(dialog, id); break;
    case IDC_FULL_COLOR_TEXTURE: w.full_color_texture = checked(dialog, id); break;
    case IDC_DO_NOT_SHOW: w.do_not_show = checked(dialog, id); break;
    case IDC_TRANSLUCENT_COINS: w.translucent_coins = checked(dialog, id); break;
    case IDC_SUPPRESS_MESSAGES: w.suppress_messages = checked(dialog, id); break;
    case IDC_TRANSLUCENT_HUD: w.translucent_hud = checked(dialog, id); break;
    // Both buttons are set from the one windowed value, so exactly one of them ends up checked
    // whichever was clicked.
    case IDC_WINDOW_MODE:
    case IDC_FULL_SCREEN_MODE:
        w.windowed = id == IDC_WINDOW_MODE ? 1 : 0;
        check(dialog, IDC_WINDOW_MODE, w.windowed != 0);
        check(dialog, IDC_FULL_SCREEN_MODE, w.windowed == 0);
        break;
    case IDC_EXTRA_OPTIONS:
        w.extra_options = checked(dialog, id);
        // The window is resized and centred again at once, so the extra controls appear or vanish
        // with the click.
        place_options_dialog(dialog);
        break;
    case IDC_GAME_INFO:
        if (info_dialog_open == 0) {
            // The information dialog is opened without an owner window, so this dialog has to be
            // disabled by hand. The WM_CLOSE case of game_info_dialog_proc enables it again.
            EnableWindow(dialog, FALSE);
            DialogBoxParamA(GetInstanceHandle(), IDD_GAME_INFO, nullptr, game_info_dialog_proc, 0);
        }
        break;
    case IDC_HIT_AREA_NEVER:
    case IDC_HIT_AREA_SLOW:
    case IDC_HIT_AREA_ALWAYS:
        // Slow gives 1, always gives 2 and never gives 0, the same numbers that
        // check_hit_area_buttons reads back.
        w.hit_area_display = id == IDC_HIT_AREA_SLOW ? 1 : id == IDC_HIT_AREA_ALWAYS ? 2 : 0;
        check_hit_area_buttons(dialog);
        break;
    default: break;  // Escape among them
    }
}

}  // namespace

// Has to run before either dialog is opened, since DialogBoxParamA and LoadBitmapA find these
// resources by their identifiers. The information picture is painted in memory here, 90 by 250
// pixels, with its name written on it.
void register_dialog_resources() {
    RegisterDialogResource(options_dialog_template);
    RegisterDialogResource(game_info_dialog_template);
    StandinPicture picture{"", "Tovarine", GAME_INFO_WIDTH, GAME_INFO_HEIGHT, StandinStyle::Opaque, {}};
    StandinImage image = render_standin(picture);
    RegisterBitmapResource(IDB_GAMEINFO, image.width, image.height, image.rgba);
}

INT_PTR options_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    (void)lparam;
    switch (message) {
    case WM_INITDIALOG: init_options_dialog(dialog); return 1;
    // Just the control id in the low word is used; the notification code in the high word is not
    // looked at.
    case WM_COMMAND: options_command(dialog, int(LOWORD(wparam))); return 1;
    case WM_ACTIVATE:
        // the information dialog stays in front of this disabled one
        if (info_dialog_open != 0) SetActiveWindow(info_dialog_handle);
        return 0;
    // Reached from the start button after saving and from closing the window directly. Nothing is
    // stored here.
    case WM_CLOSE: EndDialog(dialog, 0); return 1;
    default: return 0;
    }
}

INT_PTR game_info_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    (void)lparam;
    switch (message) {
    case WM_INITDIALOG: {
        // The flag and the handle are set together, since the options dialog's WM_ACTIVATE case
        // tests the one and then uses the other.
        info_dialog_open = 1;
        info_dialog_handle = dialog;
        RECT r;
        GetWindowRect(dialog, &r);
        // The dialog's own size is passed back in, so this call moves and shows it without
        // resizing it.
        centre_dialog(dialog, r.right - r.left, r.bottom - r.top);
        SetWindowTextA(GetDlgItem(dialog, IDC_CREDITS), CREDITS_TEXT);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also marks the window as drawn. Without the BeginPaint and EndPaint pair the
        // system would keep sending WM_PAINT.
        HDC dc = BeginPaint(dialog, &paint);
        paint_game_info_bitmap(dialog, dc);
        EndPaint(dialog, &paint);
        return 0;
    }
    case WM_COMMAND:
        // The OK button goes through WM_CLOSE, so the state is reset in one place however the
        // dialog is closed.
        if (LOWORD(wparam) == IDC_INFO_OK) SendMessageA(dialog, WM_CLOSE, 0, 0);
        return 1;
    case WM_CLOSE:
        // The order matters. The flag is cleared first, or the options dialog would hand
        // activation back to this one as soon as it became active. The options dialog is enabled
        // before EndDialog so that it can take activation when this window goes.
        info_dialog_open = 0;
        info_dialog_handle = nullptr;
        EnableWindow(options_dialog_handle, TRUE);
        EndDialog(dialog, 0);
        return 1;
    default: return 0;
    }
}

// Loads the bitmap anew for each paint and frees it at the end, so no handle is kept between
// calls.
void paint_game_info_bitmap(HWND dialog, HDC dc) {
    (void)dialog;
    HBITMAP bitmap = LoadBitmapA(GetInstanceHandle(), IDB_GAMEINFO);
    BITMAP info;
    GetObjectA(bitmap, sizeof info, &info);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bitmap);
    BitBlt(dc, 10, 10, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // The memory context goes first, because a bitmap cannot be deleted while it is still selected
    // into a device context.
    DeleteDC(memory);
    DeleteObject(bitmap);
}
