/*
 * Turns a recorded run into the bytes of a replay file and back, and keeps the listing from which
 * a replay is chosen. Saving goes from write_replay through fill_replay_header and encode_replay
 * into a new file. Loading goes through read_checked, which checks the header before it allocates,
 * and parse_replay, which checks again and decodes. scan_replays has to fill replay_list and
 * replay_paths before load_replay can take an entry by its index. A loaded run ends up in the
 * shared replay_session and story_flags; the demo also sets mode, difficulty and stage.
 */
#include "frontend/replay_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/luna.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/stage_table.h"

// Saved names are positions in this string, so its order is part of the file format. Digits stand
// at 0 to 9, small letters at 10 to 35, capitals at 40 to 65, symbols at 70 to 81 and spaces from
// 82 on. The zeros at 36 to 39 and 66 to 69 are filler that build_name_keyboards skips.
const char name_alphabet[NAME_ALPHABET_SIZE + 1] =
    "0123456789abcdefghijklmnopqrstuvwxyz0000ABCDEFGHIJKLMNOPQRSTUVWXYZ0000!?&'.-_+~=/*        ";

ReplayHeader replay_header;
std::vector<ReplayHeader> replay_list;
std::vector<std::string> replay_paths;

namespace {

// ---------------------------------------------------------------------------
// Little-endian fields

struct ByteWriter {
    // The next byte to write; each method leaves it just behind what it wrote. No end is checked,
    // so the buffer must have room for the whole header.
    uint8_t* p;
    void i32(int32_t v) {
        // Shifting the unsigned copy gives the two's complement bytes of a negative value, low
        // byte first: -2 becomes FE FF FF FF.
        const uint32_t u = static_cast<uint32_t>(v);
        *p++ = uint8_t(u);
        *p++ = uint8_t(u >> 8);
        *p++ = uint8_t(u >> 16);
        *p++ = uint8_t(u >> 24);
    }
    void i32s(const int32_t* v, int n) {
        for (int i = 0; i < n; ++i) i32(v[i]);
    }
    void bytes(const uint8_t* v, int n) {
        std::memcpy(p, v, size_t(n));
        p += n;
    }
};

struct ByteReader {
    const uint8_t* p;
    int32_t i32() {
        // The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not
        // fit a signed int. The bytes 59 1B 00 00 give 0x1B59, which is 7001.
        const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        p += 4;
        return static_cast<int32_t>(u);
    }
    void i32s(int32_t* v, int n) {
        for (int i = 0; i < n; ++i) v[i] = i32();
    }
    void bytes(uint8_t* v, int n) {
        std::memcpy(v, p, size_t(n));
        p += n;
    }
};

// ---------------------------------------------------------------------------
// The trailer's text in Shift-JIS: the few characters it uses beyond ASCII.

struct SjisEntry {
    uint32_t code_point;
    // Both bytes in one number, the first in the high half: 0x819A goes out as 81, then 9A.
    uint16_t sjis;
};
// clang-format off
constexpr SjisEntry SJIS_TABLE[] = {
    {0x25A0, 0x81A1}, {0x2605, 0x819A}, {0x30FB, 0x8145}, {0x3000, 0x8140}, {0x203B, 0x81A6},
    {0x6CE8, 0x928D}, {0x610F, 0x88D3}, {0xFF1A, 0x8146}, {0x3053, 0x82B1}, {0x306E, 0x82CC},
    {0x30D5, 0x8374}, {0x30A1, 0x8340}, {0x30A4, 0x8343}, {0x30EB, 0x838B}, {0x3092, 0x82F0},
    {0x4FDD, 0x95DB}, {0x5B58, 0x91B6}, {0x3057, 0x82B5}, {0x76F4, 0x92BC}, {0x3059, 0x82B7},
    {0x3068, 0x82C6}, {0x30C7, 0x8366}, {0x30FC, 0x815B}, {0x30BF, 0x835E}, {0x304C, 0x82AA},
    {0x7834, 0x946A}, {0x640D, 0x91B9}, {0x308B, 0x82E9}, {0x5834, 0x8FEA}, {0x5408, 0x8D87},
    {0x3042, 0x82A0}, {0x308A, 0x82E8}, {0x307E, 0x82DC}, {0x3002, 0x8142}, {0x306F, 0x82CD},
    {0x884C, 0x8D73}, {0x308F, 0x82ED}, {0x306A, 0x82C8}, {0x3044, 0x82A2}, {0x3067, 0x82C5},
    {0x304F, 0x82AD}, {0x3060, 0x82BE}, {0x3055, 0x82B3},
};
// clang-format on

constexpr const char* TITLE_LINE = "　Tovarine -Pellwick-  Ver 1.0b (2007/12/31)　";
// A Japanese warning that saving this file again may damage its data, since an editor would also
// rewrite the binary words in front of the text. Each non-ASCII character used here needs an entry
// in SJIS_TABLE, or it comes out as '?'.
constexpr const char* CAUTION_1 = "※注意　：このファイルを保存し直すとデータが破損する場合があります。";
constexpr const char* CAUTION_2 = "　　　　　保存は行わないでください。";
// Indexed by tm_wday, which counts from Sunday as 0. Fixed English names keep the text independent
// of the locale.
constexpr const char* DAY_NAMES[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MONTH_NAMES[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One line of the trailer: text then CR LF, written as bytes.
void line(std::vector<uint8_t>* out, const char* utf8 = "") {
    sjis_append(utf8, out);
    out->push_back('\r');
    out->push_back('\n');
}

std::string hyphens() { return std::string(75, '-'); }

// Reads a whole replay file through the one validation; nothing is kept on failure.
bool read_checked(const char* path, ReplayHeader* h, ReplaySession* s) {
    FILE* f = LunaOpenForReading(LunaPath(path)).file;
    if (!f) return false;
    const long size = LunaFileSize(f);
    // The header is read on its own first, so the counts it claims are judged against the real
    // file size before any memory is reserved for them.
    uint8_t head[REPLAY_HEADER_SIZE];
    bool ok = size >= long(REPLAY_HEADER_SIZE) && std::fread(head, 1, REPLAY_HEADER_SIZE, f) == REPLAY_HEADER_SIZE;
    ReplayHeader header;
    if (ok) {
        replay_header_from_bytes(head, &header);
        ok = replay_header_valid(header, uint64_t(size));
    }
    std::vector<uint8_t> data;
    if (ok) {
        int64_t words = 0;
        for (int i = 0; i < REPLAY_SEGMENTS; ++i) words += header.word_count[i];
        // Room for the header and the counted words; the trailer stays unread. REPLAY_MAX_WORDS
        // keeps this at 16 MiB plus the header at most.
        data.resize(REPLAY_HEADER_SIZE + size_t(words) * 2);
        std::memcpy(data.data(), head, REPLAY_HEADER_SIZE);
        const size_t rest = data.size() - REPLAY_HEADER_SIZE;
        ok = std::fread(data.data() + REPLAY_HEADER_SIZE, 1, rest, f) == rest;
    }
    std::fclose(f);
    // parse_replay repeats the check with the buffer's size, which the words fill exactly, and
    // touches h and s only when it succeeds.
    return ok && parse_replay(data.data(), data.size(), h, s);
}

}  // namespace

// ---------------------------------------------------------------------------
// Header layout

void replay_header_to_bytes(const ReplayHeader& h, uint8_t out[REPLAY_HEADER_SIZE]) {
    // Writing field by field keeps the file independent of the machine's byte order and of struct
    // padding. With 20 segments, nine single values take 36 bytes, present 20, the seven arrays
    // 560 and the flags 100, together 716. replay_header_from_bytes must keep the same order.
    ByteWriter w{out};
    w.i32(h.magic);
    w.i32s(h.name, 5);
    w.i32(h.game_mode);
    w.i32(h.difficulty);
    w.i32(h.total_score);
    w.bytes(h.present, REPLAY_SEGMENTS);
    w.i32s(h.word_count, REPLAY_SEGMENTS);
    w.i32s(h.stage_score, REPLAY_SEGMENTS);
    w.i32s(h.stars, REPLAY_SEGMENTS);
    w.i32s(h.lives, REPLAY_SEGMENTS);
    w.i32s(h.extends, REPLAY_SEGMENTS);
    w.i32s(h.extend_coins, REPLAY_SEGMENTS);
    w.i32s(h.seed, REPLAY_SEGMENTS);
    w.bytes(h.story_flags, 100);
}

// Decodes without judging: the fields hold whatever the file claims, so none may serve as a count
// or an index until replay_header_valid has accepted them.
void replay_header_from_bytes(const uint8_t in[REPLAY_HEADER_SIZE], ReplayHeader* h) {
    ByteReader r{in};
    h->magic = r.i32();
    r.i32s(h->name, 5);
    h->game_mode = r.i32();
    h->difficulty = r.i32();
    h->total_score = r.i32();
    r.bytes(h->present, REPLAY_SEGMENTS);
    r.i32s(h->word_count, REPLAY_SEGMENTS);
    r.i32s(h->stage_score, REPLAY_SEGMENTS);
    r.i32s(h->stars, REPLAY_SEGMENTS);
    r.i32s(h->lives, REPLAY_SEGMENTS);
    r.i32s(h->extends, REPLAY_SEGMENTS);
    r.i32s(h->extend_coins, REPLAY_SEGMENTS);
    r.i32s(h->seed, REPLAY_SEGMENTS);
    r.bytes(h->story_flags, 100);
}

bool replay_header_valid(const ReplayHeader& h, uint64_t file_size) {
    // Has to come first: the last line subtracts the header size from an unsigned number, which
    // would wrap to a huge value for a shorter file.
    if (file_size < REPLAY_HEADER_SIZE) return false;
    if (h.magic != REPLAY_MAGIC) return false;
    if (h.difficulty < 0 || h.difficulty > 2) return false;
    // The title menu starts a full run, a run from a chosen stage or one stage.
    if (h.game_mode != GAME_FULL && h.game_mode != GAME_STAGE_SELECT && h.game_mode != GAME_SINGLE) return false;
    // Stage code only ever sets a story flag to 1 or clears it.
    for (uint8_t flag : h.story_flags)
        if (flag > 1) return false;
    // 64 bits, because the counts of 20 segments, each up to 2^31 - 1, could overflow a 32-bit
    // sum.
    int64_t words = 0;
    int64_t banked = 0;  // the stage scores in front of segment i, as playback banks them
    for (int i = 0; i < REPLAY_SEGMENTS; ++i) {
        // A negative count would lower the sum and let another segment's count run past the end of
        // the file.
        if (h.word_count[i] < 0) return false;
        words += h.word_count[i];
        // The stages' scores and stars are read whether their segment is present or not:
        // those in front of the chosen stage are banked, the first stages' stars choose
        // routes. Absent segments of no stage are not looked at.
        if (h.present[i] || i < STAGE_COUNT) {
            if (h.stage_score[i] < 0 || h.stage_score[i] > REPLAY_STAGE_SCORE_MAX) return false;
            // The stage's rating, 1 to 5 (0 while the stage has none).
            if (h.stars[i] < 0 || h.stars[i] > 5) return false;
        }
        if (h.present[i]) {
            // A stage starts with 1 to 10 lives: 0 is game over, an extend stops at 10.
            if (h.lives[i] < 1 || h.lives[i] > 10) return false;
            // The stage load draws the seed with RandInt (0, 10000).
            if (h.seed[i] < 0 || h.seed[i] > 10000) return false;
            // Extends and the coins toward the next one, as the segment began: every coin
            // collected adds one to extend_coins and at least five points to its stage's
            // score (five, and one per hundred bullets cancelled), and no rule takes
            // points away, so the stages before this one collected at most a fifth of
            // their stage scores in coins. The n-th extend spends (n + 1) x 500 of them,
            // n extends 250 n (n + 3) together (so each at least 1000); extend_coins is
            // what is left. Neither count goes below 0.
            const int64_t extends = h.extends[i], coins = h.extend_coins[i], collected = banked / 5;
            // Stage scores of 20000 in front give collected = 4000. Two extends then cost 250 x 2
            // x 5 = 2500 and leave room for 1500 coins; three would cost 4500 and are refused by
            // the next test. This first bound also keeps that product small, as a count near 2^31
            // would overflow 64 bits.
            if (extends < 0 || coins < 0 || extends > collected / 1000) return false;
            if (250 * extends * (extends + 3) + coins > collected) return false;
        }
        // Added after the checks, so segment i is measured against the stages in front of it
        // alone. Segment 0 sees 0 and, if present, must begin with no extends and no coins.
        if (i < STAGE_COUNT) banked += h.stage_score[i];
    }
    if (words > REPLAY_MAX_WORDS) return false;
    // Not an equality, because the text trailer follows the words; its length is not checked.
    return uint64_t(words) * 2 <= file_size - REPLAY_HEADER_SIZE;
}

bool parse_replay(const uint8_t* data, size_t size, ReplayHeader* h, ReplaySession* s) {
    if (!data || size < REPLAY_HEADER_SIZE) return false;
    ReplayHeader header;
    replay_header_from_bytes(data, &header);
    if (!replay_header_valid(header, size)) return false;
    // Built aside and moved into *s at the end: load_replay passes the live replay_session, which
    // a refused file must not disturb.
    ReplaySession segments;
    const uint8_t* p = data + REPLAY_HEADER_SIZE;
    for (int i = 0; i < REPLAY_SEGMENTS; ++i) {
        segments.present[i] = header.present[i];
        segments.seed[i] = header.seed[i];
        segments.stage_score[i] = header.stage_score[i];
        segments.stars[i] = header.stars[i];
        segments.lives[i] = header.lives[i];
        segments.extends[i] = header.extends[i];
        segments.extend_coins[i] = header.extend_coins[i];
        std::vector<uint16_t>& words = segments.inputs[i];
        words.resize(size_t(header.word_count[i]));
        // The loop tests no bound because the validator has shown that the counted words fit
        // behind the header. Segments follow one another without a separator, so p simply runs on.
        // The bytes 34 12 give the word 0x1234.
        for (uint16_t& w : words) {
            w = uint16_t(p[0] | p[1] << 8);
            p += 2;
        }
    }
    *h = header;
    *s = std::move(segments);
    return true;
}

// ---------------------------------------------------------------------------
// Writing

void fill_replay_header(ReplayHeader* h, const ReplaySession& s, const uint8_t story[100], int32_t mode, int32_t diff,
                        int32_t total) {
    h->magic = REPLAY_MAGIC;
    h->game_mode = mode;
    h->difficulty = diff;
    h->total_score = total;
    for (int i = 0; i < REPLAY_SEGMENTS; ++i) {
        h->present[i] = s.present[i];
        h->stage_score[i] = s.stage_score[i];
        h->stars[i] = s.stars[i];
        h->lives[i] = s.lives[i];
        h->extends[i] = s.extends[i];
        h->extend_coins[i] = s.extend_coins[i];
        h->seed[i] = s.seed[i];
        // Taken from the recorded words themselves, since a reader finds the start of the next
        // segment by this count alone.
        h->word_count[i] = int32_t(s.inputs[i].size());
    }
    std::memcpy(h->story_flags, story, 100);
}

bool sjis_append(const char* utf8, std::vector<uint8_t>* out) {
    bool all = true;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        if (*p < 0x80) {
            out->push_back(*p++);
            continue;
        }
        // A byte that cannot start a character, such as a stray continuation byte, leaves both at
        // 0; it is consumed alone and becomes '?'.
        uint32_t cp = 0;
        int extra = 0;
        if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        }
        ++p;
        // Stops at the first byte that is no continuation, the closing zero included, so a cut-off
        // character never reads past the string. For ★, the bytes E2 98 85, cp goes from 0x2 to
        // 0x98 to 0x2605.
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i) cp = cp << 6 | (*p++ & 0x3F);
        bool found = false;
        for (const SjisEntry& e : SJIS_TABLE) {
            if (e.code_point == cp) {
                out->push_back(uint8_t(e.sjis >> 8));
                out->push_back(uint8_t(e.sjis));
                found = true;
                break;
            }
        }
        if (!found) {
            out->push_back('?');
            all = false;
        }
    }
    return all;
}

