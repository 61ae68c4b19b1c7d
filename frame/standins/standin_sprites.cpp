// What moves in play, painted for the part it plays: the aircraft, its shots and rockets,
// the enemies and their parts, bullets, coins and effects.
#include "frame/standins/standin_paint.h"

namespace standin_paint {

bool paint_sprite_cell(StandinImage&, const StandinPicture&, const StandinCell&, size_t) { return false; }

}  // namespace standin_paint
