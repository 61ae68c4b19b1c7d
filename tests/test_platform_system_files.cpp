// A new file goes only where nothing has its name: not over a file, a folder or a link
// that leads nowhere, and no temporary is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame_test_support.h"
#include "platform/luna.h"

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
