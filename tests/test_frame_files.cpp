// "config.dat", "system\system.dat" and "system\ranking.dat": layouts, defaults, the old
// settings form, short and long files, files that are there but cannot be read, and
// writes (replays' too) that fail part way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fifo_support.h"
#include "frame/core/settings.h"
#include "frame/scene.h"
#include "frame_test_support.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "platform/luna_test.h"
#include "play/objects/bullets.h"
#include "play/objects/play_state.h"

namespace {

// Reads four bytes, lowest first, so 44 33 22 11 becomes 0x11223344. The top byte is widened to
// unsigned before its shift because a byte of 0x80 or more would not fit a signed int there. The
// caller must make sure that at + 3 is inside the vector.
int32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                (static_cast<uint32_t>(b[at + 3]) << 24));
}

// Counterpart of le32: stores the low byte first. The vector must already hold at + 4 bytes, since
// nothing is appended. A negative number goes in as its two's complement, so 0xFFFFFFFF stands for
// -1.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The three records are globals that outlive a test, so they are put back to their initial state
// before each one. Without that, a value loaded by one test could make the next pass or fail by
// accident.
class FrameFiles : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        config = ConfigData{};
        system_data = SystemData{};
        ranking_data = RankingData{};
    }
};

}  // namespace

TEST(FrameFilesLayout, ConfigDefaultsByteForByte) {
    ConfigData c;
    config_defaults(&c);
    // Starting from zeros makes the comparison cover the bytes not listed below as well: the
    // reserved ones and the other pad buttons have to be written as zero.
    std::vector<uint8_t> expected(CONFIG_FILE_SIZE, 0);
    expected[0] = expected[1] = expected[2] = 1;  // full screen, 32-bit screen and textures
    expected[5] = 1;                              // options dialog
    expected[6] = 1;                              // conversations
    expected[8] = 10;                             // music volume
    expected[10] = 10;                            // effect volume
    // The pad map starts at byte 20 with four bytes per entry, so entry 1 is at 20 + 4 = 24 and
    // entry 6 at 20 + 24 = 44.
    put32(expected, 24, 1);                       // X on pad button 1
    put32(expected, 44, 7);                       // T on pad button 7
    EXPECT_EQ(config_bytes(c), expected);
}

TEST(FrameFilesLayout, ConfigFieldsAtTheirOffsetsAndBack) {
    ConfigData c;
    c.full_screen = 2;
    c.sound_off = 3;
    c.spare = 4;
    c.reserved7 = 5;
    c.bgm_volume = 0x1234;
    // A negative value shows that the volume is stored as 16-bit two's complement: -2 is 0xFFFE,
    // which gives fe at byte 10 and ff at byte 11.
    c.se_volume = -2;
    c.reserved12[7] = 6;
    // Both the high and the low byte depend on the index: entry 0 is 0x01000000 and entry 6 is
    // 0x07000006. Swapped entries or a wrong byte order would therefore change what is read back
    // at 20 and 44.
    for (int i = 0; i < 7; ++i) c.pad_map[i] = 0x01000000 * (i + 1) + i;
    c.reserved48[35] = 8;
    c.extra_options = 9;
    c.translucent_hud = 10;
    c.hit_area_display = 0x01020304;
    const std::vector<uint8_t> b = config_bytes(c);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[3], 3);
    EXPECT_EQ(b[4], 4);
    EXPECT_EQ(b[7], 5);
    EXPECT_EQ(b[8], 0x34);
    EXPECT_EQ(b[9], 0x12);
    EXPECT_EQ(b[10], 0xfe);
    EXPECT_EQ(b[11], 0xff);
    EXPECT_EQ(b[19], 6);
    EXPECT_EQ(le32(b, 20), 0x01000000);
    EXPECT_EQ(le32(b, 44), 0x07000006);
    EXPECT_EQ(b[83], 8);
    EXPECT_EQ(b[84], 9);
    EXPECT_EQ(b[87], 10);
    EXPECT_EQ(b[88], 0x04);
    EXPECT_EQ(b[91], 0x01);

    // Comparing the bytes again instead of single fields makes the way back cover everything the
    // writer puts out, reserved areas included.
    ConfigData back;
    config_from_bytes(b.data(), b.size(), &back);
    EXPECT_EQ(config_bytes(back), b);
}

