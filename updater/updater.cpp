// The update patch's dialog and what its "実行" button does.
#include "updater/updater.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "updater/carried.h"

namespace {

// Runs a modal dialog whose run button overwrites a set of files in the game's folder from
// resources registered at startup. run_updater stores the instance here first, because both the
// painting and the file writing look up their resources through it. Dialog messages then arrive at
// updater_dialog_proc, which passes them to the painting, centring, update and exit helpers. The
// update ends the program on success and on failure alike, so it is attempted at most once per
// run.
HINSTANCE updater_instance = nullptr;

inline constexpr const char* TITLEBMP = "TITLEBMP";
constexpr int TITLE_WIDTH = 223, TITLE_HEIGHT = 240;

// On Linux the game program is "corvel"; the texts name it so.
constexpr const char* GAME_PROGRAM = "corvel";

struct UpdateTarget {
    const char* resource;
    const char* file;
    unsigned mode;  // permission bits before the umask: the program stays executable
};
// Files are written in this order. Each resource name must match a name in carried_data, or the
// lookup fails and the update stops there. As an example of the modes, a umask of 022 turns 0777
// into 0755 and 0666 into 0644.
constexpr UpdateTarget UPDATE_TARGETS[] = {
    {"UP_DATA1", GAME_PROGRAM, 0777},
    {"UP_DATA2", "add1.dat", 0666},
    {"UP_DATA3", "ReadMeVer1.0b.txt", 0666},
};

const DialogTemplate updater_dialog_template{
    IDD_DIALOG1,
    "Tovarine ver1.0bアップデート",
    127,
    159,
    9,
    {
        {IDC_UPDATE_RUN, DialogItemKind::PushButton, "実行", 23, 106, 74, 19},
        {IDC_UPDATE_CANCEL, DialogItemKind::PushButton, "中止", 22, 130, 74, 19},
        {-1, DialogItemKind::StaticText,
         "『 Tovarine ver1.0b 』\n"
         "\n"
         "全てのバージョンから\n"
         "ver1.0bへアップロードを行います。\n"
         "このプログラムを「corvel」と同じ\n"
         "フォルダに置いて実行してください。\n"
         "\n"
         "   Zantoro\n"
         "             2007/12/31",
         12, 20, 116, 80},
    },
};

constexpr const char* TEXT_NOT_HERE =
    "この場所では実行できません。\n「corvel」のあるフォルダに置いて\n再度実行してください。";
constexpr const char* TEXT_DONE = "ver1.0bに正常に更新されました。";
constexpr const char* CAPTION_FAILED = "失敗";
constexpr const char* CAPTION_DONE = "成功";
constexpr const char* README_FILE = "ReadMeVer1.0b.txt";

// Stand-in title picture: a pale sky with soft clouds, light enough for the black text
// drawn over it.
std::vector<uint8_t> paint_title_picture() {
    struct Cloud {
        float x, y, rx, ry;
    };
    constexpr Cloud clouds[] = {{40, 200, 70, 18}, {170, 215, 80, 20}, {110, 232, 90, 14}, {190, 40, 45, 10}};
    std::vector<uint8_t> rgba(size_t(TITLE_WIDTH) * TITLE_HEIGHT * 4);
    for (int y = 0; y < TITLE_HEIGHT; ++y) {
        // Dividing by the height less one makes t exactly 1 on the last row, so the sky runs from
        // (150, 190, 235) at the top to (245, 248, 252) at the bottom.
        float t = float(y) / float(TITLE_HEIGHT - 1);
        for (int x = 0; x < TITLE_WIDTH; ++x) {
            float r = 150 + 95 * t, g = 190 + 58 * t, b = 235 + 17 * t;
            for (const Cloud& c : clouds) {
                float dx = (float(x) - c.x) / c.rx, dy = (float(y) - c.y) / c.ry;
                // Squared distance scaled by the radii: 0 at the cloud's centre, 1 on the rim of
                // its ellipse.
                float d = dx * dx + dy * dy;
                if (d < 1) {
                    // The blend towards white fades from 0.8 at the centre to 0 at the rim, so
                    // clouds have no hard edge. It can't pass 255, even where clouds overlap. At
                    // (40, 200) red is about 229.5 before the cloud and 249.9 after it, stored as
                    // 250.
                    float a = 0.8f * (1 - d);
                    r += (255 - r) * a;
                    g += (255 - g) * a;
                    b += (255 - b) * a;
                }
            }
            uint8_t* p = &rgba[(size_t(y) * TITLE_WIDTH + size_t(x)) * 4];
            p[0] = uint8_t(std::lround(r));
            p[1] = uint8_t(std::lround(g));
            p[2] = uint8_t(std::lround(b));
            p[3] = 255;
        }
    }
    return rgba;
}

// The dialog is ended by posting a quit message, not by EndDialog. TRUE lets the dialog procedure
// return this result directly as "handled".
INT_PTR end_program() {
    PostQuitMessage(0);
    return TRUE;
}

// The background: the title picture, and below it a copy at half its size.
INT_PTR erase_background(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    HBITMAP bitmap = LoadBitmapA(updater_instance, TITLEBMP);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BITMAP info;
    GetObjectA(bitmap, sizeof info, &info);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // With the 223 by 240 picture this draws a 111 by 120 copy starting at y = 240; the odd width
    // rounds down.
    StretchBlt(dc, 0, info.bmHeight, info.bmWidth / 2, info.bmHeight / 2, memory, 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
    // The bitmap has to be out of the memory DC before it is deleted, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return TRUE;
}

// Writes one carried file through a temporary name, so a failure leaves the old file.
bool write_carried_file(const UpdateTarget& target) {
    HRSRC found = FindResourceA(updater_instance, target.resource, UPDATE_RESOURCE_TYPE);
    if (!found) return false;
    const void* bytes = LockResource(LoadResource(updater_instance, found));
    return LunaWriteFileAtomic(target.file, bytes, SizeofResource(updater_instance, found), target.mode);
}

INT_PTR run_update(HWND dialog) {
    // Opening the game program only tests that this is the right folder. The handle is closed
    // before the loop, whose first target replaces that same file.
    FILE* game = LunaOpenForReading(LunaPath(GAME_PROGRAM)).file;
    if (!game) {
        MessageBoxA(dialog, TEXT_NOT_HERE, CAPTION_FAILED, MB_OK);
        return end_program();
    }
    std::fclose(game);
    for (const UpdateTarget& target : UPDATE_TARGETS) {
        // Stops at the first failure. Each file is replaced separately, so those written earlier
        // in the loop stay updated.
        if (!write_carried_file(target)) {
            std::string text = std::string("「") + target.file + "」を書き込めませんでした。\n更新を中止しました。";
            MessageBoxA(dialog, text.c_str(), CAPTION_FAILED, MB_OK | MB_ICONERROR);
            return end_program();
        }
    }
    MessageBoxA(dialog, TEXT_DONE, CAPTION_DONE, MB_OK);
    ShellExecuteA(dialog, "Open", README_FILE, nullptr, nullptr, SW_SHOWNORMAL);
    return end_program();
}

}  // namespace

// Must run before the dialog is created, which finds its template by id, and before any bitmap or
// data lookup.
void register_updater_resources() {
    RegisterDialogResource(updater_dialog_template);
    RegisterBitmapResource(TITLEBMP, TITLE_WIDTH, TITLE_HEIGHT, paint_title_picture());
    for (size_t i = 0; i < carried_data_count; ++i)
        RegisterDataResource(UPDATE_RESOURCE_TYPE, carried_data[i].name, carried_data[i].bytes, carried_data[i].size);
}

int center_window(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    int desktop_right = GetSystemMetrics(SM_CXSCREEN), desktop_bottom = GetSystemMetrics(SM_CYSCREEN);
    // Same as (desktop width - window width) / 2. For a window from 100 to 500 on a 1920 wide
    // desktop: (100 + 1920 - 500) / 2 = 760.
    int x = (r.left + desktop_right - r.right) / 2;
    int y = (r.top + desktop_bottom - r.bottom) / 2;
    // SWP_NOSIZE and SWP_NOZORDER make the call ignore the zero sizes and HWND_TOP.
    SetWindowPos(window, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    return 0;
}

INT_PTR updater_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG: center_window(dialog); return TRUE;
    case WM_ERASEBKGND: return erase_background(reinterpret_cast<HDC>(wparam));
    case WM_PAINT: DefWindowProcA(dialog, message, wparam, lparam); return TRUE;
    case WM_CTLCOLORSTATIC:
        SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
        // For this message the return value is the brush itself, not a handled flag. The null
        // brush and transparent mode let the title picture show behind the text.
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_LBUTTONDOWN: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDC_UPDATE_RUN) return run_update(dialog);
        if (LOWORD(wparam) == IDC_UPDATE_CANCEL) return end_program();
        return TRUE;
    case WM_CLOSE: return end_program();
    default: return FALSE;
    }
}

int run_updater(HINSTANCE instance, HINSTANCE previous, char* command_line, int show) {
    (void)previous;
    (void)command_line;
    (void)show;
    updater_instance = instance;
    register_updater_resources();
    DialogBoxParamA(instance, IDD_DIALOG1, nullptr, updater_dialog_proc, 0);
    return 0;
}
