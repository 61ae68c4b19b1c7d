#include "frontend/ranking.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "frame/record_io.h"

RankingData ranking_data = {};

namespace {

constexpr const char* RANKING_PATH = "system\\ranking.dat";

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

void ranking_to_bytes(const RankingData& r, uint8_t out[RANKING_FILE_SIZE]) {
    ranking_layout(r, LayoutWriter{out});
}

void ranking_from_bytes(const uint8_t* data, size_t size, RankingData* r) {
    uint8_t bytes[RANKING_FILE_SIZE];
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
    if (read_record_file(RANKING_PATH, bytes, RANKING_FILE_SIZE, &got)) {
        ranking_from_bytes(bytes, got, &ranking_data);
        return;
    }
    ranking_defaults(&ranking_data);
    ranking_to_bytes(ranking_data, bytes);
    write_record_file(RANKING_PATH, bytes, RANKING_FILE_SIZE);
}
