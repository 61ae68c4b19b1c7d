// Replay files: the byte layout, the trailer, the one validation of every reader, the
// folder scan and the choice of a free number; the browser's rows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fifo_support.h"
#include "frontend/replay_file.h"
#include "frontend/screens.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"

namespace fs = std::filesystem;

namespace {

// A run of three stages with a fixed name, flags and scores.
struct RecordedRun {
    // The header holds values passed to fill_replay_header together with the session, so a test
    // that builds another session has to fill its header again.
    ReplayHeader header;
    ReplaySession session;
};

// Segment i gets 4 + i input words, 15 in all, and the three scores add up to the 74070 given to
// the header. Extends and coins stay low enough for the scores before them, because parse_replay
// checks one against the other.
RecordedRun sample_run() {
    RecordedRun r;
    for (int i = 0; i < 3; ++i) {
        r.session.present[i] = 1;
        r.session.seed[i] = 100 + i;
        r.session.stage_score[i] = 12345 * (i + 1);
        r.session.stars[i] = 5 - i;
        r.session.lives[i] = 3 - i;
        r.session.extends[i] = i;
        r.session.extend_coins[i] = 7 * i;
        // The high and low bytes differ and the segment number is added in, so swapped bytes or
        // misplaced segments show up. Segment 2 starts with 0x0412.
        for (int k = 0; k < 4 + i; ++k) r.session.inputs[i].push_back(uint16_t(0x0410 + 0x101 * k + i));
    }
    uint8_t flags[100] = {};
    flags[7] = 1;
    flags[99] = 1;
    const int32_t name[5] = {40, 11, 82, 70, 9};  // "Ab !9"
    // The name is copied in separately, since fill_replay_header takes no name; the encoded file
    // shows that it survives the call.
    std::memcpy(r.header.name, name, sizeof name);
    fill_replay_header(&r.header, r.session, flags, 0, 1, 74070);
    return r;
}

// A fixed time keeps the trailer the same on every run. In std::tm years count from 1900, months
// from 0 and weekdays from Sunday as 0, so this is Wednesday, 2 January 1980.
std::tm fixed_time() {
    std::tm t{};
    t.tm_year = 80;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_wday = 3;
    t.tm_hour = 2;
    t.tm_min = 3;
    t.tm_sec = 55;
    return t;
}

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more is not shifted
// into the sign bit of an int. The caller must make sure that four bytes exist at the offset.
int32_t i32_at(const std::vector<uint8_t>& b, size_t off) {
    return int32_t(uint32_t(b[off]) | uint32_t(b[off + 1]) << 8 | uint32_t(b[off + 2]) << 16 |
                   uint32_t(b[off + 3]) << 24);
}

// Overwrites four bytes in place, low byte first, and does not grow the vector. Going through
// unsigned makes -1 come out as four 0xff bytes.
void put_i32(std::vector<uint8_t>* b, size_t off, int32_t v) {
    for (int k = 0; k < 4; ++k) (*b)[off + size_t(k)] = uint8_t(uint32_t(v) >> (8 * k));
}

// clang-format off
const std::string EXPECTED_TRAILER =
    "\r\n" + std::string(75, '-') + "\r\n"
    "\x81\xa1\x81\x40Tovarine -Pellwick-  Ver 1.0b (2007/12/31)\x81\x40\x81\xa1\r\n"
    "\r\n"
    "Name:\r\n\tAb !9\r\n"
    "Time:\r\n\tWed Jan 02 02:03:55 1980\r\n\r\n"
    "Difficulty:\r\n\tNORMALY\r\n"
    "Score:\r\n"
    "\tStage1:     12345 point\t\x81\x9a\x81\x9a\x81\x9a\x81\x9a\x81\x9a\r\n"
    "\tStage2:     24690 point\t\x81\x9a\x81\x9a\x81\x9a\x81\x9a\x81\x45\r\n"
    "\tStage3:     37035 point\t\x81\x9a\x81\x9a\x81\x9a\x81\x45\x81\x45\r\n"
    "\tStage4:         0 point\t\x81\x45\x81\x45\x81\x45\x81\x45\x81\x45\r\n"
    "\tStage5:         0 point\t\x81\x45\x81\x45\x81\x45\x81\x45\x81\x45\r\n"
    "\r\n"
    "\ttotal :     74070 point\r\n"
    "\r\n" + std::string(75, '-') + "\r\n"
    "\x81\xa6\x92\x8d\x88\xd3\x81\x40\x81\x46\x82\xb1\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x95\xdb\x91\xb6"
    "\x82\xb5\x92\xbc\x82\xb7\x82\xc6\x83\x66\x81\x5b\x83\x5e\x82\xaa\x94\x6a\x91\xb9\x82\xb7\x82\xe9\x8f\xea\x8d\x87"
    "\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42\r\n"
    "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x95\xdb\x91\xb6\x82\xcd\x8d\x73\x82\xed\x82\xc8\x82\xa2\x82\xc5\x82\xad"
    "\x82\xbe\x82\xb3\x82\xa2\x81\x42\r\n";
// clang-format on

// Runs each test in a fresh folder with a "replay" sub-folder.
class FrontendReplayFolder : public ::testing::Test {
protected:
    // The replay code works with relative paths, so the working folder itself is moved to the
    // scratch folder. mkdtemp writes the final name into its argument, which is why the template
    // is a writable array.
    void SetUp() override {
        old_ = fs::current_path();
        char tmpl[] = "/tmp/corvel_frontend_XXXXXX";
        dir_ = mkdtemp(tmpl);
        fs::current_path(dir_);
        fs::create_directory("replay");
    }
    // Steps out of the scratch folder before deleting it, so the next test starts from a folder
    // that exists.
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // Takes paths with forward slashes, while the replay functions use backslashes; names from
    // replay_path_for go through LunaPath first. An existing file is replaced.
    static void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read straight after.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path old_, dir_;
};

}  // namespace

