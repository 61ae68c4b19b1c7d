// Stand-in sprites: what moves in play is painted for the part it plays. Each sprite
// stays inside its cells, carries no box or outline, and reads as its role: the aircraft
// in colours of its own, banking both ways alike; narrow shots; bullets white-hot with a
// dark edge; soft effects; guns and craft that show their heading by their shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/standins/standin.h"
#include "frame/standins/standin_art.h"
#include "standin_pixels.h"

namespace {

const std::vector<StandinPicture>& pictures() {
    static const std::vector<StandinPicture> all = all_standin_pictures();
    return all;
}

bool has_sprites(const StandinPicture& p) {
    return std::any_of(p.cells.begin(), p.cells.end(),
                       [](const StandinCell& c) { return c.role != StandinRole::None; });
}

// The picture with its sprite cells alone.
StandinImage render_sprites(const StandinPicture& p) {
    StandinPicture only = p;
    only.cells.clear();
    for (const StandinCell& c : p.cells)
        if (c.role != StandinRole::None) only.cells.push_back(c);
    return render_standin(only);
}

const StandinPicture& picture(const std::string& name) {
    for (const StandinPicture& p : pictures())
        if (p.name == name) return p;
    static const StandinPicture none;
    ADD_FAILURE() << "no picture " << name;
    return none;
}

const StandinCell& cell(const StandinPicture& p, const std::string& label) {
    for (const StandinCell& c : p.cells)
        if (c.label == label) return c;
    static const StandinCell none;
    ADD_FAILURE() << "no cell " << label << " in " << p.name;
    return none;
}

bool inside(const StandinCell& c, int x, int y) { return x >= c.left && x < c.right && y >= c.top && y < c.bottom; }

// How many pixels across the shape is at a point of its axis: painted pixels counted
// from (x, y) both ways along (dx, dy), in the cell.
int thickness(const StandinImage& im, const StandinCell& c, double x, double y, double dx, double dy) {
    int n = 0;
    for (int k = -200; k <= 200; ++k) {
        const int px = int(std::floor(x + k * dx)), py = int(std::floor(y + k * dy));
        if (inside(c, px, py) && at(im, px, py).a > 128) ++n;
    }
    return n;
}

TEST(SpriteCells, PaintOnlyInsideTheirCellsWithNoBoxRoundThem) {
    int sprites = 0;
    for (const StandinPicture& p : pictures()) {
        if (p.style != StandinStyle::Cells || !has_sprites(p)) continue;
        SCOPED_TRACE(p.name);
        const StandinImage im = render_sprites(p);
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                if (at(im, x, y).a == 0) continue;
                const bool in_one = std::any_of(p.cells.begin(), p.cells.end(), [&](const StandinCell& c) {
                    return c.role != StandinRole::None && inside(c, x, y);
                });
                ASSERT_TRUE(in_one) << "paint at " << x << "," << y << " outside every sprite cell";
            }
        for (const StandinCell& c : p.cells) {
            if (c.role == StandinRole::None) continue;
            ++sprites;
            // An outline or a box would paint the whole border; a shape leaves most of it
            // bare (where no other cell lies over it).
            int border = 0, painted = 0;
            auto count = [&](int x, int y) {
                const bool shared = std::any_of(p.cells.begin(), p.cells.end(), [&](const StandinCell& o) {
                    return &o != &c && o.role != StandinRole::None && inside(o, x, y);
                });
                if (shared) return;
                ++border;
                painted += at(im, x, y).a > 0;
            };
            for (int x = c.left; x < c.right; ++x)
                for (int y : {c.top, c.bottom - 1}) count(x, y);
            for (int y = c.top; y < c.bottom; ++y)
                for (int x : {c.left, c.right - 1}) count(x, y);
            EXPECT_LE(painted, border / 2) << c.label;
        }
    }
    EXPECT_GT(sprites, 300) << "the aircraft, effects, bullets, missiles and every enemy sheet";
}

TEST(SpriteCells, EveryEnemySheetCellIsASpriteOfItsStage) {
    const char* sheets[] = {"enemy01", "boss01",   "enemy02", "boss02", "enemy03", "boss03",
                            "enemy05", "boss05_1", "enemy04", "boss04", "shiro1"};
    const int stages[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    for (size_t i = 0; i < std::size(sheets); ++i) {
        const StandinPicture& p = picture(sheets[i]);
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(p.cells.empty());
        const StandinImage im = render_standin(p);
        for (const StandinCell& c : p.cells) {
            EXPECT_NE(c.role, StandinRole::None) << c.label;
            EXPECT_EQ(c.stage, stages[i]) << c.label;
            int painted = 0;
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = c.left; x < c.right; ++x) painted += at(im, x, y).a > 128;
            EXPECT_GT(painted, (c.right - c.left) * (c.bottom - c.top) / 8) << c.label << ": something solid";
        }
    }
}

