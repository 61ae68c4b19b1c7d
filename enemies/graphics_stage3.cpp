// Graphic rows of stage index 2's art set; filled in with that stage.
#include "enemies/graphics.h"

std::span<const GraphicElement> graphic_rows_stage3() { return {}; }
