// Stand-in pictures of the settings screen: every cell it draws, with its words and
// digits written in it.
#include <algorithm>
#include <string>

#include "frame/standins/standin.h"

namespace {

// The sheet of that name when one is listed already (grown to w x h at least), else a new one.
StandinPicture& shared_sheet(std::vector<StandinPicture>& out, const char* archive, const char* name, int w, int h,
                             bool* is_new) {
    auto found = std::find_if(out.begin(), out.end(),
                              [&](const StandinPicture& p) { return p.archive == archive && p.name == name; });
    *is_new = found == out.end();
    if (*is_new) {
        out.push_back({archive, name, w, h, StandinStyle::Text, {}});
        return out.back();
    }
    found->width = std::max(found->width, w);
    found->height = std::max(found->height, h);
    return *found;
}

void config_pictures(std::vector<StandinPicture>& out) {
    // The background is tiled under the window, drifting.
    out.push_back({"cvl2.dat", "bgp_config", 640, 480, StandinStyle::Opaque, {}});
    StandinPicture window{"cvl1.dat", "config_window", 420, 360, StandinStyle::Text, {}};
    add_look(window, 0, 0, 420, 360, " ", StandinLook::Panel);
    out.push_back(window);

    // "title3" is shared with the title and the result, which list its digits.
    bool is_new = false;
    StandinPicture& t = shared_sheet(out, "cvl1.dat", "title3", 400, 490, &is_new);
    if (is_new)
        for (int d = 0; d < 10; ++d) add_box(t, 18 * d, 0, 18, 24, std::to_string(d));
    // Items 2, 4 and 5 show their choices over the right of their label cells.
    // Short enough for one size of lettering in the narrowest of them.
    const char* labels[7] = {"32-BIT SCREEN", "32-BIT TEXTURE", "SCREEN",       "MUSIC",
                             "SOUNDS",        "PAD BUTTONS",    "BACK TO TITLE"};
    const int label_widths[7] = {200, 200, 120, 120, 120, 200, 200};
    for (int i = 0; i < 7; ++i) add_box(t, 0, 30 + 30 * i, label_widths[i], 30, labels[i]);
    add_box(t, 200, 180, 200, 30, "SHOW TALKS");
    add_look(t, 200, 30, 20, 30, " ", StandinLook::Button);  // one step of a volume bar
    add_box(t, 220, 30, 20, 30, "/");
    add_box(t, 240, 30, 40, 30, "ON");
    add_box(t, 280, 30, 40, 30, "OFF");
    add_box(t, 200, 60, 120, 30, "FULLSCREEN");
    add_box(t, 320, 60, 80, 30, "WINDOW");
    const char* pad_rows[3] = {"Z (SHOT)", "X (ROCKET)", "T (PAUSE)"};
    for (int k = 0; k < 3; ++k) add_box(t, 200, 90 + 30 * k, 200, 30, pad_rows[k]);
    add_look(t, 0, 240, 400, 200, " ", StandinLook::Panel);
    add_box(t, 20, 250, 360, 40, "JOYSTICK BUTTONS");
    add_box(t, 0, 440, 250, 25, "PRESS A PAD BUTTON");
    add_box(t, 250, 440, 130, 50, "CONFIG");
}

}  // namespace

void standin_pictures_screens(std::vector<StandinPicture>& out) { config_pictures(out); }
