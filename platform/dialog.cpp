// Modal dialogs: their resources, windows, message loop and input.
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <utility>

#include "platform/archive.h"
#include "platform/dialog_internal.h"
#include "platform/luna_internal.h"

namespace {

// ---------------------------------------------------------------------------
// Resources

struct BitmapSource {
    // The size counts only for pixels handed over directly. An archive picture is registered as 0
    // x 0 and gets its size when it is decoded.
    int width = 0, height = 0;
    // Four bytes per pixel, rows from the top without padding. pixels_surface() reads the first
    // three as red, green and blue and skips the fourth.
    std::vector<uint8_t> rgba;
    std::string archive, picture;  // read from an archive when archive is set
};

// Kept inside a function so that the map exists from the first call on, even if a registration
// runs during another file's static initialisation.
std::map<int, DialogTemplate>& dialog_templates() {
    static std::map<int, DialogTemplate> templates;
    return templates;
}
std::map<std::string, BitmapSource>& bitmap_sources() {
    static std::map<std::string, BitmapSource> sources;
    return sources;
}
// FindResourceA hands out addresses of these entries as handles. A std::map never moves its
// entries, so a handle stays good while others are registered; registering the same type and name
// again changes the entry behind it.
std::map<std::pair<std::string, std::string>, LunaResource>& data_resources() {
    static std::map<std::pair<std::string, std::string>, LunaResource> resources;
    return resources;
}

// ---------------------------------------------------------------------------
// Open dialogs, outermost first, and what lives while they run

std::vector<LunaWindow*> open_dialogs;
// Every device context made by luna_new_dc and not yet freed. Calls that take a handle look it up
// here before they read through it.
std::vector<LunaDC*> live_dcs;
// The bitmaps made by LoadBitmapA, owned here until DeleteObject takes them out.
std::vector<LunaGdiObject*> live_objects;
// The only stock object. It is not in live_objects, so live_object() tests for it by address, and
// its stock flag makes DeleteObject refuse it.
LunaGdiObject null_brush{LunaGdiObject::Brush, nullptr, true};
// Not an owner: DialogBoxParamA clears it when the dialog it points to closes.
LunaWindow* active_dialog = nullptr;
// Ends all nested dialogs at once, since each one's loop tests it. It is reset only when the
// outermost dialog has closed.
bool quit_posted = false;
// Set when start_video() itself brought SDL's video up, so that closing the last dialog does not
// shut down video that the game started.
bool video_started_here = false;
LunaDialogScript dialog_script;

// Dialog units to pixels with the 7 x 12 base units, rounded as Windows' MulDiv rounds.
int units_x(int v) { return v >= 0 ? (v * 7 + 2) / 4 : -((-v * 7 + 2) / 4); }
// Halves go away from zero on both sides: 5 units give (15 + 1) / 2 = 8 pixels, and -5 give -8.
// Dividing a negative sum directly would round it differently.
int units_y(int v) { return v >= 0 ? (v * 3 + 1) / 2 : -((-v * 3 + 1) / 2); }

// Finds the dialog or control behind a handle by comparing addresses alone; the handle is not read
// through until it has matched. A closed dialog's handle, or its controls', therefore gives null
// unless the address is in use again.
LunaWindow* live(HWND handle) {
    if (!handle) return nullptr;
    for (LunaWindow* dialog : open_dialogs) {
        if (dialog == handle) return dialog;
        for (auto& control : dialog->controls)
            if (control.get() == handle) return control.get();
    }
    return nullptr;
}

// A dialog runs until it ends, the program posts its quit or an end signal arrives; the
// signal ends it without its close box.
bool still_running(const LunaWindow& dialog) { return !dialog.ended && !quit_posted && LunaEndSignal() == 0; }

// As live(), but a control's handle counts as unknown too.
LunaWindow* live_dialog(HWND handle) {
    LunaWindow* w = live(handle);
    return w && w->is_dialog ? w : nullptr;
}

bool live_dc(HDC dc) { return dc && std::find(live_dcs.begin(), live_dcs.end(), dc) != live_dcs.end(); }
bool live_object(HGDIOBJ object) {
    return object == &null_brush ||
           (object && std::find(live_objects.begin(), live_objects.end(), object) != live_objects.end());
}

// With duplicate ids the first control in template order wins.
LunaWindow* control_by_id(LunaWindow& dialog, int id) {
    for (auto& control : dialog.controls)
        if (control->id == id) return control.get();
    return nullptr;
}

int control_index(const LunaWindow& dialog, const LunaWindow* control) {
    for (size_t i = 0; i < dialog.controls.size(); ++i)
        if (dialog.controls[i].get() == control) return int(i);
    return -1;
}

bool clickable(const LunaWindow& c) {
    return c.kind == DialogItemKind::PushButton || c.kind == DialogItemKind::DefaultPushButton ||
           c.kind == DialogItemKind::CheckBox || c.kind == DialogItemKind::RadioButton;
}
// Static texts and disabled controls are passed over, both for the first focus and when Tab moves
// it.
bool focusable(const LunaWindow& c) { return c.enabled && (clickable(c) || c.kind == DialogItemKind::ReadOnlyEdit); }
bool push_button(const LunaWindow& c) {
    return c.kind == DialogItemKind::PushButton || c.kind == DialogItemKind::DefaultPushButton;
}

// Turns a template into a dialog with its controls, all in pixels. It makes no SDL window:
// DialogBoxParamA adds one if there is a display. The strings are copied, so the template may be
// erased or replaced afterwards.
std::unique_ptr<LunaWindow> build_dialog(const DialogTemplate& t, DLGPROC proc) {
    auto dialog = std::make_unique<LunaWindow>();
    dialog->dialog = dialog.get();
    dialog->is_dialog = true;
    dialog->id = t.id;
    dialog->resource_id = t.id;
    dialog->text = t.caption;
    dialog->proc = proc;
    // Points to pixels at 96 per inch, rounded to nearest: 9 points give (864 + 36) / 72 = 12
    // pixels.
    dialog->font_pixels = std::max(1, (t.font_points * 96 + 36) / 72);
    // The outer rectangle, frame included. Control rectangles are relative to the client area
    // inside it.
    dialog->rect = {0, 0, units_x(t.width) + 2 * kFrameSide, units_y(t.height) + kFrameTop + kFrameBottom};
    for (const DialogItem& item : t.items) {
        auto c = std::make_unique<LunaWindow>();
        c->dialog = dialog.get();
        c->id = item.id;
        c->kind = item.kind;
        c->text = item.caption;
        // The far edges are converted, not the sizes, so that items that touch in units also touch
        // in pixels. An item at x 1 of width 1 runs from units_x(1) = 2 to units_x(2) = 4, and one
        // starting at x 2 begins at 4.
        c->rect = {units_x(item.x), units_y(item.y), units_x(item.x + item.width), units_y(item.y + item.height)};
        dialog->controls.push_back(std::move(c));
    }
    // The first control that can take the focus gets it; the loop stops as soon as one is set.
    for (size_t i = 0; i < dialog->controls.size() && dialog->focus < 0; ++i)
        if (focusable(*dialog->controls[i])) dialog->focus = int(i);
    return dialog;
}

// SDL places a window by its client area. The place goes first: under X11 a hidden
// window resized before it is moved stays where it was.
void apply_geometry(LunaWindow& d) {
    // Without a display only the stored rectangle counts, and the caller has already changed that.
    if (!d.window) return;
    SDL_SetWindowPosition(d.window, d.rect.left + kFrameSide, d.rect.top + kFrameTop);
    SDL_SetWindowSize(d.window, d.client_width(), d.client_height());
}

void set_visible(LunaWindow& d, bool visible) {
    // Recorded even without a window, as DialogBoxParamA and the painting go by this flag.
    d.visible = visible;
    if (!d.window) return;
    if (visible) {
        SDL_ShowWindow(d.window);
        SDL_RaiseWindow(d.window);
    } else {
        SDL_HideWindow(d.window);
    }
}

bool has_keyboard_focus() {
    // SDL is asked only while its video part runs; before that no window can have the focus.
    SDL_Window* focus = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
    if (!focus) return false;
    for (LunaWindow* d : open_dialogs)
        if (d->window == focus) return true;
    return false;
}

// Tells the dialog's procedure of a click: the control's id in the low word, BN_CLICKED in the
// high word, and the control's handle as the last parameter.
void send_command(LunaWindow& control) {
    luna_dialog_call(*control.dialog, WM_COMMAND, MAKEWPARAM(unsigned(control.id), BN_CLICKED),
                     reinterpret_cast<LPARAM>(&control));
}

// A click as the user makes it: the box toggles, the radio button takes the mark from
// its neighbours, and the dialog is told.
void click(LunaWindow& control) {
    LunaWindow& dialog = *control.dialog;
    // Mouse, keyboard and test clicks on check boxes and radio buttons all pass here, so a
    // disabled dialog or control ignores each of them alike.
    if (!dialog.enabled || dialog.ended || !control.enabled || !clickable(control)) return;
    if (control.kind == DialogItemKind::CheckBox) {
        control.check = control.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    } else if (control.kind == DialogItemKind::RadioButton) {
        // A radio group is the unbroken run of radio buttons around this one in template order.
        // With radio buttons at 2, 3 and 4 and a check box at 5, a click on 3 clears 2 to 4 and
        // then marks 3. Any other kind of control between two radio buttons splits them into two
        // groups.
        int i = control_index(dialog, &control);
        int first = i, last = i;
        auto radio = [&](int k) { return dialog.controls[size_t(k)]->kind == DialogItemKind::RadioButton; };
        while (first > 0 && radio(first - 1)) --first;
        while (last + 1 < int(dialog.controls.size()) && radio(last + 1)) ++last;
        for (int k = first; k <= last; ++k) dialog.controls[size_t(k)]->check = BST_UNCHECKED;
        control.check = BST_CHECKED;
    }
    // Sent last, so that a procedure asking for the check state already gets the new one.
    send_command(control);
}

void scroll_edit(LunaWindow& edit, int delta) {
    EditLayout layout = luna_edit_layout(edit);
    // Clamped at both ends, so callers may pass steps larger than what is left to scroll.
    edit.scroll = std::clamp(edit.scroll + delta, 0, layout.max_scroll);
}

// The right and bottom edges lie outside: with x 10 and w 5, the columns 10 to 14 count.
// Neighbours that share an edge never both match.
bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }
bool inside(const RECT& r, int x, int y) { return x >= r.left && y >= r.top && x < r.right && y < r.bottom; }

