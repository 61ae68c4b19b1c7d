// Frame loop, scripted input and the system services of the headless library: files written
// only where nothing has their name, objects freed at shutdown.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fifo_support.h"
#include "frame_test_support.h"
#include "platform/archive.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

std::vector<int> g_keys_seen;
int record_key(int key, int lparam) {
    (void)lparam;
    g_keys_seen.push_back(key);
    if (key == VK_ESCAPE) RequestQuit();
    return 0;
}

std::string read_file(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[256];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

bool exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

class PlatformSystem : public testing::Test {
protected:
    void SetUp() override { LunaInitHeadless(); }
    void TearDown() override { LunaShutdownHeadless(); }
};

}  // namespace

TEST_F(PlatformSystem, MainLoopCountsFramesAndStopsWhenAsked) {
    LunaQuitAfterFrames(3);
    int frames = 0;
    while (MainLoop()) ++frames;
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(LunaFrameCount(), 3u);
    EXPECT_EQ(MainLoop(), 0);  // stays ended

    LunaInitHeadless();
    EXPECT_EQ(LunaFrameCount(), 0u);
    EXPECT_EQ(MainLoop(), 1);
    RequestQuit();
    EXPECT_EQ(MainLoop(), 0);  // no further frame after a quit request
}

// The window's pacing, fed made-up clock readings (ns).
constexpr uint64_t kSecond = 1000000000;

TEST_F(PlatformSystem, FrameDeadlinesAreWholeFramesFromTheStartAndALateLoopStartsAfresh) {
    for (int fps : {60, 50}) {
        LunaInitHeadless();
        SetFrameRate(fps);
        const uint64_t start = 7 * kSecond;
        auto due = [&](uint64_t from, uint64_t n) { return from + n * kSecond / uint64_t(fps); };
        EXPECT_EQ(LunaFrameDue(start), 0u) << "the first frame goes at once";
        // Frames ready early wait for whole frames from the start, however early each
        // was ready: after a second of them, exactly one second.
        for (uint64_t n = 1; n <= uint64_t(fps); ++n)
            EXPECT_EQ(LunaFrameDue(due(start, n) - (n % 7 + 1) * 1000000), due(start, n)) << fps << " fps, frame " << n;
        EXPECT_EQ(due(start, uint64_t(fps)), start + kSecond);
        // A few frames late: no wait, and the frames after keep the same schedule.
        const uint64_t n = uint64_t(fps) + 1;
        EXPECT_EQ(LunaFrameDue(due(start, n + 3)), 0u);
        EXPECT_EQ(LunaFrameDue(due(start, n + 1) - 1), due(start, n + 1));
        // More than four frames late: counting starts afresh from that frame.
        const uint64_t late = due(start, n + 2) + 4 * kSecond / uint64_t(fps) + 1000000;
        EXPECT_EQ(LunaFrameDue(late), 0u);
        EXPECT_EQ(LunaFrameDue(late + 1000), due(late, 1));
    }
}

TEST_F(PlatformSystem, PresentPacingHoldsAtTheDisplaysRateAndGivesWayWhenPresentsStopWaiting) {
    // A display at 60.6 Hz (1% fast) keeps pacing, second after second.
    uint64_t now = 3 * kSecond;
    for (int frame = 0; frame < 600; ++frame, now += kSecond * 10 / 606)
        ASSERT_TRUE(LunaPresentStillPaces(now)) << "frame " << frame;
    // Presents that return at once, a millisecond apart: the timer takes over within two
    // seconds' worth of frames.
    int frames = 0;
    while (frames < 1000 && LunaPresentStillPaces(now += 1000000)) ++frames;
    EXPECT_LT(frames, 120);
}

TEST_F(PlatformSystem, KeyDownMessagesReachTheCallback) {
    g_keys_seen.clear();
    LunaSendKeyDown(VK_SPACE);  // nothing registered yet: ignored
    AddMessageCallback(WM_KEYDOWN, record_key);
    EXPECT_EQ(LunaGetMessageCallback(WM_KEYDOWN), &record_key);
    LunaSendKeyDown(VK_SPACE);
    LunaSendKeyDown('Z');
    EXPECT_EQ(MainLoop(), 1);
    LunaSendKeyDown(VK_ESCAPE);
    EXPECT_EQ(MainLoop(), 0);
    EXPECT_EQ(g_keys_seen, (std::vector<int>{VK_SPACE, 'Z', VK_ESCAPE}));
}

