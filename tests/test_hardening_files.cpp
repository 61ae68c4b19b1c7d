// Writes that fail part way: the old file stays whole, nothing half-written is left
// behind, and the game goes on with what it has in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/scene.h"
#include "frame/settings.h"
#include "frame_test_support.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "platform/luna_test.h"
#include "play/play_state.h"

namespace {

namespace fs = std::filesystem;

// The steps at which LunaFailNextAtomicWrite can make a write fail.
constexpr int kSteps[] = {1, 2, 3, 4, 5};

// Fixture whose tests share process-wide game state (config, system_data, ranking_data,
// replay_session), so each test begins on defaults and hands nothing it changed there to the next
// one.
class HardeningFiles : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        config_defaults(&config);
        system_data = SystemData{};
        ranking_defaults(&ranking_data);
    }
    void TearDown() override {
        // An ASSERT can leave a test while a failure is still armed; the next test's first write
        // would then fail for no reason of its own.
        LunaFailNextAtomicWrite(0);
        replay_session = ReplaySession{};
        FrameScratchFolder::TearDown();
    }
    // Files in the folder tree other than the named ones (a temporary left behind).
    std::vector<std::string> strays(const std::vector<std::string>& expected) const {
        // With an empty list this returns every file in the tree, which the tests use as a
        // snapshot to pass back in later. Order does not matter, since names are looked up one by
        // one.
        std::vector<std::string> found;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir_)) {
            // Folders do not count, so a subfolder made for a save is no stray.
            if (!e.is_regular_file()) continue;
            const std::string rel = fs::relative(e.path(), dir_).string();
            if (std::find(expected.begin(), expected.end(), rel) == expected.end()) found.push_back(rel);
        }
        return found;
    }
};

// One kind of save, walked through the same steps as the other. The functions work on the global
// state at the moment they are called, so file_of_memory gives different bytes before and after
// change.
struct SaveCase {
    const char* what;
    const char* path;
    std::function<std::vector<uint8_t>()> file_of_memory;  // what a good save writes
    std::function<void()> change;                           // a change in memory to save
    std::function<void()> save;
};

}  // namespace

TEST_F(HardeningFiles, AFailedSaveKeepsTheOldFileAndTheChangeInMemory) {
    const SaveCase cases[] = {
        {"settings", "config.dat", [] { return config_bytes(config); }, [] { config.bgm_volume = 4; }, save_config},
        {"progress", "system/system.dat", [] { return system_bytes(system_data); },
         [] { system_data.stage_cleared[7] = 1; }, save_system_data},
    };
    for (const SaveCase& c : cases) {
        for (int step : kSteps) {
            SCOPED_TRACE(testing::Message() << c.what << ", failing at step " << step);
            // Each round needs its own good file first, because the previous round ended with the
            // changed one on disk.
            c.save();
            const std::vector<std::string> files = strays({});
            const std::vector<uint8_t> old_file = read_file(c.path);
            // Ties the file to file_of_memory; the comparisons below rest on the two agreeing.
            ASSERT_EQ(old_file, c.file_of_memory());
            c.change();
            const std::vector<uint8_t> changed = c.file_of_memory();
            // If the change left the bytes as they were, a save that did go through could not be
            // told from a failed one.
            ASSERT_NE(changed, old_file);

            LunaFailNextAtomicWrite(step);
            c.save();
            EXPECT_EQ(read_file(c.path), old_file);
            EXPECT_EQ(c.file_of_memory(), changed);
            // The snapshot was taken after the good save, so anything extra now comes from the
            // failed one.
            EXPECT_EQ(strays(files), std::vector<std::string>{});

            c.save();  // the failure was for one write only
            EXPECT_EQ(read_file(c.path), changed);
            // Back to defaults so that the next step's change is a change again: with bgm_volume
            // still 4, the next good save would already hold it and the ASSERT_NE above would
            // fail.
            config_defaults(&config);
            system_data = SystemData{};
        }
    }
}

// Fails one save at each step in turn, then saves for real. The good replay must land in
// corvel000, which shows that the five failed tries used up no number.
TEST_F(HardeningFiles, AFailedReplaySaveLeavesNoFileAndTheNumberFree) {
    fs::create_directory("replay");
    replay_session = ReplaySession{};
    replay_session.present[0] = 1;
    replay_session.lives[0] = 3;
    replay_session.inputs[0] = {0x0010, 0x0011, 0x0410};
    for (int step : kSteps) {
        SCOPED_TRACE(testing::Message() << "failing at step " << step);
        LunaFailNextAtomicWrite(step);
        EXPECT_FALSE(write_replay(1234));
        // An empty folder rules out both a numbered replay and a temporary under whatever name.
        EXPECT_TRUE(fs::is_empty("replay"));
    }
    ASSERT_TRUE(write_replay(1234));
    ReplayHeader h;
    ReplaySession s;
    ASSERT_TRUE(read_replay_file("replay\\corvel000.rpl", &h, &s));
    EXPECT_EQ(s.inputs[0], replay_session.inputs[0]);
    EXPECT_EQ(h.total_score, 1234);
}

