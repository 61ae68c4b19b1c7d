// Replay files: "replay\corvelNNN.rpl" and "demo.rpl". A 716-byte header with the run's
// per-stage data, the input word of every recorded frame, and a Shift-JIS text trailer
// that no reader looks at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "frontend/ranking.h"
#include "play/objects/play_state.h"

constexpr int32_t REPLAY_MAGIC = 7001;
constexpr size_t REPLAY_HEADER_SIZE = 716;
constexpr int REPLAY_LIST_MAX = 100;
constexpr int REPLAY_NUMBER_COUNT = 999;  // corvel000 .. corvel998
// The most input words a file may hold over all its segments (about 39 hours of play);
// a larger claim is refused rather than allocated.
constexpr int64_t REPLAY_MAX_WORDS = int64_t(1) << 23;

struct ReplayHeader {
    int32_t magic = 0;
    int32_t name[5] = {};
    int32_t game_mode = 0;
    int32_t difficulty = 0;
    int32_t total_score = 0;
    uint8_t present[REPLAY_SEGMENTS] = {};
    int32_t word_count[REPLAY_SEGMENTS] = {};
    int32_t stage_score[REPLAY_SEGMENTS] = {};
    int32_t stars[REPLAY_SEGMENTS] = {};
    int32_t lives[REPLAY_SEGMENTS] = {};
    int32_t extends[REPLAY_SEGMENTS] = {};
    int32_t extend_coins[REPLAY_SEGMENTS] = {};
    int32_t seed[REPLAY_SEGMENTS] = {};
    uint8_t story_flags[100] = {};
};

// The 90 characters of names: digits, small letters, capitals, symbols, spaces.
extern const char name_alphabet[NAME_ALPHABET_SIZE + 1];

// The report's header: the name entry fills `name`, write_replay the rest.
extern ReplayHeader replay_header;

// The browser's listing: entry i of both arrays describes the same file.
extern std::vector<ReplayHeader> replay_list;
extern std::vector<std::string> replay_paths;

void replay_header_to_bytes(const ReplayHeader& h, uint8_t out[REPLAY_HEADER_SIZE]);
void replay_header_from_bytes(const uint8_t in[REPLAY_HEADER_SIZE], ReplayHeader* h);

// The most a stage's score may be (its lives bonus included): the head-up display counts
// the run's score, the banked stages' and this one's together, in eight digits. Five
// such stages and the stage played on top stay far inside 32 bits.
constexpr int32_t REPLAY_STAGE_SCORE_MAX = 99999999;

// The one test every reader applies: the header of a file of file_size bytes is
// accepted only when every field that play reads holds what play can write there (magic,
// difficulty, game mode, story flags, word counts, stage scores, stars, and the lives,
// seed, extends and extend coins of each present segment) and every counted word lies
// inside the file.
bool replay_header_valid(const ReplayHeader& h, uint64_t file_size);

// Decodes a whole file. On success fills *h and the segments of *s (present, seed,
// scores, stars, lives, extends, extend coins, words); on failure leaves both untouched.
bool parse_replay(const uint8_t* data, size_t size, ReplayHeader* h, ReplaySession* s);

// Fills everything of h but the name from the session and the play state.
void fill_replay_header(ReplayHeader* h, const ReplaySession& s, const uint8_t story[100], int32_t mode, int32_t diff,
                        int32_t total);
// The complete file: header, words and text trailer with the time `when`.
std::vector<uint8_t> encode_replay(const ReplayHeader& h, const ReplaySession& s, const std::tm& when);
// The 24-character time text, "Wed Jan 02 02:03:55 1980".
std::string replay_time_text(const std::tm& when);
// UTF-8 text of the trailer to Shift-JIS bytes (ASCII as it stands); false when a
// character has no entry in the table.
bool sjis_append(const char* utf8, std::vector<uint8_t>* out);

// "replay\corvel%03d.rpl" for n.
std::string replay_path_for(int n);
// The smallest n from 0 to 998 whose path names nothing at all (an unreadable file, a
// folder or a dangling link counts as taken), its path in path; -1 when all are taken.
int find_free_replay_number(char path[256]);
// Writes the whole file under a temporary name and gives it the name path only while
// path names nothing yet, so neither a failed write nor a taken name leaves a damaged or
// overwritten file. False when nothing was saved.
bool write_replay_file(const char* path, const ReplayHeader& h, const ReplaySession& s, const std::tm& when);
// The report's save: the run in replay_session under the name in replay_header, to the
// next free number. False when nothing was saved.
bool write_replay(int32_t total_score);

// Rebuilds the listing from the folder "replay" (sorted by name, at most 100 entries).
void scan_replays();
// Loads listed entry selection into replay_session and story_flags and refreshes the
// entry's header from the file as read now. False (nothing changed) when the entry does
// not exist or the file cannot be read or is not valid any more.
bool load_replay(int selection);
// The banked score in front of stage index count: the sum of the first count scores.
int32_t sum_stage_scores(const int32_t* scores, int count);
// Reads and checks a replay file; false when missing or invalid.
bool read_replay_file(const char* path, ReplayHeader* h, ReplaySession* s);
// Loads "demo.rpl" and sets up the demonstration on stage index 0, 1 or 2.
bool load_demo_replay();
