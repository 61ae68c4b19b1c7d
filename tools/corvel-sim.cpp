// corvel-sim: the headless harness. Plays one stage through the real scene functions
// without a window and unpaced, with scripted input, and prints state digests; it can
// check that the recorded replay plays back to the same states frame by frame.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "enemies/framework.h"
#include "frame/core/settings.h"
#include "frame/scene.h"
#include "frontend/replay_file.h"
#include "frontend/screens.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/digest.h"
#include "play/game.h"
#include "play/objects/bullets.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/panels.h"
#include "tools/sim_players.h"
#include "tools/sim_stage.h"

namespace {

struct Options {
    int stage = 0;
    int difficulty = 1;
    bool random_input = false;
    bool random_pause = false;
    bool careful = false;
    bool careful_high = false;  // the careful player opens the stage high on the screen
    uint32_t seed = 1;
    long frames = 20000;
    long digest_every = 0;
    long dump_every = 0;
    bool software = false;
    std::string shots_dir;
    long shot_every = 0;
    bool check_playback = false;
    bool stage_given = false;
    int lives = 0;            // 0: the three lives of a new run
    bool full_run = false;    // played as a stage of a full run (the story routes open)
    std::string record_path;  // write the live run as a replay file
    std::string play_path;    // play a replay file back instead of a live run
    std::vector<Options> warm_ups;  // stages played first in the same process (--warm-up)
};

void usage() {
    std::fprintf(stderr,
                 "usage: corvel-sim [--stage S] [--difficulty D] [--input "
                 "none|random:SEED[:pause]|careful:SEED[:high]] [--frames N]\n"
                 "                  [--digest-every K] [--dump-every K] [--draw none|software]\n"
                 "                  [--shots DIR --shot-every K] [--check-playback] [--record FILE]\n"
                 "                  [--lives N] [--full-run] [--warm-up S:D:SEED|S:D:careful:SEED ...]\n"
                 "       corvel-sim --play FILE [--stage S] [--frames N] [--digest-every K] [--dump-every K]\n"
                 "                  [--draw none|software] [--shots DIR --shot-every K] [--warm-up ...]\n");
}

bool parse_long(const char* s, long* out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!s[0] || *end) return false;
    *out = v;
    return true;
}

