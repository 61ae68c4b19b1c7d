// Painting the dialogs: the font and its fall-back, text, and the classic grey controls.
#include <SDL_ttf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "platform/dialog_internal.h"
#include "platform/pixel_font.h"

// Draws a dialog and its controls into the dialog's canvas, then copies that canvas to the window.
// luna_dialog_paint lets the dialog procedure erase and paint first, and then draws the controls
// over the result. Text goes through Writer, which replaces unwritable characters, measures, wraps
// and draws; the layout and extent functions use the same wrapping, so measured sizes match what
// is painted. The font is file-wide state with one size open at a time, so a Writer is usable only
// until a Writer of another size is made or the fonts are released.
extern char** environ;

namespace {

// ---------------------------------------------------------------------------
// The font: IPA P Gothic stands in for "MS P Gothic"; without any font file the
// built-in pixel font writes ASCII and '?' for everything else.

constexpr const char* kKnownFonts[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
};

// Kept apart from the path, so an override with an empty path still counts: it skips the search
// and leads to the pixel font.
bool font_override_set = false;
std::string font_override;
TTF_Font* font = nullptr;
int font_pixels = 0;
// Also remembers a failed attempt, so a missing font does not start fc-match again for each
// Writer.
bool font_tried = false;
bool ttf_started = false;

// Asks fontconfig for its best Japanese sans-serif font, without a shell.
std::string fc_match() {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made on descriptor 1 below
    // does not inherit that flag, so only its standard output survives the exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Writable arrays, because posix_spawnp takes its arguments as char* and not const char*.
    char program[] = "fc-match", format_flag[] = "-f", format[] = "%{file}", pattern[] = "sans-serif:lang=ja";
    char* argv[] = {program, format_flag, format, pattern, nullptr};
    pid_t pid = 0;
    bool started = posix_spawnp(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end is closed by now; otherwise read would never report the end of the
    // output. The length is tested before each read, so the result stays below 4096 + 512 bytes.
    std::string out;
    char buf[512];
    ssize_t n = 0;
    while (started && out.size() < 4096 && (n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    ::close(fds[0]);
    // Reaps the child so that no zombie is left. The read end is closed first: a child still
    // writing then gets an error and does not block while we wait for it.
    if (started) ::waitpid(pid, nullptr, 0);
    // No output covers a failed start as well as a missing fc-match program.
    if (out.empty() || ::access(out.c_str(), R_OK) != 0) return {};
    return out;
}

// The override wins without a check that it can be read; a bad path fails later in TTF_OpenFont
// and ends at the pixel font.
std::string font_file() {
    if (font_override_set) return font_override;
    for (const char* path : kKnownFonts)
        if (::access(path, R_OK) == 0) return path;
    return fc_match();
}

// Returns the cached font, or null when the pixel font must be used. Asking for another size
// closes the previous font, so pointers handed out earlier become invalid; sizes 12, 16, 12 in
// turn open the file three times.
TTF_Font* dialog_font(int pixels) {
    if (font_tried && font_pixels == pixels) return font;
    if (font) TTF_CloseFont(font);
    font = nullptr;
    // Recorded before the steps that can fail, so each early return below leaves a remembered null
    // for this size.
    font_tried = true;
    font_pixels = pixels;
    std::string path = font_file();
    if (path.empty()) return nullptr;
    if (!ttf_started) {
        if (TTF_Init() != 0) return nullptr;
        ttf_started = true;
    }
    font = TTF_OpenFont(path.c_str(), pixels);  // SDL_ttf's points at 72 dpi are pixels
    return font;
}

// Decodes one UTF-8 sequence at i (advancing i); a broken one gives U+FFFD.
uint32_t next_code_point(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // Needs i < s.size(). At least one byte is consumed on every call, so callers' loops always
    // advance.
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // Number of continuation bytes. 0x80 to 0xBF cannot start a sequence, and 0xC0 and 0xC1 could
    // only start overlong ones, so they give -1; 0xF5 and above fall into the 2 case and are
    // rejected on the next line.
    int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    if (extra < 0 || c >= 0xF5) return 0xFFFD;
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For E3 81 82 this
    // gives 3, then 0xC1, then 0x3042.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes with it: C3 41 gives U+FFFD and
        // then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // Two-byte forms need no test here, as lead bytes below 0xC2 were already refused.
    bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    return overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000) ? 0xFFFD : cp;
}

// The reverse of next_code_point. It does not check cp, so it must be given a valid code point.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Borrows the cached font and does not close it. The member order matters: line_height is computed
// from ttf, so ttf must be initialised first.
struct Writer {
    TTF_Font* ttf;
    int line_height;

    explicit Writer(int pixels)
        : ttf(dialog_font(pixels)), line_height(std::max(pixels, ttf ? TTF_FontLineSkip(ttf) : 0)) {}

    // The text as it can be written: what the font lacks becomes '?', tabs spaces.
    std::string writable(const std::string& s) const {
        std::string out;
        for (size_t i = 0; i < s.size();) {
            // Tabs are turned into spaces before the control-character test, which would otherwise
            // drop them. Newlines are dropped here, so text must be split into paragraphs
            // beforehand.
            uint32_t cp = next_code_point(s, i);
            if (cp == '\t') cp = ' ';
            if (cp < 32) continue;
            // Without a font only ASCII gets through, which makes one byte one glyph; width and
            // draw rely on that.
            bool known = ttf ? TTF_GlyphIsProvided32(ttf, cp) != 0 : cp < 127;
            append_utf8(out, known ? cp : '?');
        }
        return out;
    }

    // Expects text that has been through writable. A measuring failure counts as width 0.
    int width(const std::string& writable_text) const {
        if (writable_text.empty()) return 0;
        if (!ttf) return int(writable_text.size()) * pixel_font::glyph_advance;
        int w = 0, h = 0;
        return TTF_SizeUTF8(ttf, writable_text.c_str(), &w, &h) == 0 ? w : 0;
    }

    void draw(SDL_Surface* to, int x, int y, const std::string& writable_text, uint32_t argb,
              const SDL_Rect& clip) const {
        if (writable_text.empty() || clip.w <= 0 || clip.h <= 0) return;
        if (!ttf) {
            // Centres the glyph in the line height, which can be larger than the glyph.
            int top = y + (line_height - pixel_font::glyph_h) / 2;
            for (size_t k = 0; k < writable_text.size(); ++k) {
                for (int row = 0; row < pixel_font::glyph_h; ++row) {
                    for (int col = 0; col < pixel_font::glyph_w; ++col) {
                        if (!pixel_font::glyph_pixel(static_cast<unsigned char>(writable_text[k]), col, row)) continue;
                        SDL_Rect dot{x + int(k) * pixel_font::glyph_advance + col, top + row, 1, 1};
                        SDL_Rect cut;
                        if (SDL_IntersectRect(&dot, &clip, &cut)) SDL_FillRect(to, &cut, argb);
                    }
                }
            }
            return;
        }
        // The alpha in argb is ignored; text is drawn at full opacity with smoothed edges.
        SDL_Color colour{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), 255};
        SDL_Surface* text = TTF_RenderUTF8_Blended(ttf, writable_text.c_str(), colour);
        if (!text) return;
        SDL_Rect dst{x, y + (line_height - text->h) / 2, text->w, text->h};
        // The canvas is shared by all controls, so the clip is lifted again after the blit; a clip
        // left behind would cut off whatever is drawn next.
        SDL_SetClipRect(to, &clip);
        SDL_BlitSurface(text, nullptr, to, &dst);
        SDL_SetClipRect(to, nullptr);
        SDL_FreeSurface(text);
    }

    // Lines of at most width pixels: broken at the last space that fits, or else
    // between any two characters, as Japanese text breaks; a line that starts at a break
    // drops its leading spaces. Paragraphs end at '\n' ("\r\n" too).
    std::vector<std::string> wrap(const std::string& text, int max_width) const {
        std::vector<std::string> lines;
        size_t begin = 0;
        // The <= lets empty text give one empty line, and "a\n" give "a" and an empty line.
        while (begin <= text.size()) {
            size_t end = text.find('\n', begin);
            if (end == std::string::npos) end = text.size();
            std::string paragraph = text.substr(begin, end - begin);
            if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
            wrap_paragraph(writable(paragraph), max_width, lines);
            begin = end + 1;
        }
        return lines;
    }

    // Fills each line greedily, measuring the whole candidate line. With one unit per character
    // and a width of 5, "ab cde f" overflows at 'e', breaks at the space and gives "ab" and "cde
    // f".
    void wrap_paragraph(const std::string& s, int max_width, std::vector<std::string>& lines) const {
        std::string line;
        bool after_break = false;
        for (size_t i = 0; i < s.size();) {
            size_t start = i;
            next_code_point(s, i);
            std::string ch = s.substr(start, i - start);
            // Only after a break: spaces that indent the start of a paragraph are kept.
            if (after_break && line.empty() && ch == " ") continue;
            // An empty line takes its character even when that is too wide, so narrow or zero
            // widths still make progress.
            if (!line.empty() && width(line + ch) > max_width) {
                size_t space = line.rfind(' ');
                // Breaks at a space only if something other than spaces stands before it;
                // otherwise an indent in front of a long word would become a blank line of its
                // own.
                bool words = space != std::string::npos && line.find_first_not_of(' ') < space;
                lines.push_back(words ? line.substr(0, space) : line);
                // The part after the space moves to the next line, and the current character is
                // added to it below.
                line = words ? line.substr(space + 1) : std::string();
                after_break = true;
                if (line.empty() && ch == " ") continue;
            }
            line += ch;
        }
        // Runs for empty paragraphs too, so each paragraph gives at least one line.
        lines.push_back(line);
    }
};

// ---------------------------------------------------------------------------
// Drawing on the canvas

uint32_t sys(int index) { return luna_argb(GetSysColor(index)); }

SDL_Rect to_sdl(const RECT& r) { return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }
// A negative amount grows the rectangle. Insetting a small one can give negative sizes, which fill
// and edges ignore.
SDL_Rect inset(const SDL_Rect& r, int by) { return SDL_Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

void fill(SDL_Surface* s, SDL_Rect r, uint32_t argb) {
    if (r.w > 0 && r.h > 0) SDL_FillRect(s, &r, argb);
}

// Top and left edges in one colour, bottom and right in another.
void edges(SDL_Surface* s, const SDL_Rect& r, uint32_t top_left, uint32_t bottom_right) {
    if (r.w <= 0 || r.h <= 0) return;
    fill(s, {r.x, r.y, r.w, 1}, top_left);
    fill(s, {r.x, r.y, 1, r.h}, top_left);
    // Drawn last, so the top-right and bottom-left corners take the bottom_right colour.
    fill(s, {r.x, r.y + r.h - 1, r.w, 1}, bottom_right);
    fill(s, {r.x + r.w - 1, r.y, 1, r.h}, bottom_right);
}

// Draws two nested one-pixel rings and leaves the inside alone, so callers fill the face
// themselves.
void raised(SDL_Surface* s, const SDL_Rect& r) {
    edges(s, r, sys(COLOR_BTNHIGHLIGHT), sys(COLOR_3DDKSHADOW));
    edges(s, inset(r, 1), sys(COLOR_BTNFACE), sys(COLOR_BTNSHADOW));
}

void sunken(SDL_Surface* s, const SDL_Rect& r) {
    edges(s, r, sys(COLOR_BTNSHADOW), sys(COLOR_BTNHIGHLIGHT));
    edges(s, inset(r, 1), sys(COLOR_3DDKSHADOW), sys(COLOR_BTNFACE));
}

// Marks every second pixel along the border of r, as the focus rectangle.
void dotted(SDL_Surface* s, const SDL_Rect& r) {
    for (int x = r.x; x < r.x + r.w; x += 2) {
        fill(s, {x, r.y, 1, 1}, 0xFF000000u);
        fill(s, {x, r.y + r.h - 1, 1, 1}, 0xFF000000u);
    }
    for (int y = r.y; y < r.y + r.h; y += 2) {
        fill(s, {r.x, y, 1, 1}, 0xFF000000u);
        fill(s, {r.x + r.w - 1, y, 1, 1}, 0xFF000000u);
    }
}

// A small triangle pointing up or down, centred in r.
void arrow(SDL_Surface* s, const SDL_Rect& r, bool up, uint32_t argb) {
    // Four rows, 1, 3, 5 and 7 pixels wide. In a 16 x 16 box at the origin, an up arrow has its
    // tip at (8, 6) and its base on row 9, from x = 5 to 11.
    int cx = r.x + r.w / 2, cy = r.y + r.h / 2 - 2;
    for (int i = 0; i < 4; ++i) fill(s, {cx - i, cy + (up ? i : 3 - i), 2 * i + 1, 1}, argb);
}

struct ControlColours {
    bool fill_background = true;
    uint32_t text = 0xFF000000u;
};

// Static-like controls ask the dialog (WM_CTLCOLORSTATIC): the null brush leaves the
// background as it is, a colour set on the context colours the text.
ControlColours colours_of(LunaWindow& dialog, LunaWindow& c) {
    // Push buttons are not asked, so they keep the default background and text colour.
    ControlColours out;
    bool asks = c.kind != DialogItemKind::PushButton && c.kind != DialogItemKind::DefaultPushButton;
    HDC dc = luna_new_dc(dialog.canvas, false);
    INT_PTR brush =
        asks ? luna_dialog_call(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&c))
             : 0;
    // Only the null brush makes a difference. Another brush is not painted with; callers fill with
    // the face colour.
    out.fill_background = reinterpret_cast<HGDIOBJ>(brush) != GetStockObject(NULL_BRUSH);
    // Read before the context is freed. A disabled control is grey whatever colour the dialog
    // procedure chose.
    out.text = c.enabled ? luna_argb(dc->text_color) : sys(COLOR_GRAYTEXT);
    luna_free_dc(dc);
    return out;
}

void paint_push_button(LunaWindow& dialog, LunaWindow& c, const Writer& w, bool has_focus, bool looks_default) {
    SDL_Surface* s = dialog.canvas;
    SDL_Rect r = to_sdl(c.rect);
    fill(s, r, sys(COLOR_BTNFACE));
    // Looks pressed only while the mouse is held and over the button; dragging off it raises it
    // again.
    bool down = dialog.pressed >= 0 && dialog.controls[size_t(dialog.pressed)].get() == &c && dialog.pressed_inside;
    if (looks_default) {
        edges(s, r, 0xFF000000u, 0xFF000000u);
        // The black default border takes the outer pixel, so the bevel and the caption area move
        // inwards by one.
        r = inset(r, 1);
    }
    if (down) edges(s, r, sys(COLOR_BTNSHADOW), sys(COLOR_BTNSHADOW));
    else raised(s, r);
    std::string text = w.writable(c.text);
    int shift = down ? 1 : 0;
    int x = r.x + (r.w - w.width(text)) / 2 + shift, y = r.y + (r.h - w.line_height) / 2 + shift;
    w.draw(s, x, y, text, c.enabled ? sys(COLOR_BTNTEXT) : sys(COLOR_GRAYTEXT), inset(r, 2));
    if (has_focus) dotted(s, inset(r, 3));
}

// The classic 7 x 7 check mark, one row per string.
constexpr const char* kCheckMark[7] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

void paint_check(LunaWindow& dialog, LunaWindow& c, const Writer& w, bool has_focus) {
    SDL_Surface* s = dialog.canvas;
    ControlColours colours = colours_of(dialog, c);
    SDL_Rect r = to_sdl(c.rect);
    if (colours.fill_background) fill(s, r, sys(COLOR_BTNFACE));
    // The 13 x 13 box sits at the left edge, centred vertically.
    SDL_Rect box{r.x, r.y + (r.h - 13) / 2, 13, 13};
    uint32_t inside = c.enabled ? sys(COLOR_WINDOW) : sys(COLOR_BTNFACE);
    uint32_t mark = c.enabled ? 0xFF000000u : sys(COLOR_GRAYTEXT);
    if (c.kind == DialogItemKind::CheckBox) {
        // The bevel takes 2 pixels per side and leaves 9 x 9; the 7 x 7 mark, placed at offset 3,
        // keeps a one-pixel margin in it.
        fill(s, inset(box, 2), inside);
        sunken(s, box);
        for (int row = 0; c.check == BST_CHECKED && row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                if (kCheckMark[row][col] == '#') fill(s, {box.x + 3 + col, box.y + 3 + row, 1, 1}, mark);
    } else {
        for (int py = 0; py < 12; ++py) {
            for (int px = 0; px < 12; ++px) {
                // The centre lies between pixels 5 and 6 of a 12 x 12 square. Distance picks the
                // part: dot to 1.9, inside to 3.9, inner ring to 4.9, outer ring to 5.9; pixels
                // beyond keep the background. Pixel (5, 0) is about 5.5 away and up-left, so it
                // gets the shadow colour.
                float dx = float(px) - 5.5f, dy = float(py) - 5.5f;
                float d = std::sqrt(dx * dx + dy * dy);
                bool upper_left = dx + dy < 0;
                uint32_t colour = 0;
                if (d > 5.9f) continue;
                if (d > 4.9f) colour = upper_left ? sys(COLOR_BTNSHADOW) : sys(COLOR_BTNHIGHLIGHT);
                else if (d > 3.9f) colour = upper_left ? sys(COLOR_3DDKSHADOW) : sys(COLOR_BTNFACE);
                else colour = c.check == BST_CHECKED && d <= 1.9f ? mark : inside;
                fill(s, {box.x + px, box.y + py, 1, 1}, colour);
            }
        }
    }
    std::string text = w.writable(c.text);
    // 13 pixels of box and a gap of 4.
    SDL_Rect label{r.x + 17, r.y, r.w - 17, r.h};
    int y = r.y + (r.h - w.line_height) / 2;
    w.draw(s, label.x, y, text, colours.text, label);
    // Focus is shown around the label and not the box, so a control without a label shows none.
    if (has_focus && !text.empty())
        dotted(s, {label.x - 1, y - 1, std::min(w.width(text), label.w) + 2, w.line_height + 2});
}

void paint_group_box(LunaWindow& dialog, LunaWindow& c, const Writer& w) {
    SDL_Surface* s = dialog.canvas;
    ControlColours colours = colours_of(dialog, c);
    SDL_Rect r = to_sdl(c.rect);
    // The top line runs through the middle of the caption's line.
    int frame_top = r.y + w.line_height / 2;
    // One pixel smaller than the control, so the highlight copy shifted by (1, 1) still ends
    // inside it. The shadow frame is drawn second and wins where the two cross, which gives the
    // etched look.
    SDL_Rect frame{r.x, frame_top, r.w - 1, r.y + r.h - frame_top - 1};
    edges(s, {frame.x + 1, frame.y + 1, frame.w, frame.h}, sys(COLOR_BTNHIGHLIGHT), sys(COLOR_BTNHIGHLIGHT));
    edges(s, frame, sys(COLOR_BTNSHADOW), sys(COLOR_BTNSHADOW));
    std::string text = w.writable(c.text);
    if (text.empty()) return;
    int width = std::min(w.width(text), r.w - 16);
    // Clears the frame line behind the caption, with 2 pixels to spare on both sides.
    if (colours.fill_background) fill(s, {r.x + 6, r.y, width + 4, w.line_height}, sys(COLOR_BTNFACE));
    w.draw(s, r.x + 8, r.y, text, colours.text, {r.x + 8, r.y, width, w.line_height});
}

void paint_static(LunaWindow& dialog, LunaWindow& c, const Writer& w) {
    SDL_Surface* s = dialog.canvas;
    ControlColours colours = colours_of(dialog, c);
    SDL_Rect r = to_sdl(c.rect);
    if (colours.fill_background) fill(s, r, sys(COLOR_BTNFACE));
    std::vector<std::string> lines = w.wrap(c.text, r.w);
    // Lines below the control's bottom edge are clipped away by r.
    for (size_t i = 0; i < lines.size(); ++i) w.draw(s, r.x, r.y + int(i) * w.line_height, lines[i], colours.text, r);
}

void paint_edit(LunaWindow& dialog, LunaWindow& c, const Writer& w, bool has_focus) {
    SDL_Surface* s = dialog.canvas;
    ControlColours colours = colours_of(dialog, c);
    SDL_Rect r = to_sdl(c.rect);
    if (colours.fill_background) fill(s, inset(r, 2), sys(COLOR_BTNFACE));
    sunken(s, r);
    // Makes its own Writer of the dialog's font size, the size w was made with, so the cached font
    // stays open and w remains valid.
    EditLayout l = luna_edit_layout(c);
    std::vector<std::string> lines = w.wrap(c.text, l.text.w);
    // The stored scroll position can lie past the end once the text or size has changed.
    int first = std::min(c.scroll, l.max_scroll);
    // The <= draws one line more than fits, so a partly visible last line appears, cut off by the
    // clip.
    for (int i = 0; i <= l.visible && first + i < int(lines.size()); ++i)
        w.draw(s, l.text.x, l.text.y + i * w.line_height, lines[size_t(first + i)], colours.text, l.text);
    if (has_focus) dotted(s, inset(l.text, -1));
    uint32_t light = 0xFFEAE8E4u;
    fill(s, l.track, light);
    // Grey arrows show that there is nothing to scroll or that the control is disabled.
    uint32_t arrows = l.max_scroll > 0 && c.enabled ? 0xFF000000u : sys(COLOR_GRAYTEXT);
    for (const SDL_Rect& b : {l.up, l.down}) {
        fill(s, b, sys(COLOR_BTNFACE));
        raised(s, b);
    }
    arrow(s, l.up, true, arrows);
    arrow(s, l.down, false, arrows);
    if (l.thumb.h > 0) {
        fill(s, l.thumb, sys(COLOR_BTNFACE));
        raised(s, l.thumb);
    }
}

void ensure_canvas(LunaWindow& d) {
    int w = d.client_width(), h = d.client_height();
    // The surface is kept while the size is unchanged. A resize frees it, so pointers to the old
    // canvas must not be used afterwards.
    if (d.canvas && d.canvas->w == w && d.canvas->h == h) return;
    if (d.canvas) SDL_FreeSurface(d.canvas);
    d.canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Blits from the canvas then copy its pixels as they are, without blending by alpha.
    if (d.canvas) SDL_SetSurfaceBlendMode(d.canvas, SDL_BLENDMODE_NONE);
}

}  // namespace

// Needs edit.dialog to be set, for the font size. With a 200 x 100 edit and 12-pixel lines, the
// text area is 176 x 94, the track 64 high and 7 lines are visible.
EditLayout luna_edit_layout(const LunaWindow& edit) {
    Writer w(edit.dialog->font_pixels);
    constexpr int bar = 16;
    EditLayout l;
    SDL_Rect inner = inset(to_sdl(edit.rect), 2);
    // In a control too short for two full buttons, they share the height and the track shrinks to
    // nothing.
    int button = std::max(0, std::min(bar, inner.h / 2));
    l.up = {inner.x + inner.w - bar, inner.y, bar, button};
    l.down = {l.up.x, inner.y + inner.h - button, bar, button};
    l.track = {l.up.x, l.up.y + button, bar, std::max(0, inner.h - 2 * button)};
    l.text = {inner.x + 2, inner.y + 1, std::max(0, inner.w - bar - 4), std::max(0, inner.h - 2)};
    l.lines = int(w.wrap(edit.text, l.text.w).size());
    l.visible = std::max(1, l.text.h / w.line_height);
    l.max_scroll = std::max(0, l.lines - l.visible);
    // Without scrolling, or with a track shorter than the smallest thumb, the thumb stays empty
    // and is not drawn. The first test also keeps the division below from dividing by zero.
    if (l.max_scroll > 0 && l.track.h >= 8) {
        // The thumb's share of the track is the visible share of the lines: 64 * 7 / 21 = 21
        // pixels for 21 lines. At scroll 7 of 14 it starts 43 * 7 / 14 = 21 pixels down; at 14 it
        // ends exactly at the track's end.
        int thumb = std::max(8, l.track.h * l.visible / l.lines);
        int scroll = std::clamp(edit.scroll, 0, l.max_scroll);
        l.thumb = {l.track.x, l.track.y + (l.track.h - thumb) * scroll / l.max_scroll, bar, thumb};
    }
    return l;
}

// The dialog keeps ownership. The result is null if the surface could not be made.
SDL_Surface* luna_dialog_canvas(LunaWindow& dialog) {
    ensure_canvas(dialog);
    return dialog.canvas;
}

// Background (WM_ERASEBKGND: the dialog's own, or the face colour), the dialog's own
// painting (WM_PAINT), then the controls on top, in their order.
void luna_dialog_paint(LunaWindow& dialog) {
    ensure_canvas(dialog);
    if (!dialog.canvas) return;
    Writer w(dialog.font_pixels);
    HDC dc = luna_new_dc(dialog.canvas, false);
    // Zero means the dialog procedure did not erase the background itself.
    if (luna_dialog_call(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0)
        fill(dialog.canvas, {0, 0, dialog.canvas->w, dialog.canvas->h}, sys(COLOR_BTNFACE));
    luna_free_dc(dc);
    luna_dialog_call(dialog, WM_PAINT, 0, 0);
    // A focus index outside the controls, such as -1, means no control has the focus.
    LunaWindow* focus = dialog.focus >= 0 && dialog.focus < int(dialog.controls.size())
                            ? dialog.controls[size_t(dialog.focus)].get()
                            : nullptr;
    // A focused push button takes over the default look, and the default button has it back when
    // focus is elsewhere, for example on a check box.
    bool focus_on_push =
        focus && (focus->kind == DialogItemKind::PushButton || focus->kind == DialogItemKind::DefaultPushButton);
    for (auto& control : dialog.controls) {
        LunaWindow& c = *control;
        bool has_focus = focus == &c;
        switch (c.kind) {
        case DialogItemKind::PushButton:
        case DialogItemKind::DefaultPushButton:
            paint_push_button(dialog, c, w, has_focus,
                              has_focus || (c.kind == DialogItemKind::DefaultPushButton && !focus_on_push));
            break;
        case DialogItemKind::CheckBox:
        case DialogItemKind::RadioButton: paint_check(dialog, c, w, has_focus); break;
        case DialogItemKind::GroupBox: paint_group_box(dialog, c, w); break;
        case DialogItemKind::StaticText: paint_static(dialog, c, w); break;
        case DialogItemKind::ReadOnlyEdit: paint_edit(dialog, c, w, has_focus); break;
        }
    }
}

void luna_dialog_present(LunaWindow& dialog) {
    // Fetched anew each time, because SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* window = dialog.window ? SDL_GetWindowSurface(dialog.window) : nullptr;
    if (!window || !dialog.canvas) return;
    SDL_BlitSurface(dialog.canvas, nullptr, window, nullptr);
    SDL_UpdateWindowSurface(dialog.window);
}

// Empty text measures 0 wide and one line high. The width can exceed max_width when a single
// character is wider than that.
void luna_dialog_text_extent(const std::string& text, int font_pixels, int max_width, int* width, int* height) {
    Writer w(font_pixels);
    const std::vector<std::string> lines = w.wrap(text, max_width);
    *width = 0;
    for (const std::string& line : lines) *width = std::max(*width, w.width(line));
    *height = int(lines.size()) * w.line_height;
}

// The font must be closed before TTF_Quit. The next Writer searches and starts SDL_ttf again, but
// existing Writers must no longer be used.
void luna_dialog_release_fonts() {
    if (font) TTF_CloseFont(font);
    font = nullptr;
    font_tried = false;
    if (ttf_started) TTF_Quit();
    ttf_started = false;
}

// Null returns to the normal search. Releasing first drops the cached font, which would otherwise
// stay in use at its size.
void luna_dialog_set_font_override(const char* path) {
    luna_dialog_release_fonts();
    font_override_set = path != nullptr;
    font_override = path ? path : "";
}