// Disabled controls are returned as well, so that a click on one is swallowed by mouse_down()
// instead of reaching the dialog as a click on its background. Static texts are not returned, so a
// click on one does count as background. Where controls overlap, the first in template order wins.
LunaWindow* control_at(LunaWindow& dialog, int x, int y) {
    if (x < 0 || y < 0 || x >= dialog.client_width() || y >= dialog.client_height()) return nullptr;
    for (auto& c : dialog.controls)
        if ((clickable(*c) || c->kind == DialogItemKind::ReadOnlyEdit) && inside(c->rect, x, y)) return c.get();
    return nullptr;
}

void mouse_down(LunaWindow& dialog, int x, int y) {
    if (!dialog.enabled || dialog.ended) return;
    LunaWindow* c = control_at(dialog, x, y);
    if (!c) {
        // The place is packed as Windows does it, x in the low 16 bits and y in the high: x 5, y 3
        // gives 0x00030005.
        luna_dialog_call(dialog, WM_LBUTTONDOWN, 0, LPARAM((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
        return;
    }
    if (!c->enabled) return;
    dialog.focus = control_index(dialog, c);
    if (c->kind == DialogItemKind::ReadOnlyEdit) {
        EditLayout l = luna_edit_layout(*c);
        // The arrows move by one, the track above or below the thumb by one visible page. A thumb
        // of no height switches paging off, and a press on the thumb itself does nothing.
        if (inside(l.up, x, y)) scroll_edit(*c, -1);
        else if (inside(l.down, x, y)) scroll_edit(*c, 1);
        else if (inside(l.track, x, y) && l.thumb.h > 0 && y < l.thumb.y) scroll_edit(*c, -l.visible);
        else if (inside(l.track, x, y) && l.thumb.h > 0 && y >= l.thumb.y + l.thumb.h) scroll_edit(*c, l.visible);
        return;
    }
    // A press only marks the button. The click happens in mouse_up(), and only if the pointer is
    // then still over it.
    dialog.pressed = dialog.focus;
    dialog.pressed_inside = true;
}

void mouse_up(LunaWindow& dialog, int x, int y) {
    if (dialog.pressed < 0) return;
    LunaWindow& c = *dialog.controls[size_t(dialog.pressed)];
    // Cleared before click(), because that runs the dialog's procedure, which may open another
    // dialog and handle events before it returns.
    dialog.pressed = -1;
    if (inside(c.rect, x, y)) click(c);
}

void move_focus(LunaWindow& dialog, int step) {
    int n = int(dialog.controls.size());
    for (int k = 1; k <= n; ++k) {
        // Wraps at both ends; the added n makes up for C++ remainders being negative. Of 4
        // controls, from 0 with step -1: -1 % 4 = -1, plus 4 is 3, the last one. At k = n the
        // search is back at its start, so a lone control keeps the focus. Without controls the
        // loop does not run, and nothing is divided by zero.
        int i = ((dialog.focus + step * k) % n + n) % n;
        if (focusable(*dialog.controls[size_t(i)])) {
            dialog.focus = i;
            return;
        }
    }
}

LunaWindow* focused(LunaWindow& dialog) {
    // The focus is -1 when no control could take it or the procedure answered WM_INITDIALOG with
    // 0.
    if (dialog.focus < 0 || dialog.focus >= int(dialog.controls.size())) return nullptr;
    return dialog.controls[size_t(dialog.focus)].get();
}

// Enter presses the focused push button or else the default one; Escape does nothing.
void key_down(LunaWindow& dialog, int vk, bool shift) {
    if (!dialog.enabled || dialog.ended) return;
    LunaWindow* f = focused(dialog);
    switch (vk) {
    case VK_RETURN: {
        // A focused push button stays the target even when disabled; Enter then does nothing
        // rather than fall through to the default button. The command goes out without click(), as
        // a push button has no mark to change.
        LunaWindow* target = f && push_button(*f) ? f : nullptr;
        for (size_t i = 0; !target && i < dialog.controls.size(); ++i)
            if (dialog.controls[i]->kind == DialogItemKind::DefaultPushButton) target = dialog.controls[i].get();
        if (target && target->enabled) send_command(*target);
        break;
    }
    case VK_SPACE:
        // Space acts like the mouse: it toggles a check box and marks a radio button, which Enter
        // does not.
        if (f && clickable(*f)) click(*f);
        break;
    case VK_TAB: move_focus(dialog, shift ? -1 : 1); break;
    case VK_UP:
    case VK_DOWN:
        if (f && f->kind == DialogItemKind::ReadOnlyEdit) scroll_edit(*f, vk == VK_UP ? -1 : 1);
        break;
    default: break;
    }
}

void activate(LunaWindow& dialog, UINT how) {
    // Set before the procedure is called, so that it finds itself through GetActiveWindow().
    // Losing activation leaves the pointer as it is until another dialog takes over or this one
    // closes.
    if (how != WA_INACTIVE) active_dialog = &dialog;
    luna_dialog_call(dialog, WM_ACTIVATE, MAKEWPARAM(how, 0), 0);
}

// Closing asks the dialog; a disabled one cannot be closed.
void close_box(LunaWindow& dialog) {
    // The procedure decides what closing means; the dialog stays open unless it calls EndDialog.
    if (dialog.enabled && !dialog.ended) luna_dialog_call(dialog, WM_CLOSE, 0, 0);
}

LunaWindow* dialog_of_window(Uint32 window_id) {
    // Null for a window that is no dialog, such as the game's own.
    for (LunaWindow* d : open_dialogs)
        if (d->window && SDL_GetWindowID(d->window) == window_id) return d;
    return nullptr;
}

void handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT: {
        LunaWindow* d = dialog_of_window(e.window.windowID);
        if (!d) {
            // The game window behind a message box still shows its picture.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                luna_repaint_window();
            return;
        }
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close_box(*d); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: activate(*d, WA_ACTIVE); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: activate(*d, WA_INACTIVE); break;
        case SDL_WINDOWEVENT_MOVED: {
            // The size is taken before left and top change, as right and bottom are rebuilt from
            // it. SDL reports the client area's place, so the frame is subtracted, the reverse of
            // apply_geometry().
            int w = d->rect.right - d->rect.left, h = d->rect.bottom - d->rect.top;
            d->rect.left = e.window.data1 - kFrameSide;
            d->rect.top = e.window.data2 - kFrameTop;
            d->rect.right = d->rect.left + w;
            d->rect.bottom = d->rect.top + h;
            break;
        }
        default: break;
        }
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        LunaWindow* d = dialog_of_window(e.button.windowID);
        if (!d || e.button.button != SDL_BUTTON_LEFT) return;
        if (e.type == SDL_MOUSEBUTTONDOWN) mouse_down(*d, e.button.x, e.button.y);
        else mouse_up(*d, e.button.x, e.button.y);
        return;
    }
    case SDL_MOUSEMOTION: {
        LunaWindow* d = dialog_of_window(e.motion.windowID);
        // Tracks whether the pointer is still over the held button. mouse_up() does not rely on it
        // and tests its own coordinates.
        if (d && d->pressed >= 0)
            d->pressed_inside = inside(d->controls[size_t(d->pressed)]->rect, e.motion.x, e.motion.y);
        return;
    }
    case SDL_MOUSEWHEEL: {
        LunaWindow* d = dialog_of_window(e.wheel.windowID);
        if (!d || !d->enabled) return;
        int x = 0, y = 0;
        // The pointer's place is asked for separately, as only the wheel's turn is read from the
        // event. Turning up gives a positive y and so a negative step: one notch up scrolls by -3.
        SDL_GetMouseState(&x, &y);
        LunaWindow* c = control_at(*d, x, y);
        if (c && c->kind == DialogItemKind::ReadOnlyEdit) scroll_edit(*c, -3 * e.wheel.y);
        return;
    }
    case SDL_KEYDOWN: {
        LunaWindow* d = dialog_of_window(e.key.windowID);
        if (!d) return;
        key_down(*d, luna_virtual_key(e.key.keysym.sym), (e.key.keysym.mod & KMOD_SHIFT) != 0);
        return;
    }
    case SDL_QUIT:
        // the last window's close box: close the front-most dialog that can be
        for (auto it = open_dialogs.rbegin(); it != open_dialogs.rend(); ++it) {
            // Only one dialog is asked for each quit event: the innermost that is enabled and not
            // yet ended. Disabled ones are passed over.
            if ((*it)->enabled && !(*it)->ended) {
                close_box(**it);
                return;
            }
        }
        return;
    default: return;
    }
}