// How the offsets add up: the 20 present bytes start at 36, seven tables of 20 four-byte values
// run from 56 to 615, and 100 story flags fill 616 to 715. The input words follow at 716, and the
// trailer comes after the last word.
TEST(FrontendReplay, WritesHeaderWordsAndTrailerByteForByte) {
    const RecordedRun run = sample_run();
    const std::vector<uint8_t> bytes = encode_replay(run.header, run.session, fixed_time());

    // Stops the test here if the file is too short, because the reads below index without a bounds
    // check.
    ASSERT_GE(bytes.size(), REPLAY_HEADER_SIZE + 15 * 2);
    EXPECT_EQ(i32_at(bytes, 0), 7001);
    EXPECT_EQ(i32_at(bytes, 4), 40);
    EXPECT_EQ(i32_at(bytes, 20), 9);
    EXPECT_EQ(i32_at(bytes, 24), 0);      // game mode
    EXPECT_EQ(i32_at(bytes, 28), 1);      // difficulty
    EXPECT_EQ(i32_at(bytes, 32), 74070);  // total
    EXPECT_EQ(bytes[36], 1);
    EXPECT_EQ(bytes[38], 1);
    EXPECT_EQ(bytes[39], 0);
    for (int i = 0; i < 3; ++i) {
        const size_t o = size_t(4 * i);
        EXPECT_EQ(i32_at(bytes, 56 + o), 4 + i);           // word count
        EXPECT_EQ(i32_at(bytes, 136 + o), 12345 * (i + 1));  // stage score
        EXPECT_EQ(i32_at(bytes, 216 + o), 5 - i);          // stars
        EXPECT_EQ(i32_at(bytes, 296 + o), 3 - i);          // lives
        EXPECT_EQ(i32_at(bytes, 376 + o), i);              // extends
        EXPECT_EQ(i32_at(bytes, 456 + o), 7 * i);          // extend coins
        EXPECT_EQ(i32_at(bytes, 536 + o), 100 + i);        // seed
    }
    EXPECT_EQ(bytes[616 + 7], 1);
    EXPECT_EQ(bytes[715], 1);

    // Segment 0's words first, little-endian, then segments 1 and 2.
    EXPECT_EQ(bytes[716], 0x10);
    EXPECT_EQ(bytes[717], 0x04);
    // Skips the 4 + 5 words of the first two segments: 716 + 18 = 734.
    const size_t seg2 = 716 + 2 * (4 + 5);
    EXPECT_EQ(bytes[seg2], 0x12);
    EXPECT_EQ(bytes[seg2 + 1], 0x04);

    const size_t trailer_at = 716 + 2 * (4 + 5 + 6);
    const std::string trailer(bytes.begin() + long(trailer_at), bytes.end());
    EXPECT_EQ(trailer, EXPECTED_TRAILER);
}

