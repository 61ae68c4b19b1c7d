// Graphic rows of stage index 3's art set; filled in with that stage.
#include "enemies/graphics.h"

std::span<const GraphicElement> graphic_rows_stage4() { return {}; }