void paint_open_dialogs() {
    for (LunaWindow* d : open_dialogs) {
        // Headless and hidden dialogs have nothing to show.
        if (!d->window || !d->visible) continue;
        luna_dialog_paint(*d);
        luna_dialog_present(*d);
    }
}

// The open dialogs are painted afresh after every batch of events.
void run_window_loop(LunaWindow& dialog) {
    // Starts true so that the dialog is painted before the first wait.
    bool events = true;
    while (still_running(dialog)) {
        if (events) paint_open_dialogs();
        SDL_Event e;
        events = SDL_WaitEventTimeout(&e, 50) != 0;  // short: an end signal is seen within one wait
        // A timeout only goes back to test for the end; nothing has changed that would need
        // painting.
        if (!events) continue;
        // Whatever else is queued is handled before the next painting. The test between events
        // stops the batch once this dialog has ended, leaving later events in the queue for
        // whoever polls next.
        handle_event(e);
        while (still_running(dialog) && SDL_PollEvent(&e)) handle_event(e);
    }
}

// Without a display: the test script (if any) drives the dialog, then the close box.
void run_headless(LunaWindow& dialog) {
    // The script may end the dialog itself, hence the second test below.
    if (dialog_script && still_running(dialog)) dialog_script(&dialog, dialog.resource_id);
    // Sent directly, not through close_box(), so that a disabled dialog gets it too. There is no
    // loop here: if the procedure does not end the dialog, DialogBoxParamA still returns, with 0.
    if (still_running(dialog)) luna_dialog_call(dialog, WM_CLOSE, 0, 0);
}

