// Shared state of the dialogs (platform/dialog*.cpp only).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"

// The fixed window frame around a dialog's client area (see platform/dialog.h).
constexpr int kFrameSide = 3, kFrameTop = 25, kFrameBottom = 3;

struct LunaWindow {
    LunaWindow* dialog = nullptr;  // a control's dialog; a dialog's is itself
    bool is_dialog = false;
    int id = -1;
    DialogItemKind kind = DialogItemKind::StaticText;
    std::string text;
    RECT rect;  // dialog: the whole window on the screen; control: pixels of the client area
    bool enabled = true;
    UINT check = BST_UNCHECKED;
    int scroll = 0;  // read-only edit: the first line shown

    // dialogs only
    int resource_id = 0;
    int font_pixels = 12;
    DLGPROC proc = nullptr;
    std::vector<std::unique_ptr<LunaWindow>> controls;
    bool visible = false;
    bool ended = false;
    INT_PTR result = 0;
    int focus = -1;    // index into controls
    int pressed = -1;  // control held down with the mouse
    bool pressed_inside = false;
    SDL_Window* window = nullptr;   // null without a display
    SDL_Surface* canvas = nullptr;  // the client area as last painted

    ~LunaWindow();
    int client_width() const { return std::max(1, rect.right - rect.left - 2 * kFrameSide); }
    int client_height() const { return std::max(1, rect.bottom - rect.top - kFrameTop - kFrameBottom); }
};

struct LunaDC {
    SDL_Surface* target = nullptr;   // a window context: the dialog's canvas (not owned)
    bool memory = false;             // a memory context draws into its selected bitmap
    LunaGdiObject* bitmap = nullptr;
    int bk_mode = OPAQUE;
    COLORREF text_color = 0;
    COLORREF bk_color = 0xFFFFFF;
};

struct LunaGdiObject {
    enum Kind { Bitmap, Brush } kind = Bitmap;
    SDL_Surface* pixels = nullptr;  // bitmaps: ARGB8888, opaque
    bool stock = false;
};

struct LunaResource {
    std::string type, name;
    const void* data = nullptr;
    size_t size = 0;
};

// dialog.cpp
INT_PTR luna_dialog_call(LunaWindow& dialog, UINT message, WPARAM wparam, LPARAM lparam);
HDC luna_new_dc(SDL_Surface* target, bool memory);
void luna_free_dc(HDC dc);
uint32_t luna_argb(COLORREF color);

// dialog_paint.cpp
void luna_dialog_paint(LunaWindow& dialog);  // into the canvas, sized to the client area
SDL_Surface* luna_dialog_canvas(LunaWindow& dialog);  // made or resized to the client area
void luna_dialog_present(LunaWindow& dialog);
void luna_dialog_release_fonts();
// The size of text as a static control writes it, broken into lines of at most max_width.
void luna_dialog_text_extent(const std::string& text, int font_pixels, int max_width, int* width, int* height);
void luna_dialog_set_font_override(const char* path);

// A read-only edit's text area and scroll bar, in client pixels.
struct EditLayout {
    SDL_Rect text{}, up{}, down{}, track{}, thumb{};
    int lines = 0, visible = 1, max_scroll = 0;
};
EditLayout luna_edit_layout(const LunaWindow& edit);