std::string replay_time_text(const std::tm& when) {
    char text[64];
    // Clamped because both values index the fixed name tables.
    const int wday = std::clamp(when.tm_wday, 0, 6);
    const int mon = std::clamp(when.tm_mon, 0, 11);
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", DAY_NAMES[wday], MONTH_NAMES[mon], when.tm_mday,
                  when.tm_hour, when.tm_min, when.tm_sec, when.tm_year + 1900);
    return text;
}

std::vector<uint8_t> encode_replay(const ReplayHeader& h, const ReplaySession& s, const std::tm& when) {
    std::vector<uint8_t> out(REPLAY_HEADER_SIZE);
    replay_header_to_bytes(h, out.data());
    for (int i = 0; i < REPLAY_SEGMENTS; ++i) {
        // The smaller length keeps the loop inside the inputs. The header must still be filled
        // from the same session, or a reader would split the words at the wrong places.
        const size_t n = std::min(size_t(std::max(h.word_count[i], 0)), s.inputs[i].size());
        for (size_t k = 0; k < n; ++k) {
            out.push_back(uint8_t(s.inputs[i][k]));
            out.push_back(uint8_t(s.inputs[i][k] >> 8));
        }
    }

    char text[128];
    // Ends the binary part with a line break, so the text starts on a line of its own.
    line(&out);
    line(&out, hyphens().c_str());
    std::string title = std::string("■") + TITLE_LINE + "■";
    line(&out, title.c_str());
    line(&out);
    line(&out, "Name:");
    std::string name = "\t";
    for (int i = 0; i < 5; ++i) {
        const int32_t g = h.name[i];
        // An index outside the alphabet becomes a space instead of reading past the string.
        name += (g >= 0 && g < NAME_ALPHABET_SIZE) ? name_alphabet[g] : ' ';
    }
    line(&out, name.c_str());
    line(&out, "Time:");
    line(&out, ("\t" + replay_time_text(when)).c_str());
    line(&out);
    line(&out, "Difficulty:");
    line(&out, h.difficulty == 0 ? "\tEASY" : h.difficulty == 1 ? "\tNORMALY" : "\tHARD");
    line(&out, "Score:");
    for (int st = 1; st <= 5; ++st) {
        std::snprintf(text, sizeof text, "\tStage%d:%10d point\t", st, h.stage_score[st - 1]);
        std::string row = text;
        // Filled stars up to the rating, dots after it: 3 gives ★★★・・.
        for (int k = 1; k <= 5; ++k) row += k <= h.stars[st - 1] ? "★" : "・";
        line(&out, row.c_str());
    }
    line(&out);
    std::snprintf(text, sizeof text, "\ttotal :%10d point", h.total_score);
    line(&out, text);
    line(&out);
    line(&out, hyphens().c_str());
    line(&out, CAUTION_1);
    line(&out, CAUTION_2);
    return out;
}