bool start_video() {
    // The caller then runs the dialog headless or, for a message box, gives up.
    if (!luna_has_display()) return false;
    // Dialogs draw through plain window surfaces. An accelerated one would make SDL build
    // the window anew at the place it was created, undoing the dialog's own placing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hint above is set in either case, since it must be in place before a dialog's window
    // gets its surface.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    video_started_here = true;
    return true;
}

// Reads and decodes a picture into a new 32-bit surface that the caller must free; null if any
// step fails.
SDL_Surface* decode_archive_picture(const std::string& archive, const std::string& picture) {
    auto bytes = luna_read_picture_file(archive, picture);
    // SDL takes the length as an int, so a larger file is turned away before the cast.
    if (!bytes || bytes->empty() || bytes->size() > size_t(INT32_MAX)) return nullptr;
    // SDL reads these bytes in place, so they must outlive the decoding; `bytes` lives until the
    // function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    // The 1 lets IMG_Load_RW close the stream, whether or not it succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

SDL_Surface* pixels_surface(const BitmapSource& s) {
    // The buffer must hold every pixel: 2 x 3 needs 24 bytes. The product is taken in size_t so
    // that large sizes do not overflow an int.
    if (s.width <= 0 || s.height <= 0 || s.rgba.size() < size_t(s.width) * size_t(s.height) * 4) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < s.height; ++y) {
        // Rows are found by the surface's pitch, which may be larger than the width times 4.
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < s.width; ++x) {
            const uint8_t* p = &s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
            // luna_argb() sets full opacity, whatever the source's fourth byte says.
            row[x] = luna_argb(RGB(p[0], p[1], p[2]));
        }
    }
    return surface;
}

