// Helpers that turn graphic rows into stand-in sheets: every cell a row draws, each
// animation step included, labelled with its graphic id.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "enemies/graphics.h"
#include "frame/standin.h"

// The "cvl1.dat" picture of that name in out, appended empty when not listed yet.
StandinPicture& standin_sheet_named(std::vector<StandinPicture>& out, const char* name);
// Adds a cell given as the game draws it (last column and row included); a cell that is
// already listed takes the new label as well. The sheet grows to hold it.
void add_standin_cell(StandinPicture& p, int l, int t, int r_incl, int b_incl, const std::string& label, bool arrow);
// Every cell of one row: the source and each animation step.
void add_standin_row_cells(StandinPicture& p, const GraphicElement& row);
// Every row onto its sheet; sheets[k] names the picture of Sheet k ("" for none).
void add_standin_graphic_rows(std::vector<StandinPicture>& out, std::span<const GraphicElement> rows,
                              const char* const sheets[11]);
