// The whole game road driven through the real scene loop, headless and unpaced: the
// opening, the title, a live full run of the five stages with the careful player, the
// stage results, the ending, the report (ranking name, save prompt accepted, replay
// name), the ranking view and back to the title; then the saved replay played from the
// replay browser from chosen stages, every update pass compared with the live run's.
// Menus are stepped with single key presses read off each screen's own state.
#pragma once

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "frame/core/settings.h"
#include "frame/scene.h"
#include "frontend/replay_file.h"
#include "frontend/report.h"
#include "frontend/screens.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/digest.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/stage_table.h"
#include "tools/sim_players.h"

struct RoadOptions {
    int difficulty = 1;
    // A generous player: after every frame of a stage the lives are brought back up to
    // this many, in the live run and in playback alike, so the replay still repeats. At
    // most 10, the most play ever reaches: a file with more is refused. 0: the lives the
    // game gives, and a continue offered is declined.
    int lives = 10;
    uint32_t seed = 1;              // the library's generator and the careful player
    std::vector<int> playback_from; // stages the saved replay is played from, in order
    bool run_again = false;         // then a second live run, which must repeat the first
    long frame_limit = 600000;      // the road is given up after this many frames
};

// One scene change of the road: the scene entered and what happened on the way.
struct RoadStep {
    int scene = 0;
    int stage = 0;        // stage_index as the scene is entered
    int play_mode = 0;
    bool system_written = false;   // "system/system.dat" written since the step before
    bool ranking_written = false;  // "system/ranking.dat"
    int replays_added = 0;         // files added to "replay"
    size_t live_objects = 0;       // pictures and models alive between the two scenes
};

struct RoadStage {
    bool played = false;
    bool cleared = false;
    std::vector<uint64_t> digests;  // after each update pass (story flags left out)
    // The pass in whose frame the continue panel opened (0: never). Playback ends a lost
    // stage in that frame where the live run offers the continue, and the closing fade
    // runs partly under the panel: from this pass on nothing is compared.
    long game_over_pass = 0;
    uint8_t flags[100] = {};        // story flags as the stage ended
    int32_t score = 0, lives = 0, banked = 0, stars = 0;
};

struct RoadPlayback {
    bool live = false;        // the second live run rather than a playback
    bool absent = false;      // the replay holds no such stage: nothing was played
    int from = 0;
    std::vector<int> stages;  // stages played, in order
    long passes = 0;          // update passes compared
    long after_game_over = 0; // passes after a game over, not compared
    std::string mismatch;     // the first difference, empty when every pass matched
};

struct RoadRun {
    std::vector<RoadStep> steps;
    RoadStage live[STAGE_COUNT];
    std::vector<RoadPlayback> playbacks;
    int ending = 0;
    long frames = 0;
    size_t baseline_objects = 0;  // alive after the scene loop's set-up
    bool finished = false;      // back at the title with everything done
    std::string replay_name;    // the file the report saved
};

// Scratch folder for a road: every data file of game_dir linked in and the game's three
// folders made (the start-up makes them beside the program, not in the current folder),
// so the settings, progress, ranking and replays start afresh.
inline bool road_prepare_folder(const std::filesystem::path& game_dir, const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return false;
    for (const char* sub : {"replay", "screen", "system"}) std::filesystem::create_directory(dir / sub, ec);
    for (const auto& entry : std::filesystem::directory_iterator(game_dir, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext != ".dat" && name != "demo.rpl" && name != "Ayame.dll") continue;
        if (name == "config.dat") continue;
        std::error_code link_ec;
        std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), dir / name, link_ec);
    }
    return !ec;
}

namespace road_detail {

struct FileMark {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::vector<uint8_t> bytes;
    bool operator!=(const FileMark& o) const { return exists != o.exists || time != o.time || bytes != o.bytes; }
};

inline FileMark mark_of(const char* path) {
    FileMark m;
    std::error_code ec;
    m.time = std::filesystem::last_write_time(path, ec);
    if (ec) return m;
    m.exists = true;
    // Opened as the game opens its files: what is no regular file has no bytes to compare.
    FILE* in = open_file_for_reading(path).file;
    if (!in) return m;
    uint8_t chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) m.bytes.insert(m.bytes.end(), chunk, chunk + n);
    std::fclose(in);
    return m;
}

inline std::set<std::string> replay_names() {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("replay", ec)) out.insert(e.path().filename().string());
    return out;
}

// The play digest with the story flags left out: playback starts with the flags the run
// ended with (as the file stores them), while the live run gathers them stage by stage.
inline uint64_t digest_without_flags() {
    const StoryFlags kept = story_flags;
    std::memset(story_flags.flag, 0, sizeof story_flags.flag);
    const uint64_t d = play_digest();
    story_flags = kept;
    return d;
}

