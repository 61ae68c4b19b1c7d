// The whole road through the real scene loop on the stand-in data: opening, title, a live
// full run of the five stages (the careful player, never out of lives), the results, the
// ending, the report with name entry and the save prompt accepted, the ranking and back to
// the title; then the saved replay watched from the fourth stage on. One road serves all
// the checks below: which scenes came in which order, what was written when, and whether the
// played-back stages repeat the live ones pass for pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "fifo_support.h"
#include "frame/core/settings.h"
#include "frame_test_support.h"
#include "fresh_start_fixture.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/screens.h"
#include "tools/road.h"

namespace {

constexpr int DIFFICULTY = DIFF_EASY;
constexpr int PLAYBACK_FROM = 3;

std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FullRunRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path old_dir = std::filesystem::current_path();
        char pattern[] = "/tmp/corvel_fullrun_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::filesystem::path dir = pattern;
        ASSERT_TRUE(road_prepare_folder(CORVEL_GAME_DIR, dir));
        std::filesystem::current_path(dir);
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Null, false});
        RoadOptions o;
        o.difficulty = DIFFICULTY;
        o.playback_from = {PLAYBACK_FROM};
        run_ = new RoadRun(run_road(o));
        LunaShutdownHeadless();
        system_file_ = read_bytes("system/system.dat");
        ranking_file_ = read_bytes("system/ranking.dat");
        if (!run_->replay_name.empty()) replay_file_ = read_bytes(std::filesystem::path("replay") / run_->replay_name);
        std::filesystem::current_path(old_dir);
        std::filesystem::remove_all(dir);
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(run_, nullptr);
        ASSERT_TRUE(run_->finished) << "the road stopped after " << run_->frames << " frames";
    }

    // The steps up to and including the live run's return to the title.
    static std::vector<RoadStep> live_steps() {
        std::vector<RoadStep> out;
        for (const RoadStep& s : run_->steps) {
            out.push_back(s);
            if (s.scene == SCENE_TITLE && out.size() > 2) break;
        }
        return out;
    }
    // A stage's total as the result screen banks it: points and 1000 per life left.
    static int32_t stage_total(int k) { return run_->live[k].score + 1000 * run_->live[k].lives; }

    static void check_live_road();
    static void check_story_flags();
    static void check_playback();

    static RoadRun* run_;
    static std::vector<uint8_t> system_file_, ranking_file_, replay_file_;
};

RoadRun* FullRunRoad::run_ = nullptr;
std::vector<uint8_t> FullRunRoad::system_file_, FullRunRoad::ranking_file_, FullRunRoad::replay_file_;

// Title, five stages, ending, report, ranking, title, with the files written on the way.
void FullRunRoad::check_live_road() {
    struct Want {
        int scene, stage;
        bool system, ranking;
        int replays;
    };
    // The stage end stores each cleared stage of the full run; leaving the ending stores
    // the ending seen; the replay is saved inside the report and the ranking as it is left.
    // clang-format off
    const Want want[] = {
        {SCENE_OPENING, 0, false, false, 0}, {SCENE_TITLE, 0, false, false, 0},
        {SCENE_GAME, 0, false, false, 0},    {SCENE_RESULT, 0, true, false, 0},
        {SCENE_GAME, 1, false, false, 0},    {SCENE_RESULT, 1, true, false, 0},
        {SCENE_GAME, 2, false, false, 0},    {SCENE_RESULT, 2, true, false, 0},
        {SCENE_GAME, 3, false, false, 0},    {SCENE_RESULT, 3, true, false, 0},
        {SCENE_GAME, 4, false, false, 0},    {SCENE_RESULT, 4, true, false, 0},
        {SCENE_ENDING, 4, false, false, 0},  {SCENE_REPORT, 4, true, false, 0},
        {SCENE_RANKING, 4, false, true, 1},  {SCENE_TITLE, 4, false, false, 0},
    };
    // clang-format on
    const std::vector<RoadStep> steps = live_steps();
    ASSERT_EQ(steps.size(), std::size(want));
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].scene, want[i].scene);
        EXPECT_EQ(steps[i].stage, want[i].stage);
        EXPECT_EQ(steps[i].system_written, want[i].system);
        EXPECT_EQ(steps[i].ranking_written, want[i].ranking);
        EXPECT_EQ(steps[i].replays_added, want[i].replays);
        // Every scene gives back what it loaded before the next one loads.
        EXPECT_EQ(steps[i].live_objects, run_->baseline_objects);
    }
    for (int k = 0; k < STAGE_COUNT; ++k) {
        EXPECT_TRUE(run_->live[k].cleared) << k;
        EXPECT_GT(run_->live[k].digests.size(), 5000u) << k;
    }

    // What the files hold: every stage cleared on this difficulty, the ending seen ...
    SystemData sys;
    system_from_bytes(system_file_.data(), system_file_.size(), &sys);
    for (int k = 0; k < STAGE_COUNT; ++k) EXPECT_EQ(sys.stage_cleared[DIFFICULTY * 20 + k], 1) << k;
    EXPECT_EQ(sys.stage_cleared[(DIFFICULTY + 1) * 20], 0);
    EXPECT_EQ(sys.endings_reached, 1);
    ASSERT_GT(run_->ending, 0);
    EXPECT_EQ(sys.ending_seen[run_->ending], 1);

    // ... the run on top of the ranking under the name entered, each stage's best ...
    ASSERT_EQ(ranking_file_.size(), RANKING_FILE_SIZE);
    RankingData rank;
    ranking_from_bytes(ranking_file_.data(), ranking_file_.size(), &rank);
    int32_t total = 0;
    for (int k = 0; k < STAGE_COUNT; ++k) {
        total += stage_total(k);
        EXPECT_EQ(rank.best_stage_score[DIFFICULTY][k], stage_total(k)) << k;
        EXPECT_EQ(run_->live[k].banked, total - stage_total(k)) << k;
    }
    EXPECT_EQ(rank.scores[DIFFICULTY][0], total);
    for (int32_t c : rank.name[DIFFICULTY][0]) EXPECT_EQ(c, 0);  // five presses of Z on "0"
    EXPECT_EQ(rank.scores[DIFFICULTY][1], 1000);                 // the defaults moved down

    // ... and a replay of all five segments with the run's flags and scores.
    ReplayHeader h;
    ReplaySession s;
    ASSERT_TRUE(parse_replay(replay_file_.data(), replay_file_.size(), &h, &s));
    EXPECT_EQ(h.game_mode, GAME_FULL);
    EXPECT_EQ(h.difficulty, DIFFICULTY);
    EXPECT_EQ(h.total_score, total);
    for (int k = 0; k < REPLAY_SEGMENTS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(h.present[k], k < STAGE_COUNT ? 1 : 0);
        if (k >= STAGE_COUNT) continue;
        EXPECT_EQ(size_t(h.word_count[k]), run_->live[k].digests.size());
        EXPECT_EQ(h.stage_score[k], stage_total(k));
        EXPECT_EQ(h.stars[k], run_->live[k].stars);
    }
    EXPECT_EQ(0, std::memcmp(h.story_flags, run_->live[4].flags, 100));
}