// The surface a context draws on or is read from: a window context has its target, a memory
// context the bitmap selected into it. Null for an unknown context or a memory one without a
// bitmap, which makes StretchBlt fail.
SDL_Surface* dc_surface(HDC dc) {
    if (!live_dc(dc)) return nullptr;
    if (!dc->memory) return dc->target;
    return dc->bitmap ? dc->bitmap->pixels : nullptr;
}

// ---------------------------------------------------------------------------
// The message box: a dialog of its own, sized to its text, with an OK button.

constexpr int kMessageBoxResource = 0x7FFF0001;  // no program's resource
// Both the button's id and the result the box ends with.
constexpr int kMessageBoxOk = 1;
constexpr int kMessageBoxMargin = 12, kMessageBoxTextWidth = 420;
constexpr int kOkWidth = 88, kOkHeight = 23;

// Pixels to dialog units, rounded up so that the pixels fit.
int pixels_to_units_x(int px) { return (px * 4 + 6) / 7; }
// 23 pixels give (46 + 2) / 3 = 16 units, which units_y() turns back into 24, so nothing is cut
// off.
int pixels_to_units_y(int px) { return (px * 2 + 2) / 3; }

INT_PTR message_box_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG: {
        // The area is a local of luna_show_message_box(). The pointer holds because
        // DialogBoxParamA returns only after the box has closed.
        const auto* area = reinterpret_cast<const LunaScreenRect*>(lparam);
        LunaWindow* d = live_dialog(dialog);
        if (!d || !area) return TRUE;
        const LunaScreenRect client = luna_centred_over(*area, d->client_width(), d->client_height());
        // The centred rectangle is for the client area while SetWindowPos takes the outer corner,
        // so the frame is subtracted.
        SetWindowPos(dialog, HWND_TOP, client.x - kFrameSide, client.y - kFrameTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        if (d->window && luna.window) SDL_SetWindowModalFor(d->window, luna.window);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == kMessageBoxOk) EndDialog(dialog, kMessageBoxOk);
        return TRUE;
    // The close box counts as OK. Without a call to EndDialog here it would leave the box open.
    case WM_CLOSE: EndDialog(dialog, kMessageBoxOk); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

LunaScreenRect luna_centred_over(const LunaScreenRect& area, int w, int h) {
    // With an area at x 100 of width 640 and a box 200 wide, x is 100 + 440 / 2 = 320. A box
    // larger than the area sticks out on both sides.
    return LunaScreenRect{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

bool luna_show_message_box(const char* caption, const char* text) {
    // Checked first because a headless box would be closed at once with nobody having seen it;
    // false tells the caller that nothing was shown.
    if (!start_video()) return false;
    constexpr int kFontPoints = 9;
    // The same formula as in build_dialog(), so that the text is measured at the size it is later
    // drawn in.
    const int font_pixels = (kFontPoints * 96 + 36) / 72;
    int text_w = 0, text_h = 0;
    luna_dialog_text_extent(text, font_pixels, kMessageBoxTextWidth, &text_w, &text_h);
    // Wide enough for the text and for the button, each with its margins, and never below 200
    // pixels. The height stacks text and button between three margins: for text 30 high, 12 + 30 +
    // 12 + 23 + 12 = 89.
    const int client_w = std::max({text_w + 2 * kMessageBoxMargin, kOkWidth + 2 * kMessageBoxMargin, 200});
    const int client_h = kMessageBoxMargin + text_h + kMessageBoxMargin + kOkHeight + kMessageBoxMargin;
    DialogTemplate box;
    box.id = kMessageBoxResource;
    box.caption = caption;
    box.width = pixels_to_units_x(client_w);
    box.height = pixels_to_units_y(client_h);
    box.font_points = kFontPoints;
    DialogItem words;
    words.kind = DialogItemKind::StaticText;
    words.caption = text;
    words.x = pixels_to_units_x(kMessageBoxMargin);
    words.y = pixels_to_units_y(kMessageBoxMargin);
    words.width = pixels_to_units_x(kMessageBoxTextWidth);
    // Two spare pixels below the measured text.
    words.height = pixels_to_units_y(text_h + 2);
    DialogItem ok;
    ok.id = kMessageBoxOk;
    ok.kind = DialogItemKind::DefaultPushButton;
    ok.caption = "OK";
    ok.width = pixels_to_units_x(kOkWidth);
    ok.height = pixels_to_units_y(kOkHeight);
    // Placed in dialog units from here on: centred across the box, and one margin up from its
    // bottom edge.
    ok.x = (box.width - ok.width) / 2;
    ok.y = box.height - pixels_to_units_y(kMessageBoxMargin) - ok.height;
    box.items = {ok, words};  // the button first: it has the focus
    RegisterDialogResource(box);
    // Centred on the game window's picture area, or else on the screen.
    LunaScreenRect area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (luna.window) {
        // SDL gives the client area's place and size, which is the picture without the window's
        // frame.
        SDL_GetWindowPosition(luna.window, &area.x, &area.y);
        SDL_GetWindowSize(luna.window, &area.w, &area.h);
    }
    DialogBoxParamA(nullptr, kMessageBoxResource, nullptr, message_box_proc, reinterpret_cast<LPARAM>(&area));
    // The template is needed only while the box is being built, and the next message box registers
    // its own.
    dialog_templates().erase(kMessageBoxResource);
    return true;
}

// Needs SDL's video part still running, so DialogBoxParamA destroys the dialog before it shuts
// video down.
LunaWindow::~LunaWindow() {
    if (window) SDL_DestroyWindow(window);
    if (canvas) SDL_FreeSurface(canvas);
}

// Every message to a dialog passes here as a direct call, not a queue: the procedure has finished
// when this returns.
INT_PTR luna_dialog_call(LunaWindow& dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return dialog.proc ? dialog.proc(&dialog, message, wparam, lparam) : 0;
}

// The target surface is borrowed, not owned; the context must be given back through
// luna_free_dc().
HDC luna_new_dc(SDL_Surface* target, bool memory) {
    auto* dc = new LunaDC;
    dc->target = target;
    dc->memory = memory;
    dc->text_color = GetSysColor(COLOR_BTNTEXT);
    dc->bk_color = GetSysColor(COLOR_BTNFACE);
    live_dcs.push_back(dc);
    return dc;
}

void luna_free_dc(HDC dc) {
    // An unknown or already freed context is ignored, as it is looked up by address before
    // anything is deleted.
    auto it = std::find(live_dcs.begin(), live_dcs.end(), dc);
    if (it == live_dcs.end()) return;
    live_dcs.erase(it);
    delete dc;
}

// A COLORREF has red in its lowest byte, ARGB has blue there, so the two change places: RGB(212,
// 208, 200) is 0x00C8D0D4 and becomes 0xFFD4D0C8.
uint32_t luna_argb(COLORREF c) { return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }

// ---------------------------------------------------------------------------
// Resources

void RegisterDialogResource(const DialogTemplate& dialog) { dialog_templates()[dialog.id] = dialog; }

void RegisterBitmapResource(const char* name, int width, int height, const std::vector<uint8_t>& rgba) {
    if (!name) return;
    // The pixels are copied; a second registration under the same name replaces the first. Bitmaps
    // already loaded keep their own pixels.
    bitmap_sources()[name] = BitmapSource{width, height, rgba, {}, {}};
}

void RegisterBitmapResourceFromArchive(const char* name, const char* archive, const char* picture) {
    if (!name || !archive || !picture) return;
    // Only the names are kept. The archive is read at each LoadBitmapA, so a missing picture shows
    // up there and not here.
    bitmap_sources()[name] = BitmapSource{0, 0, {}, archive, picture};
}

void RegisterDataResource(const char* type, const char* name, const void* data, size_t size) {
    if (!type || !name) return;
    // The bytes are not copied: the caller's memory must stay valid as long as the resource may be
    // read. Null data is registered with size 0.
    data_resources()[{type, name}] = LunaResource{type, name, data, data ? size : 0};
}

HRSRC FindResourceA(HINSTANCE, const char* name, const char* type) {
    if (!name || !type) return nullptr;
    auto it = data_resources().find({type, name});
    return it == data_resources().end() ? nullptr : &it->second;
}
uint32_t SizeofResource(HINSTANCE, HRSRC resource) { return resource ? uint32_t(resource->size) : 0; }
// Nothing needs loading: the handle from FindResourceA passes straight through, and LockResource
// takes the data pointer from it.
HGLOBAL LoadResource(HINSTANCE, HRSRC resource) { return resource; }
const void* LockResource(HGLOBAL resource) { return resource ? resource->data : nullptr; }

// ---------------------------------------------------------------------------
// Dialogs

INT_PTR DialogBoxParamA(HINSTANCE, int resource_id, HWND, DLGPROC proc, LPARAM param) {
    auto found = dialog_templates().find(resource_id);
    // -1 tells a dialog that could not be built from one that ended with 0.
    if (!proc || found == dialog_templates().end()) return -1;
    if (LunaEndSignal() != 0) return 0;  // the program is ending
    std::unique_ptr<LunaWindow> dialog = build_dialog(found->second, proc);
    LunaWindow& d = *dialog;
    if (start_video()) {
        // Created hidden, so that the procedure can move, resize or fill it during WM_INITDIALOG
        // before the user sees it.
        d.window = SDL_CreateWindow(d.text.c_str(), d.rect.left + kFrameSide, d.rect.top + kFrameTop, d.client_width(),
                                    d.client_height(), SDL_WINDOW_HIDDEN);
    }
    // Must come before WM_INITDIALOG: handles are looked up in this list, and GetDlgItem,
    // SetWindowPos or EndDialog would not know the dialog otherwise.
    open_dialogs.push_back(&d);
    HWND first = d.focus >= 0 ? d.controls[size_t(d.focus)].get() : nullptr;
    // Returning 0 here leaves the dialog without a focused control.
    if (luna_dialog_call(d, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) == 0) d.focus = -1;
    // The procedure may already have ended the dialog, which then never appears, or have shown it
    // itself.
    if (still_running(d) && !d.visible) set_visible(d, true);
    if (d.window) run_window_loop(d);
    else run_headless(d);
    // A dialog stopped by a posted quit or an end signal has no result of its own and returns 0.
    INT_PTR result = d.ended ? d.result : 0;
    if (active_dialog == &d) active_dialog = nullptr;
    // The last entry is this dialog: any dialog opened from its procedure has run to its end
    // inside that call and removed itself.
    open_dialogs.pop_back();
    // Destroys the window and canvas while SDL's video part is still up.
    dialog.reset();
    if (open_dialogs.empty()) {
        // Kept until now so that a single quit also ends the dialogs further out.
        quit_posted = false;
        luna_dialog_release_fonts();
        if (video_started_here) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            video_started_here = false;
        }
    }
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    LunaWindow* d = live_dialog(dialog);
    if (!d) return FALSE;
    // Only marks the dialog. Its loop sees the flag after the procedure returns, and
    // DialogBoxParamA then destroys it, so the handle stays usable for the rest of the procedure.
    d->ended = true;
    d->result = result;
    return TRUE;
}

// Without an open dialog the quit is dropped; kept, it would end the next dialog as soon as it
// opened.
void PostQuitMessage(int) { quit_posted = !open_dialogs.empty(); }

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LunaWindow* w = live(window);
    if (!w) return 0;
    if (w->is_dialog) return luna_dialog_call(*w, message, wparam, lparam);
    // Controls answer only the two check messages. BM_SETCHECK sets just this control: unlike
    // click(), it does not clear the other radio buttons or send a command.
    bool button = w->kind == DialogItemKind::CheckBox || w->kind == DialogItemKind::RadioButton;
    if (message == BM_GETCHECK) return button ? LRESULT(w->check) : 0;
    if (message == BM_SETCHECK && button) w->check = wparam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
    return 0;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
    // An unknown id gives a null handle, which SendMessageA answers with 0.
    return SendMessageA(GetDlgItem(dialog, id), message, wparam, lparam);
}

UINT IsDlgButtonChecked(HWND dialog, int id) { return UINT(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0)); }