TEST(FrameFilesLayout, SystemAndRankingOffsets) {
    SystemData s;
    // The last element of one array and the first of the next pin down the border between them:
    // ending_seen fills bytes 0 to 29, so ending_seen_round has to begin at 30.
    s.ending_seen[29] = 1;
    s.ending_seen_round[0] = 2;
    s.reserved60[99] = 3;
    // stage_cleared is indexed in rows of 20, so row 1, column 3 is element 23 and lands at 160 +
    // 23 = 183. Three such rows end at 220, where endings_reached starts.
    s.stage_cleared[1 * 20 + 3] = 4;
    s.endings_reached = 0x11223344;
    std::vector<uint8_t> b(SYSTEM_FILE_SIZE);
    system_to_bytes(s, b.data());
    EXPECT_EQ(b[29], 1);
    EXPECT_EQ(b[30], 2);
    EXPECT_EQ(b[159], 3);
    EXPECT_EQ(b[160 + 23], 4);
    EXPECT_EQ(le32(b, 220), 0x11223344);

    RankingData r;
    ranking_defaults(&r);
    std::vector<uint8_t> rb(RANKING_FILE_SIZE);
    ranking_to_bytes(r, rb.data());
    // The file holds three parts of 32-bit numbers: 3 * 10 * 5 name indices in 600 bytes, 30
    // scores up to byte 720, then 3 * 20 stage bests. For d = 1, row = 2, i = 0 the name index is
    // at (12 * 5) * 4 = 240. Row 0 defaults to index 40 and score 1000, row 9 to 49 and 100.
    for (int d = 0; d < 3; ++d) {
        for (int row = 0; row < 10; ++row) {
            for (int i = 0; i < 5; ++i) ASSERT_EQ(le32(rb, ((d * 10 + row) * 5 + i) * 4), 40 + row);
            EXPECT_EQ(le32(rb, 600 + (d * 10 + row) * 4), 1000 - 100 * row);
        }
        for (int stage = 0; stage < 20; ++stage) EXPECT_EQ(le32(rb, 720 + (d * 20 + stage) * 4), 1000);
    }
}

// With none of the files present, one call to load_settings has to fill the records in memory and
// also create the files on disk. Both sides are checked, since a later start reads only the disk.
TEST_F(FrameFiles, FirstStartWritesTheDefaults) {
    load_settings();
    ConfigData defaults;
    config_defaults(&defaults);
    EXPECT_EQ(config_bytes(config), config_bytes(defaults));
    EXPECT_EQ(read_file("config.dat"), config_bytes(defaults));
    EXPECT_EQ(read_file("system/system.dat"), std::vector<uint8_t>(SYSTEM_FILE_SIZE, 0));

    std::vector<uint8_t> ranking(RANKING_FILE_SIZE);
    RankingData r;
    ranking_defaults(&r);
    ranking_to_bytes(r, ranking.data());
    EXPECT_EQ(read_file("system/ranking.dat"), ranking);
    EXPECT_EQ(ranking_data.scores[1][0], 1000);
    EXPECT_EQ(ranking_data.name[2][9][4], 49);

    // The bullet shapes have to be in place after load_settings too. Preset 0 is given by half
    // width and half height with no radius, preset 2 by a radius with no half width.
    EXPECT_EQ(bullet_shape_presets[0].half_width, 5.0f);
    EXPECT_EQ(bullet_shape_presets[0].half_height, 3.0f);
    EXPECT_EQ(bullet_shape_presets[0].radius, 0.0f);
    EXPECT_EQ(bullet_shape_presets[1].radius, 5.0f);
    EXPECT_EQ(bullet_shape_presets[2].radius, 12.0f);
    EXPECT_EQ(bullet_shape_presets[2].half_width, 0.0f);
}

