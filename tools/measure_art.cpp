// measure_art: the two figures of how the play field reads (tools/art_figures.h), per
// stage: the share of play-field pixels on a strong edge 60 frames in, and how many of
// the aircraft's and the enemy bullets' draws stand at 3:1 or more against their ground.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "tools/art_figures.h"

namespace {

bool parse_long(const char* s, long* out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!s[0] || *end) return false;
    *out = v;
    return true;
}

// The frame dimmed, with the pixels on a strong edge in red, as a PPM picture.
bool write_edge_map(const std::string& path, const art_figures::Frame& frame) {
    std::vector<uint8_t> marks;
    art_figures::strong_edge_share(frame, &marks);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", art_figures::SCREEN_W, art_figures::SCREEN_H);
    for (size_t i = 0; i < frame.size(); ++i) {
        const uint32_t p = frame[i];
        const uint8_t rgb[3] = {uint8_t(marks[i] ? 255 : ((p >> 16) & 0xFF) / 3),
                                uint8_t(marks[i] ? 0 : ((p >> 8) & 0xFF) / 3), uint8_t(marks[i] ? 0 : (p & 0xFF) / 3)};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    art_figures::ContrastOptions o;
    bool edges_only = false;
    std::string maps;  // folder for the edge maps
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long n = 0;
        if (a == "--edges-only") {
            edges_only = true;
        } else if (i + 1 < argc && a == "--edge-maps") {
            maps = std::filesystem::absolute(argv[++i]).string();
        } else if (i + 1 < argc && a == "--frames" && parse_long(argv[i + 1], &n) && n > 0) {
            o.frames = n, ++i;
        } else if (i + 1 < argc && a == "--every" && parse_long(argv[i + 1], &n) && n > 0) {
            o.every = n, ++i;
        } else {
            std::fprintf(stderr, "usage: measure_art [--frames N] [--every K] [--edges-only] [--edge-maps DIR]\n");
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::current_path(GetModuleDirectory(), ec);  // beside the picture archives

    std::vector<double> edges;
    bool agree = true;
    std::printf("stage  edges%%  aircraft>=3:1  bullets>=3:1        lowest aircraft  hidden\n");
    for (int stage = 0; stage < 5; ++stage) {
        art_figures::Frame frame;
        const double e = art_figures::stage_edge_share(stage, &frame);
        edges.push_back(e);
        const std::string map = maps + "/stage" + std::to_string(stage + 1) + "_edges.ppm";
        if (!maps.empty() && !write_edge_map(map, frame))
            std::fprintf(stderr, "measure_art: cannot write %s\n", map.c_str());
        if (edges_only) {
            std::printf("%5d  %6.2f\n", stage + 1, 100 * e);
            continue;
        }
        o.stage = stage;
        const art_figures::ContrastTally t = art_figures::stage_contrast(o);
        agree = agree && t.runs_agree;
        std::printf("%5d  %6.2f  %5d/%-5d  %6d/%-6d %5.1f%%  %6.2f:1  %6d\n", stage + 1, 100 * e, t.aircraft_clear,
                    t.aircraft, t.bullets_clear, t.bullets, 100 * t.bullet_share(), t.worst_aircraft, t.hidden);
    }
    std::vector<double> sorted = edges;
    std::sort(sorted.begin(), sorted.end());
    std::printf("edges: median %.2f%%, most %.2f%%\n", 100 * sorted[sorted.size() / 2], 100 * sorted.back());
    if (!agree) {
        std::printf("the two runs of a stage went different ways: contrast figures not valid\n");
        return 1;
    }
    return 0;
}
