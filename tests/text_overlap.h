// Text landing on text: one frame's recorded drawing, each call matched to the stand-in
// cells its source rectangle takes, and every two calls that letter text checked for
// where they meet on the screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/standins/standin.h"
#include "frame/standins/standin_art.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace text_overlap {

// What a cell is to the screen: lettering, a plate that text is drawn over (panels,
// buttons, banners, balloons, portraits and every other opaque ground), or anything else.
enum class Role { Lettering, Plate, Other };

inline Role role_of(const StandinPicture& p, const StandinCell& c) {
    StandinLook look = c.look;
    if (look == StandinLook::Style) {
        if (c.backdrop) look = StandinLook::Panel;
        else if (p.style == StandinStyle::Text) look = StandinLook::Letters;
        else return p.style == StandinStyle::Cells ? Role::Other : Role::Plate;
    }
    const bool blank = c.label.find_first_not_of(" \n") == std::string::npos;
    switch (look) {
    case StandinLook::Letters:
    case StandinLook::Turned: return blank ? Role::Other : Role::Lettering;
    case StandinLook::Panel:
    case StandinLook::Button:
    case StandinLook::Banner:
    case StandinLook::Dimmed:
    case StandinLook::Balloon:
    case StandinLook::Portrait: return Role::Plate;
    default: return Role::Other;
    }
}

struct Rect {
    double left, top, right, bottom;
    double area() const { return std::max(0.0, right - left) * std::max(0.0, bottom - top); }
};