TEST(Aircraft, WearsAColourNoEnemyBulletOrEffectWears) {
    // Ice cyan: a hue between green and blue, clearly saturated and bright.
    auto ice = [](const Pixel& p) {
        const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
        return p.a > 128 && hi > 150 && hi - lo > 60 && p.b >= p.r + 60 && p.g >= p.r + 40 && std::abs(p.g - p.b) < 70;
    };
    const StandinPicture& sheet = picture("picture");
    const StandinImage own = render_sprites(sheet);
    int aircraft = 0;
    const StandinCell& level = cell(sheet, "level");
    for (int y = level.top; y < level.bottom; ++y)
        for (int x = level.left; x < level.right; ++x) aircraft += ice(at(own, x, y));
    EXPECT_GT(aircraft, 300);
    // The opening's aircraft flying off is the player's own.
    auto only_the_aircraft = [](const StandinPicture& p) {
        return std::all_of(p.cells.begin(), p.cells.end(),
                           [](const StandinCell& c) { return c.role == StandinRole::Aircraft; });
    };
    for (const StandinPicture& p : pictures()) {
        // The aircraft's own sheet, and the dot that marks where it can be hit.
        if (p.name == "picture" || p.name == "hit_area" || only_the_aircraft(p)) continue;
        if (p.style != StandinStyle::Cells || !has_sprites(p)) continue;
        const StandinImage im = render_sprites(p);
        int n = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) n += ice(at(im, x, y));
        EXPECT_LT(n, 20) << p.name;
    }
}

TEST(Aircraft, BanksTheSameWayToEitherSideAndHasADarkRim) {
    const StandinPicture& sheet = picture("picture");
    const StandinImage im = render_sprites(sheet);
    // The left bank cells are the right ones mirrored; the level one is its own mirror.
    const std::pair<const char*, const char*> mirrors[] = {
        {"level", "level"}, {"right", "left"}, {"right bank", "left bank"}};
    for (const auto& [a, b] : mirrors) {
        const StandinCell &ca = cell(sheet, a), &cb = cell(sheet, b);
        int differ = 0, painted = 0;
        for (int y = ca.top; y < ca.bottom; ++y)
            for (int x = 0; x < ca.right - ca.left; ++x) {
                const Pixel p = at(im, ca.left + x, y), q = at(im, cb.right - 1 - x, y);
                painted += p.a > 128;
                differ += std::abs(p.a - q.a) > 96 || std::abs(luma(p) - luma(q)) > 48;
            }
        EXPECT_LT(differ, painted / 30) << a << " / " << b;
    }
    // Banking narrows the wings.
    auto span = [&](const char* label) {
        const StandinCell& c = cell(sheet, label);
        return thickness(im, c, c.left, (c.top + c.bottom) / 2.0 + 14, 1, 0);
    };
    EXPECT_GT(span("level"), span("right"));
    EXPECT_GT(span("right"), span("right bank"));
    // Its outermost pixels are dark, so that it reads on light ground and dark alike.
    const StandinCell& c = cell(sheet, "level");
    const int row = (c.top + c.bottom) / 2 + 14;
    int edge = c.left;
    while (edge < c.right && at(im, edge, row).a < 200) ++edge;
    ASSERT_LT(edge + 3, c.right);
    EXPECT_LT(luma(at(im, edge, row)), 70);
    EXPECT_GT(luma(at(im, edge + 6, row)), 140);
}

TEST(PlayerShots, AreNarrowPaleStreaksAlongTheirHeading) {
    const StandinPicture& sheet = picture("picture");
    const StandinImage im = render_sprites(sheet);
    const StandinCell& shot = cell(sheet, "shot");
    const double cx = (shot.left + shot.right) / 2.0, cy = (shot.top + shot.bottom) / 2.0;
    const int across = thickness(im, shot, cx, shot.top, 0, 1), along = thickness(im, shot, shot.left, cy, 1, 0);
    EXPECT_LE(across, 6);
    EXPECT_GE(along, 4 * across);
    const Pixel head = at(im, int(cx) + 8, int(cy));
    EXPECT_GT(luma(head), 200) << "pale";
}

