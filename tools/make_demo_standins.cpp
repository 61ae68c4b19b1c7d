// make_demo_standins OUT: records the stand-in demonstration and writes it to OUT/demo.rpl,
// leaving a file that already holds the same bytes alone. The recording runs in a scratch
// folder of its own that holds only the music library, so neither the data files nor the
// settings beside the program (nor anything else lying about) can change it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/demo_record.h"

namespace {

bool holds(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card is ever opened
    std::error_code ec;
    const std::filesystem::path out = std::filesystem::absolute(argv[1], ec) / "demo.rpl";
    const std::filesystem::path here = std::filesystem::current_path(ec);
    char pattern[] = "/tmp/corvel_demo_XXXXXX";
    if (ec || !mkdtemp(pattern)) {
        std::fprintf(stderr, "make_demo_standins: cannot make a scratch folder\n");
        return 1;
    }
    // The start-up complains without the music library; it plays nothing here either way.
    std::filesystem::create_symlink(out.parent_path() / "Ayame.dll", std::filesystem::path(pattern) / "Ayame.dll", ec);
    std::filesystem::current_path(pattern, ec);
    LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Null, false});
    const DemoRecording rec = record_demo();
    LunaShutdownHeadless();
    std::filesystem::current_path(here, ec);
    std::filesystem::remove_all(pattern, ec);
    if (!rec.ok) {
        std::fprintf(stderr, "make_demo_standins: %s\n", rec.error.c_str());
        return 1;
    }

    const bool same = holds(out, rec.bytes);
    if (!same && !LunaWriteFileAtomic(out.c_str(), rec.bytes.data(), rec.bytes.size(), 0644)) {
        std::fprintf(stderr, "make_demo_standins: cannot write %s\n", out.c_str());
        return 1;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("make_demo_standins: demo.rpl, %zu bytes, stages", rec.bytes.size());
    for (const DemoStage& s : rec.stages) std::printf(" %d (seed %u)", s.end_pass, s.seed);
    std::printf(", %s (%lld ms)\n", same ? "unchanged" : "rewritten", static_cast<long long>(ms.count()));
    return 0;
}
