// Two figures of how the play field reads, measured on frames the game draws in software
// (the stand-in art as the build generates it):
//
// - Edges: the share of play-field pixels (x 120..519, every row) on a strong luminance
//   edge, 60 frames into a stage on NORMALY with nobody playing. Luminance is
//   0.299 R + 0.587 G + 0.114 B (0..255); a pixel is on a strong edge when
//   |Sobel x| + |Sobel y| > 384 there (the 3x3 Sobel kernels, the frame's border rows and
//   columns repeated outwards). Busy scenery scores high.
//
// - Contrast: how the aircraft and each enemy bullet stand out from what lies around
//   them, in frames of a stage played by the careful player. For one object drawn:
//     * its pixels are the screen pixels its sprite covers and no later draw covers. A
//       draw covers a pixel where its sheet's texel, turned back from the pixel's centre as
//       the software rasteriser does, times the alpha of the draw's colour, is at least half
//       opaque (a blit covers its whole rectangle). Draws come from the recording draw mode;
//       the sheets are painted as the build paints them. An object of which less than a
//       quarter, or fewer than 8 pixels, can be seen (under a side panel, say) is not counted;
//     * its ring is every other pixel within 3 pixels (in x and y) of those pixels; a
//       bullet's ring leaves out the pixels of the other bullets;
//     * with Y the relative luminance of WCAG 2 (sRGB channels made linear,
//       0.2126 R + 0.7152 G + 0.0722 B), the core is the mean Y of the brightest quarter
//       of its pixels, the rim the mean Y of the darkest quarter, the ground the mean Y
//       of the ring;
//     * its contrast is the larger of (Y1 + 0.05) / (Y2 + 0.05) for core against ground
//       and for rim against ground (Y1 the lighter of each pair): a white-hot core reads on
//       dark ground, a dark outline on light ground.
//   The pixels are those of the same frame drawn in software in a second, identical run
//   (the game repeats itself exactly, and both runs' digests are compared frame by frame).
//   The aircraft is the draw of one of its five cells centred on its position; an enemy
//   bullet is a draw from the "missile" sheet centred on one of the enemy bullets in play.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/core/scene_state.h"
#include "frame/core/settings.h"
#include "frame/scene.h"
#include "frame/standins/standin.h"
#include "frame/standins/standin_art.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/digest.h"
#include "play/game.h"
#include "play/objects/bullets.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/music.h"
#include "tools/sim_players.h"
#include "tools/sim_stage.h"

namespace art_figures {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int FIELD_LEFT = 120;
constexpr int FIELD_RIGHT = 520;  // exclusive
constexpr int STRONG_EDGE = 384;
constexpr int RING = 3;
constexpr double CLEAR_CONTRAST = 3.0;  // what "stands out" means here

using Frame = std::vector<uint32_t>;  // 640 x 480 ARGB8888, row by row

inline double luma(uint32_t argb) {
    return 0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF);
}

// The share of play-field pixels on a strong luminance edge, 0..1; with `marks`, the
// pixels on one are set there (1), the others cleared.
inline double strong_edge_share(const Frame& frame, std::vector<uint8_t>* marks = nullptr) {
    std::vector<double> y(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) y[i] = luma(frame[i]);
    auto at = [&](int px, int py) {
        px = std::clamp(px, 0, SCREEN_W - 1);
        py = std::clamp(py, 0, SCREEN_H - 1);
        return y[size_t(py) * SCREEN_W + px];
    };
    long strong = 0;
    if (marks) marks->assign(frame.size(), 0);
    for (int py = 0; py < SCREEN_H; ++py)
        for (int px = FIELD_LEFT; px < FIELD_RIGHT; ++px) {
            const double gx = at(px + 1, py - 1) + 2 * at(px + 1, py) + at(px + 1, py + 1) - at(px - 1, py - 1) -
                              2 * at(px - 1, py) - at(px - 1, py + 1);
            const double gy = at(px - 1, py + 1) + 2 * at(px, py + 1) + at(px + 1, py + 1) - at(px - 1, py - 1) -
                              2 * at(px, py - 1) - at(px + 1, py - 1);
            if (std::abs(gx) + std::abs(gy) <= STRONG_EDGE) continue;
            ++strong;
            if (marks) (*marks)[size_t(py) * SCREEN_W + px] = 1;
        }
    return double(strong) / (double(SCREEN_H) * (FIELD_RIGHT - FIELD_LEFT));
}

// WCAG 2 relative luminance, 0..1.
inline double relative_luminance(uint32_t argb) {
    auto linear = [](uint32_t c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) + 0.0722 * linear(argb & 0xFF);
}

