// Picture archives and the PNG encoder, in plain C++ so the tools can use them without SDL.
#include "platform/archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "platform/shared/file_open.h"

namespace {

// Packs named byte blocks into one archive file, reads them back by name, and writes raw RGBA
// pixels as PNG. Path-based reads go through load_index, which checks a file's header and table
// and keeps the result in a process-wide cache; read_entry then opens the file again for just the
// wanted bytes. The in-memory lookup uses the same parsers without the cache, so both routes apply
// the same bounds checks. Encoding turns pixels into filtered rows, compresses them with
// deflate_fixed, and wraps the result in checksummed chunks.
constexpr char kMagic[4] = {'C', 'V', 'L', 'A'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 12;
constexpr size_t kNameSize = 64;
constexpr size_t kEntrySize = kNameSize + 8;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t get_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put_u32_be(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

struct IndexEntry {
    std::string name;
    uint32_t offset = 0, size = 0;
};

// Checks the header against the file size; on success returns the entry count.
std::optional<uint32_t> parse_header(const uint8_t* data, size_t avail, uint64_t file_size) {
    if (avail < kHeaderSize || file_size < kHeaderSize) return std::nullopt;
    if (std::memcmp(data, kMagic, 4) != 0 || get_u32(data + 4) != kVersion) return std::nullopt;
    uint32_t count = get_u32(data + 8);
    // The product is taken in 64 bits so a huge count cannot wrap. An 84-byte file has room for
    // one 72-byte entry after the header; a count of 2 needs 144 bytes and is refused.
    if (uint64_t(count) * kEntrySize > file_size - kHeaderSize) return std::nullopt;
    return count;
}

// Parses `count` entries of the index table; every entry must lie inside the file.
std::optional<std::vector<IndexEntry>> parse_table(const uint8_t* table, uint32_t count, uint64_t file_size) {
    std::vector<IndexEntry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = table + size_t(i) * kEntrySize;
        // The name is used as a C-style string inside a fixed field, so a field without a zero
        // byte is refused rather than read on into the offset.
        const void* zero = std::memchr(e, 0, kNameSize);
        if (!zero) return std::nullopt;
        IndexEntry entry;
        entry.name.assign(reinterpret_cast<const char*>(e), static_cast<const uint8_t*>(zero) - e);
        entry.offset = get_u32(e + kNameSize);
        entry.size = get_u32(e + kNameSize + 4);
        // Widening to 64 bits before adding keeps a large offset plus size from wrapping to a
        // small sum that would pass.
        if (uint64_t(entry.offset) + entry.size > file_size) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::vector<IndexEntry>> parse_index(const uint8_t* data, size_t size) {
    auto count = parse_header(data, size, size);
    if (!count) return std::nullopt;
    return parse_table(data + kHeaderSize, *count, size);
}

// Linear search in table order: with duplicate names the first entry wins. The pointer lies inside
// the vector and lives only as long as that vector is unchanged.
const IndexEntry* find_entry(const std::vector<IndexEntry>& entries, const std::string& name) {
    for (const IndexEntry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Index of one archive file, kept while the file's size and time stay the same.
struct CachedIndex {
    uint64_t size = 0;
    int64_t mtime_ns = 0;
    uint64_t inode = 0;
    // Stays false for a file that opened but did not parse, so a damaged archive is remembered as
    // such and not parsed again until it changes.
    bool valid = false;
    std::vector<IndexEntry> entries;
};
std::map<std::string, CachedIndex> g_index_cache;

// Returns null when the path is not a regular file or cannot be opened; a damaged file gives a
// non-null index with valid false, so callers must test both. The pointer goes into the map and
// survives loads of other paths, but a later call for the same path may replace or erase what it
// points to.
const CachedIndex* load_index(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        g_index_cache.erase(path);
        return nullptr;
    }
    int64_t mtime_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    auto it = g_index_cache.find(path);
    // All three must match: the inode catches a file swapped in under the same name even if its
    // size and time are equal.
    if (it != g_index_cache.end() && it->second.size == uint64_t(st.st_size) && it->second.mtime_ns == mtime_ns &&
        it->second.inode == uint64_t(st.st_ino))
        return &it->second;

    CachedIndex index;
    index.size = uint64_t(st.st_size);
    index.mtime_ns = mtime_ns;
    index.inode = uint64_t(st.st_ino);
    FilePtr f(open_file_for_reading(path.c_str()).file);
    if (!f) return nullptr;
    uint8_t header[kHeaderSize];
    size_t got = std::fread(header, 1, kHeaderSize, f.get());
    if (auto count = parse_header(header, got, index.size)) {
        std::vector<uint8_t> table(size_t(*count) * kEntrySize);
        // An archive with no entries passes too: the read of zero bytes returns 0, which equals
        // the table size.
        if (std::fread(table.data(), 1, table.size(), f.get()) == table.size()) {
            if (auto entries = parse_table(table.data(), *count, index.size)) {
                index.entries = std::move(*entries);
                index.valid = true;
            }
        }
    }
    return &(g_index_cache[path] = std::move(index));
}

// ---------------------------------------------------------------------------
// PNG encoding: zlib stream with one fixed-Huffman deflate block and a small LZ77 matcher.

std::array<uint32_t, 256> make_crc_table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

// The inversion on entry and exit lets a previous result be passed as crc to continue over the
// next bytes.
uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = make_crc_table();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Both sums are below 65521 at the start of each chunk. Empty input gives 1.
uint32_t adler32(const uint8_t* p, size_t n) {
    uint32_t a = 1, b = 0;
    while (n > 0) {
        size_t chunk = n < 5552 ? n : 5552;  // largest run without overflow before the modulo
        n -= chunk;
        while (chunk--) {
            a += *p++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

struct BitWriter {
    std::vector<uint8_t>& out;
    uint32_t acc = 0;
    int bits = 0;
    // Fewer than 8 bits remain pending between calls, so the 32-bit accumulator has room for the
    // largest count used here, 13. The value must have no bits set above count, or they would
    // spill into the next field.
    void put(uint32_t value, int count) {  // least significant bit first
        acc |= value << bits;
        bits += count;
        while (bits >= 8) {
            out.push_back(uint8_t(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    void put_code(uint32_t code, int length) {  // Huffman codes go most significant bit first
        uint32_t rev = 0;
        // Mirrors the code so that put's low-bit-first order sends its top bit first: 0x30 in 8
        // bits, 00110000, becomes 00001100.
        for (int i = 0; i < length; ++i) rev |= ((code >> i) & 1) << (length - 1 - i);
        put(rev, length);
    }
    // Pads the last byte with zero bits, so what follows the stream starts on a whole byte.
    void flush() {
        if (bits > 0) out.push_back(uint8_t(acc));
        acc = 0;
        bits = 0;
    }
};

// Maps a symbol to its fixed Huffman code: the four ranges have lengths 8, 9, 7 and 8. Symbols
// from 256 up are not bytes: 256 ends the block and the higher ones carry match lengths.
void put_literal(BitWriter& w, int sym) {
    if (sym < 144) w.put_code(0x30 + sym, 8);
    else if (sym < 256) w.put_code(0x190 + (sym - 144), 9);
    else if (sym < 280) w.put_code(sym - 256, 7);
    else w.put_code(0xC0 + (sym - 280), 8);
}

// clang-format off
constexpr uint16_t kLenBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// clang-format on

void put_match(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLenBase[li] > length) --li;
    put_literal(w, 257 + li);
    w.put(uint32_t(length - kLenBase[li]), kLenExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance) --di;
    w.put_code(uint32_t(di), 5);
    w.put(uint32_t(distance - kDistBase[di]), kDistExtra[di]);
}

void deflate_fixed(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    constexpr int kWindow = 32768, kMaxMatch = 258, kMinMatch = 3, kMaxChain = 48;
    constexpr int kHashBits = 15;
    // head holds the newest position for each hash and prev links each position to the one before
    // it with the same hash, as a ring over the window; -1 ends a chain.
    std::vector<int32_t> head(1 << kHashBits, -1), prev(kWindow, -1);
    auto hash_at = [&](size_t i) {
        uint32_t v = uint32_t(in[i]) | uint32_t(in[i + 1]) << 8 | uint32_t(in[i + 2]) << 16;
        // Different byte triples may share a hash. That costs only time, since the matcher
        // compares the real bytes.
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](size_t i) {
        // The hash needs three bytes, so the last two positions are never entered.
        if (i + kMinMatch > in.size()) return;
        uint32_t h = hash_at(i);
        prev[i % kWindow] = head[h];
        head[h] = int32_t(i);
    };

    BitWriter w{out};
    w.put(1, 1);  // final block
    w.put(1, 2);  // fixed Huffman codes
    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        int best_len = 0, best_dist = 0;
        if (i + kMinMatch <= n) {
            int32_t cand = head[hash_at(i)];
            size_t max_len = std::min<size_t>(kMaxMatch, n - i);
            // Walks from the nearest candidate backwards, at most 48 steps, which bounds the time
            // spent on repetitive data.
            for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
                size_t dist = i - size_t(cand);
                if (dist > size_t(kWindow - 1)) break;
                // The compared run may pass position i and overlap itself, which deflate allows:
                // ten equal bytes become one literal and a match of length 9 at distance 1.
                size_t len = 0;
                while (len < max_len && in[size_t(cand) + len] == in[i + len]) ++len;
                // The strict comparison keeps the nearest of equally long matches, whose distance
                // never needs more extra bits.
                if (int(len) > best_len) {
                    best_len = int(len);
                    best_dist = int(dist);
                    if (len == max_len) break;
                }
                int32_t next = prev[size_t(cand) % kWindow];
                if (next >= cand) break;  // slot reused by a newer position
                cand = next;
            }
        }
        if (best_len >= kMinMatch) {
            put_match(w, best_len, best_dist);
            // Every covered position is entered, so later matches can start inside this one.
            for (int k = 0; k < best_len; ++k) insert(i + size_t(k));
            i += size_t(best_len);
        } else {
            put_literal(w, in[i]);
            insert(i);
            ++i;
        }
    }
    put_literal(w, 256);  // end of block
    w.flush();
}

// The length counts the data alone, while the CRC covers type and data; hence start is taken after
// the length is written.
void put_chunk(std::vector<uint8_t>& png, const char type[4], const std::vector<uint8_t>& data) {
    put_u32_be(png, uint32_t(data.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put_u32_be(png, crc32(png.data() + start, png.size() - start));
}

}  // namespace

// An empty result means refusal. It cannot be confused with an archive of no entries, which still
// has its 12 header bytes.
std::vector<uint8_t> build_archive(const std::vector<ArchiveEntry>& entries) {
    size_t data_offset = kHeaderSize + entries.size() * kEntrySize;
    uint64_t total = data_offset;
    for (const ArchiveEntry& e : entries) {
        if (e.name.size() >= kNameSize || e.name.find('\0') != std::string::npos) return {};
        total += e.data.size();
    }
    // Offsets are stored in 32 bits; this bound also keeps the running offset below from wrapping.
    if (total > 0xFFFFFFFFull) return {};
    std::vector<uint8_t> out;
    out.reserve(size_t(total));
    out.insert(out.end(), kMagic, kMagic + 4);
    put_u32(out, kVersion);
    put_u32(out, uint32_t(entries.size()));
    uint32_t offset = uint32_t(data_offset);
    for (const ArchiveEntry& e : entries) {
        size_t name_at = out.size();
        out.resize(name_at + kNameSize, 0);
        std::memcpy(out.data() + name_at, e.name.data(), e.name.size());
        put_u32(out, offset);
        put_u32(out, uint32_t(e.data.size()));
        offset += uint32_t(e.data.size());
    }
    for (const ArchiveEntry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

bool write_archive(const std::string& path, const std::vector<ArchiveEntry>& entries) {
    std::vector<uint8_t> bytes = build_archive(entries);
    if (bytes.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so it runs even after a failed write, and its result counts because
    // buffered bytes may only reach the disk then. A partial file is removed.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

namespace {

// At most max_bytes of the entry's bytes; nullopt for an entry longer than that when whole.
std::optional<std::vector<uint8_t>> read_entry(const std::string& path, const std::string& name, size_t max_bytes,
                                               bool whole) {
    const CachedIndex* index = load_index(path);
    if (!index || !index->valid) return std::nullopt;
    const IndexEntry* e = find_entry(index->entries, name);
    if (!e || (whole && e->size > max_bytes)) return std::nullopt;
    FilePtr f(open_file_for_reading(path.c_str()).file);
    if (!f || std::fseek(f.get(), long(e->offset), SEEK_SET) != 0) return std::nullopt;
    std::vector<uint8_t> data(std::min<size_t>(e->size, max_bytes));
    // A short read, such as from a file cut since its index was loaded, fails instead of returning
    // partial data.
    if (std::fread(data.data(), 1, data.size(), f.get()) != data.size()) return std::nullopt;
    return data;
}

}  // namespace

std::optional<std::vector<uint8_t>> read_archive_entry(const std::string& path, const std::string& name,
                                                       size_t max_bytes) {
    return read_entry(path, name, max_bytes, false);
}

std::optional<std::vector<uint8_t>> read_whole_archive_entry(const std::string& path, const std::string& name,
                                                             size_t max_bytes) {
    return read_entry(path, name, max_bytes, true);
}

std::vector<std::string> list_archive(const std::string& path) {
    std::vector<std::string> names;
    const CachedIndex* index = load_index(path);
    if (index && index->valid)
        for (const IndexEntry& e : index->entries) names.push_back(e.name);
    return names;
}

std::optional<std::vector<uint8_t>> find_archive_entry(const uint8_t* data, size_t size, const std::string& name) {
    if (!data) return std::nullopt;
    auto entries = parse_index(data, size);
    if (!entries) return std::nullopt;
    const IndexEntry* e = find_entry(*entries, name);
    if (!e) return std::nullopt;
    // parse_table has already checked this range against size, so both pointers stay within the
    // buffer. The result is a copy, independent of data.
    return std::vector<uint8_t>(data + e->offset, data + e->offset + e->size);
}

std::vector<uint8_t> encode_png(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return {};
    std::vector<uint8_t> png(kPngSignature, kPngSignature + 8);

    std::vector<uint8_t> ihdr;
    put_u32_be(ihdr, uint32_t(width));
    put_u32_be(ihdr, uint32_t(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
    put_chunk(png, "IHDR", ihdr);

    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * size_t(height));
    // Each row gets a leading filter byte, so a picture 2 pixels wide and 1 high gives 9 raw
    // bytes.
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba.begin() + long(stride * size_t(y)), rgba.begin() + long(stride * size_t(y + 1)));
    }
    // The two-byte zlib header: deflate with a 32 KiB window, the pair read big-endian being a
    // multiple of 31 as zlib requires.
    std::vector<uint8_t> z = {0x78, 0x01};
    deflate_fixed(raw, z);
    // The checksum is over the uncompressed rows, filter bytes included, not over the deflate
    // output.
    put_u32_be(z, adler32(raw.data(), raw.size()));
    put_chunk(png, "IDAT", z);
    put_chunk(png, "IEND", {});
    return png;
}

bool png_dimensions(const uint8_t* data, size_t size, int* width, int* height) {
    // 24 bytes reach exactly to the end of the height: signature 8, chunk length 4, type 4, width
    // 4, height 4. The outputs are written only on success.
    if (!data || size < 24 || std::memcmp(data, kPngSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    auto be = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
    };
    uint32_t w = be(16), h = be(20);
    if (be(8) != 13 || w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    *width = int(w);
    *height = int(h);
    return true;
}