// The loop covers the absent segments too. Encoding the parsed data again and comparing the bytes
// also covers the header fields that are not compared one by one.
TEST(FrontendReplay, ReadsBackWhatItWrote) {
    const RecordedRun run = sample_run();
    const std::vector<uint8_t> bytes = encode_replay(run.header, run.session, fixed_time());
    ReplayHeader h;
    ReplaySession s;
    ASSERT_TRUE(parse_replay(bytes.data(), bytes.size(), &h, &s));
    for (int i = 0; i < REPLAY_SEGMENTS; ++i) {
        EXPECT_EQ(s.present[i], run.session.present[i]);
        EXPECT_EQ(s.seed[i], run.session.seed[i]);
        EXPECT_EQ(s.stage_score[i], run.session.stage_score[i]);
        EXPECT_EQ(s.stars[i], run.session.stars[i]);
        EXPECT_EQ(s.lives[i], run.session.lives[i]);
        EXPECT_EQ(s.extends[i], run.session.extends[i]);
        EXPECT_EQ(s.extend_coins[i], run.session.extend_coins[i]);
        EXPECT_EQ(s.inputs[i], run.session.inputs[i]);
    }
    EXPECT_EQ(encode_replay(h, s, fixed_time()), bytes);

    // The trailer is for people: a file cut after its last word reads the same.
    const size_t words_end = 716 + 2 * 15;
    ReplaySession cut;
    ASSERT_TRUE(parse_replay(bytes.data(), words_end, &h, &cut));
    EXPECT_EQ(cut.inputs[2], run.session.inputs[2]);
}

TEST(FrontendReplay, TimeTextIsEnglishWithZeroPaddedDay) {
    std::tm t = fixed_time();
    EXPECT_EQ(replay_time_text(t), "Wed Jan 02 02:03:55 1980");
    // 31 December 2007 was a Monday, yet the text says Sun: the weekday is taken from tm_wday and
    // not worked out from the date.
    t.tm_wday = 0, t.tm_mon = 11, t.tm_mday = 31, t.tm_hour = 23, t.tm_min = 59, t.tm_sec = 9, t.tm_year = 107;
    EXPECT_EQ(replay_time_text(t), "Sun Dec 31 23:59:09 2007");
}

