// The stand-in demonstration "demo.rpl": the title's idle demonstration plays stage index
// 0, 1 or 2 from it, so each of the three is recorded live, on its own, by the careful
// player through the real scene loop (headless, nothing drawn, no data files needed), for
// as long as the demonstration plays it and a little longer for its closing fade. The
// stages follow one another as in a run: each later stage starts with the earlier ones'
// scores banked and their stars in the run's record, as the demonstration loads them.
#pragma once

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "frame/core/settings.h"
#include "frame/scene.h"
#include "frontend/replay_file.h"
#include "frontend/screens.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/digest.h"
#include "play/game.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/panels.h"
#include "sound/music.h"
#include "stages/talk/talk.h"
#include "stages/timeline.h"
#include "tools/sim_players.h"

constexpr int DEMO_STAGES = 3;               // the title draws stage index 0, 1 or 2
constexpr int DEMO_DIFFICULTY = DIFF_NORMAL;
constexpr int DEMO_PLAY_PASSES = 4000;       // the demonstration leaves after the first pass above this
                                             // with no conversation running
constexpr int DEMO_FADE_WORDS = 240;         // words past that pass, for the closing fade
constexpr int DEMO_TRIES = 64;               // seeds tried per stage until the player comes through
constexpr long DEMO_FRAME_LIMIT = 30000;     // a stage whose conversation never ends is given up
constexpr const char* DEMO_NAME = "DEMO ";

struct DemoStage {
    uint32_t seed = 0;               // the generator before the stage load and the careful player's
    int end_pass = 0;                // the pass after which the demonstration starts leaving
    std::vector<uint64_t> digests;   // play digest after each update pass before end_pass
};

struct DemoRecording {
    bool ok = false;
    std::string error;
    ReplayHeader header;
    ReplaySession session;
    DemoStage stages[DEMO_STAGES];
    std::vector<uint8_t> bytes;      // the file as written
};

// The trailer's time, fixed so every build writes the same bytes: Mon Dec 31 00:00:00 2007.
inline std::tm demo_time() {
    std::tm t{};
    t.tm_mday = 31;
    t.tm_mon = 11;
    t.tm_year = 107;
    t.tm_wday = 1;
    return t;
}

namespace demo_detail {

// One stage played live with the careful player on the given seed, starting from the state
// the demonstration loads for it. False (the stage to be tried again on another seed) when
// the player runs out of lives or the stage ends before the demonstration would.
inline bool record_stage(int stage, uint32_t seed, const ReplaySession& run, DemoStage* out) {
    players[0] = PlayerState{};
    reset_player(0);  // as the title does before the demonstration
    std::memcpy(replay_session.stars, run.stars, sizeof replay_session.stars);
    players[0].banked_score = sum_stage_scores(run.stage_score, stage);
    std::memset(story_flags.flag, 0, sizeof story_flags.flag);
    continues = 3;
    difficulty = DEMO_DIFFICULTY;
    game_mode = GAME_FULL;
    play_mode = PLAY_LIVE;
    stage_index = stage;
    previous_scene = SCENE_TITLE;
    scene = SCENE_GAME;
    scene_first_frame = 1;
    SeedRandom(seed);
    CarefulPlayer careful;
    careful.gen.seed(seed);
    // Nothing is held on the frame that loads the stage: the player would be looking at
    // whatever the last stage left behind, and the recording would depend on it.
    LunaSetInputScript([&careful](uint64_t frame, std::vector<int>& down) {
        if (!scene_first_frame) careful.keys(frame, down);
    });

    *out = DemoStage{};
    out->seed = seed;
    bool ok = false;
    int last = -1;
    for (long f = 0; f < DEMO_FRAME_LIMIT; ++f) {
        MainLoop();
        run_scene_frame();
        if (scene != SCENE_GAME || continue_active || players[0].lives <= 0 || stage_section == SECTION_LEAVING) break;
        if (frame_count == last) continue;
        last = frame_count;
        if (out->end_pass == 0) {
            // The demonstration starts leaving after this pass; from here on it parts from the
            // live stage.
            if (frame_count > DEMO_PLAY_PASSES && !talk.active) out->end_pass = frame_count;
            else out->digests.push_back(play_digest());
        } else if (frame_count >= out->end_pass + DEMO_FADE_WORDS) {
            ok = true;
            break;
        }
    }
    LunaSetInputScript({});
    if (scene == SCENE_GAME && !scene_first_frame) release_stage_pictures();
    return ok;
}

}  // namespace demo_detail

// Records the demonstration in the current folder (the settings are read from it, as the
// program reads them at start-up) on the headless library, which must be started.
inline DemoRecording record_demo() {
    DemoRecording rec;
    load_settings();
    scene_loop_setup();
    ReplaySession& run = rec.session;
    for (int stage = 0; stage < DEMO_STAGES; ++stage) {
        DemoStage& st = rec.stages[stage];
        bool done = false;
        for (uint32_t seed = 1; seed <= DEMO_TRIES && !done; ++seed)
            done = demo_detail::record_stage(stage, seed, run, &st);
        if (!done) {
            rec.error = "no seed brings the player through stage index " + std::to_string(stage);
            break;
        }
        // The segment, and the stage's result as the result screen would store it.
        run.present[stage] = replay_session.present[stage];
        run.seed[stage] = replay_session.seed[stage];
        run.lives[stage] = replay_session.lives[stage];
        run.extends[stage] = replay_session.extends[stage];
        run.extend_coins[stage] = replay_session.extend_coins[stage];
        run.inputs[stage] = replay_session.inputs[stage];
        run.stage_score[stage] = players[0].score + 1000 * players[0].lives;
        run.stars[stage] = stage_rank();
    }
    scene_loop_shutdown();
    unload_ayame();  // the recording may run again in this process; the music goes with it
    if (!rec.error.empty()) return rec;

    for (int i = 0; i < 5; ++i) {
        const char* at = std::strchr(name_alphabet, DEMO_NAME[i]);
        rec.header.name[i] = at ? int32_t(at - name_alphabet) : NAME_INDEX_SPACE;
    }
    const uint8_t no_flags[100] = {};  // every stage was recorded from a clean slate
    fill_replay_header(&rec.header, run, no_flags, GAME_FULL, DEMO_DIFFICULTY,
                       sum_stage_scores(run.stage_score, DEMO_STAGES));
    rec.bytes = encode_replay(rec.header, run, demo_time());
    rec.ok = true;
    return rec;
}