TEST_F(PlatformSystem, ScriptedKeysAndJoystick) {
    std::vector<uint64_t> frames_asked;
    LunaSetInputScript([&](uint64_t frame, std::vector<int>& keys) {
        frames_asked.push_back(frame);
        if (frame % 2 == 1) keys.push_back('X');
    });
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(MainLoop(), 1);
        UpdateInput();
        EXPECT_EQ(GetKeyState('X') < 0, i % 2 == 1) << i;
        EXPECT_EQ(GetKeyState('Z'), 0);
    }
    EXPECT_EQ(frames_asked, (std::vector<uint64_t>{0, 1, 2, 3}));
    LunaSetKeyDown(VK_LEFT, true);  // held until the next frame's script runs
    EXPECT_LT(GetKeyState(VK_LEFT), 0);
    MainLoop();
    EXPECT_EQ(GetKeyState(VK_LEFT), 0);

    JoystickState pad;
    EXPECT_FALSE(GetJoystickState(0, &pad));
    JoystickState held;
    held.x = -65535;
    held.buttons[7] = 1;
    LunaSetJoystick(true, held);
    ASSERT_TRUE(GetJoystickState(0, &pad));
    EXPECT_EQ(pad.x, -65535);
    EXPECT_EQ(pad.buttons[7], 1);
    EXPECT_FALSE(GetJoystickState(1, &pad));  // only the first pad exists
    LunaSetJoystick(false, held);
    EXPECT_FALSE(GetJoystickState(0, &pad));
    EXPECT_EQ(pad.x, 0);  // a missing pad reads as centred with nothing pressed

    EXPECT_TRUE(IsApplicationActive());
    LunaSetActive(false);
    EXPECT_FALSE(IsApplicationActive());
}

TEST_F(PlatformSystem, SettersRecordTheirValues) {
    SetApplicationName("\xe3\x80\x80name");
    SetScreenSize(640, 480);
    SetTextureStageState(0, 2, 2);
    SetTextureStageState(0, 3, 1);
    SetRenderState(27, 1);
    ToggleScreenMode();
    const LunaSettingsRecord& s = LunaSettings();
    EXPECT_EQ(s.app_name, "\xe3\x80\x80name");
    EXPECT_EQ(s.texture_stage_states.size(), 2u);
    EXPECT_EQ(s.texture_stage_states[1], (std::array<int, 3>{0, 3, 1}));
    EXPECT_EQ(s.render_states[0], (std::array<int, 2>{27, 1}));
    EXPECT_EQ(s.screen_mode_toggles, 1);
    EXPECT_NE(GetInstanceHandle(), nullptr);
    EXPECT_NE(GetWindowHandle(), nullptr);
}

TEST_F(PlatformSystem, PathsFoldersAndFiles) {
    EXPECT_EQ(LunaPath("system\\system.dat"), "system/system.dat");
    std::string dir = testing::TempDir() + "platform_sys_dir";
    std::remove((dir + "/f.dat").c_str());
    ::rmdir(dir.c_str());
    EXPECT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(dir.c_str(), nullptr));  // already there
    std::string file = dir + "\\f.dat";
    ASSERT_TRUE(LunaWriteFileAtomic(file.c_str(), "abc", 3));
    FILE* f = LunaOpenForReading(LunaPath(file.c_str())).file;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(LunaFileSize(f), 3);
    std::fclose(f);
    EXPECT_NE(std::string(GetModuleDirectory()), "");
    EXPECT_EQ(LoadLibraryA("no_such_library_here.so"), nullptr);
    std::remove((dir + "/f.dat").c_str());
    ::rmdir(dir.c_str());
}

