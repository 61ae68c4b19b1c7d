// The stand-in picture lists of every module, gathered in one place: a new module adds
// its function to the table.
#include "frame/standins/standin.h"

std::vector<StandinPicture> all_standin_pictures() {
    // clang-format off
    static void (*const gatherers[])(std::vector<StandinPicture>&) = {
        standin_pictures_frame,
        standin_pictures_play,
        standin_pictures_enemies,
        standin_pictures_stage2,
        standin_pictures_stage3,
        standin_pictures_stage4,
        standin_pictures_stage5,
        standin_pictures_stages,
        standin_pictures_frontend,
        standin_pictures_screens,  // after the front-end's: it adds to their "title3"
        standin_pictures_play_stages,  // keep last: it fills only the gaps
    };
    // clang-format on
    std::vector<StandinPicture> out;
    for (auto gather : gatherers) gather(out);
    return out;
}
