// Graphic rows of stage index 1's art set; filled in with that stage.
#include "enemies/graphics.h"

std::span<const GraphicElement> graphic_rows_stage2() { return {}; }