// ---------------------------------------------------------------------------
// Files

std::string replay_path_for(int n) {
    char path[64];
    // Zero padding makes the order of the names the order of the numbers, which the sort in
    // scan_replays relies on.
    std::snprintf(path, sizeof path, "replay\\corvel%03d.rpl", n);
    return path;
}

int find_free_replay_number(char path[256]) {
    for (int n = 0; n < REPLAY_NUMBER_COUNT; ++n) {
        const std::string p = replay_path_for(n);
        std::error_code ec;
        // symlink_status looks at the link itself; status would follow a dangling link and report
        // it as not found. Other errors do not give not_found either, so such a number is passed
        // over.
        const auto status = std::filesystem::symlink_status(LunaPath(p.c_str()), ec);
        if (status.type() == std::filesystem::file_type::not_found) {
            std::snprintf(path, 256, "%s", p.c_str());
            return n;
        }
    }
    path[0] = '\0';
    return -1;
}

bool write_replay_file(const char* path, const ReplayHeader& h, const ReplaySession& s, const std::tm& when) {
    const std::vector<uint8_t> bytes = encode_replay(h, s, when);
    return LunaWriteNewFileAtomic(path, bytes.data(), bytes.size());
}

bool write_replay(int32_t total_score) {
    char path[256];
    if (find_free_replay_number(path) < 0) return false;
    // replay_header already holds the typed name and gets the rest here, so this must run after
    // the name entry.
    fill_replay_header(&replay_header, replay_session, story_flags.flag, game_mode, difficulty, total_score);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return write_replay_file(path, replay_header, replay_session, local);
}

