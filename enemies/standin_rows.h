// Stand-in sheets drawn from graphic rows: every cell a row draws (each animation step
// too) labelled with its graphic id, turned sprites with an arrow.
#pragma once

#include <span>
#include <vector>

#include "enemies/graphics.h"
#include "frame/standin.h"

// sheet_names gives the picture of each Sheet label (E0..E8, B0, B1); "" skips the label.
void add_standin_graphic_rows(std::vector<StandinPicture>& out, std::span<const GraphicElement> rows,
                              const char* const sheet_names[11]);