// Each case starts from a valid file and spoils one thing, so that a refusal points at one rule.
// Parsing is all or nothing: on failure both outputs must keep what they held before.
TEST(FrontendReplay, RefusesDamagedAndHostileFiles) {
    const RecordedRun run = sample_run();
    const std::vector<uint8_t> good = encode_replay(run.header, run.session, fixed_time());
    const size_t words_end = 716 + 2 * 15;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Works on a fresh copy each time, so the damage of one case does not carry over into the
    // next.
    auto with = [&](size_t off, int32_t v) {
        std::vector<uint8_t> b = good;
        put_i32(&b, off, v);
        return b;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    // Two counts of 2^31 - 1 plus the 15 real words make 4294967309, which wraps to 13 in 32 bits.
    // A sum kept in 32 bits would seem to fit the file.
    std::vector<uint8_t> absurd = with(56 + 4 * 5, 0x7fffffff);
    put_i32(&absurd, 56 + 4 * 6, 0x7fffffff);
    std::vector<uint8_t> stray = cut(words_end);  // no trailer for the extra word to land in
    // Offset 132 is the count of the last segment. The file then claims 16 words and holds 15.
    put_i32(&stray, 56 + 4 * 19, 1);
    std::vector<uint8_t> flag_two = good;
    flag_two[616 + 7] = 2;
    // An offset is the start of a table plus 4 times the segment, so 296 + 4 is the lives of
    // segment 1. In the banked score case, 0x7ffffff0 plus the second stage's 24690 goes past 2^31
    // - 1.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte short of a header", cut(715)},
        {"header only, words missing", cut(716)},
        {"last word cut in half", cut(words_end - 1)},
        {"magic 7000", with(0, 7000)},
        {"difficulty 3", with(28, 3)},
        {"difficulty -1", with(28, -1)},
        {"negative word count", with(56, -1)},
        {"word count past the end", with(56 + 8, 1 << 20)},
        {"counts whose sum overflows 32 bits", absurd},
        {"absent segment claiming a word beyond the end", stray},
        {"present stage with 0 lives", with(296, 0)},
        {"present stage with 11 lives", with(296 + 4, 11)},
        {"present stage with 6 stars", with(216, 6)},
        {"present stage with -1 stars", with(216 + 8, -1)},
        {"first stage's extends at 2^31 - 1", with(376, INT32_MAX)},
        {"first stage's extends at -2^31", with(376, INT32_MIN)},
        {"an extend before any coin was collected", with(376, 1)},
        {"stage score that overflows the next stage's banked score", with(136, 0x7ffffff0)},
        {"story flag 2", flag_two},
    };
    for (const Case& c : cases) {
        ReplayHeader h;
        // Marker values that no case would produce by itself; they show below whether a refused
        // file wrote anything into the outputs.
        h.magic = 42;
        ReplaySession s;
        s.seed[0] = 99;
        s.inputs[0] = {1, 2, 3};
        EXPECT_FALSE(parse_replay(c.bytes.data(), c.bytes.size(), &h, &s)) << c.what;
        EXPECT_EQ(h.magic, 42) << c.what;
        EXPECT_EQ(s.seed[0], 99) << c.what;
        EXPECT_EQ(s.inputs[0].size(), 3u) << c.what;
    }
    // An absent segment's lives and stars are not looked at.
    std::vector<uint8_t> odd_absent = with(296 + 4 * 7, 0);
    // This holds for segment 7 and not for every absent one: segment 3 is absent in the sample
    // too, and the next test has its stars refused at 6.
    put_i32(&odd_absent, 216 + 4 * 7, 99);
    ReplayHeader h;
    ReplaySession s;
    EXPECT_TRUE(parse_replay(odd_absent.data(), odd_absent.size(), &h, &s));
}