inline double contrast_ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The screen pixels (y * 640 + x) a draw call covers where its sheet, times the alpha of
// the colour it is drawn with, is at least half opaque. A blit covers its whole rectangle.
inline std::vector<int> covered_pixels(const LunaDrawCall& call, const StandinImage& sheet) {
    std::vector<int> out;
    const LunaRect& d = call.dst;
    const LunaRect& s = call.src;
    if (call.kind == LunaDrawCall::Blit) {
        const int x0 = std::max(0, int(d.left)), x1 = std::min(SCREEN_W, int(d.left + s.right - s.left));
        const int y0 = std::max(0, int(d.top)), y1 = std::min(SCREEN_H, int(d.top + s.bottom - s.top));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(y * SCREEN_W + x);
        return out;
    }
    const float w = d.right - d.left, h = d.bottom - d.top;
    const uint32_t colour_alpha = call.color >> 24;
    if (w == 0 || h == 0 || colour_alpha == 0) return out;
    const float turn = call.kind == LunaDrawCall::DrawRotate ? AngleToRadian(call.angle) : 0.0f;
    const float cs = std::cos(turn), sn = std::sin(turn);
    const float px = (d.left + d.right) * 0.5f, py = (d.top + d.bottom) * 0.5f;
    const float reach = std::hypot(w, h) * 0.5f + 1;
    const int x0 = std::max(0, int(px - reach)), x1 = std::min(SCREEN_W, int(px + reach) + 1);
    const int y0 = std::max(0, int(py - reach)), y1 = std::min(SCREEN_H, int(py + reach) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float qx = x + 0.5f - px, qy = y + 0.5f - py;
            const float u = (px + qx * cs + qy * sn - d.left) / w, v = (py - qx * sn + qy * cs - d.top) / h;
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            const int tx = int(std::floor(s.left + u * (s.right - s.left)));
            const int ty = int(std::floor(s.top + v * (s.bottom - s.top)));
            if (tx < 0 || ty < 0 || tx >= sheet.width || ty >= sheet.height) continue;
            if (sheet.rgba[(size_t(ty) * sheet.width + tx) * 4 + 3] * colour_alpha >= 128 * 255)
                out.push_back(y * SCREEN_W + x);
        }
    return out;
}

// The object's contrast against its ring (see the top of this file); 0 when nothing of it
// is on the screen or nothing lies around it. Ring pixels marked in `not_ground` are left
// out of the ring.
inline double object_contrast(const Frame& frame, const std::vector<int>& pixels,
                              const std::vector<uint8_t>* not_ground = nullptr) {
    if (pixels.empty()) return 0;
    std::vector<uint8_t> mine(frame.size(), 0);
    for (int p : pixels) mine[size_t(p)] = 1;
    std::vector<double> own;
    own.reserve(pixels.size());
    for (int p : pixels) own.push_back(relative_luminance(frame[size_t(p)]));
    std::sort(own.begin(), own.end());
    const size_t quarter = std::max<size_t>(1, own.size() / 4);
    double rim = 0, core = 0;
    for (size_t i = 0; i < quarter; ++i) {
        rim += own[i];
        core += own[own.size() - 1 - i];
    }
    rim /= double(quarter);
    core /= double(quarter);
    double ground = 0;
    long n = 0;
    std::vector<uint8_t> seen(frame.size(), 0);
    for (int p : pixels) {
        const int x = p % SCREEN_W, y = p / SCREEN_W;
        for (int dy = -RING; dy <= RING; ++dy)
            for (int dx = -RING; dx <= RING; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= SCREEN_W || ny >= SCREEN_H) continue;
                const size_t q = size_t(ny) * SCREEN_W + nx;
                if (mine[q] || seen[q] || (not_ground && (*not_ground)[q])) continue;
                seen[q] = 1;
                ground += relative_luminance(frame[q]);
                ++n;
            }
    }
    if (n == 0) return 0;
    ground /= double(n);
    return std::max(contrast_ratio(core, ground), contrast_ratio(rim, ground));
}

// The pictures draws come from, painted as the build paints them.
class Sheets {
public:
    Sheets() : list_(all_standin_pictures()) {}
    // Null for a picture nobody lists.
    const StandinImage* find(const std::string& archive, const std::string& name) {
        const std::string key = archive + ":" + name;
        auto it = painted_.find(key);
        if (it != painted_.end()) return &it->second;
        for (const StandinPicture& p : list_)
            if (p.archive == archive && p.name == name) return &painted_.emplace(key, render_standin(p)).first->second;
        return nullptr;
    }

private:
    std::vector<StandinPicture> list_;
    std::map<std::string, StandinImage> painted_;
};

