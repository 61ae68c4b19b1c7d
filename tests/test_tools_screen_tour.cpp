// The screen tour on the stand-in data, in the recording draw mode: it must reach every
// one of its stops in order, and each stop's frame must show the state it is named for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fresh_start_fixture.h"
#include "tools/road.h"
#include "tools/screen_tour.h"

namespace {

// The calls of a frame written out, one line each.
std::string describe(const std::vector<LunaDrawCall>& log) {
    // The text holds the calls in drawing order with their picture, both rectangles, angle, colour
    // and blend. Two frames thus compare equal only when they agree in all of these, which is what
    // the search for repeated frames relies on.
    std::ostringstream out;
    for (const LunaDrawCall& c : log)
        out << c.kind << ' ' << c.picture << ' ' << c.src.left << ',' << c.src.top << ',' << c.src.right << ','
            << c.src.bottom << ' ' << c.dst.left << ',' << c.dst.top << ',' << c.dst.right << ',' << c.dst.bottom << ' '
            << c.angle << ' ' << c.color << ' ' << c.blend << '\n';
    return out.str();
}

// What a frame draws besides clearing the screen and copying the side panels over it.
size_t own_calls(const std::vector<LunaDrawCall>& log) {
    // A frame that is cleared and then gets nothing but copies of "side" counts 0.
    size_t n = 0;
    for (const LunaDrawCall& c : log)
        if (c.kind != LunaDrawCall::Clear && c.picture != "side") ++n;
    return n;
}

// What is kept of one stop. The draw log is copied in, so the tests can still read it after the
// tour has moved on and the headless library is shut down.
struct Stop {
    std::string name;
    size_t own = 0;
    std::string frame;
    std::vector<LunaDrawCall> log;
};

// The tour runs once for the whole suite and its results stay in static pointers; the tests only
// read them, so their order does not matter.
class ScreenTour : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path old_dir = std::filesystem::current_path();
        char pattern[] = "/tmp/corvel_tour_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::filesystem::path dir = pattern;
        ASSERT_TRUE(road_prepare_folder(CORVEL_GAME_DIR, dir));
        std::filesystem::current_path(dir);
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Record, false});
        // The list must exist before the tour starts, because the callback adds to it at each stop
        // while the tour is still running.
        stops_ = new std::vector<Stop>;
        run_ = new ScreenTourRun(run_screen_tour([](const std::string& name) {
            stops_->push_back(Stop{name, own_calls(LunaDrawLog()), describe(LunaDrawLog()), LunaDrawLog()});
        }));
        LunaShutdownHeadless();
        // The folder is left before it is removed, and nothing after this point needs its files.
        std::filesystem::current_path(old_dir);
        std::filesystem::remove_all(dir);
    }
    // Also right after a set-up that stopped early, since deleting a null pointer does nothing.
    // Setting both back to null lets a repeated suite start afresh.
    static void TearDownTestSuite() {
        delete stops_;
        delete run_;
        stops_ = nullptr;
        run_ = nullptr;
    }

    // Null until the set-up gets as far as the tour, which is why each test asserts on a pointer
    // before it follows it.
    static std::vector<Stop>* stops_;
    static ScreenTourRun* run_;
};
std::vector<Stop>* ScreenTour::stops_ = nullptr;
ScreenTourRun* ScreenTour::run_ = nullptr;

TEST_F(ScreenTour, ReachesEveryStopInOrder) {
    ASSERT_NE(run_, nullptr);
    // The message names the last stop reached, which tells where the tour got stuck; back() may
    // not be called on an empty list, hence the test for it.
    EXPECT_EQ(run_->missed, "") << "after " << (run_->stops.empty() ? "the start" : run_->stops.back());
    EXPECT_EQ(run_->stops, screen_tour_stops());
    // Fatal, because the loop below indexes both lists with the same number.
    ASSERT_EQ(stops_->size(), run_->stops.size());
    for (size_t i = 0; i < stops_->size(); ++i) EXPECT_EQ((*stops_)[i].name, run_->stops[i]);
}

TEST_F(ScreenTour, EveryStopDrawsMoreThanTheSidePanels) {
    ASSERT_NE(stops_, nullptr);
    for (const Stop& s : *stops_) EXPECT_GT(s.own, 0u) << s.name;
}

// A key the screen stopped taking, or a state it never entered, would show the frame of
// the stop before it again.
TEST_F(ScreenTour, NoTwoStopsShowTheSameFrame) {
    ASSERT_NE(stops_, nullptr);
    // From a frame's text to the name of the stop that drew it first.
    std::map<std::string, std::string> first_with;
    for (const Stop& s : *stops_) {
        // emplace leaves an existing entry alone, so on a repeat `at` still points to the earlier
        // stop and the message can name both.
        const auto [at, fresh] = first_with.emplace(s.frame, s.name);
        EXPECT_TRUE(fresh) << s.name << " draws the frame of " << at->second;
    }
}

