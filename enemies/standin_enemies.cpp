// Stand-in pictures of the enemy sheets of the first stage, every cell the graphic
// table draws labelled with its graphic id, and the missile cells of the shared sheet.
#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/graphics.h"
#include "enemies/ids/stage5_ids.h"
#include "frame/standins/standin.h"

namespace {

StandinPicture& picture_named(std::vector<StandinPicture>& out, const char* name) {
    for (StandinPicture& p : out) {
        if (p.archive == "cvl1.dat" && p.name == name) return p;
    }
    out.push_back({"cvl1.dat", name, 0, 0, StandinStyle::Cells, {}});
    return out.back();
}

// Adds a cell given as the game draws it (last column and row included); a cell that is
// already listed takes the new label as well. The cell's role is the first one given.
StandinCell& add_cell(StandinPicture& p, int l, int t, int r_incl, int b_incl, const std::string& label, bool arrow,
                      StandinShape shape = StandinShape::Box, StandinRole role = StandinRole::None) {
    for (StandinCell& c : p.cells) {
        if (c.left == l && c.top == t && c.right == r_incl + 1 && c.bottom == b_incl + 1) {
            if (c.label.find(label) == std::string::npos) c.label += "/" + label;
            c.arrow = c.arrow || arrow;
            if (c.role == StandinRole::None) c.role = role;
            return c;
        }
    }
    StandinCell c = standin_cell(l, t, r_incl, b_incl, label, arrow, shape);
    c.role = role;
    p.cells.push_back(c);
    p.width = std::max(p.width, c.right);
    p.height = std::max(p.height, c.bottom);
    return p.cells.back();
}

// What a row's cell is, from how the game draws it: a glowing thing where its size
// beats by a fifth or more, or where it flickers small at an offset (engines, lamps); a
// gun where a small cell turns; a craft nose first where a middling one does; a hull
// where it stays unturned, or where it is a boss's or a big one (bow first when turned).
StandinRole row_role(const GraphicElement& row) {
    const int w = row.src[2] - row.src[0] + 1, h = row.src[3] - row.src[1] + 1;
    if (row.rule == Rule::DirectionCells || row.rule == Rule::EnemyAngleCells) return StandinRole::Pointer;
    const bool beats = (row.size == Size::Pulse && (std::abs(row.pulse.amp_w) >= 0.2f * row.hw ||
                                                    std::abs(row.pulse.amp_h) >= 0.2f * std::abs(row.hh))) ||
                       (row.size == Size::Throb && row.small_w <= 0.8f * row.hw);
    if (beats) return StandinRole::Light;
    if (row.anim.cells > 1 && row.offset_count > 0 && std::max(w, h) <= 100) return StandinRole::Light;
    if (row.turn == Turn::None) return StandinRole::Hull;
    if (std::max(w, h) <= 70) return StandinRole::Turret;
    const bool boss = row.sheet == Sheet::B0 || row.sheet == Sheet::B1;
    return boss || std::max(w, h) >= 180 ? StandinRole::Hull : StandinRole::Craft;
}

// A sprite cell of an enemy sheet: its role, the stage whose colours it wears, its place
// in its animation and the graphic it is painted for.
void mark(StandinCell& c, StandinRole role, int stage, int step, int steps, int graphic, int heading = -1) {
    if (c.stage >= 0) return;  // the first row to list a cell decides its look
    c.role = role;
    c.stage = stage;
    c.step = step;
    c.steps = steps;
    c.variant = graphic;
    c.heading = heading;
}

// Every cell of one row: the source and each animation step; a row that picks its cell
// by direction lists all eight, each heading its own way.
void add_row_cells(StandinPicture& p, const GraphicElement& row, int stage) {
    const StandinRole role = row_role(row);
    if (row.rule == Rule::DirectionCells) {
        for (int d = 0; d < 8; ++d) {
            const int l = (d % 5) * 90;
            const int t = row.src[1] + (d / 5) * 90;
            StandinCell& c =
                add_cell(p, l, t, l + 89, t + 89, std::to_string(row.graphic) + "." + std::to_string(d), true);
            mark(c, role, stage, 0, 1, row.graphic, d);
        }
        return;
    }
    const int cells = std::max<int>(row.anim.cells, 1);
    const bool arrow = row.turn != Turn::None;
    for (int k = 0; k < cells; ++k) {
        const int dx = row.anim.down ? 0 : k * row.anim.step;
        const int dy = row.anim.down ? k * row.anim.step : 0;
        std::string label = std::to_string(row.graphic);
        if (cells > 1) label += "." + std::to_string(k);
        StandinCell& c = add_cell(p, row.src[0] + dx, row.src[1] + dy, row.src[2] + dx, row.src[3] + dy, label, arrow);
        mark(c, role, stage, k, cells, row.graphic);
    }
}

// The picture of each sheet label on a stage ("" for a slot the stage leaves empty).
using SheetNames = const char* const[11];
const SheetNames stage1_sheets = {"enemy01", "enemy01b", "", "", "", "", "", "", "", "boss01", "boss01_2"};
const SheetNames stage2_sheets = {"enemy02", "enemy02_2", "boss02_3", "", "", "", "", "", "", "boss02", "boss02_2"};
const SheetNames stage3_sheets = {"enemy03", "enemy03_2", "boss03_3", "", "", "", "", "", "", "boss03", "boss03_2"};
const SheetNames stage4_sheets = {"enemy05", "enemy05_2", "enemy05_3", "", "", "", "", "", "", "boss05_1", "boss05_2"};
const SheetNames stage5_sheets = {"enemy04", "enemy04_2", "enemy04_3", "enemy04_4", "enemy04_5", "shiro1",
                                  "shiro2",  "shiro3",    "shiro4",    "boss04",    "boss04_2"};

// Cells of the last stage that rules draw rather than a row's own source, written as rows
// so that they join the sheets the same way.
// clang-format off
constexpr GraphicElement stage5_rule_cells[] = {
    // The fighter's (403) overlays on E2: the small elements' three cells, then the body's.
    {.graphic = stage5::Graphic::Fighter, .sheet = Sheet::E2, .src = {0, 420, 29, 479}, .anim = {.cells = 3, .step = 30, .frames = 2}},
    {.graphic = stage5::Graphic::Fighter, .sheet = Sheet::E2, .src = {160, 240, 259, 359}},
    // The directional turret's (481) cells by direction: 0-4 on the top row, 5-7 below.
    {.graphic = stage5::Graphic::DirectionalTurret, .sheet = Sheet::E4, .src = {0, 0, 89, 89}, .anim = {.cells = 5, .step = 90}},
    {.graphic = stage5::Graphic::DirectionalTurret, .sheet = Sheet::E4, .src = {0, 90, 89, 179}, .anim = {.cells = 3, .step = 90}},
};
// clang-format on

void add_graphic_sheets(std::vector<StandinPicture>& out, std::span<const GraphicElement> rows,
                        const SheetNames& sheets, int stage) {
    for (const GraphicElement& row : rows) {
        const char* name = sheets[static_cast<int>(row.sheet)];
        if (*name == '\0') continue;
        add_row_cells(picture_named(out, name), row, stage);
    }
}

void add_missile_cells(StandinPicture& p) {
    const StandinShape bullet = StandinShape::Bullet;
    for (int f = 0; f < 2; ++f)
        add_cell(p, 90 + 30 * f, 0, 119 + 30 * f, 29, "flame" + std::to_string(f), true, StandinShape::Blob,
                 StandinRole::Exhaust)
            .step = f;
    for (int m = 0; m < 3; ++m) {
        StandinCell& c =
            add_cell(p, 160, 40 * m, 199, 40 * m + 39, "m101." + std::to_string(m), true, bullet, StandinRole::Missile);
        c.step = m;
        c.steps = 3;
    }
    add_cell(p, 200, 40, 289, 99, "m104", true, bullet, StandinRole::Missile);
    add_cell(p, 300, 0, 339, 39, "m391", true, bullet, StandinRole::Mine);
    add_cell(p, 200, 100, 279, 139, "m310.0", true, bullet, StandinRole::Missile).variant = 1;
    add_cell(p, 200, 140, 279, 179, "m310.1", true, bullet, StandinRole::Missile).variant = 1;
    add_cell(p, 430, 100, 489, 129, "m510", true, bullet, StandinRole::Missile).variant = 2;
    add_cell(p, 240, 0, 299, 39, "m103", true, bullet, StandinRole::Missile).variant = 3;
    // Missile 210's two cells, the second also the flash (listed before as such).
    add_cell(p, 0, 160, 59, 219, "m210.0", true, bullet, StandinRole::Mine).variant = 1;
    add_cell(p, 60, 160, 119, 219, "m210.1", true, bullet, StandinRole::Mine);
    add_cell(p, 370, 0, 469, 99, "m380", true, bullet, StandinRole::Mine).variant = 2;
    add_cell(p, 290, 40, 369, 99, "m390", true, bullet, StandinRole::Mine).variant = 3;
    add_cell(p, 280, 100, 369, 189, "m551", true, bullet, StandinRole::Mine).variant = 4;
    add_cell(p, 370, 100, 429, 139, "m910", true, bullet, StandinRole::Missile).variant = 2;
    add_cell(p, 390, 420, 479, 509, "marker", false);
}

}  // namespace

void standin_pictures_enemies(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage1(), stage1_sheets, 0);
    add_missile_cells(picture_named(out, "missile"));
}

void standin_pictures_stage2(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage2(), stage2_sheets, 1);
}

void standin_pictures_stage3(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage3(), stage3_sheets, 2);
    // Graphic 335 picks its cell by the enemy's angle (three columns: heading down, left
    // and right) and age (two rows).
    StandinPicture& sheet = picture_named(out, "enemy03_2");
    constexpr int down = 6, left_way = 0, right_way = 4;  // direction8 of those angles
    for (int top : {120, 200}) {
        for (int left : {0, 100, 200}) {
            StandinCell& c = add_cell(sheet, left, top, left + 99, top + 79,
                                      "335:" + std::to_string(left) + "," + std::to_string(top), false);
            c.stage = -1;
            mark(c, StandinRole::Pointer, 2, top == 200 ? 0 : 1, 2, 335,
                 left == 0     ? down
                 : left == 100 ? left_way
                               : right_way);
        }
    }
}

void standin_pictures_stage4(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage4(), stage4_sheets, 3);
}

void standin_pictures_stage5(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage5(), stage5_sheets, 4);
    add_graphic_sheets(out, stage5_rule_cells, stage5_sheets, 4);
}
