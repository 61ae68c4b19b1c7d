/*
 * Keeps the ranking table in memory and converts it to and from a fixed record of 960 bytes. One
 * layout template lists the offsets for both directions, so reading and writing cannot drift
 * apart. Loading falls back to the default table when the file gives nothing. A new run goes in at
 * a row worked out beforehand, and the insertion changes memory alone, so save_ranking has to
 * follow for it to reach the file.
 */
#include "frontend/ranking.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "frame/core/record_io.h"
#include "frontend/replay_file.h"
#include "frontend/report.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"

RankingData ranking_data = {};

namespace {

constexpr const char* RANKING_PATH = "system\\ranking.dat";

// R is deduced as const when writing and as non-const when reading, which lets one field list
// serve both. The assertions below tie each offset to the array sizes: 3 * 10 * 5 * 4 = 600, for
// example.
template <class R, class V>
void ranking_layout(R& r, V&& field) {
    field(0, r.name);
    field(600, r.scores);
    field(720, r.best_stage_score);
}
static_assert(sizeof(RankingData::name) == 600);
static_assert(600 + sizeof(RankingData::scores) == 720);
static_assert(720 + sizeof(RankingData::best_stage_score) == RANKING_FILE_SIZE);

}  // namespace

void ranking_defaults(RankingData* r) {
    for (int d = 0; d < RANKING_DIFFICULTIES; ++d) {
        for (int row = 0; row < RANKING_ROWS; ++row) {
            std::fill(std::begin(r->name[d][row]), std::end(r->name[d][row]), 40 + row);
            r->scores[d][row] = 1000 - 100 * row;
        }
        std::fill(std::begin(r->best_stage_score[d]), std::end(r->best_stage_score[d]), 1000);
    }
}

void ranking_to_bytes(const RankingData& r, uint8_t out[RANKING_FILE_SIZE]) { ranking_layout(r, LayoutWriter{out}); }

void ranking_from_bytes(const uint8_t* data, size_t size, RankingData* r) {
    uint8_t bytes[RANKING_FILE_SIZE];
    // Starting from the record's own bytes is what lets a short input leave the rest unchanged.
    ranking_to_bytes(*r, bytes);
    if (size > 0) std::memcpy(bytes, data, std::min(size, RANKING_FILE_SIZE));
    ranking_layout(*r, LayoutReader{bytes});
    for (auto& difficulty : r->name) {
        for (auto& row : difficulty) {
            for (int32_t& index : row) {
                if (index < 0 || index >= NAME_ALPHABET_SIZE) index = NAME_INDEX_SPACE;
            }
        }
    }
}

void load_ranking() {
    uint8_t bytes[RANKING_FILE_SIZE] = {};
    size_t got = 0;
    const RecordRead read = read_record_file(RANKING_PATH, bytes, RANKING_FILE_SIZE, &got);
    if (read == RecordRead::Read) {
        ranking_from_bytes(bytes, got, &ranking_data);
        return;
    }
    ranking_defaults(&ranking_data);
    if (read == RecordRead::Missing) save_ranking();
}

void save_ranking() {
    uint8_t bytes[RANKING_FILE_SIZE];
    ranking_to_bytes(ranking_data, bytes);
    write_record_file(RANKING_PATH, bytes, RANKING_FILE_SIZE);
}

// An equal score keeps its place: against the default table a total of 900 gives row 2. The result
// 9 is ambiguous, since 150 beats the last row and 50 beats none.
int ranking_position(const RankingData& r, int diff, int32_t total) {
    diff = std::clamp(diff, 0, RANKING_DIFFICULTIES - 1);
    for (int row = 0; row < RANKING_ROWS; ++row)
        if (total > r.scores[diff][row]) return row;
    return RANKING_ROWS - 1;
}

void insert_ranking_row(RankingData* r, int diff, int row, int32_t total, const int32_t name[5]) {
    if (diff < 0 || diff >= RANKING_DIFFICULTIES || row < 0 || row >= RANKING_ROWS) return;
    // Copying from the bottom up moves each row before it is overwritten. For row 9 the loop does
    // not run and the last row is simply replaced.
    for (int k = RANKING_ROWS - 2; k >= row; --k) {
        Log("r=%d\n", k);
        r->scores[diff][k + 1] = r->scores[diff][k];
        std::memcpy(r->name[diff][k + 1], r->name[diff][k], sizeof r->name[diff][k]);
    }
    r->scores[diff][row] = total;
    std::memcpy(r->name[diff][row], name, sizeof r->name[diff][row]);
}

void insert_ranking() {
    Log("result_para.rankin=%d\n", result_para.rankin);
    insert_ranking_row(&ranking_data, difficulty, result_para.rankin, result_para.total, replay_header.name);
}