// Each field at the most (or the least) that play can write there passes, one step past
// it is refused. The sample's later stages start with 1 and 2 extends and 7 and 14 coins,
// after 12345 and 12345 + 24690 points: at most 2469 and 7407 coins collected.
TEST(FrontendReplay, AcceptsEveryFieldUpToWhatPlayCanWrite) {
    const RecordedRun run = sample_run();
    const std::vector<uint8_t> good = encode_replay(run.header, run.session, fixed_time());
    struct Edge {
        const char* what;
        size_t offset;
        int32_t accepted, refused;
    };
    // The coin limits follow from one coin per five points: 12345 / 5 = 2469 and 37035 / 5 = 7407.
    // The third stage already carries 14 coins towards its next extend, and 7000 + 14 still fits
    // in 7407. In the second stage, 2469 - 1000 leaves 1469.
    const Edge edges[] = {
        {"game mode: one stage", 24, 2, 3},
        {"game mode: a full run", 24, 0, -1},
        {"last stage's score", 136 + 8, 99999999, 100000000},
        {"last stage's score, least", 136 + 8, 0, -1},
        {"an absent stage's score, banked all the same", 136 + 12, 99999999, 100000000},
        {"an absent stage's stars, which choose routes", 216 + 12, 5, 6},
        {"lives", 296, 10, 11},
        {"seed", 536, 10000, 10001},
        {"seed, least", 536 + 4, 0, -1},
        {"extends: 4 take 7000 of the 7407 coins", 376 + 8, 4, 5},
        {"extends, least", 376, 0, -1},
        {"extend coins: 2469 less 1000 for the extend", 456 + 4, 1469, 1470},
        {"extend coins, least", 456, 0, -1},
    };
    for (const Edge& e : edges) {
        std::vector<uint8_t> b = good;
        ReplayHeader h;
        ReplaySession s;
        // The refused value later goes to the same offset of the same copy, so the two files
        // differ in this field alone.
        put_i32(&b, e.offset, e.accepted);
        EXPECT_TRUE(parse_replay(b.data(), b.size(), &h, &s)) << e.what << " " << e.accepted;
        put_i32(&b, e.offset, e.refused);
        EXPECT_FALSE(parse_replay(b.data(), b.size(), &h, &s)) << e.what << " " << e.refused;
    }
}

// The files are written out of order, so a sorted list cannot come from the order of creation.
// Each of the others fails for its own reason: wrong magic, wrong extension, fewer bytes than a
// header, a folder, and a link to nothing.
TEST_F(FrontendReplayFolder, ScanListsValidFilesSortedAndSkipsTheRest) {
    const RecordedRun run = sample_run();
    const std::vector<uint8_t> good = encode_replay(run.header, run.session, fixed_time());
    write_file("replay/corvel002.rpl", good);
    write_file("replay/corvel000.rpl", good);
    // 800 bytes is longer than a header, so this file is turned down for its content and not for
    // its length.
    std::vector<uint8_t> text(800, 'x');
    write_file("replay/corvel001.rpl", text);
    write_file("replay/notes.txt", good);
    write_file("replay/short.rpl", std::vector<uint8_t>(good.begin(), good.begin() + 700));
    fs::create_directory("replay/folder.rpl");
    fs::create_symlink("replay/nowhere", "replay/dangling.rpl");

    scan_replays();
    // The two lists run in parallel: an index into replay_list is also the index of its path and
    // the number given to load_replay.
    ASSERT_EQ(replay_list.size(), 2u);
    ASSERT_EQ(replay_paths.size(), 2u);
    EXPECT_EQ(replay_paths[0], "replay\\corvel000.rpl");
    EXPECT_EQ(replay_paths[1], "replay\\corvel002.rpl");
    EXPECT_EQ(replay_list[1].total_score, 74070);

    // A listed file replaced by a damaged one before it is loaded is refused, and the
    // running record stays as it was.
    std::vector<uint8_t> damaged = good;
    // Offset 28 is the difficulty. The refusal shows that load_replay reads and checks the file
    // again instead of relying on the scan.
    put_i32(&damaged, 28, 7);
    write_file("replay/corvel002.rpl", damaged);
    replay_session.seed[0] = 4321;
    EXPECT_FALSE(load_replay(1));
    EXPECT_EQ(replay_session.seed[0], 4321);
    // With two entries listed, 2 is just past the end and -1 just before the start.
    EXPECT_FALSE(load_replay(2));
    EXPECT_FALSE(load_replay(-1));
    // A successful load fills the running session and also the global story flags.
    ASSERT_TRUE(load_replay(0));
    EXPECT_EQ(replay_session.seed[0], 100);
    EXPECT_EQ(replay_session.inputs[1], run.session.inputs[1]);
    EXPECT_EQ(story_flags.flag[7], 1);
}