HWND GetDlgItem(HWND dialog, int id) {
    LunaWindow* d = live_dialog(dialog);
    return d ? control_by_id(*d, id) : nullptr;
}

BOOL SetWindowTextA(HWND window, const char* text) {
    LunaWindow* w = live(window);
    if (!w) return FALSE;
    w->text = text ? text : "";
    // The old position could lie past the end of the new text.
    w->scroll = 0;
    if (w->is_dialog && w->window) SDL_SetWindowTitle(w->window, w->text.c_str());
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    LunaWindow* w = live(window);
    if (!w || !rect) return FALSE;
    *rect = w->rect;
    // A control's rectangle is relative to its dialog's client area, so the dialog's place and the
    // frame are added to get screen coordinates, the same kind a dialog's own rectangle has.
    if (!w->is_dialog) {
        const RECT& d = w->dialog->rect;
        *rect = {d.left + kFrameSide + w->rect.left, d.top + kFrameTop + w->rect.top,
                 d.left + kFrameSide + w->rect.right, d.top + kFrameTop + w->rect.bottom};
    }
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
    LunaWindow* w = live(window);
    if (!w) return FALSE;
    // The old size is read first, as moving changes left and top and the other two edges are
    // rebuilt from them. With SWP_NOSIZE the size survives the move; without it, negative sizes
    // become 0.
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    if (!(flags & SWP_NOSIZE)) {
        width = std::max(cx, 0);
        height = std::max(cy, 0);
    }
    if (!(flags & SWP_NOMOVE)) {
        w->rect.left = x;
        w->rect.top = y;
    }
    w->rect.right = w->rect.left + width;
    w->rect.bottom = w->rect.top + height;
    if (w->is_dialog) {
        apply_geometry(*w);
        if (flags & SWP_SHOWWINDOW) set_visible(*w, true);
        if (flags & SWP_HIDEWINDOW) set_visible(*w, false);
    }
    return TRUE;
}