inline Rect meet(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// A picture of the list with where its lettering inks.
struct Sheet {
    const StandinPicture* picture = nullptr;
    StandinImage ink;
    bool ink_at(int x, int y) const {
        return x >= 0 && y >= 0 && x < ink.width && y < ink.height && ink.rgba[(size_t(y) * ink.width + x) * 4 + 3] > 0;
    }
    // Inked pixels of the cell that lie in the rectangle, its outermost ring left out (a
    // source given with its last column and row as its edge may leave those off).
    int ink_in(const StandinCell& c, const Rect& r) const {
        int n = 0;
        for (int y = std::max(c.top + 1, int(std::ceil(r.top))); y < std::min(c.bottom - 1, int(std::ceil(r.bottom)));
             ++y)
            for (int x = std::max(c.left + 1, int(std::ceil(r.left)));
                 x < std::min(c.right - 1, int(std::ceil(r.right))); ++x)
                n += ink_at(x, y);
        return n;
    }
};

class Sheets {
public:
    explicit Sheets(const std::vector<StandinPicture>& pictures) : pictures_(pictures) {
        for (const StandinPicture& p : pictures_) index_.emplace(std::make_pair(p.archive, p.name), &p);
    }
    const Sheet* find(const std::string& archive, const std::string& name) {
        auto it = index_.find({archive, name});
        if (it == index_.end()) return nullptr;
        auto [at, fresh] = sheets_.try_emplace(it->first);
        if (fresh) {
            at->second.picture = it->second;
            // The letters are what the labels add to the picture.
            StandinPicture unlettered = *it->second;
            for (StandinCell& c : unlettered.cells)
                if (role_of(unlettered, c) != Role::Other) c.label = " ";
            const StandinImage full = render_standin(*it->second), bare = render_standin(unlettered);
            at->second.ink = full;
            for (size_t k = 0; k < full.rgba.size(); k += 4)
                at->second.ink.rgba[k + 3] = std::equal(&full.rgba[k], &full.rgba[k] + 4, &bare.rgba[k]) ? 0 : 255;
        }
        return &at->second;
    }

private:
    std::vector<StandinPicture> pictures_;
    std::map<std::pair<std::string, std::string>, const StandinPicture*> index_;
    std::map<std::pair<std::string, std::string>, Sheet> sheets_;
};

// One lettering cell as a sprite of the frame shows it.
struct Lettered {
    const Sheet* sheet;
    size_t order;  // the call's place in the frame
    LunaDrawCall call;
    std::string kind;  // "picture:label" of the cell
    Rect part;         // the part of the source it takes from the cell
    Rect screen;       // the bounds of where that part shows, clipped to the screen
};

inline Rect normalised(const LunaRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The screen bounds of the part of a call's source, turned about the centre of its
// destination when drawn turned.
inline Rect screen_bounds(const LunaDrawCall& c, const Rect& part) {
    const double w = c.src.right - c.src.left, h = c.src.bottom - c.src.top;
    auto at = [&](double sx, double sy, double* x, double* y) {
        *x = c.dst.left + (sx - c.src.left) / w * (c.dst.right - c.dst.left);
        *y = c.dst.top + (sy - c.src.top) / h * (c.dst.bottom - c.dst.top);
    };
    double x0, y0, x1, y1;
    at(part.left, part.top, &x0, &y0);
    at(part.right, part.bottom, &x1, &y1);
    Rect d{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    if (c.kind == LunaDrawCall::DrawRotate && c.angle != 0) {
        const Rect whole = normalised(c.dst);
        const double a = AngleToRadian(c.angle), cx = (whole.left + whole.right) / 2,
                     cy = (whole.top + whole.bottom) / 2;
        Rect turned{1e9, 1e9, -1e9, -1e9};
        for (double x : {d.left, d.right})
            for (double y : {d.top, d.bottom}) {
                const double tx = cx + (x - cx) * std::cos(a) - (y - cy) * std::sin(a);
                const double ty = cy + (x - cx) * std::sin(a) + (y - cy) * std::cos(a);
                turned = {std::min(turned.left, tx), std::min(turned.top, ty), std::max(turned.right, tx),
                          std::max(turned.bottom, ty)};
            }
        d = turned;
    }
    return meet(d, {0, 0, 640, 480});
}

// The source pixel a screen point of the call shows, or false when it shows none.
inline bool source_of(const Lettered& l, double x, double y, int* sx, int* sy) {
    const LunaDrawCall& c = l.call;
    double u = x, v = y;
    if (c.kind == LunaDrawCall::DrawRotate && c.angle != 0) {
        const Rect d = normalised(c.dst);
        const double a = -AngleToRadian(c.angle), cx = (d.left + d.right) / 2, cy = (d.top + d.bottom) / 2;
        u = cx + (x - cx) * std::cos(a) - (y - cy) * std::sin(a);
        v = cy + (x - cx) * std::sin(a) + (y - cy) * std::cos(a);
    }
    const double fx = (u - c.dst.left) / (c.dst.right - c.dst.left), fy = (v - c.dst.top) / (c.dst.bottom - c.dst.top);
    if (!(fx >= 0 && fx < 1 && fy >= 0 && fy < 1)) return false;
    const double px = c.src.left + fx * (c.src.right - c.src.left), py = c.src.top + fy * (c.src.bottom - c.src.top);
    *sx = int(std::floor(px));
    *sy = int(std::floor(py));
    return px >= l.part.left && px < l.part.right && py >= l.part.top && py < l.part.bottom;
}

// Screen pixels where both calls ink letters.
inline int colliding_pixels(const Lettered& a, const Lettered& b) {
    const Rect m = meet(a.screen, b.screen);
    int n = 0;
    for (int y = int(std::floor(m.top)); y < int(std::ceil(m.bottom)); ++y)
        for (int x = int(std::floor(m.left)); x < int(std::ceil(m.right)); ++x) {
            int ax, ay, bx, by;
            if (source_of(a, x + 0.5, y + 0.5, &ax, &ay) && source_of(b, x + 0.5, y + 0.5, &bx, &by) &&
                a.sheet->ink_at(ax, ay) && b.sheet->ink_at(bx, by))
                ++n;
        }
    return n;
}

// An overlap the screens draw on purpose, by name: the kinds of the two calls.
struct Allowed {
    const char* name;
    const char* first;   // a pattern of the kind of one...
    const char* second;  // ...and of the other
    bool letters_meet = false;  // two things the game announces at one place at once
};

// Where an opaque sprite hides what was drawn before it.
struct Cover {
    size_t order;
    Rect screen;
};

// What the frame's sprites show: the lettering cells, and the opaque plates and pictures
// that hide what is under them.
struct Frame {
    std::vector<Lettered> letters;
    std::vector<Cover> covers;
    std::vector<std::string> broken;  // sprites that cut a cell's letters or show them mirrored
};

inline bool opaque_picture(const StandinPicture& p) {
    return p.style == StandinStyle::Opaque || p.style == StandinStyle::Black;
}

inline Frame read_frame(const std::vector<LunaDrawCall>& log, Sheets& sheets) {
    Frame out;
    for (size_t order = 0; order < log.size(); ++order) {
        const LunaDrawCall& c = log[order];
        const Sheet* s = sheets.find(c.archive, c.picture);
        if (!s) continue;
        if (c.kind == LunaDrawCall::Blit) {
            if (opaque_picture(*s->picture))
                out.covers.push_back({order, meet({c.dst.left, c.dst.top, c.dst.left + (c.src.right - c.src.left),
                                                   c.dst.top + (c.src.bottom - c.src.top)},
                                                  {0, 0, 640, 480})});
            continue;
        }
        if (c.kind != LunaDrawCall::Draw && c.kind != LunaDrawCall::DrawRotate) continue;
        if ((c.color >> 24) == 0 || c.src.right == c.src.left || c.src.bottom == c.src.top) continue;
        const bool hides = (c.color >> 24) == 0xff && c.blend == BLEND_ALPHA;
        const Rect src = normalised(c.src);
        if (hides && opaque_picture(*s->picture)) out.covers.push_back({order, screen_bounds(c, src)});
        for (const StandinCell& cell : s->picture->cells) {
            const Role role = role_of(*s->picture, cell);
            if (role == Role::Other) continue;
            const Rect m = meet(src, {double(cell.left), double(cell.top), double(cell.right), double(cell.bottom)});
            // A source edge that reaches one pixel into the next cell does not take it.
            if (m.right - m.left < 2 || m.bottom - m.top < 2) continue;
            const Rect screen = screen_bounds(c, m);
            if (screen.area() <= 0) continue;
            // A turned plate hides only what its bounds are sure to cover: leave it out.
            const bool square = c.kind == LunaDrawCall::Draw || c.angle == 0;
            if (role == Role::Plate && hides && square && cell.look != StandinLook::Balloon)
                out.covers.push_back({order, screen});
            if (role == Role::Lettering) {
                const Rect whole{-1e9, -1e9, 1e9, 1e9};
                const int taken = s->ink_in(cell, m), all = s->ink_in(cell, whole);
                if (taken > 0 && taken < all)
                    out.broken.push_back("shows " + std::to_string(taken) + " of the " + std::to_string(all) +
                                         " inked pixels of \"" + c.picture + ":" + cell.label + "\"");
                if ((c.dst.right < c.dst.left) != (c.src.right < c.src.left) ||
                    (c.dst.bottom < c.dst.top) != (c.src.bottom < c.src.top))
                    out.broken.push_back("shows \"" + c.picture + ":" + cell.label + "\" mirrored");
            }
            // A shadow (drawn black under the picture itself) carries no letters of its own.
            if (role == Role::Lettering && (c.color & 0xffffff) != 0)
                out.letters.push_back({s, order, c, c.picture + ":" + cell.label, m, screen});
        }
    }
    return out;
}

inline bool inside(const Rect& a, const Rect& b) {
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}

// One line per two lettering calls of the frame whose screen rectangles overlap (by more
// than a pixel each way), unless the overlap is allowed; and per allowed one where both
// ink letters on the same pixels.
inline std::string faults(const std::string& stop, const std::vector<LunaDrawCall>& log, Sheets& sheets,
                          const std::vector<Allowed>& allowed) {
    const Frame frame = read_frame(log, sheets);
    const std::vector<Lettered>& calls = frame.letters;
    std::ostringstream out;
    for (const std::string& b : frame.broken) out << stop << ": a sprite " << b << "\n";
    for (size_t i = 0; i < calls.size(); ++i)
        for (size_t j = i + 1; j < calls.size(); ++j) {
            const Lettered &a = calls[i], &b = calls[j];
            if (a.call.dst.left == b.call.dst.left && a.call.dst.top == b.call.dst.top &&
                a.call.src.left == b.call.src.left && a.call.src.top == b.call.src.top && a.sheet == b.sheet &&
                a.kind == b.kind)
                continue;  // one cell drawn twice in one place

            const Rect m = meet(a.screen, b.screen);
            if (m.right - m.left <= 1 || m.bottom - m.top <= 1) continue;
            // Hidden where they meet: the later one, or something drawn between them, covers it.
            const bool hidden = std::any_of(frame.covers.begin(), frame.covers.end(), [&](const Cover& k) {
                return k.order > std::min(a.order, b.order) && inside(m, k.screen);
            });
            if (hidden) continue;
            const Allowed* rule = nullptr;
            for (const Allowed& r : allowed) {
                const std::regex first(r.first), second(r.second);
                if ((std::regex_match(a.kind, first) && std::regex_match(b.kind, second)) ||
                    (std::regex_match(a.kind, second) && std::regex_match(b.kind, first)))
                    rule = &r;
                if (rule) break;
            }
            const int both = colliding_pixels(a, b);
            if (rule && (both == 0 || rule->letters_meet)) continue;
            out << stop << ": \"" << a.kind << "\" and \"" << b.kind << "\" meet at (" << m.left << "," << m.top
                << ")-(" << m.right << "," << m.bottom << ")";
            if (rule) out << ", allowed as " << rule->name << ", but letters land on letters at " << both << " pixels";
            out << "\n";
        }
    return out.str();
}

}  // namespace text_overlap