TEST_F(FrontendReplayFolder, ScanStopsAtAHundredEntries) {
    const RecordedRun run = sample_run();
    const std::vector<uint8_t> good = encode_replay(run.header, run.session, fixed_time());
    // Folders are listed in no set order, so ending at number 099 means that the names are sorted
    // before the list is cut to 100.
    for (int n = 0; n < 120; ++n) write_file(LunaPath(replay_path_for(n).c_str()), good);
    scan_replays();
    ASSERT_EQ(replay_list.size(), 100u);
    EXPECT_EQ(replay_paths.back(), "replay\\corvel099.rpl");
}

TEST_F(FrontendReplayFolder, FreeNumberSkipsEveryNameThatExists) {
    char path[256];
    EXPECT_EQ(find_free_replay_number(path), 0);
    EXPECT_STREQ(path, "replay\\corvel000.rpl");
    write_file("replay/corvel000.rpl", {1});
    write_file("replay/corvel002.rpl", {1});
    // The lowest gap is taken, not the number after the highest: 0 and 2 exist, so 1 is free.
    EXPECT_EQ(find_free_replay_number(path), 1);
    EXPECT_STREQ(path, "replay\\corvel001.rpl");

    // Names that cannot be opened for reading are still taken: never truncate them.
    fs::create_symlink("replay/nowhere", "replay/corvel001.rpl");
    fs::create_directory("replay/corvel003.rpl");
    write_file("replay/corvel004.rpl", {1});
    chmod("replay/corvel004.rpl", 0);
    // Numbers 0 to 4 are now a file, a dangling link, a file, a folder and an unreadable file, and
    // each counts as taken.
    EXPECT_EQ(find_free_replay_number(path), 5);
    EXPECT_STREQ(path, "replay\\corvel005.rpl");

    write_file("replay/corvel005.rpl", {1});
    EXPECT_EQ(find_free_replay_number(path), 6);
}

TEST_F(FrontendReplayFolder, SavingNeverOverwritesAndSavesNothingWhenFull) {
    const RecordedRun run = sample_run();
    write_file("replay/corvel000.rpl", {9, 9, 9});
    EXPECT_FALSE(write_replay_file("replay\\corvel000.rpl", run.header, run.session, fixed_time()));
    EXPECT_EQ(fs::file_size("replay/corvel000.rpl"), 3u);

    // write_replay takes the session and the name from these globals; the total is its only
    // argument.
    replay_session = run.session;
    std::memcpy(replay_header.name, run.header.name, sizeof run.header.name);
    ASSERT_TRUE(write_replay(74070));
    ReplayHeader h;
    ReplaySession s;
    ASSERT_TRUE(read_replay_file("replay\\corvel001.rpl", &h, &s));
    EXPECT_EQ(h.total_score, 74070);
    EXPECT_EQ(std::memcmp(h.name, run.header.name, sizeof h.name), 0);
    EXPECT_EQ(s.inputs[2], run.session.inputs[2]);

    // Number 0 is the three-byte file and number 1 was just saved, so filling from 2 up leaves no
    // number free. The entry count at the end shows that the refused save added nothing.
    for (int n = 2; n < REPLAY_NUMBER_COUNT; ++n) write_file(LunaPath(replay_path_for(n).c_str()), {1});
    EXPECT_FALSE(write_replay(1));
    EXPECT_EQ(std::distance(fs::directory_iterator("replay"), fs::directory_iterator{}), REPLAY_NUMBER_COUNT);
}

