// make_standins OUT: writes the stand-in picture archives the game reads into the folder
// OUT, from the picture lists of every module. Files already up to date are left alone.
#include <chrono>
#include <cstdio>

#include "frame/standins/standin.h"
#include "frame/standins/standin_art.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::vector<StandinPicture> pictures = all_standin_pictures();
    for (const std::string& fault : check_standin_pictures(pictures))
        std::fprintf(stderr, "make_standins: warning: %s\n", fault.c_str());
    int written = write_standin_archives(argv[1], pictures);
    if (written < 0) {
        std::fprintf(stderr, "make_standins: cannot write the archives into %s\n", argv[1]);
        return 1;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("make_standins: %zu pictures, %d of %zu archives rewritten (%lld ms)\n", pictures.size(), written,
                std::size(standin_archive_names), static_cast<long long>(ms));
    return 0;
}