// A name counts as taken whether a file, a folder or a link holds it, and what holds it must come
// through the refusal unchanged.
TEST_F(HardeningFiles, ANewFileNeverReplacesWhatHasItsName) {
    write_file("taken.rpl", {1, 2, 3});
    fs::create_directory("folder.rpl");
    // The link's target does not exist, so a check that follows links would call this name free.
    fs::create_symlink("nowhere", "dangling.rpl");
    for (const char* name : {"taken.rpl", "folder.rpl", "dangling.rpl"}) {
        EXPECT_FALSE(LunaWriteNewFileAtomic(name, "new", 3)) << name;
        EXPECT_FALSE(fs::exists(std::string(name) + ".tmp")) << name;
    }
    EXPECT_EQ(read_file("taken.rpl"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fs::is_directory("folder.rpl"));
    EXPECT_TRUE(fs::is_symlink("dangling.rpl"));
    // A write that went through the link would have created its target.
    EXPECT_FALSE(fs::exists("nowhere"));
    // The same call on a free name must work, or a function that refused everything would pass the
    // checks above.
    ASSERT_TRUE(LunaWriteNewFileAtomic("free.rpl", "new", 3));
    EXPECT_EQ(read_file("free.rpl"), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

TEST_F(HardeningFiles, OlderSettingsStayOnDiskWhenTheirConversionCannotBeWritten) {
    ConfigData old;
    config_defaults(&old);
    old.bgm_volume = 2;
    old.se_volume = 9;
    std::vector<uint8_t> old_form = config_bytes(old);
    // Builds the older form from the current bytes by resizing them to the older length.
    old_form.resize(CONFIG_OLD_FILE_SIZE);
    for (int step : kSteps) {
        SCOPED_TRACE(testing::Message() << "failing at step " << step);
        write_file("config.dat", old_form);
        // The count must match the writes load_settings makes: a failure left over from the last
        // round would hit the final load_settings, which has to succeed.
        LunaFailNextAtomicWrite(step, 3);  // the settings, the ranking and the progress
        load_settings();
        EXPECT_EQ(read_file("config.dat"), old_form);
        // The values come from the old file even though its converted form could not be stored.
        EXPECT_EQ(config.bgm_volume, 2);
        EXPECT_EQ(config.se_volume, 9);
        EXPECT_EQ(config.show_options_dialog, 1);
        EXPECT_EQ(strays({"config.dat"}), std::vector<std::string>{});
    }
    load_settings();  // writes succeed again: the conversion lands
    EXPECT_EQ(read_file("config.dat").size(), CONFIG_FILE_SIZE);
}

// The first start in an empty folder with every write failing: the game starts on the
// defaults, runs its scenes, takes screenshots that cannot be written, and stops.
TEST_F(HardeningFiles, TheGameRunsWhenNoFileCanBeWritten) {
    // Written before any failure is armed, since the game needs its pictures even when it can save
    // nothing.
    write_frame_archives();
    const std::vector<std::string> archives = strays({});
    for (int step : kSteps) {
        SCOPED_TRACE(testing::Message() << "failing at step " << step);
        // Values off the defaults, so that the checks after init_game show it really set them: the
        // score has to go from 5 to 1000.
        config.bgm_volume = 1;
        ranking_data.scores[0][0] = 5;
        LunaInitHeadless({LunaDrawMode::Record});
        // A count far above what one round is expected to write, so that no write succeeds during
        // start, play or shutdown.
        LunaFailNextAtomicWrite(step, 1000);
        init_game();
        ConfigData defaults;
        config_defaults(&defaults);
        EXPECT_EQ(config_bytes(config), config_bytes(defaults));
        EXPECT_EQ(ranking_data.scores[0][0], 1000);
        EXPECT_EQ(system_bytes(system_data), system_bytes(SystemData{}));

        scene_loop_setup();
        screenshot_count = 0;
        for (int frame = 0; frame < 150; ++frame) {
            ASSERT_NE(MainLoop(), 0);
            run_scene_frame();
            // Frames 0, 50 and 100 send the key, hence the 3 counted below: a screenshot counts
            // even when its file cannot be written.
            if (frame % 50 == 0) LunaSendKeyDown(VK_SPACE);
        }
        EXPECT_EQ(screenshot_count, 3);
        scene_loop_shutdown();
        LunaShutdownHeadless();
        EXPECT_EQ(strays(archives), std::vector<std::string>{});
    }
}
