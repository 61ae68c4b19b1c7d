// The ranking file and its insertion rule.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "frontend/ranking.h"

namespace fs = std::filesystem;

// The sizes behind the offsets: 3 difficulties x 10 rows x 5 letters x 4 bytes put the scores at
// 600, and 3 x 10 x 4 more put the best stage scores at 720. Default scores fall by 100 a row, and
// 1000 is 0x03e8, stored low byte first.
TEST(FrontendRanking, DefaultsAndFileLayout) {
    RankingData r;
    ranking_defaults(&r);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(r.name[d][0][0], 40);  // AAAAA
        EXPECT_EQ(r.name[d][9][4], 49);  // JJJJJ
        EXPECT_EQ(r.scores[d][0], 1000);
        EXPECT_EQ(r.scores[d][9], 100);
        EXPECT_EQ(r.best_stage_score[d][19], 1000);
    }
    uint8_t bytes[RANKING_FILE_SIZE];
    ranking_to_bytes(r, bytes);
    EXPECT_EQ(bytes[0], 40);                   // name[0][0][0]
    EXPECT_EQ(bytes[600], 0xe8);               // scores[0][0] = 1000
    EXPECT_EQ(bytes[601], 0x03);
    EXPECT_EQ(bytes[600 + 4 * 19], 100);       // scores[1][9]
    EXPECT_EQ(bytes[720 + 4 * 20 * 2], 0xe8);  // best_stage_score[2][0]

    // A short file replaces only the front.
    RankingData s;
    ranking_defaults(&s);
    const uint8_t front[8] = {5, 0, 0, 0, 6, 0, 0, 0};
    ranking_from_bytes(front, sizeof front, &s);
    EXPECT_EQ(s.name[0][0][0], 5);
    EXPECT_EQ(s.name[0][0][1], 6);
    EXPECT_EQ(s.name[0][0][2], 40);
    EXPECT_EQ(s.scores[2][9], 100);
}

// With the default rows, 650 lies between 700 in row 3 and 600 in row 4, so its place is 4. A
// score of 50 is below every row and still gives 9, so a result of 9 does not prove that the last
// row was beaten.
TEST(FrontendRanking, PositionAndInsertion) {
    RankingData r;
    ranking_defaults(&r);
    EXPECT_EQ(ranking_position(r, 1, 1000), 1);  // an equal score ranks below
    EXPECT_EQ(ranking_position(r, 1, 1001), 0);
    EXPECT_EQ(ranking_position(r, 1, 50), 9);
    EXPECT_EQ(ranking_position(r, 1, 650), 4);

    const int32_t name[5] = {1, 2, 3, 4, 5};
    insert_ranking_row(&r, 1, 0, 1001, name);
    EXPECT_EQ(r.scores[1][0], 1001);
    EXPECT_EQ(r.name[1][0][4], 5);
    EXPECT_EQ(r.scores[1][1], 1000);
    EXPECT_EQ(r.name[1][1][0], 40);
    EXPECT_EQ(r.scores[1][9], 200);  // the old last row fell off
    EXPECT_EQ(r.scores[0][0], 1000); // other difficulties untouched

    RankingData q;
    ranking_defaults(&q);
    // Rows 0 to 3 stay, and the old row 4 moves to row 5 with its name: 600 points and letter code
    // 44.
    insert_ranking_row(&q, 2, 4, 650, name);
    EXPECT_EQ(q.scores[2][3], 700);
    EXPECT_EQ(q.scores[2][4], 650);
    EXPECT_EQ(q.scores[2][5], 600);
    EXPECT_EQ(q.name[2][5][0], 44);
    EXPECT_EQ(q.scores[2][9], 200);

    RankingData untouched = q;
    // Difficulty 3 and row 10 are each one past the end, and must leave every byte alone.
    insert_ranking_row(&q, 3, 0, 5, name);
    insert_ranking_row(&q, 0, 10, 5, name);
    EXPECT_EQ(std::memcmp(&q, &untouched, sizeof q), 0);
}

TEST(FrontendRanking, MissingFileIsCreatedWithDefaults) {
    const fs::path old = fs::current_path();
    char tmpl[] = "/tmp/corvel_ranking_XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    fs::current_path(dir);
    fs::create_directory("system");

    // Zeroed before each load, so the expected values can only come from load_ranking.
    ranking_data = RankingData{};
    load_ranking();
    EXPECT_EQ(ranking_data.scores[0][0], 1000);
    ASSERT_TRUE(fs::exists("system/ranking.dat"));
    EXPECT_EQ(fs::file_size("system/ranking.dat"), RANKING_FILE_SIZE);

    ranking_data.scores[1][2] = 777;
    save_ranking();
    ranking_data = RankingData{};
    load_ranking();
    EXPECT_EQ(ranking_data.scores[1][2], 777);

    // The working folder is restored before the scratch folder is deleted.
    fs::current_path(old);
    fs::remove_all(dir);
}
