// Stand-in pictures of the enemy sheets of the first stage, every cell the graphic
// table draws labelled with its graphic id, and the missile cells of the shared sheet.
#include <algorithm>
#include <string>

#include "enemies/graphics.h"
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
// already listed takes the new label as well.
void add_cell(StandinPicture& p, int l, int t, int r_incl, int b_incl, const std::string& label, bool arrow,
              StandinShape shape = StandinShape::Box) {
    for (StandinCell& c : p.cells) {
        if (c.left == l && c.top == t && c.right == r_incl + 1 && c.bottom == b_incl + 1) {
            if (c.label.find(label) == std::string::npos) c.label += "/" + label;
            c.arrow = c.arrow || arrow;
            return;
        }
    }
    const StandinCell c = standin_cell(l, t, r_incl, b_incl, label, arrow, shape);
    p.cells.push_back(c);
    p.width = std::max(p.width, c.right);
    p.height = std::max(p.height, c.bottom);
}

// Every cell of one row: the source and each animation step; a row that picks its cell
// by direction lists all eight, each with its heading's arrow.
void add_row_cells(StandinPicture& p, const GraphicElement& row) {
    if (row.rule == Rule::DirectionCells) {
        for (int d = 0; d < 8; ++d) {
            const int l = (d % 5) * 90;
            const int t = row.src[1] + (d / 5) * 90;
            add_cell(p, l, t, l + 89, t + 89, std::to_string(row.graphic) + "." + std::to_string(d), true);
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
        add_cell(p, row.src[0] + dx, row.src[1] + dy, row.src[2] + dx, row.src[3] + dy, label, arrow);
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
    // 403's overlays on E2: the small elements' three cells, then the body's.
    {.graphic = 403, .sheet = Sheet::E2, .src = {0, 420, 29, 479}, .anim = {.cells = 3, .step = 30, .frames = 2}},
    {.graphic = 403, .sheet = Sheet::E2, .src = {160, 240, 259, 359}},
    // 481's cells by direction: 0-4 on the top row, 5-7 below.
    {.graphic = 481, .sheet = Sheet::E4, .src = {0, 0, 89, 89}, .anim = {.cells = 5, .step = 90}},
    {.graphic = 481, .sheet = Sheet::E4, .src = {0, 90, 89, 179}, .anim = {.cells = 3, .step = 90}},
};
// clang-format on

void add_graphic_sheets(std::vector<StandinPicture>& out, std::span<const GraphicElement> rows,
                        const SheetNames& sheets) {
    for (const GraphicElement& row : rows) {
        const char* name = sheets[static_cast<int>(row.sheet)];
        if (*name == '\0') continue;
        add_row_cells(picture_named(out, name), row);
    }
}

void add_missile_cells(StandinPicture& p) {
    for (int f = 0; f < 2; ++f)
        add_cell(p, 90 + 30 * f, 0, 119 + 30 * f, 29, "flame" + std::to_string(f), true, StandinShape::Blob);
    for (int m = 0; m < 3; ++m)
        add_cell(p, 160, 40 * m, 199, 40 * m + 39, "m101." + std::to_string(m), true, StandinShape::Bullet);
    add_cell(p, 200, 40, 289, 99, "m104", true, StandinShape::Bullet);
    add_cell(p, 300, 0, 339, 39, "m391", true, StandinShape::Bullet);
    add_cell(p, 200, 100, 279, 139, "m310.0", true, StandinShape::Bullet);
    add_cell(p, 200, 140, 279, 179, "m310.1", true, StandinShape::Bullet);
    add_cell(p, 430, 100, 489, 129, "m510", true, StandinShape::Bullet);
    add_cell(p, 240, 0, 299, 39, "m103", true, StandinShape::Bullet);
    add_cell(p, 0, 160, 59, 219, "m210.0", true, StandinShape::Bullet);
    add_cell(p, 60, 160, 119, 219, "m210.1", true, StandinShape::Bullet);
    add_cell(p, 370, 0, 469, 99, "m380", true, StandinShape::Bullet);
    add_cell(p, 290, 40, 369, 99, "m390", true, StandinShape::Bullet);
    add_cell(p, 280, 100, 369, 189, "m551", true, StandinShape::Bullet);
    add_cell(p, 370, 100, 429, 139, "m910", true, StandinShape::Bullet);
    add_cell(p, 390, 420, 479, 509, "marker", false);
}

}  // namespace

void standin_pictures_enemies(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_common(), stage1_sheets);
    add_missile_cells(picture_named(out, "missile"));
}

void standin_pictures_stage2(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage2(), stage2_sheets);
}

void standin_pictures_stage3(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage3(), stage3_sheets);
    // Graphic 335 picks its cell by the enemy's angle (three columns) and age (two rows).
    StandinPicture& sheet = picture_named(out, "enemy03_2");
    for (int top : {120, 200}) {
        for (int left : {0, 100, 200}) {
            add_cell(sheet, left, top, left + 99, top + 79, "335:" + std::to_string(left) + "," + std::to_string(top),
                     false);
        }
    }
}

void standin_pictures_stage4(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage4(), stage4_sheets);
}

void standin_pictures_stage5(std::vector<StandinPicture>& out) {
    add_graphic_sheets(out, graphic_rows_stage5(), stage5_sheets);
    add_graphic_sheets(out, stage5_rule_cells, stage5_sheets);
}
