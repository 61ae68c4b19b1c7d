// The generated demonstration: the build's "demo.rpl" is the recording the game's own code
// makes (here made again beside the real data files, which must not change it), every
// stage the title may draw loads from it, and the title left idle plays each of them back
// pass for pass as recorded, then comes back to the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/demo_record.h"
#include "tools/road.h"

namespace {

// A seed for which the title's draw picks stage index `stage`.
uint32_t seed_choosing(int stage) {
    // The search has no upper bound, so `stage` must be 0, 1 or 2: a remainder of 3 can give
    // nothing else, and another value would loop forever. A draw of 50, for example, picks stage
    // 2, since 50 % 3 is 2.
    for (uint32_t seed = 1;; ++seed) {
        // This uses the game's own generator and leaves it one draw on. Callers must therefore
        // seed again with the returned value right before the title draws.
        SeedRandom(seed);
        if (RandInt(0, 100) % 3 == stage) return seed;
    }
}

// Each test gets a folder of its own with the game's data, a headless start and a recording made
// there, so neither test sees files or state the other left behind.
class DemoStandin : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything can fail: googletest runs TearDown even after a failed ASSERT
        // here, and TearDown goes back to this folder.
        old_dir_ = std::filesystem::current_path();
        char pattern[] = "/tmp/corvel_demo_test_XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and is read only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(road_prepare_folder(CORVEL_GAME_DIR, dir_));
        // The tests open "demo.rpl" by a relative name, so the prepared folder must be the current
        // one from here on.
        std::filesystem::current_path(dir_);
        LunaInitHeadless(LunaHeadlessOptions{LunaDrawMode::Null, false});
        rec_ = record_demo();
        ASSERT_TRUE(rec_.ok) << rec_.error;
    }
    void TearDown() override {
        // The script is taken away while the headless library is still up, and the folder is left
        // before it is removed.
        LunaSetInputScript({});
        LunaShutdownHeadless();
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path old_dir_, dir_;
    DemoRecording rec_;
};

TEST_F(DemoStandin, BuiltFileIsTheRecordingAndLoadsForEveryStage) {
    std::ifstream in("demo.rpl", std::ios::binary);
    const std::vector<uint8_t> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fatal on a difference, because the checks below read the tail of `built` and compare the
    // loaded file with `rec_` as if the two were one.
    ASSERT_EQ(built, rec_.bytes) << "the build's demo.rpl is not what the game's code records";

    ReplayHeader h;
    ReplaySession s;
    ASSERT_TRUE(read_replay_file("demo.rpl", &h, &s));
    EXPECT_EQ(h.game_mode, GAME_FULL);
    EXPECT_EQ(h.difficulty, DEMO_DIFFICULTY);
    for (int i = 0; i < REPLAY_SEGMENTS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.present[i], i < DEMO_STAGES ? 1 : 0);
        if (i >= DEMO_STAGES) {
            EXPECT_EQ(h.word_count[i], 0);
            continue;
        }
        EXPECT_GE(h.lives[i], 1);
        EXPECT_LE(h.lives[i], 10);
        EXPECT_GT(rec_.stages[i].end_pass, DEMO_PLAY_PASSES);
        // The words run on past the pass where the stage begins to leave, so the closing fade
        // still has input to read. The idle title test checks that the fade stays within them.
        EXPECT_EQ(h.word_count[i], rec_.stages[i].end_pass + DEMO_FADE_WORDS);
    }
    // Only the last 600 bytes are searched, so the text must sit at the end of the file. Its date
    // is a fixed one, which a byte for byte comparison needs.
    const std::string text(built.begin() + long(built.size()) - 600, built.end());
    EXPECT_NE(text.find("\tDEMO \r\nTime:\r\n\tMon Dec 31 00:00:00 2007\r\n"), std::string::npos);

    for (int stage = 0; stage < DEMO_STAGES; ++stage) {
        SCOPED_TRACE(stage);
        // Every flag starts set, so the zeros checked at the end of the round can only come from
        // the load clearing them.
        std::memset(story_flags.flag, 1, sizeof story_flags.flag);
        reset_player(0);
        // Nothing may draw between this seed and the load, or another stage could be picked.
        SeedRandom(seed_choosing(stage));
        ASSERT_TRUE(load_demo_replay());
        EXPECT_EQ(stage_index, stage);
        EXPECT_EQ(play_mode, PLAY_DEMO);
        EXPECT_EQ(game_mode, GAME_FULL);
        EXPECT_EQ(players[0].banked_score, sum_stage_scores(h.stage_score, stage));
        EXPECT_EQ(replay_session.inputs[stage], rec_.session.inputs[stage]);
        EXPECT_EQ(replay_session.seed[stage], rec_.session.seed[stage]);
        for (uint8_t f : story_flags.flag) ASSERT_EQ(f, 0);
    }
}

