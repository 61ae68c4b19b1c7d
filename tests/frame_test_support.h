// Helpers shared by the frame tests: a scratch folder made the current directory, the
// records as their files hold them, and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "frame/core/settings.h"
#include "frame/standins/standin.h"
#include "frontend/ranking.h"
#include "platform/archive.h"

// The records in memory as their files hold them.
inline std::vector<uint8_t> config_bytes(const ConfigData& c) {
    std::vector<uint8_t> b(CONFIG_FILE_SIZE);
    config_to_bytes(c, b.data());
    return b;
}
inline std::vector<uint8_t> system_bytes(const SystemData& s) {
    std::vector<uint8_t> b(SYSTEM_FILE_SIZE);
    system_to_bytes(s, b.data());
    return b;
}
inline std::vector<uint8_t> ranking_bytes(const RankingData& r) {
    std::vector<uint8_t> b(RANKING_FILE_SIZE);
    ranking_to_bytes(r, b.data());
    return b;
}

// Archives in the current folder holding the listed pictures, each plain white.
inline void write_white_archives(const std::vector<StandinPicture>& pictures) {
    std::map<std::string, std::vector<ArchiveEntry>> archives;
    for (const StandinPicture& p : pictures) {
        const std::vector<uint8_t> rgba(static_cast<size_t>(p.width) * p.height * 4, 255);
        archives[p.archive].push_back({p.name, encode_png(p.width, p.height, rgba)});
    }
    for (const auto& [path, entries] : archives) ASSERT_TRUE(write_archive(path, entries)) << path;
}

// Archives in the current folder holding every picture the frame loads (plain white),
// made from the frame's own list of stand-in pictures.
inline void write_frame_archives() {
    std::vector<StandinPicture> pictures;
    standin_pictures_frame(pictures);
    write_white_archives(pictures);
}

// Runs each test inside a fresh empty folder (with the "system" and "screen" subfolders
// the game expects) and goes back to the old current directory afterwards.
class FrameScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_dir_ = std::filesystem::current_path();
        char pattern[] = "/tmp/corvel_frame_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::create_directory(dir_ / "system");
        std::filesystem::create_directory(dir_ / "screen");
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_dir_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    static std::vector<uint8_t> read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    std::filesystem::path dir_;
    std::filesystem::path old_dir_;
};
