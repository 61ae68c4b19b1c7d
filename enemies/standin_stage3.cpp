// Stand-in pictures of stage index 2's enemy and boss sheets: every cell its graphic
// rows draw, labelled with the graphic id (turned sprites carry an arrow).
#include <string>

#include "enemies/standin_sheets.h"

namespace {

const char* const stage3_sheets[] = {"enemy03", "enemy03_2", "boss03_3", "", "", "", "", "", "", "boss03", "boss03_2"};

}  // namespace

void standin_pictures_stage3(std::vector<StandinPicture>& out) {
    add_standin_graphic_rows(out, graphic_rows_stage3(), stage3_sheets);
    // Graphic 335 picks its cell by the enemy's angle (three columns) and age (two rows).
    StandinPicture& e1 = standin_sheet_named(out, "enemy03_2");
    for (int top : {120, 200}) {
        for (int left : {0, 100, 200}) {
            add_standin_cell(e1, left, top, left + 99, top + 79,
                             "335:" + std::to_string(left) + "," + std::to_string(top), false);
        }
    }
}
