// Record then play back through the headless harness: every frame's state must repeat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Returns the status as std::system gives it, where 0 means that the command ran and exited with
// 0. Only standard output is dropped; errors still reach the test's log.
int run_sim(const std::string& args) {
    const std::string cmd = std::string(CORVEL_GAME_DIR) + "/corvel-sim " + args + " > /dev/null";
    return std::system(cmd.c_str());
}

TEST(PlayHarness, RecordedRunsPlayBackFrameByFrame) {
    // Every line starts a new process, so no state passes from one run to the next.
    const char* runs[] = {
        "--stage 0 --difficulty 1 --input random:1 --frames 3000 --check-playback",
        "--stage 2 --difficulty 2 --input random:4:pause --frames 3000 --check-playback",
        "--stage 4 --difficulty 0 --input random:9:pause --frames 3000 --check-playback",
        "--stage 3 --difficulty 1 --input none --frames 600 --check-playback",
        "--stage 0 --difficulty 2 --input careful:3 --frames 5000 --check-playback",
    };
    for (const char* args : runs) EXPECT_EQ(run_sim(args), 0) << args;
}

TEST(PlayHarness, RefusesBadArguments) {
    EXPECT_NE(run_sim("--stage 9"), 0);
    // The part after the colon is not a number here.
    EXPECT_NE(run_sim("--input random:x"), 0);
}

}  // namespace