// Conversion keeps the player's own choices but not the whole file: the options dialog is switched
// on even though the file says 0, reserved bytes are dropped, and only three pad buttons are
// carried over.
TEST_F(FrameFiles, OldSettingsFormIsConvertedAndRewritten) {
    std::vector<uint8_t> old(CONFIG_OLD_FILE_SIZE, 0);
    old[0] = 0;     // windowed
    old[1] = 1;
    old[2] = 0;
    old[3] = 1;     // sound off
    old[4] = 9;     // spare
    old[5] = 0;     // no options dialog
    old[6] = 0;     // no conversations
    old[7] = 0x55;  // reserved: not taken over
    old[8] = 3;
    old[10] = 4;
    old[12] = 0xAA;
    // The seven entries get 2 to 8, none of them zero, so an entry that ought to be dropped but is
    // carried over shows up as a non-zero number below.
    for (int i = 0; i < 7; ++i) put32(old, 20 + 4 * i, 2 + i);
    old[60] = 0xBB;
    write_file("config.dat", old);

    load_settings();
    EXPECT_EQ(config.full_screen, 0);
    EXPECT_EQ(config.full_color_screen, 1);
    EXPECT_EQ(config.full_color_texture, 0);
    EXPECT_EQ(config.sound_off, 1);
    EXPECT_EQ(config.spare, 9);
    EXPECT_EQ(config.show_options_dialog, 1);
    EXPECT_EQ(config.show_talks, 0);
    EXPECT_EQ(config.reserved7, 0);
    EXPECT_EQ(config.bgm_volume, 3);
    EXPECT_EQ(config.se_volume, 4);
    EXPECT_EQ(config.reserved12[0], 0);
    EXPECT_EQ(config.reserved48[12], 0);
    const int32_t expected_map[7] = {2, 3, 0, 0, 0, 0, 8};  // Z, X and T only
    for (int i = 0; i < 7; ++i) EXPECT_EQ(config.pad_map[i], expected_map[i]) << i;

    // Loading an old file also replaces it on disk in the new size, so the conversion is not
    // repeated at the next start.
    const std::vector<uint8_t> written = read_file("config.dat");
    ASSERT_EQ(written.size(), CONFIG_FILE_SIZE);
    EXPECT_EQ(written, config_bytes(config));
    // Byte 84 is where extra_options begins; the fields from there on are not taken from the old
    // file and must be written as zero.
    for (size_t i = 84; i < CONFIG_FILE_SIZE; ++i) EXPECT_EQ(written[i], 0) << i;
}

TEST_F(FrameFiles, ShortAndLongSettingsFilesFillTheFrontAndStayAsTheyAre) {
    // Ten bytes end just after the music volume (bytes 8 and 9 hold 7), so the effect volume at
    // byte 10 and what follows keep the zeros that SetUp left. The defaults are not filled in for
    // a file that exists but is short.
    std::vector<uint8_t> ten = {0, 1, 1, 0, 0, 0, 1, 0, 7, 0};
    write_file("config.dat", ten);
    load_settings();
    EXPECT_EQ(config.bgm_volume, 7);
    EXPECT_EQ(config.se_volume, 0);
    EXPECT_EQ(config.show_options_dialog, 0);
    for (int32_t button : config.pad_map) EXPECT_EQ(button, 0);
    EXPECT_EQ(config.extra_options, 0);
    EXPECT_EQ(read_file("config.dat"), ten);

    ConfigData c;
    config_defaults(&c);
    // A non-default value near the end of the record proves that the long file was read that far,
    // and not just up to the older fields.
    c.hit_area_display = 2;
    std::vector<uint8_t> longer = config_bytes(c);
    longer.resize(100, 0xEE);
    write_file("config.dat", longer);
    load_settings();
    EXPECT_EQ(config_bytes(config), config_bytes(c));
    EXPECT_EQ(read_file("config.dat"), longer);
}

