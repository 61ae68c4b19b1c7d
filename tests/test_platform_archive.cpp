// Picture archives: building, reading, and refusing damaged or hostile files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/archive.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// The third entry has no data on purpose: an empty entry is valid and must be told apart from a
// missing one.
std::vector<ArchiveEntry> sample_entries() {
    return {{"black", bytes_of("first picture")}, {"side", bytes_of("second")}, {"empty", {}}};
}

// Overwrites four bytes in place, lowest byte first, so the value 2 becomes 02 00 00 00. The
// vector must already reach at + 4; it is not grown.
void put_u32(std::vector<uint8_t>& a, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) a[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

TEST(PlatformArchive, BuildsAndFindsEveryEntry) {
    std::vector<uint8_t> a = build_archive(sample_entries());
    // A 12-byte header, three index entries of 72 bytes, then the data of 13, 6 and 0 bytes: 247
    // in all.
    ASSERT_EQ(a.size(), 12 + 3 * 72 + 13 + 6u);
    EXPECT_EQ(std::memcmp(a.data(), "CVLA", 4), 0);
    for (const ArchiveEntry& e : sample_entries()) {
        auto found = find_archive_entry(a.data(), a.size(), e.name);
        // Found and empty are separate answers: "empty" must give a result that holds zero bytes.
        ASSERT_TRUE(found) << e.name;
        EXPECT_EQ(*found, e.data);
    }
    EXPECT_FALSE(find_archive_entry(a.data(), a.size(), "missing"));
    // A name must match whole; the start of "black" finds nothing.
    EXPECT_FALSE(find_archive_entry(a.data(), a.size(), "blac"));
}

// The name field is 64 bytes including its closing zero, so 63 characters fit and 64 do not. A
// zero inside a name would end it early when read back, so that is refused too.
TEST(PlatformArchive, RefusesNamesThatDoNotFit) {
    EXPECT_TRUE(build_archive({{std::string(63, 'n'), {1}}}).size() > 0);
    EXPECT_TRUE(build_archive({{std::string(64, 'n'), {1}}}).empty());
    // The explicit length keeps all three characters; from the literal alone the string would stop
    // at "a".
    EXPECT_TRUE(build_archive({{std::string("a\0b", 3), {1}}}).empty());
}

TEST(PlatformArchive, DamagedOrHostileIndexIsRefused) {
    const std::vector<uint8_t> good = build_archive(sample_entries());
    // An index entry is a 64-byte name, then a 4-byte offset and a 4-byte size, so the first
    // offset sits at 76 and the first size at 80.
    const size_t first_entry = 12, first_offset = 12 + 64;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each row breaks one thing in the sound 247-byte archive. A count of 4 needs an index up to
    // 12 + 4 x 72 = 300. A count of 0x40000000 times 72 is 0x1200000000, whose low 32 bits are 0,
    // so 32-bit arithmetic would take the index for tiny.
    const Case cases[] = {
        {"empty file", [](auto& a) { a.clear(); }},
        {"header cut short", [](auto& a) { a.resize(11); }},
        {"index cut short", [](auto& a) { a.resize(12 + 72 * 2 + 10); }},
        {"data cut short", [](auto& a) { a.pop_back(); }},
        {"wrong magic", [](auto& a) { a[0] = 'X'; }},
        {"wrong version", [](auto& a) { put_u32(a, 4, 2); }},
        {"count larger than the file", [](auto& a) { put_u32(a, 8, 4); }},
        {"count that overflows 32 bits", [](auto& a) { put_u32(a, 8, 0x40000000); }},
        {"name without a zero byte", [&](auto& a) { std::memset(&a[first_entry], 'x', 64); }},
        {"offset past the end", [&](auto& a) { put_u32(a, first_offset, uint32_t(a.size())); }},
        {"size past the end", [&](auto& a) { put_u32(a, first_offset + 4, 0x7FFFFFFF); }},
        {"offset plus size wrapping",
         [&](auto& a) {
             // The sum is 0x100000010; cut to 32 bits it is 16, which would seem to lie inside the
             // file.
             put_u32(a, first_offset, 0xFFFFFFF0u);
             put_u32(a, first_offset + 4, 0x20);
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> a = good;
        c.damage(a);
        // A damaged index refuses every name, also the ones whose own entry is sound.
        EXPECT_FALSE(find_archive_entry(a.data(), a.size(), "side")) << c.what;
    }
    EXPECT_FALSE(find_archive_entry(nullptr, 0, "side"));
}

// Uses one path throughout, so that each rewrite puts the reader in front of a file other than the
// one it last saw.
TEST(PlatformArchive, FileReaderChecksTheFileAndNoticesItChanging) {
    std::string path = testing::TempDir() + "platform_archive_test.dat";
    ASSERT_TRUE(write_archive(path, sample_entries()));
    EXPECT_EQ(list_archive(path), (std::vector<std::string>{"black", "side", "empty"}));
    auto side = read_archive_entry(path, "side");
    ASSERT_TRUE(side);
    EXPECT_EQ(*side, bytes_of("second"));
    // The last argument caps the bytes returned: 5 of the 13 in "first picture".
    EXPECT_EQ(read_archive_entry(path, "black", 5).value(), bytes_of("first"));
    EXPECT_EQ(read_archive_entry(path, "empty").value().size(), 0u);

    // Rewritten with other content (the cached index must not be trusted), then truncated.
    ASSERT_TRUE(write_archive(path, {{"other", bytes_of("changed content")}}));
    EXPECT_FALSE(read_archive_entry(path, "side"));
    EXPECT_EQ(read_archive_entry(path, "other").value(), bytes_of("changed content"));
    std::vector<uint8_t> cut = build_archive({{"other", bytes_of("changed content")}});
    // Only the tail of the data goes; header and index stay whole, so the refusal has to come from
    // comparing the entry's range with the file's real length.
    cut.resize(cut.size() - 3);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(cut.data(), 1, cut.size(), f);
    // Closing flushes the bytes, which must be on disk before the reader looks.
    std::fclose(f);
    EXPECT_FALSE(read_archive_entry(path, "other"));
    EXPECT_TRUE(list_archive(path).empty());
    std::remove(path.c_str());
    // With the file gone, an index remembered from earlier must not answer for it.
    EXPECT_FALSE(read_archive_entry(path, "other"));
}

TEST(PlatformArchive, EncodedPngStartsWithItsSizeAndStaysSmallWhenFlat) {
    // 1,228,800 bytes of pixels in one colour; the limit of 20000 below holds only if the encoder
    // really compresses.
    std::vector<uint8_t> flat(640 * 480 * 4);
    for (size_t i = 0; i < flat.size(); i += 4) {
        flat[i] = 10;
        flat[i + 3] = 255;
    }
    std::vector<uint8_t> png = encode_png(640, 480, flat);
    int w = 0, h = 0;
    ASSERT_TRUE(png_dimensions(png.data(), png.size(), &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_LT(png.size(), 20000u);
    // A 2x2 picture needs 16 bytes of RGBA.
    EXPECT_TRUE(encode_png(2, 2, std::vector<uint8_t>(15)).empty());  // too few pixels
    // In a PNG the width ends at byte 20 and the height follows, so this cut leaves the height
    // out.
    EXPECT_FALSE(png_dimensions(png.data(), 20, &w, &h));
    // Breaks the signature, whose second byte is 'P'.
    png[1] = 'Q';
    EXPECT_FALSE(png_dimensions(png.data(), png.size(), &w, &h));
}

#ifdef CORVEL_GAME_DIR
// Runs the built tool as a separate process. Pictures are stored under their file names without
// .png and byte for byte, and files of other kinds are passed over.
TEST(PlatformArchive, PackerBuildsAnArchiveFromAFolderOfPngFiles) {
    std::string tool = std::string(CORVEL_GAME_DIR) + "/pack_archive";
    FILE* built = std::fopen(tool.c_str(), "rb");
    ASSERT_NE(built, nullptr) << "the build makes " << tool;
    std::fclose(built);
    std::string dir = testing::TempDir() + "platform_pack";
    std::string out = testing::TempDir() + "platform_pack.dat";
    // Clears what an earlier run may have left, since a stray PNG there would turn up in the
    // archive's list.
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    auto write = [&](const std::string& name, const std::vector<uint8_t>& data) {
        FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    };
    std::vector<uint8_t> png = encode_png(1, 1, {1, 2, 3, 255});
    write("black.png", png);
    write("side.png", png);
    write("notes.txt", bytes_of("not a picture"));
    ASSERT_EQ(std::system(("'" + tool + "' '" + out + "' '" + dir + "' > /dev/null").c_str()), 0);
    EXPECT_EQ(list_archive(out), (std::vector<std::string>{"black", "side"}));
    EXPECT_EQ(read_archive_entry(out, "side").value(), png);

    // Added only after the good run, because one bad picture makes the tool fail as a whole; it
    // then ends with a non-zero status.
    write("broken.png", bytes_of("not a png"));  // refused rather than packed
    EXPECT_NE(std::system(("'" + tool + "' '" + out + ".2' '" + dir + "' 2> /dev/null").c_str()), 0);
    std::system(("rm -rf '" + dir + "' '" + out + "'").c_str());
}
#endif