TEST_F(PlatformSystem, AtomicWriteKeepsTheOldFileWhenAnyStepFails) {
    std::string path = testing::TempDir() + "platform_atomic.dat";
    ASSERT_TRUE(LunaWriteFileAtomic(path.c_str(), "old", 3));
    for (int step = 1; step <= 5; ++step) {
        LunaFailNextAtomicWrite(step);
        EXPECT_FALSE(LunaWriteFileAtomic(path.c_str(), "new content", 11)) << step;
        EXPECT_EQ(read_file(path), "old") << step;
        EXPECT_FALSE(exists(path + ".tmp")) << step;
    }
    // A real failure: the temporary name is taken by a folder.
    ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0755), 0);
    EXPECT_FALSE(LunaWriteFileAtomic(path.c_str(), "new content", 11));
    EXPECT_EQ(read_file(path), "old");
    ::rmdir((path + ".tmp").c_str());
    EXPECT_FALSE(LunaWriteFileAtomic((testing::TempDir() + "no_such_folder/x.dat").c_str(), "x", 1));
    ASSERT_TRUE(LunaWriteFileAtomic(path.c_str(), "new content", 11));
    EXPECT_EQ(read_file(path), "new content");
    std::remove(path.c_str());
}

namespace {

class ReaderOpening : public FrameScratchFolder {};

}  // namespace

TEST_F(ReaderOpening, OnlyANameWithNothingUnderItIsMissing) {
    namespace fs = std::filesystem;
    write_file("plain.dat", {'a', 'b', 'c'});
    fs::create_symlink("plain.dat", "to_plain.dat");
    fs::create_directory("folder.dat");
    make_fifo("fifo.dat");
    fs::create_symlink("loop.dat", "loop.dat");
    fs::create_symlink("nowhere", "dangling.dat");
    fs::create_symlink("/dev/null", "device.dat");
    write_file("locked.dat", {'a', 'b', 'c'});
    ::chmod("locked.dat", 0);
    struct Case {
        const char* path;
        FileOpenStatus status;
        const char* reason;  // a part of the reason given
    };
    std::vector<Case> cases = {
        {"plain.dat", FileOpenStatus::Opened, ""},
        {"to_plain.dat", FileOpenStatus::Opened, ""},
        {"absent.dat", FileOpenStatus::Missing, "No such file"},
        {"absent/absent.dat", FileOpenStatus::Missing, "No such file"},
        {"folder.dat", FileOpenStatus::Unreadable, "Is a directory"},
        {"fifo.dat", FileOpenStatus::Unreadable, "not a regular file"},
        {"device.dat", FileOpenStatus::Unreadable, "not a regular file"},
        {"loop.dat", FileOpenStatus::Unreadable, "Too many levels of symbolic links"},
        {"dangling.dat", FileOpenStatus::Unreadable, "leads nowhere"},
        {"plain.dat/below.dat", FileOpenStatus::Unreadable, "Not a directory"},
    };
    if (::geteuid() != 0) cases.push_back({"locked.dat", FileOpenStatus::Unreadable, "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileOpenResult r;
        expect_no_wait_on_fifo("fifo.dat", [&] { r = open_file_for_reading(c.path); });
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(std::string(r.reason).find(c.reason), std::string::npos) << r.reason;
        EXPECT_EQ(r.file != nullptr, c.status == FileOpenStatus::Opened);
        if (!r.file) continue;
        EXPECT_EQ(::fcntl(fileno(r.file), F_GETFL) & O_NONBLOCK, 0);  // reads wait for the data as usual
        char got[8] = {};
        EXPECT_EQ(std::fread(got, 1, sizeof got, r.file), 3u);
        EXPECT_STREQ(got, "abc");
        std::fclose(r.file);
    }
    EXPECT_TRUE(fs::is_fifo("fifo.dat"));
    EXPECT_TRUE(fs::is_symlink("dangling.dat"));
}

TEST_F(ReaderOpening, AFileThatCannotBeReadIsSaidOnceARun) {
    std::filesystem::create_directory("first.dat");
    make_fifo("second.dat");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LunaOpenForReading("first.dat").status, FileOpenStatus::Unreadable);
        EXPECT_EQ(LunaOpenForReading("second.dat").status, FileOpenStatus::Unreadable);
        EXPECT_EQ(LunaOpenForReading("absent.dat").status, FileOpenStatus::Missing);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "cannot read first.dat (Is a directory): going on without it, and leaving it as it is\n"
              "cannot read second.dat (not a regular file): going on without it, and leaving it as it is\n");
}

namespace {

namespace fs = std::filesystem;

class NewFileWrites : public FrameScratchFolder {};

}  // namespace