// Volumes are held to 0 to 10: 50 becomes 10 and -3 becomes 0. The second half sends bad values
// through the conversion of the old form, which has a write of its own.
TEST_F(FrameFiles, VolumesAreClampedAfterLoading) {
    ConfigData c;
    config_defaults(&c);
    c.bgm_volume = 50;
    c.se_volume = -3;
    write_file("config.dat", config_bytes(c));
    load_settings();
    EXPECT_EQ(config.bgm_volume, 10);
    EXPECT_EQ(config.se_volume, 0);

    std::vector<uint8_t> old(CONFIG_OLD_FILE_SIZE, 0);
    old[8] = 99;
    // Byte 11 is the high half of the effect volume, so 0x80 there makes the 16-bit value 0x8000,
    // which is -32768, and the limit turns it into 0.
    old[11] = 0x80;  // effect volume negative
    write_file("config.dat", old);
    load_settings();
    // The rewritten file must hold the limited values, not the raw ones, so the limit has to be
    // applied before the conversion is saved.
    const std::vector<uint8_t> written = read_file("config.dat");
    EXPECT_EQ(written[8], 10);
    EXPECT_EQ(written[10], 0);
    EXPECT_EQ(written[11], 0);
}

TEST_F(FrameFiles, ProgressFile) {
    // Five bytes fill only ending_seen[0] to [4]. Loading accepts that and leaves the file at five
    // bytes; it grows to full size only when save_system_data is called.
    std::vector<uint8_t> partial = {1, 0, 1, 0, 1};
    write_file("system/system.dat", partial);
    load_system_data();
    EXPECT_EQ(system_data.ending_seen[0], 1);
    EXPECT_EQ(system_data.ending_seen[4], 1);
    EXPECT_EQ(system_data.endings_reached, 0);
    EXPECT_EQ(read_file("system/system.dat"), partial);  // not rewritten

    // Row 2, column 4 is element 44, found at byte 160 + 44 = 204 of the saved file.
    system_data.stage_cleared[2 * 20 + 4] = 1;
    system_data.endings_reached = 3;
    save_system_data();
    const std::vector<uint8_t> saved = read_file("system/system.dat");
    ASSERT_EQ(saved.size(), SYSTEM_FILE_SIZE);
    EXPECT_EQ(saved[160 + 44], 1);
    EXPECT_EQ(le32(saved, 220), 3);
}

TEST_F(FrameFiles, RankingShortFileReplacesOnlyTheFront) {
    ranking_defaults(&ranking_data);
    // Six bytes cover the first name index and half of the second. The second was 40, or 28 00 00
    // 00; its low half becomes 0d 00 while the high half stays zero, which gives 13.
    std::vector<uint8_t> partial(6, 0);
    put32(partial, 0, 12);
    partial[4] = 13;  // the low two bytes of the second name index
    write_file("system/ranking.dat", partial);
    load_ranking();
    EXPECT_EQ(ranking_data.name[0][0][0], 12);
    EXPECT_EQ(ranking_data.name[0][0][1], 13);  // its low two bytes replaced
    EXPECT_EQ(ranking_data.name[0][0][2], 40);
    EXPECT_EQ(ranking_data.scores[0][0], 1000);
    EXPECT_EQ(read_file("system/ranking.dat"), partial);

    // Loading lays the file over whatever is in memory and does not bring in the defaults first.
    // With an empty record the same six bytes therefore leave the scores at 0 instead of 1000.
    ranking_data = RankingData{};  // as at start-up
    load_ranking();
    EXPECT_EQ(ranking_data.name[0][0][0], 12);
    EXPECT_EQ(ranking_data.scores[0][0], 0);
    EXPECT_EQ(ranking_data.best_stage_score[2][19], 0);
}