void FullRunRoad::check_story_flags() {
    // A later stage's load clears only its own range: what each stage set is still there
    // when the fifth ends, and the ending follows from all of it.
    const uint8_t* last = run_->live[STAGE_COUNT - 1].flags;
    int set = 0;
    for (int k = 0; k < STAGE_COUNT; ++k) {
        const StageRow& row = stage_row(k);
        for (int f = row.flags_first; f <= row.flags_last; ++f) {
            EXPECT_EQ(last[f], run_->live[k].flags[f]) << "stage " << k << " flag " << f;
            set += run_->live[k].flags[f];
        }
    }
    EXPECT_GT(set, 0);
    const uint8_t none_seen[30] = {};
    EXPECT_EQ(run_->ending, choose_ending_for(last, none_seen));
}

// The saved replay watched from a later stage through the end.
void FullRunRoad::check_playback() {
    ASSERT_EQ(run_->playbacks.size(), 1u);
    const RoadPlayback& p = run_->playbacks[0];
    EXPECT_EQ(p.from, PLAYBACK_FROM);
    EXPECT_EQ(p.stages, (std::vector<int>{3, 4}));
    EXPECT_EQ(p.passes, long(run_->live[3].digests.size() + run_->live[4].digests.size()));
    EXPECT_EQ(p.mismatch, "");

    // Title, browser, the two stages with their results, back to the browser and the
    // title; watching writes nothing.
    const std::vector<RoadStep> before = live_steps();
    const std::vector<RoadStep> after(run_->steps.begin() + long(before.size()), run_->steps.end());
    const int want[] = {SCENE_REPLAYS, SCENE_GAME, SCENE_RESULT, SCENE_GAME, SCENE_RESULT, SCENE_REPLAYS, SCENE_TITLE};
    ASSERT_EQ(after.size(), std::size(want));
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].scene, want[i]);
        EXPECT_FALSE(after[i].system_written);
        EXPECT_FALSE(after[i].ranking_written);
        EXPECT_EQ(after[i].replays_added, 0);
        EXPECT_EQ(after[i].live_objects, run_->baseline_objects);
    }
    EXPECT_EQ(after[1].play_mode, PLAY_REPLAY);
}

// One test: the road takes a few seconds, and each test runs in a program of its own.
TEST_F(FullRunRoad, TitleToTitleThroughTheWholeRunThenTheReplayFromTheFourthStage) {
    {
        SCOPED_TRACE("live road");
        check_live_road();
    }
    {
        SCOPED_TRACE("story flags");
        check_story_flags();
    }
    {
        SCOPED_TRACE("playback");
        check_playback();
    }
}

}  // namespace

namespace {

class RoadFileMarks : public FrameScratchFolder {};

}  // namespace

// The road marks the settings and the ranking to see whether a run wrote them; what lies
// under their names is read as the game reads it, so a folder or a FIFO there has no bytes
// and neither ends the road nor holds it.
TEST_F(RoadFileMarks, OnlyARegularFileHasBytesAndNothingElseStopsTheRoad) {
    std::filesystem::create_directory("system/system.dat");
    make_fifo("system/ranking.dat");
    { std::ofstream("system/plain.dat", std::ios::binary) << "abc"; }
    struct Case {
        const char* path;
        bool exists;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"system/plain.dat", true, {'a', 'b', 'c'}},
        {"system/system.dat", true, {}},
        {"system/ranking.dat", true, {}},
        {"system/absent.dat", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        road_detail::FileMark mark;
        expect_no_wait_on_fifo("system/ranking.dat", [&] { EXPECT_NO_THROW(mark = road_detail::mark_of(c.path)); });
        EXPECT_EQ(mark.exists, c.exists);
        EXPECT_EQ(mark.bytes, c.bytes);
    }
}