// Without a display the screen counts as 1024 x 768, SDL's dummy display.
int GetSystemMetrics(int index) {
    SDL_DisplayMode mode;
    // The display is asked only while video runs; `mode` is read only if the call filled it in.
    bool known = SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (index == SM_CXSCREEN) return known ? mode.w : 1024;
    if (index == SM_CYSCREEN) return known ? mode.h : 768;
    return 0;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    LunaWindow* w = live(window);
    if (!w) return FALSE;
    BOOL was_disabled = !w->enabled;
    w->enabled = enable != FALSE;
    // Drops a button press still being held, so that its release cannot click after the dialog was
    // disabled.
    if (w->is_dialog && !w->enabled) w->pressed = -1;
    return was_disabled;
}

BOOL IsWindowEnabled(HWND window) {
    LunaWindow* w = live(window);
    return w && w->enabled;
}

HWND SetActiveWindow(HWND window) {
    HWND before = GetActiveWindow();
    LunaWindow* d = live_dialog(window);
    if (!d) return before;
    // Raised only while one of the dialogs has the keyboard, so that the call does not pull a
    // window to the front while the user works elsewhere.
    if (d->window && d->visible && has_keyboard_focus()) SDL_RaiseWindow(d->window);
    active_dialog = d;
    return before;
}

// Looked up again, so a dialog that is no longer open reads as null.
HWND GetActiveWindow() { return live_dialog(active_dialog); }

// ---------------------------------------------------------------------------
// Painting

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    LunaWindow* d = live_dialog(window);
    if (!d || !paint) return nullptr;
    // Drawing goes to the dialog's canvas, not to the screen; it shows once the canvas is
    // presented. EndPaint must follow to free the context.
    paint->hdc = luna_new_dc(luna_dialog_canvas(*d), false);
    paint->fErase = FALSE;
    paint->rcPaint = {0, 0, d->client_width(), d->client_height()};
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !live_dc(paint->hdc)) return FALSE;
    luna_free_dc(paint->hdc);
    return TRUE;
}