TEST_F(FrameFiles, RankingNameIndicesOutsideTheAlphabetReadAsSpaces) {
    RankingData r;
    ranking_defaults(&r);
    std::vector<uint8_t> b(RANKING_FILE_SIZE + 40, 0);  // a longer file: the rest is ignored
    ranking_to_bytes(r, b.data());
    // 90 is the first index past the end and 0xFFFFFFFF reads as -1, so both limits are tried. 89
    // is the last valid index and must survive unchanged.
    put32(b, 0, 90);
    put32(b, 4, 0xFFFFFFFF);
    put32(b, 8, 89);
    put32(b, 600, 0x7FFFFFFF);
    write_file("system/ranking.dat", b);
    load_ranking();
    EXPECT_EQ(ranking_data.name[0][0][0], NAME_INDEX_SPACE);
    EXPECT_EQ(ranking_data.name[0][0][1], NAME_INDEX_SPACE);
    EXPECT_EQ(ranking_data.name[0][0][2], 89);
    EXPECT_EQ(ranking_data.scores[0][0], 0x7FFFFFFF);  // scores are taken as they come
}

TEST_F(FrameFiles, UnwritableFolderKeepsTheDefaultsInMemory) {
    // With the folder gone neither file can be read or created. The loaders must still leave
    // usable records in memory, and they must not create the folder themselves.
    std::filesystem::remove_all("system");
    load_ranking();
    load_system_data();
    EXPECT_EQ(ranking_data.scores[2][9], 100);
    EXPECT_EQ(system_data.endings_reached, 0);
    EXPECT_FALSE(exists("system"));
}

namespace {

namespace fs = std::filesystem;

// One of the three files the game reads at start-up and saves later.
struct GameFile {
    // Relative to the current folder, and also the text searched for in the messages, so it must
    // be spelled with the same forward slash that the game prints.
    const char* path;
    std::function<std::vector<uint8_t>()> memory;  // the record in memory, as its file holds it
    std::function<std::vector<uint8_t>()> defaults;
    // It has to differ from the defaults; otherwise a load that leaves the record untouched would
    // look like one that restored them.
    std::function<void()> change;  // a change in memory, away from the defaults
    void (*save)();
};

// The functions read the global records when they are called, not when the table is built, so
// memory() shows the state at that moment. The tests tell entries apart by address and must loop
// over them by reference.
const GameFile kGameFiles[] = {
    {"config.dat", [] { return config_bytes(config); },
     [] {
         ConfigData c;
         config_defaults(&c);
         return config_bytes(c);
     },
     [] { config.bgm_volume = 3; }, save_config},
    {"system/system.dat", [] { return system_bytes(system_data); }, [] { return system_bytes(SystemData{}); },
     [] { system_data.endings_reached = 9; }, save_system_data},
    {"system/ranking.dat", [] { return ranking_bytes(ranking_data); },
     [] {
         RankingData r;
         ranking_defaults(&r);
         return ranking_bytes(r);
     },
     [] { ranking_data.scores[0][0] = 5; }, save_ranking},
};

// What stands under a name that cannot be read.
struct Fault {
    const char* what;
    // Called while nothing exists at the path; its folder must already be there.
    void (*make)(const std::string& path);
    // Most of these are the system's own error texts, matched as a part of the printed line.
    const char* reason;  // a part of the reason said
};

// Built at run time because two entries depend on the machine: one needs /proc, the other a user
// who is not root. The link loop is a link whose target is its own file name, so following it
// leads back to itself.
std::vector<Fault> faults() {
    std::vector<Fault> list = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, "Is a directory"},
        {"a FIFO", [](const std::string& path) { make_fifo(path); }, "not a regular file"},
        {"a link loop", [](const std::string& path) { fs::create_symlink(fs::path(path).filename(), path); },
         "Too many levels of symbolic links"},
        {"a link that leads nowhere", [](const std::string& path) { fs::create_symlink("kept.dat", path); },
         "leads nowhere"},
    };
    if (fs::exists("/proc/self/mem")) {  // a regular file whose read at its start fails
        list.push_back({"a link to a file whose read fails",
                        [](const std::string& path) { fs::create_symlink("/proc/self/mem", path); },
                        "Input/output error"});
    }
    if (::geteuid() != 0) {  // root reads a file without permissions all the same
        list.push_back({"a file without permissions",
                        [](const std::string& path) {
                            // The stream is a temporary that closes at the end of this statement,
                            // so the text is on disk before the permissions are taken away.
                            std::ofstream(path, std::ios::binary) << "the player's own";
                            ::chmod(path.c_str(), 0);
                        },
                        "Permission denied"});
    }
    return list;
}