enum Phase { LIVE, PLAYBACK, AGAIN, DONE };

struct Driver {
    RoadOptions options;
    RoadRun* run = nullptr;
    CarefulPlayer careful;
    Phase phase = LIVE;
    std::deque<int> queue;  // stages still to play back from
    bool key_down = false;  // a key was held last frame: let go before the next press

    int last_scene = -1, last_stage = -1;
    int last_count = 0;
    FileMark system_mark, ranking_mark;
    std::set<std::string> replays;

    void tap(std::vector<int>& down, int key) {
        if (key_down) {
            key_down = false;
            return;
        }
        down.push_back(key);
        key_down = true;
    }
    // Presses toward value == want, then confirm.
    void steer(std::vector<int>& down, int value, int want, int confirm = 'Z') {
        tap(down, value < want ? VK_DOWN : value > want ? VK_UP : confirm);
    }

    int listed_replay() const {
        for (size_t i = 0; i < replay_paths.size(); ++i) {
            const std::string& p = replay_paths[i];
            const std::string& n = run->replay_name;
            if (!n.empty() && p.size() >= n.size() && p.compare(p.size() - n.size(), n.size(), n) == 0) return int(i);
        }
        return -1;
    }

    void keys(std::vector<int>& down) {
        if (scene_first_frame) return;
        switch (scene) {
        case SCENE_OPENING: tap(down, 'Z'); break;
        case SCENE_TITLE:
            if (title_record.state == 10) steer(down, title_record.cursor, phase == PLAYBACK ? 3 : 0);
            else if (title_record.state == 30) steer(down, title_record.cursor, options.difficulty);
            break;
        case SCENE_GAME:
            if (phase != LIVE && phase != AGAIN) break;
            // Out of lives (a player that is not kept alive): the continue is declined,
            // which ends the run as game over.
            if (continue_active) {
                tap(down, continue_choice == 0 ? int(VK_RIGHT) : int('Z'));
                break;
            }
            key_down = false;
            careful.keys(0, down);
            break;
        case SCENE_RESULT:
            if (result_record.state == 10 || result_record.state == 80) tap(down, 'Z');
            break;
        case SCENE_ENDING:
            if (ending_record.state >= 10) tap(down, 'Z');
            break;
        case SCENE_REPORT:
            if (result_para.state == 10 || result_para.state == 30 || result_para.state == 50 ||
                result_para.state == 60)
                tap(down, 'Z');
            break;
        case SCENE_RANKING:
            if (ranking_view.state == 10) tap(down, 'Z');
            break;
        case SCENE_REPLAYS: {
            const int listed = listed_replay();
            if (browser.state == 10) {
                if (queue.empty() || listed < 0) tap(down, 'X');
                else steer(down, browser.selection, listed);
            } else if (browser.state == 20) {
                const ReplayHeader* h = listed >= 0 ? &replay_list[size_t(listed)] : nullptr;
                while (h && !queue.empty() && !h->present[queue.front()]) {
                    run->playbacks.push_back(RoadPlayback{});
                    run->playbacks.back().absent = true;
                    run->playbacks.back().from = queue.front();
                    queue.pop_front();
                }
                if (queue.empty()) tap(down, 'X');
                else steer(down, browser.stage_cursor, queue.front());
            }
            break;
        }
        default: break;
        }
    }

    void stage_ended(int stage) {
        const PlayerState& p = players[0];
        if (phase == LIVE) {
            RoadStage& s = run->live[stage];
            s.cleared = p.lives > 0;
            std::memcpy(s.flags, story_flags.flag, sizeof s.flags);
            s.score = p.score;
            s.lives = p.lives;
            s.banked = p.banked_score;
            s.stars = stage_stars;
            return;
        }
        // Each stage's own flags must come out of its playback as they came out live.
        RoadPlayback& pb = run->playbacks.back();
        const StageRow& row = stage_row(stage);
        for (int f = row.flags_first; f <= row.flags_last && pb.mismatch.empty(); ++f) {
            if (story_flags.flag[f] != run->live[stage].flags[f]) {
                char text[128];
                std::snprintf(text, sizeof text, "stage %d: story flag %d is %d, live %d", stage, f,
                              story_flags.flag[f], run->live[stage].flags[f]);
                pb.mismatch = text;
            }
        }
    }

    // Called after every frame: the digests, the scene changes, the files. A stage's last
    // update pass runs in the frame that leaves it, so the pass is looked at before the
    // scene change.
    void observe() {
        if (last_scene == SCENE_GAME && frame_count != last_count && phase != DONE) update_pass();
        if (scene != last_scene || (scene == SCENE_GAME && scene_first_frame && stage_index != last_stage))
            scene_changed();
    }

