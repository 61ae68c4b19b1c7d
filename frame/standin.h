// Descriptions of the pictures the code loads, so the build can generate stand-in art
// that covers every source rectangle drawn. Each module lists its own pictures.
#pragma once

#include <string>
#include <vector>

struct StandinCell {
    int left, top, right, bottom;  // source rectangle in pixels
    std::string label;             // written into the cell
};

enum class StandinStyle {
    Cells,    // transparent ground, each cell outlined in its own colour and labelled
    Text,     // transparent ground, each cell's label written large (menu items, digits, letters)
    Opaque,   // an opaque painted picture (backgrounds, panels), labelled with its name
    Black,    // opaque black
};

struct StandinPicture {
    std::string archive;  // "cvl1.dat" ...
    std::string name;
    int width = 0, height = 0;
    StandinStyle style = StandinStyle::Cells;
    std::vector<StandinCell> cells;
};

// One per module; the generator (tools/) gathers them all.
void standin_pictures_frame(std::vector<StandinPicture>& out);
void standin_pictures_stages(std::vector<StandinPicture>& out);