// Everything about a name the game could change: its kind, its inode, a link's target, a
// file's bytes.
std::string what_stands_at(const std::string& path) {
    // lstat describes a link itself instead of its target, so a link replaced by a real file is
    // noticed. The inode also gives away a file that was replaced by another with the same bytes.
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    std::string out = std::to_string(st.st_mode) + " inode " + std::to_string(st.st_ino);
    if (S_ISLNK(st.st_mode)) out += " -> " + fs::read_symlink(path).string();
    // Only a regular file is opened here, because opening a FIFO for reading would block until
    // somebody writes to it.
    if (S_ISREG(st.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        out += " " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

// Returns how many lines mention the path, and checks on the way that each of them also gives the
// reason. The caller compares the count, so a missing message and a repeated one both fail.
size_t lines_naming(const std::string& said, const std::string& path, const std::string& reason) {
    size_t count = 0;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(path) == std::string::npos) continue;
        ++count;
        EXPECT_NE(line.find(reason), std::string::npos) << line;
    }
    return count;
}

class UnreadableGameFiles : public FrameFiles {
protected:
    // A folder of its own for each case, as a fresh run of the game would find it.
    void enter_case_folder(const std::string& name) {
        // Two of the three files live in "system", so it must exist before a fault is planted
        // there. dir_ has to be an absolute path, since the current folder moves with each case.
        fs::create_directories(dir_ / name / "system");
        fs::current_path(dir_ / name);
    }
};

}  // namespace

TEST_F(UnreadableGameFiles, PlayWithTheDefaultsAndNeverWriteOverThem) {
    int number = 0;
    for (const GameFile& file : kGameFiles) {
        for (const Fault& fault : faults()) {
            SCOPED_TRACE(testing::Message() << file.path << " is " << fault.what);
            enter_case_folder("case" + std::to_string(number++));
            fault.make(file.path);
            const std::string before = what_stands_at(file.path);
            // The records are moved away from the defaults first, so finding the defaults after
            // the load proves that the load put them there.
            for (const GameFile& f : kGameFiles) f.change();

            testing::internal::CaptureStderr();
            // A plain open of a FIFO for reading waits for a writer and would hang the game at
            // start-up, hence the guard around the load.
            expect_no_wait_on_fifo(file.path, [] { load_settings(); });
            EXPECT_EQ(file.memory(), file.defaults());
            EXPECT_EQ(what_stands_at(file.path), before);
            for (const GameFile& other : kGameFiles) {
                if (&other == &file) continue;
                EXPECT_EQ(read_file(other.path), other.defaults()) << other.path << " was missing: written afresh";
            }

            // The saving moments (the settings screen, results, ending, report, ranking) and
            // a second start-up in the same run write the others, never this one.
            for (const GameFile& f : kGameFiles) f.change();
            for (const GameFile& f : kGameFiles) f.save();
            // The second load reads the changed values of the two good files back and returns the
            // faulty one to its defaults. The saves after it check that the block on writing still
            // holds.
            expect_no_wait_on_fifo(file.path, [] { load_settings(); });
            for (const GameFile& f : kGameFiles) f.save();
            const std::string said = testing::internal::GetCapturedStderr();

            EXPECT_EQ(what_stands_at(file.path), before);
            // A save that got as far as its temporary file would leave this name behind.
            EXPECT_FALSE(exists(std::string(file.path) + ".tmp"));
            for (const GameFile& other : kGameFiles) {
                if (&other == &file) continue;
                EXPECT_EQ(read_file(other.path), other.memory()) << other.path;
            }
            // One line in total for two loads and two rounds of saves: the player is told once,
            // not at each attempt.
            EXPECT_EQ(lines_naming(said, file.path, fault.reason), 1u) << said;
        }
    }
}

