// Stand-in pictures of the opening and the settings screen: every cell they draw, with
// its words and digits written in it.
#include <algorithm>
#include <string>

#include "frame/standin.h"
#include "frontend/opening.h"

namespace {

void box(StandinPicture& p, int l, int t, int w, int h, const std::string& label, bool backdrop = false) {
    p.cells.push_back({l, t, l + w, t + h, label, false, backdrop});
}

void opaque(std::vector<StandinPicture>& out, const char* archive, const char* name, int w, int h) {
    out.push_back({archive, name, w, h, StandinStyle::Opaque, {}});
}

void opening_pictures(std::vector<StandinPicture>& out) {
    for (const OpeningPicture& p : OPENING_SURFACES) {
        // The second scene's picture is narrower: it drifts in from the left.
        opaque(out, p.archive, p.name, std::string(p.name) == "bgp_op02" ? 520 : 640, 480);
    }
    opaque(out, "cvl1.dat", "bgp_op06", 512, 512);
    StandinPicture flight{"cvl1.dat", "bgp_op07", 450, 150, StandinStyle::Cells, {}};
    for (int f = 0; f < 3; ++f) box(flight, 150 * f, 0, 150, 150, "FLIGHT " + std::to_string(f + 1));
    out.push_back(flight);

    StandinPicture op{"cvl4.dat", "op", 350, 430, StandinStyle::Text, {}};
    const char* first[4] = {"SCENE 1 CAPTION", "SCENE 2 CAPTION", "SCENE 3 CAPTION", "SCENE 3 SECOND CAPTION"};
    for (int r = 0; r < 4; ++r) box(op, 0, 100 * r, 350, 100, first[r]);
    box(op, 0, 400, 240, 30, "PRESENTS");
    out.push_back(op);
    StandinPicture op2{"cvl4.dat", "op2", 350, 300, StandinStyle::Text, {}};
    const char* second[3] = {"SCENE 4 CAPTION", "SCENE 5 CAPTION", "SCENE 5 SECOND CAPTION"};
    for (int r = 0; r < 3; ++r) box(op2, 0, 100 * r, 350, 100, second[r]);
    out.push_back(op2);
}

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
    // The background is tiled under the window: one blank cell keeps its name small.
    StandinPicture background{"cvl2.dat", "bgp_config", 640, 480, StandinStyle::Opaque, {}};
    box(background, 0, 0, 640, 480, " ");
    out.push_back(background);
    StandinPicture window{"cvl1.dat", "config_window", 420, 360, StandinStyle::Text, {}};
    box(window, 0, 0, 420, 360, " ", true);
    out.push_back(window);

    // "title3" is shared with the title and the result, which list its digits.
    bool is_new = false;
    StandinPicture& t = shared_sheet(out, "cvl1.dat", "title3", 400, 490, &is_new);
    if (is_new)
        for (int d = 0; d < 10; ++d) box(t, 18 * d, 0, 18, 24, std::to_string(d));
    // Items 2, 4 and 5 show their choices over the right of their label cells.
    const char* labels[7] = {"FULL COLOR SCREEN", "FULL COLOR TEXTURE", "SCREEN", "BGM VOLUME",
                             "SE VOLUME",         "PAD BUTTONS",        "BACK TO TITLE"};
    const int label_widths[7] = {200, 200, 120, 120, 120, 200, 200};
    for (int i = 0; i < 7; ++i) box(t, 0, 30 + 30 * i, label_widths[i], 30, labels[i]);
    box(t, 200, 180, 200, 30, "SHOW TALKS");
    box(t, 200, 30, 20, 30, "#");
    box(t, 220, 30, 20, 30, "/");
    box(t, 240, 30, 40, 30, "ON");
    box(t, 280, 30, 40, 30, "OFF");
    box(t, 200, 60, 120, 30, "FULL SCREEN");
    box(t, 320, 60, 80, 30, "WINDOW");
    const char* pad_rows[3] = {"Z (SHOT)", "X (ROCKET)", "T (PAUSE)"};
    for (int k = 0; k < 3; ++k) box(t, 200, 90 + 30 * k, 200, 30, pad_rows[k]);
    box(t, 0, 240, 400, 200, " ", true);
    box(t, 20, 250, 360, 40, "JOYSTICK BUTTONS");
    box(t, 0, 440, 250, 25, "PRESS A PAD BUTTON");
    box(t, 250, 440, 130, 50, "CONFIG");
}

}  // namespace

void standin_pictures_screens(std::vector<StandinPicture>& out) {
    opening_pictures(out);
    config_pictures(out);
}