bool parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (a == "--check-playback") {
            o->check_playback = true;
            continue;
        }
        if (a == "--full-run") {
            o->full_run = true;
            continue;
        }
        if (!v) return false;
        ++i;
        if (a == "--stage" && parse_long(v, &n) && n >= 0 && n <= 4) o->stage = int(n), o->stage_given = true;
        else if (a == "--record") o->record_path = v;
        else if (a == "--play") o->play_path = v;
        else if (a == "--difficulty" && parse_long(v, &n) && n >= 0 && n <= 2) o->difficulty = int(n);
        else if (a == "--frames" && parse_long(v, &n) && n >= 0) o->frames = n;
        else if (a == "--lives" && parse_long(v, &n) && n >= 1 && n <= 99) o->lives = int(n);
        else if (a == "--digest-every" && parse_long(v, &n) && n >= 0) o->digest_every = n;
        else if (a == "--dump-every" && parse_long(v, &n) && n >= 0) o->dump_every = n;
        else if (a == "--shot-every" && parse_long(v, &n) && n >= 0) o->shot_every = n;
        else if (a == "--shots") o->shots_dir = v;
        else if (a == "--draw" && (std::strcmp(v, "none") == 0 || std::strcmp(v, "software") == 0))
            o->software = std::strcmp(v, "software") == 0;
        else if (a == "--warm-up") {
            // Stage, difficulty and input seed of a run played before the real one:
            // S:D:SEED (random input) or S:D:careful:SEED.
            Options w;
            long st = 0, df = 0, sd = 0;
            char tail = 0;
            const bool careful = std::sscanf(v, "%ld:%ld:careful:%ld%c", &st, &df, &sd, &tail) == 3;
            if (!careful && std::sscanf(v, "%ld:%ld:%ld%c", &st, &df, &sd, &tail) != 3) return false;
            if (st < 0 || st > 4 || df < 0 || df > 2 || sd < 0) return false;
            w.stage = int(st);
            w.difficulty = int(df);
            w.random_input = !careful;
            w.careful = careful;
            w.seed = uint32_t(sd);
            o->warm_ups.push_back(w);
        } else if (a == "--input") {
            const std::string in = v;
            if (in == "none") {
                o->random_input = false;
            } else if (in.rfind("careful:", 0) == 0) {
                std::string rest = in.substr(8);
                const size_t colon = rest.find(':');
                if (colon != std::string::npos) {
                    if (rest.substr(colon + 1) != "high") return false;
                    o->careful_high = true;
                    rest = rest.substr(0, colon);
                }
                if (!parse_long(rest.c_str(), &n) || n < 0) return false;
                o->careful = true;
                o->seed = uint32_t(n);
            } else if (in.rfind("random:", 0) == 0) {
                std::string rest = in.substr(7);
                const size_t colon = rest.find(':');
                if (colon != std::string::npos) {
                    if (rest.substr(colon + 1) != "pause") return false;
                    o->random_pause = true;
                    rest = rest.substr(0, colon);
                }
                if (!parse_long(rest.c_str(), &n) || n < 0) return false;
                o->random_input = true;
                o->seed = uint32_t(n);
            } else {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

void enter_stage_live(const Options& o) { sim_enter_stage_live(o.stage, o.difficulty, o.lives, o.full_run); }

// As the replay browser starts the playback of one segment.
void enter_stage_playback(const Options& o, const ReplaySession& recorded) {
    reset_player(0);
    replay_session = recorded;
    continues = 3;
    std::memset(story_flags.flag, 0, sizeof story_flags.flag);
    difficulty = o.difficulty;
    game_mode = o.full_run ? GAME_FULL : GAME_SINGLE;
    stage_index = o.stage;
    play_mode = PLAY_REPLAY;
    players[0].banked_score = 0;
    previous_scene = 4;
    scene = 2;
    scene_first_frame = 1;
}

struct RunResult {
    long frames = 0;
    std::vector<uint64_t> digests;  // after update pass n (index n - 1)
};

RunResult run_stage(const Options& o, bool keep_digests, bool print, size_t max_updates = SIZE_MAX) {
    RunResult r;
    int last_count = -1;
    for (long f = 0; f < o.frames; ++f) {
        MainLoop();
        run_scene_frame();
        ++r.frames;
        const bool in_stage = scene == 2;
        if (frame_count != last_count) {
            last_count = frame_count;
            if (keep_digests || (print && o.digest_every > 0 && frame_count % o.digest_every == 0)) {
                const uint64_t d = play_digest();
                if (keep_digests) r.digests.push_back(d);
                if (print && o.digest_every > 0 && frame_count % o.digest_every == 0)
                    std::printf("frame=%d digest=%016" PRIx64 " %s\n", frame_count, d, play_digest_fields().c_str());
            }
            if (print && o.dump_every > 0 && frame_count % o.dump_every == 0) play_dump(stdout);
        }
        if (print && o.software && !o.shots_dir.empty() && o.shot_every > 0 && r.frames % o.shot_every == 0) {
            char path[1024];
            std::snprintf(path, sizeof path, "%s/frame%06ld.bmp", o.shots_dir.c_str(), r.frames);
            if (!SaveScreenshotBMP(path)) std::fprintf(stderr, "corvel-sim: cannot write %s\n", path);
        }
        if (!in_stage || r.digests.size() >= max_updates) break;
    }
    release_stage_pictures();  // a run cut short leaves the stage loaded
    return r;
}

void print_final_digest() {
    std::printf("final frame=%d digest=%016" PRIx64 " %s\n", frame_count, play_digest(), play_digest_fields().c_str());
}

// The live run as the report would save it: the stage's result stored as the result
// screen stores it, a blank name, then the game's own replay writer.
bool record_replay(const std::string& path) {
    if (scene != 2) {
        replay_session.stage_score[stage_index] = players[0].lives * 1000 + players[0].score;
        replay_session.stars[stage_index] = stage_stars;
    }
    ReplayHeader h;
    std::fill(std::begin(h.name), std::end(h.name), NAME_INDEX_SPACE);
    fill_replay_header(&h, replay_session, story_flags.flag, game_mode, difficulty,
                       sum_stage_scores(replay_session.stage_score, 5));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::error_code ec;
    std::filesystem::remove(path, ec);  // the named file is replaced
    return write_replay_file(path.c_str(), h, replay_session, local);
}

// A replay file played back through the replay browser's own loading path.
int play_replay(Options o) {
    replay_list.assign(1, ReplayHeader{});
    replay_paths.assign(1, o.play_path);
    ReplayHeader h;
    ReplaySession s;
    if (!read_replay_file(o.play_path.c_str(), &h, &s)) {
        std::fprintf(stderr, "corvel-sim: %s is not a valid replay file\n", o.play_path.c_str());
        return 1;
    }
    if (!o.stage_given) {
        o.stage = 0;
        while (o.stage < 4 && !h.present[o.stage]) ++o.stage;
    }
    previous_scene = 4;
    if (!begin_replay_playback(0, o.stage)) {
        std::fprintf(stderr, "corvel-sim: %s holds no stage index %d\n", o.play_path.c_str(), o.stage);
        return 1;
    }
    continues = 3;
    scene = 2;
    scene_first_frame = 1;
    const auto start = std::chrono::steady_clock::now();
    const RunResult back = run_stage(o, false, true);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    print_final_digest();
    std::printf("frames=%ld updates=%d ms=%.1f\n", back.frames, frame_count, ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, &o)) {
        usage();
        return 2;
    }
    // Like the game, run in the program's folder, beside its picture archives.
    if (!o.shots_dir.empty()) o.shots_dir = std::filesystem::absolute(o.shots_dir).string();
    if (!o.record_path.empty()) o.record_path = std::filesystem::absolute(o.record_path).string();
    if (!o.play_path.empty()) o.play_path = std::filesystem::absolute(o.play_path).string();
    std::error_code ec;
    std::filesystem::current_path(GetModuleDirectory(), ec);
    LunaHeadlessOptions h;
    h.draw_mode = o.software ? LunaDrawMode::Software : LunaDrawMode::Null;
    // Silent on every machine: the effects and the music library (which shares our SDL)
    // open SDL's dummy audio driver, never the sound card or ALSA's default device.
    h.audio = true;
    LunaInitHeadless(h);
    scene_loop_setup();
    config_defaults(&config);
    sim_set_bullet_presets();

    // Runs played first, to show that nothing left behind by one stage reaches the next:
    // the real run must print the digests of a fresh process.
    for (const Options& w : o.warm_ups) {
        RandomPlayer warm;
        warm.gen.seed(w.seed);
        CarefulPlayer warm_careful;
        warm_careful.gen.seed(w.seed);
        if (w.careful)
            LunaSetInputScript(
                [&warm_careful](uint64_t frame, std::vector<int>& down) { warm_careful.keys(frame, down); });
        else LunaSetInputScript([&warm](uint64_t frame, std::vector<int>& down) { warm.keys(frame, down); });
        SeedRandom(w.seed);
        enter_stage_live(w);
        Options wo = w;
        wo.frames = o.frames;
        run_stage(wo, false, false);
    }
    LunaSetInputScript({});

    RandomPlayer player;
    player.gen.seed(o.seed);
    player.pauses = o.random_pause;
    CarefulPlayer careful;
    careful.gen.seed(o.seed);
    careful.opens_high = o.careful_high;
    if (o.random_input)
        LunaSetInputScript([&player](uint64_t frame, std::vector<int>& down) { player.keys(frame, down); });
    if (o.careful)
        LunaSetInputScript([&careful](uint64_t frame, std::vector<int>& down) { careful.keys(frame, down); });

    // The library seeds its generator from the clock; a fixed seed keeps runs repeatable.
    SeedRandom(o.seed);
    if (!o.play_path.empty()) {
        LunaSetInputScript({});
        const int status = play_replay(o);
        scene_loop_shutdown();
        LunaShutdownHeadless();
        return status;
    }
    enter_stage_live(o);
    const auto start = std::chrono::steady_clock::now();
    const RunResult live = run_stage(o, o.check_playback, true);
    const auto stop = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
    print_final_digest();
    std::printf("frames=%ld updates=%zu ms=%.1f\n", live.frames,
                live.digests.empty() ? size_t(frame_count) : live.digests.size(), ms);

    int status = 0;
    if (!o.record_path.empty() && !record_replay(o.record_path)) {
        std::fprintf(stderr, "corvel-sim: cannot write %s\n", o.record_path.c_str());
        status = 1;
    }
    if (o.check_playback) {
        const ReplaySession recorded = replay_session;
        LunaSetInputScript({});
        SeedRandom(o.seed ^ 0x5a5a5a5au);  // playback must not depend on the generator's state
        enter_stage_playback(o, recorded);
        Options po = o;
        po.frames = o.frames * 4 + 1000;  // no pause in playback: never more frames than live
        po.shots_dir.clear();
        const RunResult back = run_stage(po, true, false, live.digests.size());
        const size_t n = std::min(live.digests.size(), back.digests.size());
        for (size_t i = 0; i < n; ++i) {
            if (live.digests[i] != back.digests[i]) {
                std::printf("playback differs at frame=%zu live=%016" PRIx64 " playback=%016" PRIx64 "\n", i + 1,
                            live.digests[i], back.digests[i]);
                status = 1;
                break;
            }
        }
        if (status == 0 && back.digests.size() < live.digests.size()) {
            std::printf("playback ended after %zu of %zu frames\n", back.digests.size(), live.digests.size());
            status = 1;
        }
        if (status == 0) std::printf("playback matches: %zu frames\n", n);
    }
    scene_loop_shutdown();
    LunaShutdownHeadless();
    std::fflush(stdout);
    return status;
}
