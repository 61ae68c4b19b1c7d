// Every run of the test program gets a temporary folder of its own for
// testing::TempDir(), removed when the run ends. ctest runs the tests side by side, each
// in a process of its own, and fixtures that give their scratch files fixed names would
// otherwise write over each other's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct OwnTemporaryFolder {
    std::string folder;
    OwnTemporaryFolder() {
        const char* chosen = std::getenv("TEST_TMPDIR");
        if (chosen && *chosen) return;  // the caller's choice stands
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvel_tests_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back(0);
        if (!mkdtemp(buf.data())) return;
        folder = buf.data();
        setenv("TEST_TMPDIR", folder.c_str(), 1);
    }
    ~OwnTemporaryFolder() {
        if (folder.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};
const OwnTemporaryFolder own_temporary_folder;

TEST(TestTemporaryFolder, EachRunHasAFolderOfItsOwn) {
    if (own_temporary_folder.folder.empty()) GTEST_SKIP() << "TEST_TMPDIR was chosen by the caller";
    EXPECT_EQ(testing::TempDir(), own_temporary_folder.folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(own_temporary_folder.folder));
}

}  // namespace
