// Stand-in pictures of the in-game scene: the common sheets every stage loads, and plain
// labelled sheets for the per-stage slots that no other module describes.
#include <algorithm>
#include <string>

#include "frame/standins/standin.h"
#include "play/stage_table.h"

namespace {

// Cells are given as the game draws them: left, top and the last pixel column and row.
void cell(StandinPicture& p, int l, int t, int r_incl, int b_incl, const std::string& label, bool arrow = false,
          StandinShape shape = StandinShape::Box) {
    p.cells.push_back(standin_cell(l, t, r_incl, b_incl, label, arrow, shape));
}

// The last cell listed is a sprite: what it is, and its place in its animation.
void role(StandinPicture& p, StandinRole r, int step = 0, int steps = 1, int variant = 0) {
    StandinCell& c = p.cells.back();
    c.role = r;
    c.step = step;
    c.steps = steps;
    c.variant = variant;
}

// A cell of a sheet in that look (text pictures, panels, banners).
void look_cell(StandinPicture& p, int l, int t, int r_incl, int b_incl, const std::string& label, StandinLook look) {
    cell(p, l, t, r_incl, b_incl, label);
    p.cells.back().look = look;
}

// The words of a 360 x 50 banner cell at top, in its upper or lower half.
void banner_words(StandinPicture& p, int top, const std::string& words, bool upper) {
    const int t = upper ? top : top + 25;
    look_cell(p, 0, t, 359, t + 24, words, StandinLook::Letters);
    p.cells.back().text_scale = 3;
}

// Digits lettered as the game's text, whatever the sheet's style.
void digits(StandinPicture& p, int left, int top, int width, int height) {
    for (int d = 0; d < 10; ++d)
        look_cell(p, left + width * d, top, left + width * d + width - 1, top + height - 1, std::to_string(d),
                  StandinLook::Letters);
}

StandinPicture picture_sheet() {
    StandinPicture p{"cvl1.dat", "picture", 512, 512, StandinStyle::Cells, {}};
    const char* ship[] = {"level", "right", "right bank", "left", "left bank"};
    const int bank[] = {0, 1, 2, -1, -2};
    for (int k = 0; k < 5; ++k) {
        cell(p, 100 * k, 0, 100 * k + 99, 79, ship[k], false, StandinShape::Ship);
        role(p, StandinRole::Aircraft, bank[k]);
    }
    cell(p, 0, 80, 39, 119, "shot", true, StandinShape::Bullet);
    role(p, StandinRole::Shot);
    for (int b = 0; b < 3; ++b) {
        cell(p, 80 * b, 120, 80 * b + 79, 169, "rocket" + std::to_string(b), true, StandinShape::Bullet);
        role(p, StandinRole::Rocket, b, 3);
    }
    for (int c = 0; c < 7; ++c) {
        cell(p, 40 * c, 170, 40 * c + 39, 209, "coin" + std::to_string(c), false, StandinShape::Bullet);
        role(p, StandinRole::Coin, c, 7);
    }
    for (int c = 0; c < 3; ++c) {
        cell(p, 60 * c, 210, 60 * c + 59, 239, "top" + std::to_string(c), false, StandinShape::Blob);
        role(p, StandinRole::Muzzle, c, 3);
    }
    for (int c = 0; c < 3; ++c) {
        cell(p, 180 + 20 * c, 210, 199 + 20 * c, 229, "ex" + std::to_string(c), true, StandinShape::Blob);
        role(p, StandinRole::Exhaust, c, 3);
    }
    cell(p, 300, 180, 469, 219, "rocket strip", false, StandinShape::RocketPlate);
    cell(p, 0, 240, 39, 299, "rocket", false, StandinShape::RocketIcon);
    cell(p, 40, 240, 79, 299, "empty", false, StandinShape::RocketSlot);
    cell(p, 80, 240, 119, 299, "charged", false, StandinShape::RocketCharged);
    look_cell(p, 120, 240, 199, 264, "SCORE", StandinLook::Letters);
    look_cell(p, 120, 265, 199, 289, "LIFE", StandinLook::Letters);
    look_cell(p, 200, 240, 319, 264, "EXTEND", StandinLook::Letters);
    cell(p, 320, 235, 427, 264, "gauge", false, StandinShape::GaugeFrame);
    digits(p, 0, 300, 20, 24);
    cell(p, 360, 325, 459, 344, "gauge bar", false, StandinShape::GaugeBar);
    // The banners are all drawn at one place, and a mission may end as a boss falls: the
    // missions' words take the upper half of their cells, the bonuses' the lower.
    banner_words(p, 325, "BOSS BONUS", false);
    banner_words(p, 375, "FORMATION BONUS", false);
    banner_words(p, 425, "MISSION CLEAR", true);
    cell(p, 360, 370, 439, 449, "spark", true, StandinShape::Star);
    role(p, StandinRole::Spark);
    cell(p, 400, 80, 499, 179, "dial", true, StandinShape::Needle);
    // A score number's digits and the brackets drawn either side of them.
    digits(p, 0, 475, 25, 35);
    look_cell(p, 250, 475, 309, 509, "[", StandinLook::Letters);
    look_cell(p, 310, 475, 369, 509, "]", StandinLook::Letters);
    look_cell(p, 370, 475, 469, 499, "CANCEL", StandinLook::Letters);
    return p;
}

StandinPicture effect_sheet() {
    StandinPicture p{"cvl1.dat", "effect", 512, 512, StandinStyle::Cells, {}};
    for (int n = 0; n < 8; ++n) {
        cell(p, 64 * n, 0, 64 * n + 63, 63, "boom" + std::to_string(n), true, StandinShape::Blob);
        role(p, StandinRole::Explosion, n, 8);
    }
    for (int n = 0; n < 8; ++n) {
        cell(p, 64 * n, 64, 64 * n + 63, 127, "puff" + std::to_string(n), true, StandinShape::Blob);
        role(p, StandinRole::Smoke, n, 8);
    }
    for (int n = 0; n < 8; ++n) {
        cell(p, 64 * n, 128, 64 * n + 63, 191, "trail" + std::to_string(n), true, StandinShape::Blob);
        role(p, StandinRole::Trail, n, 8);
    }
    for (int c = 0; c < 2; ++c) {
        cell(p, 100 * c, 192, 100 * c + 99, 291, "blast" + std::to_string(c), true, StandinShape::Ring);
        role(p, StandinRole::Blast, c, 2);
    }
    for (int c = 0; c < 2; ++c) {
        cell(p, 150 * c + 200, 192, 150 * c + 349, 341, "big blast" + std::to_string(c), true, StandinShape::Ring);
        role(p, StandinRole::Blast, c, 2);
    }
    for (int c = 0; c < 2; ++c) {
        cell(p, 150 * c + 200, 342, 150 * c + 349, 491, "enemy blast" + std::to_string(c), true, StandinShape::Blob);
        role(p, StandinRole::Fireball, c, 2);
    }
    return p;
}

StandinPicture missile_sheet() {
    StandinPicture p{"cvl1.dat", "missile", 512, 512, StandinStyle::Cells, {}};
    // Enemy bullets (the sheet's bullet cells overlap as the game draws them).
    // Bullets that spin with their age are round; the others are a little longer along
    // their heading. The variant is the bullet's colour.
    cell(p, 0, 0, 29, 29, "b102", false, StandinShape::Bullet);
    role(p, StandinRole::Bullet, 0, 1, 0);
    cell(p, 30, 0, 59, 29, "b201", false, StandinShape::Bullet);
    role(p, StandinRole::Bullet, 0, 1, 1);
    cell(p, 0, 30, 29, 59, "b101", true, StandinShape::Bullet);
    role(p, StandinRole::Bullet, 0, 1, 2);
    cell(p, 30, 30, 59, 59, "b211", true, StandinShape::Bullet);
    role(p, StandinRole::Bullet, 0, 1, 3);
    cell(p, 0, 60, 39, 99, "b104", false, StandinShape::Bullet);
    role(p, StandinRole::Bullet, 0, 1, 4);
    cell(p, 0, 120, 59, 159, "b30", true, StandinShape::Bullet);
    role(p, StandinRole::Bullet, 0, 1, 0);
    // The big bullet's cell lies under the two cells of missile 210 and the flash: what
    // they paint serves it.
    cell(p, 0, 160, 89, 219, "b40", true, StandinShape::Bullet);
    role(p, StandinRole::Bullet, 0, 1, 1);
    // Hazard clouds (painted under the bullet that shares the first) and the shrinking flash.
    for (int c = 0; c < 2; ++c) {
        cell(p, 60 * c, 100, 60 * c + 59, 159, "cloud" + std::to_string(c), false, StandinShape::Blob);
        role(p, StandinRole::Cloud, c, 2);
    }
    cell(p, 60, 160, 119, 219, "flash", true, StandinShape::Star);
    role(p, StandinRole::Flash, 1, 2);
    // Panels and labels of the head-up display.
    cell(p, 0, 240, 259, 499, "panel", false, StandinShape::RoundPanel);
    look_cell(p, 260, 190, 389, 239, "MISSION", StandinLook::Letters);
    look_cell(p, 260, 420, 389, 469, "BOSS", StandinLook::Letters);
    for (int n = 0; n < 7; ++n)
        look_cell(p, 260 + 48 * (n % 4), 340 + 40 * (n / 4), 307 + 48 * (n % 4), 379 + 40 * (n / 4),
                  "x" + std::to_string(n + 2), StandinLook::Letters);
    for (int n = 0; n < 7; ++n)
        look_cell(p, 60 * (n % 4) + 260, 50 * (n / 4) + 240, 60 * (n % 4) + 319, 50 * (n / 4) + 289,
                  "LV" + std::to_string(n + 2), StandinLook::Letters);
    look_cell(p, 440, 290, 499, 339, "LV8!", StandinLook::Letters);
    cell(p, 390, 150, 479, 239, "LOCK", false, StandinShape::Reticle);
    cell(p, 390, 420, 479, 509, "marker", false, StandinShape::TargetMarker);
    return p;
}

// The pause menu's items are drawn over the play field, tinted grey when not chosen; the
// continue panel carries its title and its two buttons, and the count of continues left
// is drawn over the title's columns 190 to 209.
StandinPicture pause_sheet(const char* name, const std::string& note) {
    StandinPicture p{"cvl1.dat", name, 400, 450, StandinStyle::Text, {}};
    const char* items[] = {"RESUME", "RETRY", "QUIT"};
    for (int i = 0; i < 3; ++i) look_cell(p, 0, 40 * i, 359, 40 * i + 39, items[i] + note, StandinLook::Button);
    cell(p, 0, 212, 183, 245, "CONTINUE?");
    look_cell(p, 250, 210, 309, 259, "YES", StandinLook::Button);
    look_cell(p, 310, 210, 369, 259, "NO", StandinLook::Button);
    look_cell(p, 0, 270, 399, 449, " ", StandinLook::Panel);
    return p;
}

StandinPicture stage_title_sheet() {
    StandinPicture p{"cvl1.dat", "stage_title", 512, 512, StandinStyle::Text, {}};
    for (int s = 0; s < 5; ++s) cell(p, 0, 40 * s, 399, 40 * s + 39, "STAGE " + std::to_string(s + 1));
    banner_words(p, 260, "MISSION FAILED", true);
    cell(p, 0, 310, 179, 349, "NOTICE");
    cell(p, 180, 310, 399, 349, "DEMO PLAY");
    // The sparkle a cancelled bullet leaves, seven frames.
    for (int k = 0; k < 7; ++k) look_cell(p, 40 * k, 470, 40 * k + 39, 509, "*", StandinLook::Star);
    for (int d = 0; d < 10; ++d) cell(p, 280 + 20 * d, 470, 299 + 20 * d, 493, std::to_string(d));
    return p;
}

StandinPicture window_sheet() {
    StandinPicture p{"cvl1.dat", "window", 512, 256, StandinStyle::Cells, {}};
    // The right-hand speaker's balloon is drawn mirrored: it carries no lettering.
    for (int k = 0; k < 4; ++k) look_cell(p, 128 * k, 0, 128 * k + 127, 255, " ", StandinLook::Balloon);
    return p;
}

// The stage's own sheets: plain labelled pictures unless another module lists them.
void add_stage_sheets(std::vector<StandinPicture>& out, const StageRow& s) {
    auto add = [&out](StandinPicture p) {
        const bool listed = std::any_of(out.begin(), out.end(), [&](const StandinPicture& q) {
            return q.archive == p.archive && q.name == p.name;
        });
        if (!listed) out.push_back(std::move(p));
    };
    for (const char* n : s.enemy)
        if (n) add({"cvl1.dat", n, 512, 512, StandinStyle::Cells, {}});
    for (const char* n : s.boss)
        if (n) add({"cvl1.dat", n, 512, 512, StandinStyle::Cells, {}});
    for (const char* n : s.background)
        if (n) add({"cvl2.dat", n, 400, 480, StandinStyle::Opaque, {}});
    for (const char* n : s.cloud)
        if (n) add({"cvl1.dat", n, 256, 256, StandinStyle::Cells, {}});
    for (const char* n : s.face) {
        if (!n) continue;
        StandinPicture p{"cvl1.dat", n, 512, 512, StandinStyle::Cells, {}};
        for (int k = 0; k < 16; ++k)
            look_cell(p, 128 * (k % 4), 128 * (k / 4), 128 * (k % 4) + 127, 128 * (k / 4) + 127, " ",
                      StandinLook::Portrait);
        add(std::move(p));
    }
    for (int i = 0; i < s.speech_pages; ++i) {
        const std::string name = std::string(s.speech_prefix) + char('a' + i);
        StandinPicture p{"cvl3.dat", name, 500, 480, StandinStyle::Text, {}};
        add_standin_grid(p, 0, 0, 100, 240, 5, 2, name + ":");
        add(std::move(p));
    }
}

}  // namespace

void standin_pictures_play(std::vector<StandinPicture>& out) {
    out.push_back(picture_sheet());
    out.push_back(effect_sheet());
    out.push_back(missile_sheet());
    out.push_back(window_sheet());
    out.push_back(pause_sheet("pause", ""));
    out.push_back(pause_sheet("pause_r", " (R)"));
    out.push_back(stage_title_sheet());
    StandinPicture hit{"add1.dat", "hit_area", 24, 24, StandinStyle::Cells, {}};
    cell(hit, 0, 0, 23, 23, "+");
    role(hit, StandinRole::HitDot);
    out.push_back(hit);
}

// The per-stage slots of the load table; runs after every module that lists some of them.
void standin_pictures_play_stages(std::vector<StandinPicture>& out) {
    for (int stage = 0; stage < STAGE_COUNT; ++stage) add_stage_sheets(out, stage_row(stage));
}
