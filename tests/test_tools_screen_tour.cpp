// The screen tour on the stand-in data, in the recording draw mode: it must reach every
// one of its stops in order, and each stop's frame must show something of its own.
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
    std::ostringstream out;
    for (const LunaDrawCall& c : log)
        out << c.kind << ' ' << c.picture << ' ' << c.src.left << ',' << c.src.top << ',' << c.src.right << ','
            << c.src.bottom << ' ' << c.dst.left << ',' << c.dst.top << ',' << c.dst.right << ',' << c.dst.bottom << ' '
            << c.angle << ' ' << c.color << ' ' << c.blend << '\n';
    return out.str();
}

// What a frame draws besides clearing the screen and copying the side panels over it.
size_t own_calls(const std::vector<LunaDrawCall>& log) {
    size_t n = 0;
    for (const LunaDrawCall& c : log)
        if (c.kind != LunaDrawCall::Clear && c.picture != "side") ++n;
    return n;
}

struct Stop {
    std::string name;
    size_t own = 0;
    std::string frame;
};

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
        stops_ = new std::vector<Stop>;
        run_ = new ScreenTourRun(run_screen_tour([](const std::string& name) {
            stops_->push_back(Stop{name, own_calls(LunaDrawLog()), describe(LunaDrawLog())});
        }));
        LunaShutdownHeadless();
        std::filesystem::current_path(old_dir);
        std::filesystem::remove_all(dir);
    }
    static void TearDownTestSuite() {
        delete stops_;
        delete run_;
        stops_ = nullptr;
        run_ = nullptr;
    }

    static std::vector<Stop>* stops_;
    static ScreenTourRun* run_;
};
std::vector<Stop>* ScreenTour::stops_ = nullptr;
ScreenTourRun* ScreenTour::run_ = nullptr;

TEST_F(ScreenTour, ReachesEveryStopInOrder) {
    ASSERT_NE(run_, nullptr);
    EXPECT_EQ(run_->missed, "") << "after " << (run_->stops.empty() ? "the start" : run_->stops.back());
    EXPECT_EQ(run_->stops, screen_tour_stops());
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
    std::map<std::string, std::string> first_with;
    for (const Stop& s : *stops_) {
        const auto [at, fresh] = first_with.emplace(s.frame, s.name);
        EXPECT_TRUE(fresh) << s.name << " draws the frame of " << at->second;
    }
}

}  // namespace
