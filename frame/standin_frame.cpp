// Pictures of the scene loop: the fade texture and the side panels.
#include "frame/standin.h"

void standin_pictures_frame(std::vector<StandinPicture>& out) {
    out.push_back({"cvl1.dat", "black", 256, 256, StandinStyle::Black, {}});
    out.push_back({"cvl2.dat", "side", 640, 480, StandinStyle::Opaque, {}});
}
