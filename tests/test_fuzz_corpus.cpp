// Every kept fuzz input (tests/fuzz/corpus/<target>/: the seeds and the inputs that once
// broke a reader) fed to its target's entry function, as the fuzzers do. Under the
// sanitizer build (scripts/sanitize.sh) a bad read in any reader fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = CORVEL_FUZZ_CORPUS;

std::vector<fs::path> corpus_files(const std::string& target) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const fs::directory_entry& e : fs::directory_iterator(kCorpus / target, ignored))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzCorpus : public testing::TestWithParam<FuzzTarget> {
protected:
    void TearDown() override { fuzz_release(); }
};

TEST_P(FuzzCorpus, EveryKeptInputPasses) {
    const FuzzTarget& target = GetParam();
    const std::vector<fs::path> files = corpus_files(target.name);
    ASSERT_GE(files.size(), 3u) << "seeds missing in " << (kCorpus / target.name);
    for (const fs::path& file : files) {
        const std::vector<uint8_t> bytes = read_bytes(file);
        try {
            target.entry(bytes.data(), bytes.size());
        } catch (const FuzzCheckFailure& failure) {
            ADD_FAILURE() << file.filename() << ": " << failure.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(fuzz_targets()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

// The list of entries, the target sources and the corpus folders name the same targets.
TEST(FuzzCorpusFolders, EveryTargetHasItsSourceAndEveryFolderItsTarget) {
    std::set<std::string> targets;
    for (const FuzzTarget& t : fuzz_targets()) {
        targets.insert(t.name);
        EXPECT_TRUE(fs::exists(kCorpus.parent_path() / (std::string(t.name) + ".cpp"))) << t.name;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(kCorpus))
        EXPECT_TRUE(targets.count(e.path().filename().string())) << e.path() << " has no fuzz target";
}

}  // namespace
