// SIGINT, SIGTERM and SIGHUP end the program wherever it is, as Escape does, writing
// nothing: the library's loops and services once the signal has arrived, the start-up
// with its options dialog ended by a real signal, and the real game program run in a
// folder of its own with SDL's dummy drivers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "frame/core/settings.h"
#include "frame/dialogs.h"
#include "frame_test_support.h"
#include "platform/luna_test.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int END_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// ---------------------------------------------------------------------------
// The library once an end signal has arrived

class EndSignal : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        LunaInitHeadless();
    }
    void TearDown() override {
        LunaSetEndSignal(0);
        LunaSetDialogScript(nullptr);
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }
};

TEST_F(EndSignal, EndsTheFrameLoopAndRefusesWritesNotYetBegun) {
    const std::vector<uint8_t> old_bytes = {'o', 'l', 'd'}, new_bytes = {'n', 'e', 'w'};
    ASSERT_TRUE(LunaWriteFileAtomic("kept.dat", old_bytes.data(), old_bytes.size()));
    EXPECT_EQ(LunaEndSignal(), 0);
    EXPECT_EQ(LunaEndProgram(3), 3);  // no signal: the exit code as given
    ASSERT_EQ(MainLoop(), 1);

    LunaSetEndSignal(SIGTERM);
    EXPECT_EQ(LunaEndSignal(), SIGTERM);
    EXPECT_EQ(MainLoop(), 0);
    EXPECT_FALSE(LunaWriteFileAtomic("kept.dat", new_bytes.data(), new_bytes.size()));
    EXPECT_FALSE(LunaWriteNewFileAtomic("new.dat", new_bytes.data(), new_bytes.size()));
    EXPECT_FALSE(CreateDirectoryA("folder", nullptr));
    EXPECT_EQ(read_file("kept.dat"), old_bytes);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept.dat", "screen", "system"}));

    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // shown to nobody, waited for by nobody
}

// Dialogs that record what they are told, each under its own letter.
std::vector<std::pair<char, UINT>> g_told;
template <char Name>
INT_PTR recording_proc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG || message == WM_CLOSE) g_told.push_back({Name, message});
    if (message == WM_CLOSE) EndDialog(dialog, 7);
    return 1;
}
constexpr int OUTER = 9101, INNER = 9102;

TEST_F(EndSignal, EndsOpenDialogsWithoutTheirCloseBoxAndShowsNoMore) {
    RegisterDialogResource(DialogTemplate{OUTER, "outer", 100, 50, 9, {}});
    RegisterDialogResource(DialogTemplate{INNER, "inner", 60, 50, 9, {}});
    for (bool in_inner : {false, true}) {  // the signal arrives while a dialog opened from another is open
        SCOPED_TRACE(in_inner);
        g_told.clear();
        INT_PTR inner_result = -1;
        LunaSetDialogScript([&](HWND, int id) {
            if (id == OUTER && in_inner)
                inner_result = DialogBoxParamA(GetInstanceHandle(), INNER, nullptr, recording_proc<'I'>, 0);
            else LunaSetEndSignal(SIGTERM);
        });
        EXPECT_EQ(DialogBoxParamA(GetInstanceHandle(), OUTER, nullptr, recording_proc<'O'>, 0), 0);
        std::vector<std::pair<char, UINT>> expected = {{'O', WM_INITDIALOG}};
        if (in_inner) {
            expected.push_back({'I', WM_INITDIALOG});
            EXPECT_EQ(inner_result, 0);
        }
        EXPECT_EQ(g_told, expected);

        g_told.clear();
        EXPECT_EQ(DialogBoxParamA(GetInstanceHandle(), OUTER, nullptr, recording_proc<'O'>, 0), 0);
        EXPECT_TRUE(g_told.empty());  // no dialog once the program is ending
        LunaSetEndSignal(0);
    }
    // Without a signal the same dialog goes on to its close box.
    LunaSetDialogScript(nullptr);
    g_told.clear();
    EXPECT_EQ(DialogBoxParamA(GetInstanceHandle(), OUTER, nullptr, recording_proc<'O'>, 0), 7);
    EXPECT_EQ(g_told, (std::vector<std::pair<char, UINT>>{{'O', WM_INITDIALOG}, {'O', WM_CLOSE}}));
}

// ---------------------------------------------------------------------------
// The start-up: a real signal while the options dialog is open ends the program there

int g_start_up_signal = 0;

void start_up_with_options_dialog() {
    config_defaults(&config);
    register_dialog_resources();
    LunaSetDialogScript([](HWND dialog, int id) {
        if (id == IDD_OPTIONS && g_start_up_signal == SIGHUP) LunaDialogClick(dialog, IDC_GAME_INFO);
        else ::kill(::getpid(), g_start_up_signal);
    });
    DialogBoxParamA(GetInstanceHandle(), IDD_OPTIONS, nullptr, options_dialog_proc, 0);
}

void game_that_must_not_start() { std::_Exit(3); }

void start_up_ended_by(int sig) {
    for (int s : END_SIGNALS) std::signal(s, SIG_DFL);  // as a program started from a shell
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    g_start_up_signal = sig;
    // SDL's video already running, as a dialog on a display starts it, and SDL's own
    // signal handling with it (which made a signal the dialog's close box).
    LunaInitHeadless();
    LunaRun(0, nullptr, start_up_with_options_dialog, game_that_must_not_start);
    std::_Exit(4);  // the program must have ended by the signal
}