void scan_replays() {
    replay_list.clear();
    replay_paths.clear();
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec at once and leaves the listing empty. increment(ec) reports an
    // error without throwing, and the names gathered before it are kept.
    for (std::filesystem::directory_iterator it(LunaPath("replay"), ec), end; !ec && it != end; it.increment(ec)) {
        // Separate from ec, so an entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        std::string name = it->path().filename().string();
        // Without this test the length minus 4 would wrap and substr would throw.
        if (name.size() < 4) continue;
        std::string ext = name.substr(name.size() - 4);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == ".rpl") names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Counts accepted files after the sort, so damaged ones take up no place in the list.
        if (int(replay_list.size()) >= REPLAY_LIST_MAX) break;
        const std::string path = "replay\\" + name;
        FILE* f = LunaOpenForReading(LunaPath(path.c_str())).file;
        if (!f) continue;
        const long size = LunaFileSize(f);
        uint8_t head[REPLAY_HEADER_SIZE];
        // The header is enough for the listing; the words stay unread until load_replay opens the
        // file again.
        const bool read =
            size >= long(REPLAY_HEADER_SIZE) && std::fread(head, 1, REPLAY_HEADER_SIZE, f) == REPLAY_HEADER_SIZE;
        std::fclose(f);
        if (!read) continue;
        ReplayHeader h;
        replay_header_from_bytes(head, &h);
        if (!replay_header_valid(h, uint64_t(size))) continue;
        replay_list.push_back(h);
        replay_paths.push_back(path);
    }
}