// What one frame's draws leave to be seen of some of them: for each draw asked about, its
// covered pixels that no later draw covers.
struct SeenDraws {
    std::vector<std::vector<int>> visible;  // per draw asked about
    std::vector<size_t> covered;            // how many pixels it covers, seen or not
    std::vector<uint8_t> any_asked;         // pixels covered by any of them
};

// The painted picture a draw comes from (archive, name), or null.
using SheetLookup = std::function<const StandinImage*(const std::string&, const std::string&)>;

inline SeenDraws seen_draws(const std::vector<LunaDrawCall>& log, const std::vector<size_t>& asked,
                            const SheetLookup& sheets) {
    std::vector<int> top(size_t(SCREEN_W) * SCREEN_H, -1);
    std::map<size_t, std::vector<int>> kept;
    for (size_t i = 0; i < log.size(); ++i) {
        const LunaDrawCall& c = log[i];
        if (c.kind != LunaDrawCall::Draw && c.kind != LunaDrawCall::DrawRotate && c.kind != LunaDrawCall::Blit)
            continue;
        const StandinImage* sheet = c.kind == LunaDrawCall::Blit ? nullptr : sheets(c.archive, c.picture);
        static const StandinImage none;
        if (!sheet && c.kind != LunaDrawCall::Blit) continue;
        std::vector<int> px = covered_pixels(c, sheet ? *sheet : none);
        for (int p : px) top[size_t(p)] = int(i);
        if (std::find(asked.begin(), asked.end(), i) != asked.end()) kept[i] = std::move(px);
    }
    SeenDraws out;
    out.any_asked.assign(top.size(), 0);
    for (size_t i : asked) {
        std::vector<int>& px = kept[i];
        out.covered.push_back(px.size());
        std::vector<int> vis;
        for (int p : px) {
            out.any_asked[size_t(p)] = 1;
            if (top[size_t(p)] == int(i)) vis.push_back(p);
        }
        out.visible.push_back(std::move(vis));
    }
    return out;
}

// An object counts when at least a quarter of it, and 8 pixels, can be seen.
inline bool mostly_seen(size_t visible, size_t covered) { return visible >= 8 && visible * 4 >= covered; }

// ---- runs of the game ----------------------------------------------------------

// A fresh headless library and scene loop, in the current folder's data.
inline void start_headless(LunaDrawMode mode) {
    LunaHeadlessOptions h;
    h.draw_mode = mode;
    h.audio = true;
    LunaInitHeadless(h);
    scene_loop_setup();
    config_defaults(&config);
    sim_set_bullet_presets();
}

inline void stop_headless() {
    release_stage_pictures();
    scene_loop_shutdown();
    unload_ayame();  // the next run starts the music library afresh; its tracks go with it
    LunaShutdownHeadless();
}

// The edge figure of one stage: its 60th frame on NORMALY, nobody playing. The frame is
// kept in `drawn` when given.
inline double stage_edge_share(int stage, Frame* drawn = nullptr) {
    start_headless(LunaDrawMode::Software);
    LunaSetInputScript({});
    SeedRandom(1);
    sim_enter_stage_live(stage, 1, 0, false);
    Frame frame;
    for (int f = 0; f < 60 && scene == 2; ++f) {
        MainLoop();
        run_scene_frame();
    }
    const bool read = LunaReadFrame(frame) && frame.size() == size_t(SCREEN_W) * SCREEN_H;
    stop_headless();
    if (drawn) *drawn = frame;
    return read ? strong_edge_share(frame) : 1.0;
}

struct ContrastTally {
    int frames = 0;  // frames looked at
    int aircraft = 0, aircraft_clear = 0;
    int bullets = 0, bullets_clear = 0;
    int hidden = 0;             // draws mostly covered by later ones (the side panels, the HUD), not counted
    double worst_aircraft = 0;  // the aircraft's lowest contrast seen (0: never seen)
    bool runs_agree = true;     // both runs went through the same states
    double bullet_share() const { return bullets > 0 ? double(bullets_clear) / bullets : 1.0; }
};

struct ContrastOptions {
    int stage = 0;
    int difficulty = 1;
    long frames = 6000;  // update passes played (fewer when the stage ends)
    long every = 60;     // one frame in this many is looked at
    uint32_t seed = 1;
};