TEST_F(FrontendReplayFolder, DemonstrationNeedsAValidFileWithTheChosenStage) {
    EXPECT_FALSE(load_demo_replay());  // missing

    RecordedRun run = sample_run();
    // Exactly as long as a header, so the length is enough and the zero magic is what gets it
    // refused.
    write_file("demo.rpl", std::vector<uint8_t>(716, 0));
    EXPECT_FALSE(load_demo_replay());  // magic 0

    const std::vector<uint8_t> good = encode_replay(run.header, run.session, fixed_time());
    write_file("demo.rpl", good);
    // Set to another mode first, so that PLAY_DEMO below must come from the load.
    play_mode = PLAY_LIVE;
    ASSERT_TRUE(load_demo_replay());  // stages 0, 1 and 2 are all present
    EXPECT_EQ(play_mode, PLAY_DEMO);
    EXPECT_EQ(difficulty, 1);
    ASSERT_GE(stage_index, 0);
    ASSERT_LE(stage_index, 2);
    // The stage is drawn by chance, so the expected value depends on it: the sum of the stages
    // before it. Stage index 2 starts with 12345 + 24690 = 37035.
    EXPECT_EQ(players[0].banked_score, stage_index == 0 ? 0 : stage_index == 1 ? 12345 : 12345 + 24690);
    EXPECT_EQ(replay_session.inputs[stage_index], run.session.inputs[stage_index]);

    // Only stage index 0 recorded: whether it plays depends on the draw, never a crash.
    RecordedRun one;
    one.session.present[0] = 1;
    // A present stage with 0 lives would be refused as damaged, whichever stage was drawn.
    one.session.lives[0] = 3;
    one.session.inputs[0] = {1, 2};
    fill_replay_header(&one.header, one.session, run.header.story_flags, 0, 0, 0);
    write_file("demo.rpl", encode_replay(one.header, one.session, fixed_time()));
    // Several tries give the draw a chance to hit both the recorded stage and a missing one;
    // either result is accepted.
    for (int i = 0; i < 6; ++i) {
        const bool ok = load_demo_replay();
        if (ok) {
            EXPECT_EQ(stage_index, 0);
        }
    }
}

// FIFOs named as replays and as the demonstration are not replays, and are never waited on.
TEST_F(FrontendReplayFolder, FifosAreNeitherListedNorWaitedOn) {
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so the
    // readers have to find out what kind of file it is without waiting.
    make_fifo("replay/corvel000.rpl");
    make_fifo("demo.rpl");
    // Capture starts before the first reader and ends after the last, because the message about
    // demo.rpl is checked below.
    testing::internal::CaptureStderr();
    expect_no_wait_on_fifo("replay/corvel000.rpl", [] { scan_replays(); });
    EXPECT_TRUE(replay_list.empty());
    expect_no_wait_on_fifo("replay/corvel000.rpl", [] {
        ReplayHeader h;
        ReplaySession s;
        EXPECT_FALSE(read_replay_file("replay\\corvel000.rpl", &h, &s));
    });
    expect_no_wait_on_fifo("demo.rpl", [] { EXPECT_FALSE(load_demo_replay()); });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read demo.rpl (not a regular file)"), std::string::npos) << said;
    // Both are still FIFOs, so no reader removed them or put a regular file in their place.
    EXPECT_TRUE(fs::is_fifo("replay/corvel000.rpl"));
    EXPECT_TRUE(fs::is_fifo("demo.rpl"));
}

TEST(ReplayBrowser, BrowserKeepsTheSelectionInItsTenRows) {
    struct Case {
        int selection, count, top;
    };
    // These values fit a top row of selection - 4, held between 0 and count - 10. Selection 10 of
    // 25 gives 6; selection 24 would give 20 and is held at 15, so the last page stays full. Short
    // and empty lists start at 0.
    const Case cases[] = {{0, 3, 0}, {2, 3, 0}, {24, 25, 15}, {2, 25, 0}, {10, 25, 6}, {0, 0, 0}, {99, 100, 90}};
    for (const Case& c : cases)
        EXPECT_EQ(browser_list_top(c.selection, c.count), c.top) << c.selection << " of " << c.count;
}
