// The ranking: ten rows per difficulty and the best score of each stage, kept in
// "system\ranking.dat" (960 bytes, little-endian, no header).
#pragma once

#include <cstddef>
#include <cstdint>

struct RankingData {
    int32_t name[3][10][5] = {};
    int32_t scores[3][10] = {};
    int32_t best_stage_score[3][20] = {};
};
constexpr size_t RANKING_FILE_SIZE = 960;

extern RankingData ranking_data;

void ranking_defaults(RankingData* r);
void ranking_to_bytes(const RankingData& r, uint8_t out[RANKING_FILE_SIZE]);
// Reads up to size bytes over the front of *r; the rest keeps its values.
void ranking_from_bytes(const uint8_t* data, size_t size, RankingData* r);

// Start-up: the file into ranking_data; a missing file gives the defaults, written at once.
void load_ranking();
// Writes the whole table; nothing when the file cannot be written.
void save_ranking();

// The first row r of the difficulty whose score the total beats (strictly), else 9.
int ranking_position(const RankingData& r, int diff, int32_t total);
// Pushes rows row..8 down one place and puts the run at row; row 9 falls off.
void insert_ranking_row(RankingData* r, int diff, int row, int32_t total, const int32_t name[5]);
// The report's run (its total and the name in replay_header) at its rank position.
void insert_ranking();