// The contrast figure of one stage: the careful player (99 lives) plays it twice, the
// first time recording the draw calls of the frames looked at, the second drawing them.
inline ContrastTally stage_contrast(const ContrastOptions& o) {
    struct Seen {
        uint64_t digest;
        std::vector<std::vector<int>> aircraft, bullets;  // visible pixels of each
        std::vector<uint8_t> bullet_pixels;               // covered by any bullet: not a bullet's ground
        int hidden = 0;
    };
    std::map<long, Seen> looked;
    Sheets sheets;
    // Where the aircraft and the bullets are drawn: the in-game frame draws before it
    // updates, so where they are as the frame starts.
    struct Place {
        float x, y;
    };
    Place aircraft{};
    std::vector<Place> bullets;
    auto run = [&](bool drawing, const auto& at_frame) {
        start_headless(LunaDrawMode::Null);
        CarefulPlayer careful;
        careful.gen.seed(o.seed);
        LunaSetInputScript([&careful](uint64_t frame, std::vector<int>& down) { careful.keys(frame, down); });
        SeedRandom(o.seed);
        sim_enter_stage_live(o.stage, o.difficulty, 99, false);
        for (long f = 1; f <= o.frames && scene == 2; ++f) {
            const bool look = f % o.every == 0;
            LunaSetDrawMode(look ? (drawing ? LunaDrawMode::Software : LunaDrawMode::Record) : LunaDrawMode::Null);
            LunaClearDrawLog();
            MainLoop();
            aircraft = {players[0].x, players[0].y};
            bullets.clear();
            if (look)
                for (const EnemyBullet& b : enemy_bullets) bullets.push_back({scroll_x + b.x, b.y});
            run_scene_frame();
            if (look && scene == 2) at_frame(f);
        }
        LunaSetInputScript({});
        stop_headless();
    };

    run(false, [&](long f) {
        const std::vector<LunaDrawCall>& log = LunaDrawLog();
        std::vector<size_t> ship, shots;
        for (size_t i = 0; i < log.size(); ++i) {
            const LunaDrawCall& c = log[i];
            if ((c.kind != LunaDrawCall::Draw && c.kind != LunaDrawCall::DrawRotate) || c.archive != "cvl1.dat")
                continue;
            const float cx = (c.dst.left + c.dst.right) * 0.5f, cy = (c.dst.top + c.dst.bottom) * 0.5f;
            auto near = [&](Place p) { return std::abs(cx - p.x) <= 1.0f && std::abs(cy - p.y) <= 1.0f; };
            if (c.picture == "picture" && c.src.top == 0 && c.src.bottom == 79 && near(aircraft)) ship.push_back(i);
            else if (c.picture == "missile" && std::any_of(bullets.begin(), bullets.end(), near)) shots.push_back(i);
        }
        std::vector<size_t> asked = ship;
        asked.insert(asked.end(), shots.begin(), shots.end());
        SeenDraws seen = seen_draws(log, asked, [&](const std::string& archive, const std::string& name) {
            return sheets.find(archive, name);
        });
        Seen s{play_digest(), {}, {}, {}, 0};
        std::vector<uint8_t> shot_pixels(seen.any_asked.size(), 0);
        for (size_t k = 0; k < asked.size(); ++k) {
            const bool is_ship = k < ship.size();
            if (!is_ship)
                for (int p : seen.visible[k]) shot_pixels[size_t(p)] = 1;
            if (!mostly_seen(seen.visible[k].size(), seen.covered[k])) {
                ++s.hidden;
                continue;
            }
            (is_ship ? s.aircraft : s.bullets).push_back(std::move(seen.visible[k]));
        }
        s.bullet_pixels = std::move(shot_pixels);
        looked[f] = std::move(s);
    });

    ContrastTally t;
    run(true, [&](long f) {
        auto it = looked.find(f);
        if (it == looked.end() || it->second.digest != play_digest()) {
            t.runs_agree = false;
            return;
        }
        Frame frame;
        if (!LunaReadFrame(frame) || frame.size() != size_t(SCREEN_W) * SCREEN_H) return;
        ++t.frames;
        t.hidden += it->second.hidden;
        for (const std::vector<int>& a : it->second.aircraft) {
            const double c = object_contrast(frame, a);
            if (c == 0) continue;
            ++t.aircraft;
            if (c >= CLEAR_CONTRAST) ++t.aircraft_clear;
            t.worst_aircraft = t.aircraft == 1 ? c : std::min(t.worst_aircraft, c);
        }
        for (const std::vector<int>& b : it->second.bullets) {
            const double c = object_contrast(frame, b, &it->second.bullet_pixels);
            if (c == 0) continue;
            ++t.bullets;
            if (c >= CLEAR_CONTRAST) ++t.bullets_clear;
        }
    });
    if (looked.size() != size_t(t.frames)) t.runs_agree = false;
    return t;
}

}  // namespace art_figures
