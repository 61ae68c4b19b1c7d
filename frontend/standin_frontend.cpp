// Stand-in pictures of the front-end screens: every cell the screens draw, with its words,
// digits and letters written in it.
#include <string>

#include "frame/standins/standin.h"
#include "frontend/replay_file.h"

namespace {

void digit_row(StandinPicture& p, int l, int t, int w, int h) {
    for (int d = 0; d < 10; ++d) add_box(p, l + w * d, t, w, h, std::to_string(d));
}

StandinPicture text(const char* archive, const char* name, int w, int h) {
    return {archive, name, w, h, StandinStyle::Text, {}};
}

StandinPicture panel(const char* archive, const char* name, int w, int h) {
    return {archive, name, w, h, StandinStyle::Cells, {}};
}

// A window the screen draws its text over: one opaque panel over the whole picture.
StandinPicture window(const char* archive, const char* name, int w, int h) {
    StandinPicture p = text(archive, name, w, h);
    add_look(p, 0, 0, w, h, " ", StandinLook::Panel);
    return p;
}

// A line of a story scene's words, lettered as every other caption is, whatever the
// cell's size: the scenes draw some captions partly under the side panels.
void caption_line(StandinPicture& p, int left, int top, int w, int h, const std::string& words) {
    add_look(p, left, top, w, h, words, StandinLook::Letters, 2);
}

// Rows of four 128 x 128 portraits.
void portraits(StandinPicture& p, int rows) {
    for (int k = 0; k < 4 * rows; ++k) add_look(p, 128 * (k % 4), 128 * (k / 4), 128, 128, " ", StandinLook::Portrait);
}

// Rating marks: cell 0 an empty star, cells 1 to 5 the star shown for that many.
void rating_marks(StandinPicture& p, int top) {
    for (int n = 0; n <= 5; ++n) add_look(p, 30 * n, top, 30, 30, n == 0 ? " " : "*", StandinLook::Star);
}

const char* const DIFFICULTY_WORDS[3] = {"EASY", "NORMALY", "HARD"};

// The endings' titles, as the ranking's list of endings and the ending itself show them.
const char* const ENDING_TITLES[18] = {
    "CLEAR SKIES", "HOMECOMING",  "THE LONG WAY",  "A QUIET HANGAR", "OLD FRIENDS", "LAST PATROL",
    "SUNRISE",     "LOST SIGNAL", "THE FAR SHORE", "A NEW ENGINE",   "STARLIGHT",   "BROKEN WINGS",
    "TOGETHER",    "ALONE",       "THE WATCHER",   "SECOND FLIGHT",  "NORTH WIND",  "TOVARINE"};

void title_pictures(std::vector<StandinPicture>& out) {
    StandinPicture title = text("cvl1.dat", "title", 360, 360);
    const char* items[6] = {"START", "STAGE SELECT", "RANKING", "REPLAY", "CONFIG", "QUIT"};
    for (int i = 0; i < 6; ++i) add_box(title, 0, 40 * i, 360, 40, items[i]);
    for (int i = 0; i < 3; ++i) add_box(title, 0, 240 + 40 * i, 360, 40, DIFFICULTY_WORDS[i]);
    out.push_back(title);

    StandinPicture stages = text("cvl1.dat", "title2", 400, 480);
    // The screens draw a label, a score, "pts" and rating marks along each strip's lower half.
    for (int k = 0; k < 5; ++k)
        add_look(stages, 0, 80 * k, 400, 80, "STAGE " + std::to_string(k + 1), StandinLook::Banner);
    add_look(stages, 0, 400, 400, 80, "LOCKED", StandinLook::Dimmed, 3);  // as large as the stages' names
    out.push_back(stages);

    StandinPicture numbers = text("cvl1.dat", "title3", 320, 495);
    digit_row(numbers, 0, 0, 18, 24);
    add_box(numbers, 180, 0, 60, 25, "pts");
    add_box(numbers, 240, 0, 80, 25, "BEST");
    rating_marks(numbers, 465);
    out.push_back(numbers);

    StandinPicture puro = panel("cvl1.dat", "title_puro", 220, 220);
    add_look(puro, 0, 0, 220, 220, " ", StandinLook::Emblem);
    out.push_back(puro);
    // The game's name above and below what the menus draw (the stage strips fill y 40 to 440).
    StandinPicture menu{"cvl2.dat", "bgp_menu", 640, 480, StandinStyle::Opaque, {}};
    add_look(menu, 120, 3, 400, 36, "TOVARINE", StandinLook::Letters);
    add_look(menu, 120, 443, 400, 36, "- PELLWICK -", StandinLook::Letters);
    out.push_back(menu);
}

void result_pictures(std::vector<StandinPicture>& out) {
    StandinPicture report = window("cvl1.dat", "report", 400, 300);
    report.width = 500;
    report.height = 400;
    const char* rows[5] = {"COINS", "CANCEL", "LIFE BONUS", "STAGE TOTAL", "TOTAL"};
    const int row_y[5] = {68, 98, 128, 158, 203};
    for (int i = 0; i < 5; ++i) add_box(report, 20, row_y[i], 150, 24, rows[i]);
    add_box(report, 20, 240, 150, 30, "RATING");
    add_box(report, 0, 300, 250, 100, "STAGE CLEAR");
    add_box(report, 250, 300, 250, 100, "GAME OVER");
    out.push_back(report);

    // The bands that turn behind the result's stamp, one of them upside down: no words.
    for (const char* name : {"reportline", "gameoverline"}) {
        StandinPicture band = text("cvl1.dat", name, 256, 128);
        add_look(band, 0, 40, 256, 48, " ", StandinLook::Band);
        out.push_back(band);
    }

    StandinPicture face = panel("cvl1.dat", "face_report", 512, 512);
    portraits(face, 4);
    out.push_back(face);
    for (int s = 1; s <= 4; ++s) {
        const std::string name = "face_reportSt" + std::to_string(s);
        StandinPicture p = panel("cvl1.dat", name.c_str(), 512, 384);
        portraits(p, 3);
        out.push_back(p);
    }
    // The comments a result gives, on a balloon beside a face.
    static const char* const comments[10] = {"WELL FLOWN!",   "NICE SHOOTING!",  "KEEP IT UP!",     "NOT BAD AT ALL.",
                                             "A CLEAN RUN!",  "THAT WAS CLOSE!", "ON TO THE NEXT!", "SHARP FLYING!",
                                             "STEADY HANDS!", "GREAT WORK!"};
    int sheet = 0;
    for (const char* name : {"clear01", "clear02", "clearSt01", "clearSt02", "clearSt03", "clearSt04"}) {
        StandinPicture p = text("cvl3.dat", name, 480, 500);
        for (int k = 0; k < 10; ++k) add_box(p, 240 * (k % 2), 100 * (k / 2), 240, 100, comments[(k + 3 * sheet) % 10]);
        out.push_back(p);
        ++sheet;
    }
    out.push_back({"cvl2.dat", "report00", 640, 480, StandinStyle::Opaque, {}});
    for (int n = 1; n <= 15; ++n) {
        const std::string name = (n < 10 ? "report_0" : "report_") + std::to_string(n);
        out.push_back({"cvl2.dat", name, 640, 480, StandinStyle::Opaque, {}});
    }
}

void name_picture(std::vector<StandinPicture>& out) {
    StandinPicture name = text("cvl1.dat", "name", 480, 225);
    for (int i = 0; i < 90; ++i) {
        const char c = name_alphabet[i];
        add_box(name, 30 * (i % 10), 25 * (i / 10), 30, 25, c == ' ' ? " " : std::string(1, c));
    }
    digit_row(name, 300, 0, 18, 24);
    add_box(name, 300, 25, 60, 25, "pts");
    // Beside each difficulty's heading on the ranking, over the scores.
    for (int d = 0; d < 3; ++d) add_box(name, 300, 50 + 30 * d, 70, 30, "SCORE");
    out.push_back(name);
}

void report_pictures(std::vector<StandinPicture>& out) {
    StandinPicture result = text("cvl1.dat", "result", 510, 510);
    add_box(result, 0, 0, 240, 60, "ENTER YOUR NAME");
    add_box(result, 240, 0, 150, 50, "RESULT");
    add_look(result, 390, 0, 60, 50, "YES", StandinLook::Button);
    add_look(result, 450, 0, 60, 50, "NO", StandinLook::Button);
    add_box(result, 380, 50, 60, 25, "pts");
    add_box(result, 0, 60, 240, 60, "SAVE REPLAY?");
    digit_row(result, 240, 90, 18, 24);
    add_box(result, 420, 90, 30, 25, "_");
    add_box(result, 450, 90, 20, 30, "/");
    add_box(result, 0, 120, 400, 30, "L/R:KEY  U/D:CASE  Z:OK  X:BACK");
    add_look(result, 400, 120, 40, 30, " ", StandinLook::Frame);
    add_box(result, 440, 120, 30, 30, "<");
    add_box(result, 470, 120, 30, 30, ">");
    add_box(result, 0, 150, 240, 50, "Z: OK");
    // The file's number is drawn over the label's cell at its columns 82 to 122.
    add_box(result, 0, 200, 80, 30, "No.");
    add_box(result, 124, 200, 196, 30, "REPLAY FILE");
    add_box(result, 160, 230, 140, 30, "TOP SCORE!");
    add_box(result, 160, 260, 140, 30, "RANK IN!");
    for (int k = 0; k < 5; ++k) add_box(result, 0, 270 + 40 * k, 160, 40, "STAGE " + std::to_string(k + 1));
    add_box(result, 0, 470, 160, 40, "TOTAL");
    out.push_back(result);

    StandinPicture panels = window("cvl1.dat", "result2", 400, 320);
    panels.height = 510;
    add_look(panels, 0, 340, 400, 170, " ", StandinLook::Panel);
    out.push_back(panels);
    out.push_back(window("cvl1.dat", "result3", 400, 320));
    out.push_back({"cvl2.dat", "report10", 640, 480, StandinStyle::Opaque, {}});
}

void ranking_pictures(std::vector<StandinPicture>& out) {
    StandinPicture ranking = text("cvl1.dat", "ranking", 400, 510);
    add_box(ranking, 0, 0, 150, 50, "RANKING");
    add_box(ranking, 150, 0, 200, 50, "ENDINGS");
    // The headings are drawn from x 0 to 199, over the rows' place marks below the first:
    // the words sit right of the marks, and the marks are one bar down the column, so what
    // a heading shows of them is the same bar every heading starts with.
    for (int d = 0; d < 3; ++d) add_box(ranking, 40, 50 + 30 * d, 160, 30, DIFFICULTY_WORDS[d]);
    add_look(ranking, 0, 50, 40, 30, " ", StandinLook::Ribbon);
    for (int r = 0; r < 5; ++r) add_look(ranking, 0, 80 + 25 * r, 40, 25, " ", StandinLook::Ribbon);
    add_look(ranking, 0, 205, 400, 260, " ", StandinLook::Panel);
    add_box(ranking, 0, 465, 400, 45, "LEFT RIGHT: LEVEL\nUP DOWN: ENDINGS   Z X: BACK");
    out.push_back(ranking);

    StandinPicture endlist = text("cvl4.dat", "endlist", 510, 510);
    for (int n = 0; n < 34; ++n)
        add_box(endlist, 200 * (n / 17), 30 * (n % 17), 200, 30, n == 33 ? "? ? ?" : n < 18 ? ENDING_TITLES[n] : " ");
    for (int k = 0; k < 18; ++k)
        add_box(endlist, 400 + 55 * (k / 17), 30 * (k % 17), 55, 30, std::to_string(k + 1) + ".");
    out.push_back(endlist);
    out.push_back(window("cvl4.dat", "endwindow", 400, 430));
    out.push_back({"cvl1.dat", "bgp_ranking", 512, 512, StandinStyle::Opaque, {}});
    out.push_back({"cvl2.dat", "ranking00", 640, 480, StandinStyle::Opaque, {}});
}

void browser_pictures(std::vector<StandinPicture>& out) {
    StandinPicture memory = text("cvl1.dat", "memory", 440, 275);
    add_box(memory, 0, 0, 300, 40, "REPLAY FILES");
    add_box(memory, 0, 40, 300, 60, "NO REPLAY FILES");
    add_box(memory, 300, 0, 70, 30, "No.");
    add_box(memory, 300, 30, 70, 30, "NAME");
    add_box(memory, 300, 60, 70, 30, "SCORE");
    add_box(memory, 300, 120, 70, 30, "LEVEL");
    // As high as the headings, "NORMALY" narrowed to fit.
    for (int d = 0; d < 3; ++d)
        add_look(memory, 370, 60 + 30 * d, 70, 30, DIFFICULTY_WORDS[d], StandinLook::Letters, 2);
    digit_row(memory, 0, 100, 18, 24);
    add_box(memory, 180, 100, 60, 25, "pts");
    add_box(memory, 0, 125, 300, 60, "Z: WATCH  X: BACK");
    rating_marks(memory, 245);
    out.push_back(memory);
    out.push_back(window("cvl1.dat", "memory_window", 420, 360));
    out.push_back({"cvl2.dat", "bgp_memory", 640, 480, StandinStyle::Opaque, {}});
}

// A story scene's picture, painted as one of the stages' grounds seen from above.
StandinPicture scene(const char* archive, const std::string& name, int w, int h, StandinShape ground) {
    StandinPicture p{archive, name, w, h, StandinStyle::Opaque, {}};
    p.cells.push_back({0, 0, w, h, " ", false, false, ground});
    return p;
}

constexpr StandinShape GROUNDS[5] = {StandinShape::CloudSea, StandinShape::Sea, StandinShape::Farmland,
                                     StandinShape::City, StandinShape::Canyon};

// The lines an ending leaves on, one after its title.
const char* const ENDING_AFTER[6] = {"AND THE SKY\nSTAYED CLEAR.",   "SOME STORIES\nEND QUIETLY.",
                                     "THE ENGINES COOLED\nAT LAST.", "THEY NEVER SPOKE\nOF IT AGAIN.",
                                     "ANOTHER DAY\nBEGAN.",          "THE WIND CHANGED."};

void ending_pictures(std::vector<StandinPicture>& out) {
    const int heights[7] = {430, 480, 480, 480, 480, 480, 910};
    for (int i = 0; i < 7; ++i) {
        const std::string name = "bgp_ed0" + std::to_string(i + 1);
        out.push_back(scene("cvl2.dat", name, i == 0 ? 540 : 640, heights[i], GROUNDS[(i + 2) % 5]));
    }
    StandinPicture over = panel("cvl1.dat", "bgp_ed08", 512, 512);
    add_look(over, 0, 0, 512, 512, " ", StandinLook::Vignette);
    out.push_back(over);

    StandinPicture ed01 = text("cvl4.dat", "ed01", 350, 512);
    const char* scenes[4] = {"THE LAST FORTRESS FELL.", "THE SKY GREW STILL.", "ONE BY ONE\nTHE MACHINES WENT QUIET.",
                             "AND THE AIRCRAFT\nTURNED FOR HOME."};
    for (int s = 0; s < 4; ++s) caption_line(ed01, 0, 128 * s, 350, 128, scenes[s]);
    out.push_back(ed01);
    StandinPicture ed02 = text("cvl4.dat", "ed02", 480, 512);
    const char* captions[4] = {"THE LONG FLIGHT\nWAS OVER.", "WHAT CAME NEXT\nWAS UP TO THEM.",
                               "AND SO IT ENDS...\nFOR NOW.", "THE END"};
    for (int s = 0; s < 4; ++s) caption_line(ed02, 0, 128 * s, 350, 128, captions[s]);
    // Drawn turned a quarter back, as a line that ends where the ending's number is drawn.
    add_look(ed02, 350, 0, 30, 150, "ENDING", StandinLook::Turned);
    for (int n = 1; n <= 18; ++n) add_box(ed02, 380, 20 * (n - 1), 100, 20, "No." + std::to_string(n));
    out.push_back(ed02);
    // The staff roll: eight captions, and the credits strip along the bottom.
    StandinPicture ed04 = text("cvl4.dat", "ed04", 350, 430);
    const int rows[9] = {0, 40, 100, 140, 200, 260, 300, 370, 430};
    const char* staff[8] = {"TOVARINE -PELLWICK-", "GAME DESIGN",   "PROGRAM",        "GRAPHICS",
                            "MUSIC AND SOUND",     "STAGE SCRIPTS", "SPECIAL THANKS", "THANK YOU\nFOR PLAYING!"};
    for (int c = 0; c < 8; ++c) caption_line(ed04, 0, rows[c], 350, rows[c + 1] - rows[c], staff[c]);
    out.push_back(ed04);
    StandinPicture roll = text("cvl4.dat", "endroll", 400, 500);
    const char* credits[13] = {"TOVARINE", "- PELLWICK -", "DESIGN",  "PROGRAM",   "GRAPHICS",    "MUSIC",   "SOUND",
                               "STAGES",   "ENEMIES",      "TESTING", "THANKS TO", "ALL PLAYERS", "SEE YOU!"};
    for (int i = 0; i < 13; ++i) caption_line(roll, 200 * (i / 10), 50 * (i % 10), 200, 50, credits[i]);
    out.push_back(roll);

    for (int n = 1; n <= 18; ++n) {
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        StandinPicture caption = text("cvl4.dat", ("ed_after" + number).c_str(), 350, 256);
        caption_line(caption, 0, 0, 350, 128, "ENDING " + std::to_string(n) + "\n" + ENDING_TITLES[n - 1]);
        caption_line(caption, 0, 128, 350, 128, ENDING_AFTER[(n - 1) % 6]);
        out.push_back(caption);
        out.push_back(scene("cvl7.dat", "end" + number, 640, 480, GROUNDS[n % 5]));
    }
    out.push_back(scene("cvl7.dat", "end00", 640, 480, StandinShape::CloudSea));
    StandinPicture end00 = panel("cvl7.dat", "end00tex", 512, 512);
    add_look(end00, 0, 0, 512, 512, " ", StandinLook::Emblem);
    out.push_back(end00);
}

// A logo: its words on a calm ground.
StandinPicture logo(const char* name, const char* words, const char* under) {
    StandinPicture p{"cvl2.dat", name, 640, 480, StandinStyle::Opaque, {}};
    add_look(p, 120, 170, 400, 80, words, StandinLook::Letters);
    add_look(p, 120, 260, 400, 40, under, StandinLook::Letters);
    return p;
}

void opening_pictures(std::vector<StandinPicture>& out) {
    out.push_back(logo("logo_title", "TOVARINE", "- PELLWICK -"));
    out.push_back(logo("logo_velka", "VELKA", "PRESENTS"));
    out.push_back(logo("logo_lumora", "LUMORA", "SOUND AND MUSIC"));
    out.push_back(scene("cvl2.dat", "bgp_op01", 640, 480, StandinShape::Farmland));
    out.push_back(scene("cvl2.dat", "bgp_op02", 520, 480, StandinShape::Sea));
    out.push_back(scene("cvl2.dat", "bgp_op03", 640, 480, StandinShape::City));
    out.push_back(scene("cvl2.dat", "bgp_op04", 640, 600, StandinShape::Canyon));
    out.push_back(scene("cvl2.dat", "bgp_op05", 640, 480, StandinShape::CloudSea));
    StandinPicture planet = panel("cvl1.dat", "bgp_op06", 512, 512);
    add_look(planet, 0, 0, 512, 512, " ", StandinLook::Planet);
    out.push_back(planet);
    // The aircraft flying off in three frames.
    StandinPicture flight = panel("cvl1.dat", "bgp_op07", 450, 150);
    for (int k = 0; k < 3; ++k) {
        flight.cells.push_back(standin_cell(150 * k, 0, 150 * k + 149, 149, " ", false, StandinShape::Ship));
        flight.cells.back().role = StandinRole::Aircraft;
    }
    out.push_back(flight);
    StandinPicture op = text("cvl4.dat", "op", 350, 430);
    const char* captions[4] = {"THE SKY OVER THE VALLEY\nWAS QUIET.", "UNTIL THE MACHINES CAME.", "ONE PILOT WAS LEFT",
                               "WITH ONE AIRCRAFT."};
    for (int i = 0; i < 4; ++i) caption_line(op, 0, 100 * i, 350, 100, captions[i]);
    add_box(op, 0, 400, 240, 30, "Z: SKIP");
    out.push_back(op);
    StandinPicture op2 = text("cvl4.dat", "op2", 350, 300);
    const char* more[3] = {"FIVE SKIES TO CROSS.", "FIVE FORTRESSES TO BREAK.", "TAKE OFF!"};
    for (int i = 0; i < 3; ++i) caption_line(op2, 0, 100 * i, 350, 100, more[i]);
    out.push_back(op2);
}

}  // namespace

void standin_pictures_frontend(std::vector<StandinPicture>& out) {
    opening_pictures(out);
    title_pictures(out);
    result_pictures(out);
    name_picture(out);
    report_pictures(out);
    ranking_pictures(out);
    browser_pictures(out);
    ending_pictures(out);
}
