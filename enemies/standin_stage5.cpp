// Stand-in pictures of the last stage's enemy and boss sheets: every cell its graphic
// rows draw, the overlays of graphic 403 and the eight direction cells of graphic 481.
#include <string>

#include "enemies/standin_rows.h"

namespace {

const char* const stage5_sheets[SHEET_COUNT] = {"enemy04", "enemy04_2", "enemy04_3", "enemy04_4", "enemy04_5",
                                                "shiro1",  "shiro2",    "shiro3",    "shiro4",    "boss04",
                                                "boss04_2"};

// Cells drawn by rules rather than by a row's own source: written as rows so that they
// join the sheets the same way.
// clang-format off
constexpr GraphicElement rule_cells[] = {
    // 403's overlays on E2: the small elements' three cells, then the body's.
    {.graphic = 403, .sheet = Sheet::E2, .src = {0, 420, 29, 479}, .anim = {.cells = 3, .step = 30, .frames = 2}},
    {.graphic = 403, .sheet = Sheet::E2, .src = {160, 240, 259, 359}},
    // 481's cells by direction: 0-4 on the top row, 5-7 below.
    {.graphic = 481, .sheet = Sheet::E4, .src = {0, 0, 89, 89}, .anim = {.cells = 5, .step = 90}},
    {.graphic = 481, .sheet = Sheet::E4, .src = {0, 90, 89, 179}, .anim = {.cells = 3, .step = 90}},
};
// clang-format on

}  // namespace

void standin_pictures_stage5(std::vector<StandinPicture>& out) {
    standin_graphic_rows(out, graphic_rows_stage5(), stage5_sheets);
    standin_graphic_rows(out, rule_cells, stage5_sheets);
}
