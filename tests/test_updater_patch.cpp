// The update patch, run without a display in a scratch folder: its dialog is clicked by a
// script, its message boxes go to standard error and the read-me viewer is recorded.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame_test_support.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "updater/updater.h"

namespace {

const std::vector<uint8_t> OLD_PROGRAM = {'o', 'l', 'd'};

// Each test starts in its own scratch folder with the headless platform up. run_pressing drives
// the patch and returns its message text, carried gives the bytes the patch should have written,
// and folder_listing shows what is really on disk. opened_ gathers the files the patch asked the
// shell to open.
class UpdatePatch : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        // These two entries go first so that folder_listing holds only what a test or the patch
        // put there; the empty-folder test relies on this.
        std::filesystem::remove("system");
        std::filesystem::remove("screen");
        LunaInitHeadless();
        // The hook captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        LunaSetShellOpenHook([this](const std::string& file) { opened_.push_back(file); });
        register_updater_resources();
    }
    void TearDown() override {
        LunaSetDialogScript(nullptr);
        LunaSetShellOpenHook(nullptr);
        // Zero disarms an injected failure that no write used up, which could otherwise hit a
        // write in a later test.
        LunaFailNextAtomicWrite(0);
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }

    // Runs the patch, pressing the button (0: none, the dialog is closed); returns what
    // its message boxes said.
    static std::string run_pressing(int button) {
        // The button is captured by value because the script stays installed after this function
        // returns, until the next run or TearDown replaces it.
        LunaSetDialogScript([button](HWND dialog, int id) {
            EXPECT_EQ(id, IDD_DIALOG1);
            if (button != 0) LunaDialogClick(dialog, button);
        });
        testing::internal::CaptureStderr();
        // The result is 0 whether the patch succeeds, refuses, fails or is cancelled, so tests
        // tell these apart by the captured text and the folder.
        EXPECT_EQ(run_updater(GetInstanceHandle(), nullptr, nullptr, SW_SHOWNORMAL), 0);
        return testing::internal::GetCapturedStderr();
    }

    static std::vector<uint8_t> carried(const char* name) {
        HRSRC r = FindResourceA(GetInstanceHandle(), name, UPDATE_RESOURCE_TYPE);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; the next line then avoids loading a null resource.
        EXPECT_NE(r, nullptr) << name;
        if (!r) return {};
        const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(GetInstanceHandle(), r)));
        return std::vector<uint8_t>(bytes, bytes + SizeofResource(GetInstanceHandle(), r));
    }

    static std::vector<std::string> folder_listing() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
        // Directory order is unspecified. Sorting goes by byte, so "ReadMeVer1.0b.txt" comes
        // before "add1.dat".
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> opened_;
};

TEST_F(UpdatePatch, CarriesTheBuiltGameTheArchiveAndAShiftJisReadMe) {
    EXPECT_EQ(carried("UP_DATA1"), read_file(CORVEL_GAME_DIR "/corvel"));
    const std::vector<uint8_t> archive = carried("UP_DATA2");
    // Stops here on a short archive, because the next line reads four bytes from its start.
    ASSERT_GE(archive.size(), 4u);
    EXPECT_EQ(std::string(archive.begin(), archive.begin() + 4), "CVLA");
    EXPECT_TRUE(find_archive_entry(archive.data(), archive.size(), "hit_area").has_value());
    const std::vector<uint8_t> readme = carried("UP_DATA3");
    EXPECT_EQ(readme.size(), 2387u);  // the read-me's size in Shift-JIS
    const std::string text(readme.begin(), readme.end());
    EXPECT_NE(text.find("\x83\x41\x83\x62\x83\x76\x83\x66\x81\x5B\x83\x67"), std::string::npos);  // アップデート
    EXPECT_EQ(text.find("\xE3\x82\xA2"), std::string::npos);  // not UTF-8
}

