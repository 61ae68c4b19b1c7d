// corvel-gallery: pictures of every screen. Runs the screen tour headless in the software
// draw mode, in a scratch folder beside the program's data, and writes one picture per
// stop into DIR (screen-NAME.bmp), and the start-up dialogs as the window shows them
// (dialog-NAME.ppm). Prints the stops it reached; fails when one was missed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/dialogs.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "tools/road.h"
#include "tools/screen_tour.h"

namespace {

bool write_ppm(const std::string& path, const std::vector<uint32_t>& argb, int width, int height) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb[size_t(y) * size_t(width) + size_t(x)];
            row[size_t(x) * 3] = uint8_t(p >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(p >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(p);
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

void paint_dialog(HWND dialog, const std::string& path) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!LunaDialogPaint(dialog, pixels, &w, &h) || !write_ppm(path, pixels, w, h))
        std::fprintf(stderr, "corvel-gallery: cannot write %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvel-gallery DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out, ec);
    char pattern[] = "/tmp/corvel_gallery_XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("corvel-gallery: mkdtemp");
        return 1;
    }
    const fs::path scratch = pattern;
    if (!road_prepare_folder(GetModuleDirectory(), scratch)) {
        std::fprintf(stderr, "corvel-gallery: cannot prepare %s\n", scratch.c_str());
        return 1;
    }
    fs::current_path(scratch);

    LunaHeadlessOptions h;
    h.draw_mode = LunaDrawMode::Software;
    h.audio = true;  // SDL's dummy audio driver: silent on every machine
    LunaInitHeadless(h);
    // The start-up dialog opens on a fresh folder: painted as it opens, with its extra
    // options shown, and the game information it opens.
    LunaSetDialogScript([&out](HWND dialog, int id) {
        if (id == IDD_OPTIONS) {
            paint_dialog(dialog, (out / "dialog-options.ppm").string());
            LunaDialogClick(dialog, IDC_EXTRA_OPTIONS);
            paint_dialog(dialog, (out / "dialog-options-extra.ppm").string());
            LunaDialogClick(dialog, IDC_GAME_INFO);
        } else if (id == IDD_GAME_INFO) {
            paint_dialog(dialog, (out / "dialog-game-info.ppm").string());
        }
    });
    const ScreenTourRun run = run_screen_tour([&out](const std::string& name) {
        const fs::path path = out / ("screen-" + name + ".bmp");
        if (!SaveScreenshotBMP(path.c_str())) std::fprintf(stderr, "corvel-gallery: cannot write %s\n", path.c_str());
    });
    LunaSetDialogScript({});
    LunaShutdownHeadless();
    fs::current_path("/");
    fs::remove_all(scratch, ec);

    for (const std::string& name : run.stops) std::printf("%s\n", name.c_str());
    const std::vector<std::string>& all = screen_tour_stops();
    if (run.stops != all || !run.missed.empty()) {
        std::fprintf(stderr, "corvel-gallery: the tour reached %zu of its %zu stops; waited in vain for %s\n",
                     run.stops.size(), all.size(), run.missed.c_str());
        return 1;
    }
    return 0;
}
