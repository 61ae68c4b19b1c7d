// Pictures loaded by the scene loop and the transitions.
#include "frame/standins/standin.h"

void standin_pictures_frame(std::vector<StandinPicture>& out) {
    // "black": the transitions' bricks and fades, and the backgrounds' overlays.
    // clang-format off
    out.push_back({"cvl1.dat", "black", 256, 256, StandinStyle::Black,
                   {
                       {0, 128, 80, 168, "brick", false, false, StandinShape::Brick},
                       {128, 0, 148, 20, "fade"},
                       {192, 0, 212, 20, "stepped fade"},
                       {192, 192, 255, 255, "band"},
                       {128, 128, 150, 150, "darkening"},
                       {128, 192, 150, 242, "overlay"},
                       {192, 128, 222, 158, "dusk"},
                   }});
    // "side": the panels left and right of the play field.
    out.push_back({"cvl2.dat", "side", 640, 480, StandinStyle::Opaque,
                   {
                       {0, 0, 120, 480, "side left", false, false, StandinShape::Bezel},
                       {520, 0, 640, 480, "side right", false, false, StandinShape::Bezel},
                   }});
    // clang-format on
}
