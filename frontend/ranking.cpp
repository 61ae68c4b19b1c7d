#include "frontend/ranking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frontend/report.h"
#include "frontend/replay_file.h"
#include "platform/luna.h"
#include "play/play_state.h"

RankingData ranking_data;

namespace {

constexpr const char* RANKING_PATH = "system\\ranking.dat";
constexpr int RANKING_WORDS = int(RANKING_FILE_SIZE / 4);

// The record as its 240 int32 words in file order.
void to_words(const RankingData& r, int32_t words[RANKING_WORDS]) {
    int32_t* w = words;
    for (int d = 0; d < 3; ++d)
        for (int row = 0; row < 10; ++row)
            for (int i = 0; i < 5; ++i) *w++ = r.name[d][row][i];
    for (int d = 0; d < 3; ++d)
        for (int row = 0; row < 10; ++row) *w++ = r.scores[d][row];
    for (int d = 0; d < 3; ++d)
        for (int s = 0; s < 20; ++s) *w++ = r.best_stage_score[d][s];
}

void from_words(const int32_t words[RANKING_WORDS], RankingData* r) {
    const int32_t* w = words;
    for (int d = 0; d < 3; ++d)
        for (int row = 0; row < 10; ++row)
            for (int i = 0; i < 5; ++i) r->name[d][row][i] = *w++;
    for (int d = 0; d < 3; ++d)
        for (int row = 0; row < 10; ++row) r->scores[d][row] = *w++;
    for (int d = 0; d < 3; ++d)
        for (int s = 0; s < 20; ++s) r->best_stage_score[d][s] = *w++;
}

}  // namespace

void ranking_defaults(RankingData* r) {
    for (int d = 0; d < 3; ++d) {
        for (int row = 0; row < 10; ++row) {
            for (int i = 0; i < 5; ++i) r->name[d][row][i] = 40 + row;
            r->scores[d][row] = 1000 - 100 * row;
        }
        for (int s = 0; s < 20; ++s) r->best_stage_score[d][s] = 1000;
    }
}

void ranking_to_bytes(const RankingData& r, uint8_t out[RANKING_FILE_SIZE]) {
    int32_t words[RANKING_WORDS];
    to_words(r, words);
    for (int i = 0; i < RANKING_WORDS; ++i) {
        const uint32_t u = static_cast<uint32_t>(words[i]);
        for (int b = 0; b < 4; ++b) out[4 * i + b] = uint8_t(u >> (8 * b));
    }
}

void ranking_from_bytes(const uint8_t* data, size_t size, RankingData* r) {
    uint8_t bytes[RANKING_FILE_SIZE];
    ranking_to_bytes(*r, bytes);
    std::memcpy(bytes, data, std::min(size, RANKING_FILE_SIZE));
    int32_t words[RANKING_WORDS];
    for (int i = 0; i < RANKING_WORDS; ++i) {
        const uint32_t u = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                           uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
        words[i] = static_cast<int32_t>(u);
    }
    from_words(words, r);
}

void load_ranking() {
    FILE* f = LunaOpen(RANKING_PATH, "rb");
    if (!f) {
        ranking_defaults(&ranking_data);
        save_ranking();
        return;
    }
    uint8_t bytes[RANKING_FILE_SIZE];
    const size_t got = std::fread(bytes, 1, RANKING_FILE_SIZE, f);
    std::fclose(f);
    ranking_from_bytes(bytes, got, &ranking_data);
}

void save_ranking() {
    uint8_t bytes[RANKING_FILE_SIZE];
    ranking_to_bytes(ranking_data, bytes);
    LunaWriteFileAtomic(RANKING_PATH, bytes, RANKING_FILE_SIZE);
}

int ranking_position(const RankingData& r, int diff, int32_t total) {
    diff = std::clamp(diff, 0, 2);
    for (int row = 0; row < 10; ++row)
        if (total > r.scores[diff][row]) return row;
    return 9;
}

void insert_ranking_row(RankingData* r, int diff, int row, int32_t total, const int32_t name[5]) {
    if (diff < 0 || diff > 2 || row < 0 || row > 9) return;
    for (int k = 8; k >= row; --k) {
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
