// The ranking table ("system\ranking.dat"): ten rows of name and score per difficulty and
// the best score of every stage.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int RANKING_DIFFICULTIES = 3;
constexpr int RANKING_ROWS = 10;
constexpr int RANKING_NAME_LENGTH = 5;
constexpr int RANKING_STAGE_SLOTS = 20;
constexpr int NAME_ALPHABET_SIZE = 90;
constexpr int32_t NAME_INDEX_SPACE = 82;

// File layout: little-endian int32 throughout, no header.
//   offset 0    name [3][10][5]            name_alphabet indices
//   offset 600  scores [3][10]             descending per difficulty
//   offset 720  best_stage_score [3][20]   per difficulty and stage index (0..4 used)
struct RankingData {
    int32_t name[RANKING_DIFFICULTIES][RANKING_ROWS][RANKING_NAME_LENGTH] = {};
    int32_t scores[RANKING_DIFFICULTIES][RANKING_ROWS] = {};
    int32_t best_stage_score[RANKING_DIFFICULTIES][RANKING_STAGE_SLOTS] = {};
};
constexpr size_t RANKING_FILE_SIZE = 960;

extern RankingData ranking_data;

// Rows A..J (name indices 40..49), scores 1000 down to 100, every best stage score 1000.
void ranking_defaults(RankingData* r);
void ranking_to_bytes(const RankingData& r, uint8_t out[RANKING_FILE_SIZE]);
// The bytes present (up to 960) replace the front of the record; the rest keeps its values.
// A name index outside the 90 characters of the name alphabet is read as a space.
void ranking_from_bytes(const uint8_t* data, size_t size, RankingData* r);

// Reads "system\ranking.dat"; a missing file gives the defaults, written at once; one that
// cannot be read gives the defaults in memory only.
void load_ranking();
// Writes the whole table; nothing when the file cannot be written, or could not be read.
void save_ranking();

// The first row r of the difficulty whose score the total beats (strictly), else 9.
int ranking_position(const RankingData& r, int diff, int32_t total);
// Pushes rows row..8 down one place and puts the run at row; row 9 falls off.
void insert_ranking_row(RankingData* r, int diff, int row, int32_t total, const int32_t name[5]);
// The report's run (its total and the name in replay_header) at its rank position.
void insert_ranking();