TEST_F(UnreadableGameFiles, TheFileIsReadAgainOnceItIsBack) {
    for (const GameFile& file : kGameFiles) {
        SCOPED_TRACE(file.path);
        enter_case_folder(fs::path(file.path).filename().string());
        // The target is looked up beside the link, so for the files in "system" it means
        // system/kept.dat.
        fs::create_symlink("kept.dat", file.path);  // the player's file, on a disk not there now
        testing::internal::CaptureStderr();
        load_settings();
        file.change();
        // This save must do nothing. Writing through the link would create kept.dat, and replacing
        // the link would cut the player's file off; the two checks below cover both.
        file.save();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::is_symlink(file.path));
        EXPECT_FALSE(exists(fs::path(file.path).parent_path() / "kept.dat"));

        const std::vector<uint8_t> kept = file.memory();  // the changed record stands for the player's
        write_file((fs::path(file.path).parent_path() / "kept.dat").string(), kept);
        // A successful load lifts the block on saving that the failed one had set, which the save
        // below relies on.
        load_settings();
        EXPECT_EQ(file.memory(), kept);
        file.save();  // read again, it is saved again (through a new file in the link's place)
        EXPECT_FALSE(fs::is_symlink(file.path));
        EXPECT_EQ(read_file(file.path), kept);
    }
}

namespace {

// The steps at which LunaFailNextAtomicWrite can make a write fail.
constexpr int kSteps[] = {1, 2, 3, 4, 5};

// Writes that fail part way: the old file stays whole, nothing half-written is left
// behind, and the game goes on with what it has in memory.
class FailedWrites : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        config_defaults(&config);
        system_data = SystemData{};
        ranking_defaults(&ranking_data);
    }
    void TearDown() override {
        // A test can end with failures still armed, through an ASSERT or because more were ordered
        // than used. Clearing them here keeps them from hitting the next test's writes.
        LunaFailNextAtomicWrite(0);
        replay_session = ReplaySession{};
        FrameScratchFolder::TearDown();
    }
    // Files in the folder tree other than the named ones (a temporary left behind).
    std::vector<std::string> strays(const std::vector<std::string>& expected) const {
        std::vector<std::string> found;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir_)) {
            if (!e.is_regular_file()) continue;
            const std::string rel = fs::relative(e.path(), dir_).string();
            if (std::find(expected.begin(), expected.end(), rel) == expected.end()) found.push_back(rel);
        }
        return found;
    }
};

struct SaveCase {
    const char* what;
    const char* path;
    std::function<std::vector<uint8_t>()> file_of_memory;  // what a good save writes
    std::function<void()> change;                           // a change in memory to save
    std::function<void()> save;
};

}  // namespace

