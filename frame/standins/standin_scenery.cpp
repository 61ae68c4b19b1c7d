// The scenery under play: the stages' backgrounds and the side panels.
#include "frame/standins/standin_paint.h"

namespace standin_paint {

bool paint_scenery(StandinImage&, const StandinPicture&) { return false; }

}  // namespace standin_paint