TEST_F(NewFileWrites, ANewFileNeverReplacesWhatHasItsName) {
    write_file("taken.rpl", {1, 2, 3});
    fs::create_directory("folder.rpl");
    fs::create_symlink("nowhere", "dangling.rpl");
    for (const char* name : {"taken.rpl", "folder.rpl", "dangling.rpl"}) {
        EXPECT_FALSE(LunaWriteNewFileAtomic(name, "new", 3)) << name;
        EXPECT_FALSE(fs::exists(std::string(name) + ".tmp")) << name;
    }
    EXPECT_EQ(read_file("taken.rpl"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fs::is_directory("folder.rpl"));
    EXPECT_TRUE(fs::is_symlink("dangling.rpl"));
    EXPECT_FALSE(fs::exists("nowhere"));
    ASSERT_TRUE(LunaWriteNewFileAtomic("free.rpl", "new", 3));
    EXPECT_EQ(read_file("free.rpl"), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

namespace {

TEST(LibraryObjects, ShutdownFreesEveryObjectLeftAliveWhateverItsCount) {
    const std::string archive = testing::TempDir() + "hardening_objects.dat";
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    ASSERT_TRUE(write_archive(archive, {{"white", encode_png(4, 4, white)}}));
    for (LunaDrawMode mode : {LunaDrawMode::Software, LunaDrawMode::Null}) {
        LunaInitHeadless({mode});
        const size_t before = LunaLiveObjectCount();
        // Held the way the game holds them: a depth buffer and pictures never released,
        // one of them with an extra reference, a model holding a texture made after it,
        // and a camera.
        CreateDepthBuffer(640, 480, nullptr);
        CreateSurfaceFromArchive(archive.c_str(), "white", 1, nullptr);
        Model* plane = CreatePlaneModel(10, 10, 1, 1, 1, nullptr);
        Texture* texture = CreateTextureFromArchive(archive.c_str(), "white", 1, nullptr);
        plane->SetTexture(0, texture, 0, 0);
        texture->AddRef();
        CreateTextureFromArchive(archive.c_str(), "missing", 1, nullptr);
        CreateCamera();
        EXPECT_EQ(LunaLiveObjectCount(), before + 6);
        // Objects the game did release are gone at once and not freed again.
        CreateCamera()->Release();
        EXPECT_EQ(LunaLiveObjectCount(), before + 6);
        LunaShutdownHeadless();
        EXPECT_EQ(LunaLiveObjectCount(), 0u);
    }
    std::remove(archive.c_str());
}

}  // namespace

namespace {

class PresentLog : public FrameScratchFolder {
protected:
    void TearDown() override {
        unsetenv("CORVEL_PRESENT_LOG");
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }
};

}  // namespace

// The log of presented frames is written to a regular file only; a FIFO or a folder under
// its name is left alone, and the frames go on without it.
TEST_F(PresentLog, GoesToARegularFileOnlyAndNeverWaits) {
    make_fifo("fifo.log");
    fs::create_directory("folder.log");
    struct Case {
        const char* log;
        bool written;
    };
    const Case cases[] = {{"fifo.log", false}, {"folder.log", false}, {"frames.log", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        setenv("CORVEL_PRESENT_LOG", c.log, 1);
        LunaInitHeadless({LunaDrawMode::Software});
        expect_no_wait_on_fifo("fifo.log", [] {
            Present();
            Present();
        });
        LunaShutdownHeadless();
        const std::vector<uint8_t> said = fs::is_regular_file(c.log) ? read_file(c.log) : std::vector<uint8_t>{};
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.written ? 2 : 0);
    }
    EXPECT_TRUE(fs::is_fifo("fifo.log"));
    EXPECT_TRUE(fs::is_directory("folder.log"));
}

namespace {

// The program started on a display SDL cannot open; it ends with its message on stderr.
[[noreturn]] void start_without_display(const char* driver) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::_Exit(LunaRun(0, nullptr, nullptr, [] { std::_Exit(5); }));  // the game must not start
}

}  // namespace

// The message says SDL's own reason, not what asking SDL about the display said after it.
TEST(StartWithoutDisplay, TheMessageIsSDLsOwnError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* driver : {"nonexistent", "x11"}) {
        SCOPED_TRACE(driver);
        EXPECT_EXIT(start_without_display(driver), testing::ExitedWithCode(1),
                    std::string(": ") + driver + " not available");
    }
}
