// Stand-in sheets from graphic rows: every cell a row draws (each animation step too),
// labelled with its graphic id, an arrow on turned sprites.
#pragma once

#include <span>
#include <vector>

#include "enemies/graphics.h"
#include "frame/standin.h"

constexpr int SHEET_COUNT = 11;  // E0..E8, B0, B1

// Adds the cells of rows to the "cvl1.dat" pictures named by sheets (one name per sheet
// label, "" for a label the stage leaves empty); a picture already in out gains them.
void standin_graphic_rows(std::vector<StandinPicture>& out, std::span<const GraphicElement> rows,
                          const char* const (&sheets)[SHEET_COUNT]);
