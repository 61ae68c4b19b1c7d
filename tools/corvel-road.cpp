// corvel-road: the whole game road, headless. A live full run from the title through the
// five stages, the ending, the report and the ranking, then the saved replay played from
// the replay browser from the stages given; prints every scene change with the files
// written on the way and compares each played-back stage with the live one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/road.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: corvel-road [--difficulty D] [--lives N] [--seed S] [--from S1,S2,...]\n"
                 "                   [--again] [--dir DIR] [--frames N]\n");
}

// Takes the whole string or nothing: empty text, trailing characters and values outside lo..hi all
// return false and leave *out untouched. strtol clamps a number too large for a long, so with hi
// below LONG_MAX the range test rejects overflow too.
bool parse_int(const char* s, long lo, long hi, long* out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!s[0] || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Stage numbers run 0 to 4, in the order given, and repeats are kept. Items are appended as they
// parse, so *out may hold the earlier ones when a later one fails.
bool parse_stages(const std::string& list, std::vector<int>* out) {
    size_t at = 0;
    // The test is <= so that an empty list or a trailing comma yields one empty item, which
    // parse_int refuses. For "0,2" the items start at 0 and 2, then at becomes 4, past the size of
    // 3, and the loop ends.
    while (at <= list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        long n = 0;
        if (!parse_int(list.substr(at, comma - at).c_str(), 0, 4, &n)) return false;
        out->push_back(int(n));
        at = comma + 1;
    }
    return true;
}

const char* scene_name(int s) {
    switch (s) {
    case SCENE_OPENING: return "opening";
    case SCENE_GAME: return "stage";
    case SCENE_TITLE: return "title";
    case SCENE_REPLAYS: return "replays";
    case SCENE_RESULT: return "result";
    case SCENE_REPORT: return "report";
    case SCENE_RANKING: return "ranking";
    case SCENE_SETTINGS: return "settings";
    case SCENE_ENDING: return "ending";
    default: return "?";
    }
}

}  // namespace

int main(int argc, char** argv) {
    RoadOptions o;
    // Stands unless --from replaces it.
    o.playback_from = {0, 2, 4};
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--again") {
            o.run_again = true;
            continue;
        }
        // Every option but --again takes the next argument as its value. At the end of the line v
        // is null, which makes ok false and leads to the usage text.
        const char* v = i + 1 < argc ? argv[++i] : nullptr;
        long n = 0;
        bool ok = v != nullptr;
        // The comma operator stores n even when parsing failed; that does no harm, as a false ok
        // returns before the options are used.
        if (ok && a == "--difficulty") ok = parse_int(v, 0, 2, &n), o.difficulty = int(n);
        else if (ok && a == "--lives") ok = parse_int(v, 0, 10, &n), o.lives = int(n);
        else if (ok && a == "--seed") ok = parse_int(v, 0, 0x7fffffff, &n), o.seed = uint32_t(n);
        else if (ok && a == "--frames") ok = parse_int(v, 1, 100000000, &n), o.frame_limit = n;
        else if (ok && a == "--from") o.playback_from.clear(), ok = parse_stages(v, &o.playback_from);
        else if (ok && a == "--dir") dir = v;
        else ok = false;
        if (!ok) {
            usage();
            return 2;
        }
    }
    const std::filesystem::path game_dir = GetModuleDirectory();
    const bool scratch = dir.empty();
    if (scratch) {
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char pattern[] = "/tmp/corvel_road_XXXXXX";
        if (!mkdtemp(pattern)) return 1;
        dir = pattern;
    }
    // Done before the change of folder, so a relative --dir is still taken from where the program
    // was started.
    if (!road_prepare_folder(game_dir, dir)) {
        std::fprintf(stderr, "corvel-road: cannot prepare %s\n", dir.c_str());
        return 1;
    }
    std::filesystem::current_path(dir);
    LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Null, false});
    // Only run_road is timed, not the folder preparation or the library's start and shutdown.
    const auto start = std::chrono::steady_clock::now();
    const RoadRun run = run_road(o);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    LunaShutdownHeadless();

    for (const RoadStep& s : run.steps) {
        std::printf("-> %-8s stage=%d mode=%-2d objects=%zu%s%s", scene_name(s.scene), s.stage, s.play_mode,
                    s.live_objects, s.system_written ? " system.dat" : "", s.ranking_written ? " ranking.dat" : "");
        if (s.replays_added) std::printf(" +%d replay", s.replays_added);
        std::printf("\n");
    }
    // Starts from whether the run finished; the checks below can only turn it to 1, never back to
    // 0.
    int status = run.finished ? 0 : 1;
    for (int k = 0; k < STAGE_COUNT; ++k) {
        const RoadStage& s = run.live[k];
        std::printf("live stage %d: %s passes=%zu score=%d lives=%d banked=%d stars=%d", k,
                    !s.played   ? "not played"
                    : s.cleared ? "cleared"
                                : "lost",
                    s.digests.size(), s.score, s.lives, s.banked, s.stars);
        if (s.game_over_pass) std::printf(" game over after pass %ld", s.game_over_pass);
        std::printf("\n");
        std::printf("  story flags:");
        for (int f = 0; f < 100; ++f)
            if (s.flags[f]) std::printf(" %d", f);
        std::printf("\n");
    }
    std::printf("ending=%d replay=%s\n", run.ending, run.replay_name.empty() ? "(none)" : run.replay_name.c_str());
    for (const RoadPlayback& p : run.playbacks) {
        std::printf("%s from %d:", p.live ? "live again" : "playback", p.from);
        // An absent stage is reported without touching status, and its other fields are not
        // printed.
        if (p.absent) {
            std::printf(" not in the replay\n");
            continue;
        }
        std::printf(" stages");
        for (int s : p.stages) std::printf(" %d", s);
        std::printf(", %ld passes", p.passes);
        if (p.after_game_over) std::printf(" (and %ld after the game over)", p.after_game_over);
        std::printf(": %s\n", p.mismatch.empty() ? "match" : p.mismatch.c_str());
        if (!p.mismatch.empty()) status = 1;
    }
    // One playback is expected per starting stage, plus one for --again: the defaults with --again
    // need 3 + 1 = 4. Fewer or more fails the run even if those present match.
    if (run.playbacks.size() != o.playback_from.size() + (o.run_again ? 1 : 0)) status = 1;
    std::printf("difficulty=%d frames=%ld ms=%.0f %s\n", o.difficulty, run.frames, ms,
                run.finished ? "finished" : "NOT FINISHED");
    // Steps out of the folder before it may be deleted. Only a scratch folder is removed; one
    // named with --dir stays with its files.
    std::filesystem::current_path(game_dir);
    if (scratch) std::filesystem::remove_all(dir);
    return status;
}