int32_t sum_stage_scores(const int32_t* scores, int count) {
    // Five scores that passed the header check add up to at most 499999995, so they never wrap.
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += scores[i];
    return static_cast<int32_t>(sum);  // a damaged file's scores wrap, as 32-bit sums do
}

bool read_replay_file(const char* path, ReplayHeader* h, ReplaySession* s) { return read_checked(path, h, s); }

bool load_replay(int selection) {
    if (selection < 0 || selection >= int(replay_paths.size())) return false;
    ReplayHeader h;
    if (!read_checked(replay_paths[size_t(selection)].c_str(), &h, &replay_session)) return false;
    std::memcpy(story_flags.flag, h.story_flags, 100);
    // Unlike load_demo_replay, this function sets neither game_mode nor difficulty; this entry
    // holds both.
    replay_list[size_t(selection)] = h;
    return true;
}

bool load_demo_replay() {
    ReplayHeader h;
    ReplaySession s;
    if (!read_checked("demo.rpl", &h, &s)) return false;
    // Drawn once the file is accepted, and the segment is tested before any global below changes,
    // so a false return leaves them as they were.
    const int stage = RandInt(0, 100) % 3;
    if (!s.present[stage]) return false;
    std::memcpy(story_flags.flag, h.story_flags, 100);
    replay_session = std::move(s);
    difficulty = h.difficulty;
    game_mode = h.game_mode;
    play_mode = PLAY_DEMO;
    stage_index = stage;
    // The demo starts inside a recorded run, so the earlier stages' scores are banked first: stage
    // index 2 gets scores 0 and 1, index 0 gets 0.
    players[0].banked_score = sum_stage_scores(h.stage_score, stage);
    return true;
}