TEST(EnemyBullets, AreWhiteHotInTheCoreWithASaturatedRimAndADarkEdge) {
    const StandinPicture& sheet = picture("missile");
    const StandinImage im = render_sprites(sheet);
    for (const char* label : {"b102", "b201", "b101", "b211", "b104", "b30"}) {
        SCOPED_TRACE(label);
        const StandinCell& c = cell(sheet, label);
        const int cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
        EXPECT_GT(luma(at(im, cx, cy)), 235);
        // Down from the core: a saturated ring, then a dark edge, then nothing.
        int best_chroma = 0, darkest = 255, y = cy;
        Pixel rim{};
        while (y < c.bottom && at(im, cx, y).a > 0) {
            const Pixel p = at(im, cx, y);
            if (p.a > 200) {
                const int chroma = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
                if (chroma > best_chroma) best_chroma = chroma, rim = p;
                darkest = std::min(darkest, int(luma(p)));
            }
            ++y;
        }
        EXPECT_GT(best_chroma, 150);
        // Red, pink or violet: not the coins' gold, nor the aircraft's cyan.
        EXPECT_GT(rim.r + rim.b, 2 * rim.g + 150);
        EXPECT_LT(darkest, 70);
        EXPECT_LT(y, c.bottom - 1) << "small within its cell";
    }
}

TEST(Effects, AreSoftAndSeeThrough) {
    for (const char* name : {"effect", "missile"}) {
        const StandinPicture& sheet = picture(name);
        const StandinImage im = render_sprites(sheet);
        for (const StandinCell& c : sheet.cells) {
            const StandinRole soft[] = {StandinRole::Explosion, StandinRole::Smoke,    StandinRole::Trail,
                                        StandinRole::Blast,     StandinRole::Fireball, StandinRole::Cloud};
            if (std::find(std::begin(soft), std::end(soft), c.role) == std::end(soft)) continue;
            if (c.role == StandinRole::Cloud) continue;  // shares its cell with a bullet
            SCOPED_TRACE(c.label);
            int most = 0, steepest = 0;
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = c.left + 1; x < c.right; ++x) {
                    most = std::max(most, at(im, x, y).a);
                    steepest = std::max(steepest, std::abs(at(im, x, y).a - at(im, x - 1, y).a));
                }
            if (c.step < c.steps / 2) {
                EXPECT_GT(most, 60) << "seen";
            }
            EXPECT_LT(most, 250) << "see-through";
            EXPECT_LT(steepest, 48) << "no hard edge";
        }
    }
}

// A gun's barrel reaches out to +x far beyond its base; a craft's nose and a hull's bow
// narrow toward +x; a cell picked by direction narrows the cell's way.
TEST(EnemyParts, ShowTheirHeadingByTheirShape) {
    const double pi = 3.14159265358979323846;
    int turrets = 0, crafts = 0, pointers = 0;
    for (const StandinPicture& p : pictures()) {
        if (p.style != StandinStyle::Cells || !has_sprites(p)) continue;
        const StandinImage im = render_sprites(p);
        for (const StandinCell& c : p.cells) {
            if (c.stage < 0) continue;
            // Where another cell lies over this one, what is painted there is both's.
            const bool overlapped = std::any_of(p.cells.begin(), p.cells.end(), [&](const StandinCell& o) {
                return &o != &c && o.left < c.right && c.left < o.right && o.top < c.bottom && c.top < o.bottom;
            });
            if (overlapped) continue;
            SCOPED_TRACE(p.name + ":" + c.label);
            const double cx = (c.left + c.right) / 2.0, cy = (c.top + c.bottom) / 2.0;
            const double hw = (c.right - c.left) / 2.0, hh = (c.bottom - c.top) / 2.0;
            if (c.role == StandinRole::Turret) {
                ++turrets;
                int right = 0, left = 0;
                for (int y = c.top; y < c.bottom; ++y)
                    for (int x = c.left; x < c.right; ++x)
                        if (at(im, x, y).a > 128) {
                            right = std::max(right, int(x + 1 - cx));
                            left = std::max(left, int(cx - x));
                        }
                EXPECT_GT(right, left + hw * 0.15);
            } else if (c.role == StandinRole::Craft || (c.role == StandinRole::Hull && c.arrow)) {
                ++crafts;
                EXPECT_LT(thickness(im, c, cx + 0.8 * hw, cy, 0, 1), thickness(im, c, cx - 0.8 * hw, cy, 0, 1));
            } else if (c.role == StandinRole::Pointer) {
                ++pointers;
                const double a = -pi + c.heading * pi / 4, r = 0.75 * std::min(hw, hh);
                const double ux = std::cos(a), uy = std::sin(a);
                EXPECT_LT(thickness(im, c, cx + r * ux, cy + r * uy, -uy, ux),
                          thickness(im, c, cx - r * ux, cy - r * uy, -uy, ux));
            }
        }
    }
    EXPECT_GT(turrets, 5);
    EXPECT_GT(crafts, 10);
    EXPECT_GE(pointers, 16);
}

}  // namespace