TEST(EndSignalAtStartUp, WhileTheOptionsDialogIsOpenTheGameDoesNotStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // SIGHUP arrives while the game-information dialog is open over the options dialog.
    for (int sig : END_SIGNALS) {
        SCOPED_TRACE(sig);
        EXPECT_EXIT(start_up_ended_by(sig), testing::KilledBySignal(sig), "");
    }
}

// ---------------------------------------------------------------------------
// The game program itself

bool killed_by(int status, int sig) { return WIFSIGNALED(status) && WTERMSIG(status) == sig; }

// Every file and folder below a folder (links not followed), with the bytes of each file.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_symlink()) files[name] = "link";
        else if (entry.is_directory()) files[name] = "folder";
        else {
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

class EndSignalInTheGame : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/corvel_signals_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        game_ = root_ / "game";
        fs::create_directories(game_);
        fs::create_directories(root_ / "run");
        // A copy, not a link: the program finds its folder through its own file.
        fs::copy_file(fs::path(CORVEL_GAME_DIR) / "corvel", game_ / "corvel");
        for (const char* data : {"cvl1.dat", "cvl2.dat", "cvl3.dat", "cvl4.dat", "cvl5.dat", "cvl6.dat", "cvl7.dat",
                                 "add1.dat", "demo.rpl", "Ayame.dll"}) {
            const fs::path from = fs::path(CORVEL_GAME_DIR) / data;
            if (fs::exists(from)) fs::create_symlink(from, game_ / data);
        }
    }
    void TearDown() override {
        for (pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Starts the program with the end signals at their defaults, SDL's dummy drivers and
    // a lock folder of its own; its standard error goes to run/<name>.
    pid_t start(const std::string& name) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string var = *e;
            const std::string key = var.substr(0, var.find('='));
            if (key != "SDL_VIDEODRIVER" && key != "SDL_AUDIODRIVER" && key != "XDG_RUNTIME_DIR" && key != "DISPLAY" &&
                key != "WAYLAND_DISPLAY")
                env.push_back(var);
        }
        env.push_back("SDL_VIDEODRIVER=dummy");
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back("XDG_RUNTIME_DIR=" + (root_ / "run").string());
        std::vector<char*> envp;
        for (std::string& var : env) envp.push_back(var.data());
        envp.push_back(nullptr);

        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t defaults, none;
        sigemptyset(&defaults);
        for (int s : END_SIGNALS) sigaddset(&defaults, s);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (root_ / "run" / name).string();
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program = (game_ / "corvel").string();
        char* argv[] = {program.data(), nullptr};
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, program.c_str(), &actions, &attr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        EXPECT_EQ(failed, 0);
        if (failed == 0) running_.push_back(pid);
        return failed == 0 ? pid : -1;
    }

    // Waits until the program runs its scenes: the music library is loaded as the scene
    // loop starts, and the first scene follows at once.
    static bool reaches_the_scenes(pid_t pid) {
        const std::string maps = "/proc/" + std::to_string(pid) + "/maps";
        for (int i = 0; i < 600; ++i) {
            std::ifstream in(maps);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find("Ayame.dll") != std::string::npos) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The program's wait status once it has ended; -1 when it is still running after
    // ten seconds (then it is killed).
    int ended(pid_t pid) {
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                running_.erase(std::find(running_.begin(), running_.end(), pid));
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    std::string said(const std::string& name) const {
        std::ifstream in(root_ / "run" / name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path root_, game_;
    std::vector<pid_t> running_;
};

TEST_F(EndSignalInTheGame, EachEndSignalEndsItInAScenePromptlyWritingNothing) {
    for (int sig : END_SIGNALS) {
        SCOPED_TRACE(sig);
        const pid_t pid = start("game.txt");
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(reaches_the_scenes(pid)) << said("game.txt");
        const auto before = snapshot(game_);
        ASSERT_EQ(::kill(pid, sig), 0);
        const int status = ended(pid);
        ASSERT_NE(status, -1) << "still running";
        EXPECT_TRUE(killed_by(status, sig)) << "wait status " << status;
        EXPECT_EQ(snapshot(game_), before);
    }
}

TEST_F(EndSignalInTheGame, ASecondCopyEndsAtOnceWithItsMessage) {
    const pid_t first = start("first.txt");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(reaches_the_scenes(first)) << said("first.txt");
    const auto before = snapshot(game_);
    const pid_t second = start("second.txt");
    ASSERT_GT(second, 0);
    const int status = ended(second);
    ASSERT_NE(status, -1) << "the second copy waits for its message to be read";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    EXPECT_NE(said("second.txt").find("The game is already running."), std::string::npos) << said("second.txt");
    EXPECT_EQ(snapshot(game_), before);

    ASSERT_EQ(::kill(first, SIGTERM), 0);
    const int first_status = ended(first);
    EXPECT_TRUE(killed_by(first_status, SIGTERM)) << "wait status " << first_status;
    EXPECT_EQ(snapshot(game_), before);
}

}  // namespace