TEST_F(UpdatePatch, InAnEmptyFolderItRefusesAndWritesNothing) {
    const std::string said = run_pressing(IDC_UPDATE_RUN);
    EXPECT_NE(said.find("失敗: この場所では実行できません。"), std::string::npos) << said;
    EXPECT_EQ(said.find("成功"), std::string::npos) << said;
    EXPECT_TRUE(folder_listing().empty());
    EXPECT_TRUE(opened_.empty());
}

TEST_F(UpdatePatch, BesideTheGameItWritesTheThreeFilesAndOpensTheReadMe) {
    // This file is the only difference from the empty-folder test, so its presence is what lets
    // the patch run.
    write_file("corvel", OLD_PROGRAM);
    const std::string said = run_pressing(IDC_UPDATE_RUN);
    EXPECT_NE(said.find("成功: ver1.0bに正常に更新されました。"), std::string::npos) << said;
    EXPECT_EQ(said.find("失敗"), std::string::npos) << said;
    EXPECT_EQ(read_file("corvel"), carried("UP_DATA1"));
    EXPECT_EQ(read_file("add1.dat"), carried("UP_DATA2"));
    EXPECT_EQ(read_file("ReadMeVer1.0b.txt"), carried("UP_DATA3"));
    struct stat st{};
    ASSERT_EQ(stat("corvel", &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    // The exact listing also proves that no temporary file is left behind.
    EXPECT_EQ(folder_listing(), (std::vector<std::string>{"ReadMeVer1.0b.txt", "add1.dat", "corvel"}));
    EXPECT_EQ(opened_, std::vector<std::string>{"ReadMeVer1.0b.txt"});
}

// A write that fails shows a failure instead of the success, opens nothing, leaves the
// file it could not write as it was and writes nothing after it.
TEST_F(UpdatePatch, AFailedWriteIsReportedAndStopsTheUpdate) {
    struct Case {
        const char* what;
        int failing_step;        // injected into the first write
        bool archive_is_folder;  // the second write cannot replace a folder
        const char* named;
    };
    const Case cases[] = {
        {"the program cannot be written", 2, false, "「corvel」を書き込めませんでした。"},
        {"the program's temporary file cannot be made", 1, false, "「corvel」を書き込めませんでした。"},
        {"the archive cannot replace a folder", 0, true, "「add1.dat」を書き込めませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case, including the add1.dat folder. The names are collected before
        // anything is removed, so deleting does not disturb the directory walk.
        for (const std::string& name : folder_listing()) std::filesystem::remove_all(name);
        opened_.clear();
        write_file("corvel", OLD_PROGRAM);
        if (c.archive_is_folder) std::filesystem::create_directory("add1.dat");
        // Armed after the old program is in place, just before the run; 0 injects nothing.
        LunaFailNextAtomicWrite(c.failing_step);
        const std::string said = run_pressing(IDC_UPDATE_RUN);
        EXPECT_NE(said.find(std::string("失敗: ") + c.named), std::string::npos) << said;
        EXPECT_EQ(said.find("成功"), std::string::npos) << said;
        EXPECT_TRUE(opened_.empty());
        EXPECT_FALSE(exists("ReadMeVer1.0b.txt"));
        // The program is written before the archive and is not rolled back: when add1.dat fails,
        // corvel already holds the new bytes, while in the first two cases it keeps the old ones.
        EXPECT_EQ(read_file("corvel"), c.archive_is_folder ? carried("UP_DATA1") : OLD_PROGRAM);
        EXPECT_EQ(folder_listing(), c.archive_is_folder ? (std::vector<std::string>{"add1.dat", "corvel"})
                                                        : std::vector<std::string>{"corvel"});
    }
}

TEST_F(UpdatePatch, CancelOrTheCloseBoxWriteNothing) {
    for (int button : {IDC_UPDATE_CANCEL, 0}) {
        SCOPED_TRACE(button);
        write_file("corvel", OLD_PROGRAM);
        // Empty output means that no message box appeared at all, neither success nor failure.
        EXPECT_EQ(run_pressing(button), "");
        EXPECT_EQ(folder_listing(), std::vector<std::string>{"corvel"});
        EXPECT_EQ(read_file("corvel"), OLD_PROGRAM);
    }
}

}  // namespace
