// Stand-in pictures of the fourth stage's enemy and boss sheets (art set 05).
#include "enemies/standin_rows.h"

void standin_pictures_stage4(std::vector<StandinPicture>& out) {
    static const char* const sheets[11] = {"enemy05", "enemy05_2", "enemy05_3", "", "", "", "", "", "",
                                           "boss05_1", "boss05_2"};
    add_standin_graphic_rows(out, graphic_rows_stage4(), sheets);
}