    void update_pass() {
        last_count = frame_count;
        players[0].lives = std::max(players[0].lives, options.lives);
        const uint64_t d = digest_without_flags();
        const int stage = std::clamp(last_stage, 0, STAGE_COUNT - 1);
        RoadStage& live = run->live[stage];
        if (phase == LIVE) {
            live.digests.push_back(d);
            if (continue_active && live.game_over_pass == 0) live.game_over_pass = frame_count;
            return;
        }
        RoadPlayback& pb = run->playbacks.back();
        const std::vector<uint64_t>& want = live.digests;
        const size_t n = size_t(frame_count) - 1;
        if (live.game_over_pass > 0 && frame_count >= live.game_over_pass) {
            ++pb.after_game_over;
            return;
        }
        ++pb.passes;
        if (pb.mismatch.empty() && (n >= want.size() || want[n] != d)) {
            char text[160];
            std::snprintf(text, sizeof text, "stage %d pass %zu: %016" PRIx64 ", first run %016" PRIx64, stage, n + 1,
                          d, n < want.size() ? want[n] : uint64_t(0));
            pb.mismatch = text;
        }
    }

    void scene_changed() {
        if (last_scene == SCENE_GAME) stage_ended(std::clamp(last_stage, 0, STAGE_COUNT - 1));
        RoadStep step;
        step.scene = scene;
        step.stage = stage_index;
        step.play_mode = play_mode;
        const FileMark sys = mark_of("system/system.dat"), rank = mark_of("system/ranking.dat");
        step.system_written = sys != system_mark;
        step.ranking_written = rank != ranking_mark;
        system_mark = sys;
        ranking_mark = rank;
        const std::set<std::string> now = replay_names();
        for (const std::string& name : now) {
            if (replays.count(name)) continue;
            ++step.replays_added;
            if (phase == LIVE) run->replay_name = name;
        }
        replays = now;
        step.live_objects = LunaLiveObjectCount();
        run->steps.push_back(step);

        if (scene == SCENE_GAME) {
            last_count = 0;
            if (last_scene == SCENE_TITLE) {
                // Both live runs start from the same seeds.
                SeedRandom(options.seed);
                careful = CarefulPlayer{};
                careful.gen.seed(options.seed);
            }
            if (phase == LIVE) {
                run->live[std::clamp(stage_index, 0, STAGE_COUNT - 1)].played = true;
            } else if (phase != DONE) {
                if (last_scene == SCENE_REPLAYS || last_scene == SCENE_TITLE) {
                    run->playbacks.push_back(RoadPlayback{});
                    run->playbacks.back().live = phase == AGAIN;
                    run->playbacks.back().from = stage_index;
                    if (phase == PLAYBACK && !queue.empty()) queue.pop_front();
                }
                if (!run->playbacks.empty()) run->playbacks.back().stages.push_back(stage_index);
            }
        }
        const bool after_run = last_scene == SCENE_RANKING && (phase == LIVE || phase == AGAIN);
        const bool after_playbacks = last_scene == SCENE_REPLAYS && phase == PLAYBACK && queue.empty();
        if (scene == SCENE_TITLE && (after_run || after_playbacks)) {
            if (phase == LIVE && !queue.empty()) phase = PLAYBACK;
            else if (phase != AGAIN && options.run_again) phase = AGAIN;
            else phase = DONE;
        }
        last_scene = scene;
        last_stage = stage_index;
    }
};

}  // namespace road_detail

// Runs the road in the current folder (prepared with road_prepare_folder) on the
// headless library, from the game's start-up to the title after the last playback.
inline RoadRun run_road(const RoadOptions& options) {
    RoadRun run;
    road_detail::Driver d;
    d.options = options;
    d.run = &run;
    d.careful.gen.seed(options.seed);
    d.queue.assign(options.playback_from.begin(), options.playback_from.end());
    LunaSetInputScript([&d](uint64_t, std::vector<int>& down) { d.keys(down); });
    init_game();
    scene_loop_setup();
    SeedRandom(options.seed);  // the library seeds from the clock; the road must repeat
    run.baseline_objects = LunaLiveObjectCount();
    d.system_mark = road_detail::mark_of("system/system.dat");
    d.ranking_mark = road_detail::mark_of("system/ranking.dat");
    d.replays = road_detail::replay_names();
    d.observe();
    for (; run.frames < options.frame_limit; ++run.frames) {
        if (MainLoop() == 0) break;
        run_scene_frame();
        if (scene == SCENE_ENDING && !scene_first_frame && run.ending == 0) run.ending = ending_record.ending;
        d.observe();
        if (d.phase == road_detail::DONE && scene == SCENE_TITLE) {
            run.finished = true;
            break;
        }
    }
    LunaSetInputScript({});
    scene_loop_shutdown();
    return run;
}