// What one demonstration did, seen from outside.
struct Watched {
    // Stays -1 until the title hands over to the game; the loop below takes 0 or more to mean that
    // the demonstration has begun.
    int stage = -1;
    int play_mode = -1;
    long title_frames = 0;     // from entering the title to the demonstration's first frame
    int leaving_pass = 0;      // the pass on which the stage began to leave
    int leaving_reason = -1;
    int last_pass = 0;
    // The watching loop runs only while this is negative, so setting it ends the round.
    int next_scene = -1;
    int compared = 0;
    std::string mismatch;
};

TEST_F(DemoStandin, IdleTitlePlaysEachStageAsRecordedAndReturns) {
    init_game();
    scene_loop_setup();
    LunaSetInputScript([](uint64_t, std::vector<int>&) {});  // nobody at the keys
    previous_scene = SCENE_OPENING;
    scene = SCENE_TITLE;
    scene_first_frame = 1;

    for (int want = 0; want < DEMO_STAGES; ++want) {
        SCOPED_TRACE(want);
        const uint32_t chooser = seed_choosing(want);
        const DemoStage& recorded = rec_.stages[want];
        Watched w;
        int last = -1;
        // The limit ends a round in which the title never starts a demonstration or the
        // demonstration never leaves; the checks after the loop then fail instead of the test
        // hanging.
        for (long f = 0; f < 20000 && w.next_scene < 0; ++f) {
            // Kept from before the frame, because the frame itself may change the scene and the
            // hand-over is seen by comparing the two.
            const bool in_title = scene == SCENE_TITLE;
            // Seeded anew on each title frame, since the frame on which the idle time runs out is
            // not known beforehand.
            if (in_title) SeedRandom(chooser);  // the title draws nothing else
            MainLoop();
            run_scene_frame();
            if (in_title && scene == SCENE_TITLE) ++w.title_frames;
            if (scene == SCENE_OPENING) {
                w.next_scene = SCENE_OPENING;
                break;
            }
            if (in_title && scene == SCENE_GAME) {
                w.stage = stage_index;
                w.play_mode = play_mode;
                continue;
            }
            if (!in_title && w.stage >= 0) w.last_pass = std::max(w.last_pass, frame_count);
            if (scene != SCENE_GAME || scene_first_frame) {
                if (!in_title && w.stage >= 0) w.next_scene = scene;
                continue;
            }
            // A frame need not bring a new pass, so each pass is compared once, when its number
            // first appears.
            if (frame_count != last) {
                last = frame_count;
                // Passes count from 1 and digests from 0. With an end_pass of 100, passes 1 to 99
                // are held against digests 0 to 98, which makes the 99 comparisons expected below.
                // The first mismatch stops the comparing, so it keeps its own message.
                if (frame_count < recorded.end_pass && w.mismatch.empty()) {
                    ++w.compared;
                    if (play_digest() != recorded.digests[size_t(frame_count - 1)])
                        w.mismatch = "pass " + std::to_string(frame_count) + ": " + play_digest_fields();
                }
            }
            if (stage_section == SECTION_LEAVING && w.leaving_pass == 0) {
                w.leaving_pass = frame_count;
                w.leaving_reason = quit_reason;
            }
        }
        EXPECT_EQ(w.stage, want);
        EXPECT_EQ(w.play_mode, PLAY_DEMO);
        EXPECT_GT(w.title_frames, 1000);
        EXPECT_EQ(w.compared, recorded.end_pass - 1);
        EXPECT_EQ(w.mismatch, "");
        EXPECT_EQ(w.leaving_pass, recorded.end_pass);  // when the recording saw its time up
        EXPECT_EQ(w.leaving_reason, QUIT_QUIT);
        EXPECT_LE(w.last_pass, int(rec_.session.inputs[want].size())) << "the closing fade outran the words";
        EXPECT_EQ(w.next_scene, SCENE_TITLE);
        // The next round starts from the title this one came back to, so without that return it
        // would have nothing to watch.
        if (w.next_scene != SCENE_TITLE) break;
    }
    scene_loop_shutdown();
    unload_ayame();
}

}  // namespace