// Each call decodes anew and returns a bitmap of its own, which the caller gives back with
// DeleteObject.
HBITMAP LoadBitmapA(HINSTANCE, const char* name) {
    if (!name) return nullptr;
    auto it = bitmap_sources().find(name);
    if (it == bitmap_sources().end()) return nullptr;
    const BitmapSource& s = it->second;
    SDL_Surface* pixels = s.archive.empty() ? pixels_surface(s) : decode_archive_picture(s.archive, s.picture);
    if (!pixels) return nullptr;
    // Later copies overwrite the target instead of blending with it.
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    auto* bitmap = new LunaGdiObject{LunaGdiObject::Bitmap, pixels, false};
    live_objects.push_back(bitmap);
    return bitmap;
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
    if (!live_object(object) || object->kind != LunaGdiObject::Bitmap || !out || size < int(sizeof(BITMAP))) return 0;
    BITMAP bm;
    bm.bmWidth = object->pixels->w;
    bm.bmHeight = object->pixels->h;
    // Reported as rows of 24-bit pixels padded to four bytes, though the surface holds 32 bits per
    // pixel: width 5 gives (15 + 3) & ~3 = 16.
    bm.bmWidthBytes = (bm.bmWidth * 3 + 3) & ~3;
    std::memcpy(out, &bm, sizeof bm);
    return int(sizeof bm);
}

// Has no surface until a bitmap is selected; copies to or from it fail until then.
HDC CreateCompatibleDC(HDC) { return luna_new_dc(nullptr, true); }

BOOL DeleteDC(HDC dc) {
    if (!live_dc(dc)) return FALSE;
    luna_free_dc(dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!live_dc(dc) || (object && !live_object(object))) return nullptr;
    if (object && object->kind != LunaGdiObject::Bitmap) return &null_brush;  // brushes change nothing here
    if (!dc->memory) return nullptr;
    // The first selection returns null, and selecting null takes the bitmap out again, so the
    // usual select, draw and restore works.
    HGDIOBJ before = dc->bitmap;
    dc->bitmap = object;
    return before;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!live_object(object) || object->stock) return FALSE;
    // Contexts that still have the bitmap selected let go of it first; they would otherwise point
    // at freed memory.
    for (LunaDC* dc : live_dcs)
        if (dc->bitmap == object) dc->bitmap = nullptr;
    live_objects.erase(std::find(live_objects.begin(), live_objects.end(), object));
    SDL_FreeSurface(object->pixels);
    delete object;
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, uint32_t) {
    // The raster operation is not looked at, here or in StretchBlt: pixels are simply copied.
    return StretchBlt(dst, x, y, width, height, src, src_x, src_y, width, height, SRCCOPY);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, uint32_t) {
    SDL_Surface* to = dc_surface(dst);
    SDL_Surface* from = dc_surface(src);
    if (!to || !from || width <= 0 || height <= 0 || src_width <= 0 || src_height <= 0) return FALSE;
    SDL_Rect s{src_x, src_y, src_width, src_height};
    SDL_Rect d{x, y, width, height};
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    // Equal sizes take the plain copy, others are scaled to the target rectangle.
    int failed = (width == src_width && height == src_height) ? SDL_BlitSurface(from, &s, to, &d)
                                                              : SDL_BlitScaled(from, &s, to, &d);
    return failed == 0;
}

int SetBkMode(HDC dc, int mode) {
    if (!live_dc(dc)) return 0;
    // Returns the earlier mode, so the caller can put it back; the two colour setters do the same.
    return std::exchange(dc->bk_mode, mode);
}
COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (!live_dc(dc)) return 0;
    return std::exchange(dc->text_color, color);
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!live_dc(dc)) return 0;
    return std::exchange(dc->bk_color, color);
}

// The classic grey scheme.
COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(212, 208, 200);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    // Black, which is also what COLOR_BTNTEXT gets and so the first text colour of a new context.
    default: return RGB(0, 0, 0);
    }
}

HGDIOBJ GetStockObject(int index) { return index == NULL_BRUSH ? &null_brush : nullptr; }

// ---------------------------------------------------------------------------
// Tests

void LunaSetDialogScript(LunaDialogScript script) { dialog_script = std::move(script); }

void LunaDialogClick(HWND dialog, int control_id) {
    // Takes the same path as a mouse click, so disabled controls and dialogs ignore it too.
    if (LunaWindow* c = GetDlgItem(dialog, control_id)) click(*c);
}

void LunaDialogKey(HWND dialog, int virtual_key) {
    // Shift is never held here, so Tab only moves forward.
    if (LunaWindow* d = live_dialog(dialog)) key_down(*d, virtual_key, false);
}

void LunaDialogCloseBox(HWND dialog) {
    if (LunaWindow* d = live_dialog(dialog)) close_box(*d);
}

void LunaDialogActivate(HWND dialog) {
    if (LunaWindow* d = live_dialog(dialog)) activate(*d, WA_CLICKACTIVE);
}

bool LunaDialogPaint(HWND dialog, std::vector<uint32_t>& pixels, int* width, int* height) {
    LunaWindow* d = live_dialog(dialog);
    if (!d) return false;
    luna_dialog_paint(*d);
    // On failure the three outputs are left unchanged.
    if (!d->canvas) return false;
    *width = d->canvas->w;
    *height = d->canvas->h;
    // The rows are packed without the canvas's padding, so pixel (x, y) lies at y * width + x.
    pixels.resize(size_t(*width) * size_t(*height));
    for (int y = 0; y < *height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(*width)],
                    static_cast<uint8_t*>(d->canvas->pixels) + size_t(y) * size_t(d->canvas->pitch),
                    size_t(*width) * 4);
    return true;
}

void LunaDialogUseFont(const char* path) { luna_dialog_set_font_override(path); }