TEST_F(FailedWrites, AFailedSaveKeepsTheOldFileAndTheChangeInMemory) {
    const SaveCase cases[] = {
        {"settings", "config.dat", [] { return config_bytes(config); }, [] { config.bgm_volume = 4; }, save_config},
        {"progress", "system/system.dat", [] { return system_bytes(system_data); },
         [] { system_data.stage_cleared[7] = 1; }, save_system_data},
    };
    for (const SaveCase& c : cases) {
        for (int step : kSteps) {
            SCOPED_TRACE(testing::Message() << c.what << ", failing at step " << step);
            // A good save comes first, so that there is an old file to keep and the list of files
            // is taken in a normal state.
            c.save();
            const std::vector<std::string> files = strays({});
            const std::vector<uint8_t> old_file = read_file(c.path);
            ASSERT_EQ(old_file, c.file_of_memory());
            c.change();
            const std::vector<uint8_t> changed = c.file_of_memory();
            // If the change made no difference to the bytes, the comparisons with the old file
            // below would prove nothing.
            ASSERT_NE(changed, old_file);

            LunaFailNextAtomicWrite(step);
            c.save();
            EXPECT_EQ(read_file(c.path), old_file);
            EXPECT_EQ(c.file_of_memory(), changed);
            EXPECT_EQ(strays(files), std::vector<std::string>{});

            c.save();  // the failure was for one write only
            EXPECT_EQ(read_file(c.path), changed);
            // Back to the defaults for the next step; otherwise the change would repeat a value
            // already saved and the ASSERT_NE above would fail.
            config_defaults(&config);
            system_data = SystemData{};
        }
    }
}

TEST_F(FailedWrites, AFailedReplaySaveLeavesNoFileAndTheNumberFree) {
    fs::create_directory("replay");
    replay_session = ReplaySession{};
    replay_session.present[0] = 1;
    replay_session.lives[0] = 3;
    replay_session.inputs[0] = {0x0010, 0x0011, 0x0410};
    for (int step : kSteps) {
        SCOPED_TRACE(testing::Message() << "failing at step " << step);
        LunaFailNextAtomicWrite(step);
        EXPECT_FALSE(write_replay(1234));
        EXPECT_TRUE(fs::is_empty("replay"));
    }
    // After five failed attempts the good one must still get number 000, which shows that a
    // failure does not use up a number.
    ASSERT_TRUE(write_replay(1234));
    ReplayHeader h;
    ReplaySession s;
    ASSERT_TRUE(read_replay_file("replay\\corvel000.rpl", &h, &s));
    EXPECT_EQ(s.inputs[0], replay_session.inputs[0]);
    EXPECT_EQ(h.total_score, 1234);
}

TEST_F(FailedWrites, OlderSettingsStayOnDiskWhenTheirConversionCannotBeWritten) {
    ConfigData old;
    config_defaults(&old);
    old.bgm_volume = 2;
    old.se_volume = 9;
    std::vector<uint8_t> old_form = config_bytes(old);
    // The volumes sit at bytes 8 and 10 in both forms, so cutting the new form to the old size
    // gives a valid old file. The size alone makes the loader treat it as one.
    old_form.resize(CONFIG_OLD_FILE_SIZE);
    for (int step : kSteps) {
        SCOPED_TRACE(testing::Message() << "failing at step " << step);
        write_file("config.dat", old_form);
        LunaFailNextAtomicWrite(step, 3);  // the settings, the ranking and the progress
        load_settings();
        EXPECT_EQ(read_file("config.dat"), old_form);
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
TEST_F(FailedWrites, TheGameRunsWhenNoFileCanBeWritten) {
    write_frame_archives();
    const std::vector<std::string> archives = strays({});
    for (int step : kSteps) {
        SCOPED_TRACE(testing::Message() << "failing at step " << step);
        // Values other than the defaults, so the checks after init_game show that it set the
        // records itself even though nothing could be written.
        config.bgm_volume = 1;
        ranking_data.scores[0][0] = 5;
        LunaInitHeadless({LunaDrawMode::Record});
        // A count far above the writes of this run, so that the start-up files and the screenshots
        // fail alike.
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
            // Sent on frames 0, 50 and 100, which makes the three screenshots counted below. The
            // count goes up even though the pictures cannot be written.
            if (frame % 50 == 0) LunaSendKeyDown(VK_SPACE);
        }
        EXPECT_EQ(screenshot_count, 3);
        scene_loop_shutdown();
        LunaShutdownHeadless();
        EXPECT_EQ(strays(archives), std::vector<std::string>{});
    }
}
