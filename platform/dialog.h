// Modal dialogs, the program resources they are built from, and the little painting they
// need, in the shape of the Win32 calls the programs are written against. Each dialog is
// a window of its own, shown before (or without) the game window; SDL stays inside
// platform/.
//
// Dialog units: a dialog's size and its controls' rectangles are given in dialog units,
// turned into pixels with the base units Windows derives for a 9-point "MS P Gothic"
// (7 x 12 pixels): one unit is 7/4 = 1.75 pixels across and 12/8 = 1.5 pixels down,
// rounded to the nearest pixel. The scale is fixed, whatever font is found, so layouts
// and window sizes are the same on every machine.
//
// Window rectangles (GetWindowRect, SetWindowPos) are those of the whole window: the
// client area plus a frame of 3 pixels left, right and below and 25 pixels above
// (border and caption), the same fixed frame for every dialog.
//
// Without a display (SDL's dummy video driver, no DISPLAY, or video that cannot start),
// DialogBoxParamA shows nothing: it sends WM_INITDIALOG and then closes the dialog as its
// close box would (WM_CLOSE). Tests drive dialogs through platform/luna_test.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LunaWindow;     // a dialog or one of its controls
struct LunaDC;         // a device context: a dialog's client area or a memory context
struct LunaGdiObject;  // a bitmap or a stock brush
struct LunaResource;   // a data resource

using HWND = LunaWindow*;
using HDC = LunaDC*;
using HGDIOBJ = LunaGdiObject*;
using HBITMAP = LunaGdiObject*;
using HBRUSH = LunaGdiObject*;
using HRSRC = const LunaResource*;
using HGLOBAL = const LunaResource*;
using HINSTANCE = void*;
using UINT = unsigned;
using BOOL = int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using COLORREF = uint32_t;  // 0x00BBGGRR
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr BOOL TRUE = 1, FALSE = 0;

struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};
struct BITMAP {
    int32_t bmType = 0;
    int32_t bmWidth = 0;
    int32_t bmHeight = 0;
    int32_t bmWidthBytes = 0;
    uint16_t bmPlanes = 1;
    uint16_t bmBitsPixel = 24;
    void* bmBits = nullptr;
};

// Messages a dialog procedure receives.
constexpr UINT WM_ACTIVATE = 0x0006, WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_ERASEBKGND = 0x0014,
               WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111, WM_CTLCOLORSTATIC = 0x0138, WM_LBUTTONDOWN = 0x0201;
// Button messages and states.
constexpr UINT BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1;
constexpr UINT BST_UNCHECKED = 0, BST_CHECKED = 1;
constexpr UINT BN_CLICKED = 0;
// WM_ACTIVATE's low word.
constexpr UINT WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1;
constexpr UINT SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOACTIVATE = 0x0010,
               SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int NULL_BRUSH = 5;
constexpr int COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17,
              COLOR_BTNTEXT = 18, COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21;

constexpr unsigned LOWORD(uintptr_t v) { return unsigned(v & 0xFFFF); }
constexpr unsigned HIWORD(uintptr_t v) { return unsigned((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) { return WPARAM((low & 0xFFFF) | ((high & 0xFFFF) << 16)); }
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xFF) | COLORREF(g & 0xFF) << 8 | COLORREF(b & 0xFF) << 16;
}

// ---------------------------------------------------------------------------
// Resources the program registers before it shows a dialog (our stand-in for the
// resources a Windows program carries). Registering an id or name again replaces it.

enum class DialogItemKind {
    PushButton,
    DefaultPushButton,  // pressed by Enter
    CheckBox,           // toggles itself when clicked
    RadioButton,        // checks itself when clicked and clears the radio buttons next to it
    GroupBox,
    StaticText,         // left-aligned, broken into lines at the right edge
    ReadOnlyEdit,       // multi-line, read-only, with a vertical scroll bar
};

struct DialogItem {
    int id = -1;  // -1 for controls nobody asks for
    DialogItemKind kind = DialogItemKind::StaticText;
    std::string caption;  // UTF-8
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
};

struct DialogTemplate {
    int id = 0;
    std::string caption;  // UTF-8
    int width = 0, height = 0;  // dialog units
    int font_points = 9;
    std::vector<DialogItem> items;  // in tab order
};

void RegisterDialogResource(const DialogTemplate& dialog);
// A bitmap from 32-bit RGBA pixels (R, G, B, A bytes), drawn opaque.
void RegisterBitmapResource(const char* name, int width, int height, const std::vector<uint8_t>& rgba);
// A bitmap read from a picture of an archive when it is loaded; a missing picture loads
// nothing.
void RegisterBitmapResourceFromArchive(const char* name, const char* archive, const char* picture);
// Raw bytes of a type and name; the bytes are not copied and must outlive the program.
void RegisterDataResource(const char* type, const char* name, const void* data, size_t size);

// ---------------------------------------------------------------------------
// Dialogs

// Shows the dialog modally and returns the value given to EndDialog (0 when it ended
// otherwise), or -1 when no such dialog is registered or proc is null. An end signal
// (platform/luna.h) ends it at once without WM_CLOSE; after one, no dialog is shown.
INT_PTR DialogBoxParamA(HINSTANCE instance, int resource_id, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
// Ends every running dialog loop (the programs use it to end themselves).
void PostQuitMessage(int exit_code);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Every call below takes any handle, also one of a dialog that has ended or never was:
// such a handle does nothing and gives 0.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
UINT IsDlgButtonChecked(HWND dialog, int id);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetWindowTextA(HWND window, const char* text);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
int GetSystemMetrics(int index);
// Returns non-zero when the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// Brings the dialog to the front; it takes the keyboard only while one of our dialogs
// already has it, as Windows allows only the foreground program to activate a window.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();

// ---------------------------------------------------------------------------
// Painting

HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HBITMAP LoadBitmapA(HINSTANCE instance, const char* name);
int GetObjectA(HGDIOBJ object, int size, void* out);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, uint32_t rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, uint32_t rop);
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetSysColor(int index);
HGDIOBJ GetStockObject(int index);

// ---------------------------------------------------------------------------
// Data resources

HRSRC FindResourceA(HINSTANCE instance, const char* name, const char* type);
uint32_t SizeofResource(HINSTANCE instance, HRSRC resource);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
const void* LockResource(HGLOBAL resource);