// What a stop's frame must draw to show the state it is named for: a cell of a picture
// (by the left and top of its source rectangle as drawn), in a colour when one is given;
// `mirrored` asks for the cell drawn mirrored, its source running right to left.
constexpr uint32_t ANY = 1;
// Compared with a call's colour exactly, so a row that asks for it is not met by the same cell
// drawn in any other colour.
constexpr uint32_t LIT = 0xffffffff;
// Each row is checked by itself, and a stop may have several: "game-talk" asks for one cell as it
// is and another mirrored. The defaults let a row leave out the colour and the direction.
struct Shown {
    const char* stop;
    const char* picture;
    float left, top;
    uint32_t colour = ANY;
    bool mirrored = false;
};
// clang-format off
const Shown SHOWN[] = {
    {"opening-notice", "op", 0, 400},
    {"opening-scene1", "op", 0, 0},
    {"opening-logo1", "logo_lumora", 0, 0},
    {"opening-logo2", "logo_velka", 0, 0},
    {"opening-scene2", "op", 0, 100},
    {"opening-scene3", "op", 0, 300},
    {"opening-scene4", "op2", 0, 0},
    {"opening-scene5", "bgp_op07", 0, 0},
    {"opening-title", "logo_title", 0, 0},
    {"title-main-start", "title", 0, 0, LIT},
    {"title-main-stage-select", "title", 0, 40, LIT},
    {"title-main-ranking", "title", 0, 80, LIT},
    {"title-main-replays", "title", 0, 120, LIT},
    {"title-main-settings", "title", 0, 160, LIT},
    {"title-main-quit", "title", 0, 200, LIT},
    {"settings-screen-colour", "title3", 0, 30, LIT},
    {"settings-texture-colour", "title3", 0, 60, LIT},
    {"settings-full-screen", "title3", 0, 90, LIT},
    {"settings-talks", "title3", 200, 180, LIT},
    {"settings-music-volume", "title3", 0, 120, LIT},
    {"settings-effects-volume", "title3", 0, 150, LIT},
    {"settings-pad-buttons", "title3", 0, 180, LIT},
    {"settings-back", "title3", 0, 210, LIT},
    {"settings-pad-capture", "title3", 0, 240},
    {"replays-empty", "memory", 0, 40},
    {"replays-list", "memory", 0, 125},
    {"replays-list-third", "memory", 370, 120, LIT},
    {"replays-stages-cleared", "title2", 0, 0, LIT},
    {"replays-stages-last", "title2", 0, 320, LIT},
    {"replays-stages-locked", "title2", 0, 400, LIT},
    {"game-replay-pause", "pause_r", 0, 0, LIT},
    {"ranking-easy", "ranking", 0, 50},
    {"ranking-normaly", "ranking", 0, 80},
    {"ranking-hard", "ranking", 0, 110},
    {"ranking-endings", "endwindow", 0, 0},
    {"title-difficulty-easy", "title", 0, 240, LIT},
    {"title-difficulty-normaly", "title", 0, 280, LIT},
    {"title-difficulty-hard", "title", 0, 320, LIT},
    {"title-stages-cleared", "title2", 0, 0, LIT},
    {"title-stages-locked", "title2", 0, 400, LIT},
    {"game-stage1-title", "stage_title", 0, 0},
    {"game-pause-resume", "pause", 0, 0, LIT},
    {"game-pause-retry", "pause", 0, 40, LIT},
    {"game-pause-quit", "pause", 0, 80, LIT},
    {"game-mission", "missile", 260, 190},
    {"game-mission-clear", "picture", 0, 425},
    {"game-boss-notice", "missile", 260, 420},
    {"game-talk", "window", 128, 0},
    {"game-talk", "window", 256, 0, ANY, true},
    {"game-mission-failed", "stage_title", 0, 260},
    {"game-form-bonus", "picture", 0, 375},
    {"game-boss-bonus", "picture", 0, 325},
    {"game-extra-life", "picture", 200, 240},
    {"result-stamp", "report", 0, 300},
    {"result-stage1", "report", 0, 0},
    {"game-stage2-title", "stage_title", 0, 40},
    {"game-stage3-title", "stage_title", 0, 80},
    {"game-stage4-title", "stage_title", 0, 120},
    {"game-stage5-title", "stage_title", 0, 160},
    {"ending-number", "ed02", 380, 0},
    {"ending-scene1", "ed01", 0, 0},
    {"report-scores", "result3", 0, 0},
    {"report-name-entry", "result", 0, 0},
    {"report-name-full", "result", 0, 150},
    {"report-save-yes", "result", 390, 0, LIT},
    {"report-save-no", "result", 450, 0, LIT},
    {"report-replay-name", "result", 0, 200},
    {"ranking-new-entry", "name", 300, 25, 0xff96ffff},
    {"game-continue-yes", "pause", 250, 210, LIT},
    {"game-continue-no", "pause", 310, 210, LIT},
    {"result-lost", "report", 250, 300},
    {"game-demo", "stage_title", 180, 310},
};
// clang-format on

bool shows(const std::vector<LunaDrawCall>& log, const Shown& want) {
    // One fitting call is enough, wherever it stands in the frame. Positions are compared exactly,
    // with no tolerance.
    for (const LunaDrawCall& c : log) {
        if (c.picture != want.picture || c.src.top != want.top) continue;
        // For a mirrored cell the left value is the larger one: the row with left 256 accepts a
        // source running from 256 down to 128, but not one from 256 up to 384. A row without
        // `mirrored` does not look at the direction.
        if (c.src.left != want.left || (want.mirrored && c.src.left <= c.src.right)) continue;
        // A call in the wrong colour does not end the search, as the same cell may be drawn again
        // in the right one.
        if (want.colour == ANY || c.color == want.colour) return true;
    }
    return false;
}

TEST_F(ScreenTour, EachStopShowsWhatItIsNamedFor) {
    ASSERT_NE(stops_, nullptr);
    for (const Shown& want : SHOWN) {
        const Stop* stop = nullptr;
        // The search does not stop at a match, so if a name came twice the later stop would be
        // used.
        for (const Stop& s : *stops_)
            if (s.name == want.stop) stop = &s;
        // Going on to the next row keeps one unreached stop from hiding the results of the others,
        // and keeps the null pointer from being followed below.
        if (!stop) {
            ADD_FAILURE() << want.stop << " was not reached";
            continue;
        }
        EXPECT_TRUE(shows(stop->log, want)) << want.stop << ": no draw from " << want.picture << " at " << want.left
                                            << "," << want.top << (want.mirrored ? " mirrored" : "");
    }
}

}  // namespace
