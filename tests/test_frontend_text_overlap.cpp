// Text landing on text: every front-end screen in each of its states and the in-game
// panels, driven by the screen tour in the recording draw mode, each sprite matched to the
// stand-in cells it shows. Two sprites that letter text must not meet on the screen unless
// something opaque drawn later hides where they meet or the overlap is one the screens
// draw on purpose (listed below by name), and even then their letters must not land on
// each other. No sprite shows part of a cell's letters, nor shows them mirrored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fresh_start_fixture.h"
#include "text_overlap.h"
#include "tools/road.h"
#include "tools/screen_tour.h"

namespace {

using text_overlap::Allowed;

// Overlaps the screens draw on purpose: the kinds ("picture:label") of the two cells.
const std::vector<Allowed>& allowed_overlaps() {
    static const std::vector<Allowed> allowed = {
        {"glyphs of a name or digits of a number standing closer than their cells are wide",
         "(name|memory|title3|result|picture|stage_title):.", "(name|memory|title3|result|picture|stage_title):."},
        {"the endings list's rows, 30 high at a 22-pixel pitch", "endlist:.*", "endlist:.*"},
        {"the replay list's column headings, 70 wide at a 68-pixel pitch", "memory:(No\\.|NAME|SCORE|LEVEL)",
         "memory:(No\\.|NAME|SCORE|LEVEL)"},
        {"the cancel count's label tucked under the score's digits", "picture:[0-9]", "picture:CANCEL"},
        {"a score number popping up by a banner",
         "picture:(MISSION CLEAR|FORMATION BONUS|BOSS BONUS)|stage_title:MISSION FAILED", "picture:([0-9]|\\[|\\])"},
        {"the boss notice sliding over the score's label", "missile:BOSS", "picture:SCORE"},
        {"the multiplier's level notices, each where its rocket hit", "missile:LV.*", "missile:LV.*", true},
        {"the banners, all drawn at one place, as a mission ends when a boss falls",
         "picture:(MISSION CLEAR|FORMATION BONUS|BOSS BONUS)|stage_title:MISSION FAILED",
         "picture:(MISSION CLEAR|FORMATION BONUS|BOSS BONUS)|stage_title:MISSION FAILED"},
    };
    return allowed;
}

struct TourFaults {
    ScreenTourRun run;
    std::string faults;
};

TourFaults tour_faults() {
    const std::filesystem::path old_dir = std::filesystem::current_path();
    char pattern[] = "/tmp/corvel_overlap_XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    TourFaults out;
    if (!road_prepare_folder(CORVEL_GAME_DIR, dir)) {
        ADD_FAILURE() << "no folder to run in";
        return out;
    }
    std::filesystem::current_path(dir);
    start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Record, false});
    text_overlap::Sheets sheets(all_standin_pictures());
    out.run = run_screen_tour([&](const std::string& stop) {
        out.faults += text_overlap::faults(stop, LunaDrawLog(), sheets, allowed_overlaps());
    });
    LunaShutdownHeadless();
    std::filesystem::current_path(old_dir);
    std::filesystem::remove_all(dir);
    return out;
}

}  // namespace

TEST(ScreenText, NoTextLandsOnTextOnAnyScreenOrPanel) {
    const TourFaults t = tour_faults();
    EXPECT_EQ(t.run.missed, "") << "the tour stopped after "
                                << (t.run.stops.empty() ? "the start" : t.run.stops.back());
    EXPECT_EQ(t.run.stops, screen_tour_stops());
    EXPECT_EQ(t.faults, "");
}

// The check itself, on frames made up from one sheet: a word, a word under it, a panel
// and two digits; each case draws some of them and says whether the check finds a fault.
TEST(ScreenText, TheCheckFindsTextOnTextAndOnlyThat) {
    StandinPicture sheet{"cvl1.dat", "sheet", 200, 200, StandinStyle::Text, {}};
    add_box(sheet, 0, 0, 100, 30, "WORD");
    add_box(sheet, 0, 30, 100, 30, "MORE");
    add_look(sheet, 0, 60, 200, 100, " ", StandinLook::Panel);
    add_box(sheet, 0, 160, 20, 24, "1");
    add_box(sheet, 20, 160, 20, 24, "2");
    auto draw = [](float sl, float st, float sr, float sb, float dl, float dt, float dr, float db) {
        LunaDrawCall c;
        c.kind = LunaDrawCall::Draw;
        c.archive = "cvl1.dat";
        c.picture = "sheet";
        c.src = {sl, st, sr, sb};
        c.dst = {dl, dt, dr, db};
        c.color = 0xffffffff;
        c.blend = BLEND_ALPHA;
        return c;
    };
    const LunaDrawCall word = draw(0, 0, 100, 30, 200, 100, 300, 130);
    const LunaDrawCall panel = draw(0, 60, 200, 160, 150, 90, 350, 190);
    const LunaDrawCall one = draw(0, 160, 20, 184, 240, 110, 260, 134);
    const LunaDrawCall two = draw(20, 160, 40, 184, 254, 110, 274, 134);
    struct Case {
        const char* what;
        std::vector<LunaDrawCall> frame;
        bool fault;
    };
    const Case cases[] = {
        {"a word alone", {word}, false},
        {"a word and another word beside it", {word, draw(0, 30, 100, 60, 300, 100, 400, 130)}, false},
        {"a word over another word", {word, draw(0, 30, 100, 60, 230, 110, 330, 140)}, true},
        {"a word on a panel", {panel, word}, false},
        {"a word hidden by a panel drawn over it and a word on the panel",
         {word, panel, draw(0, 30, 100, 60, 230, 110, 330, 140)},
         false},
        {"a digit over a word", {word, one}, true},
        {"two digits closer than they are wide, letters apart", {one, two}, false},
        {"two digits on top of each other", {one, draw(20, 160, 40, 184, 241, 110, 261, 134)}, true},
        {"half of a word", {draw(0, 0, 40, 30, 200, 100, 240, 130)}, true},
        {"a word mirrored", {draw(100, 0, 0, 30, 200, 100, 300, 130)}, true},
        {"a word drawn off the screen over another",
         {draw(0, 0, 100, 30, -300, 0, -200, 30), draw(0, 30, 100, 60, -290, 5, -190, 35)},
         false},
    };
    const std::vector<Allowed> digits = {{"digits closer than they are wide", "sheet:[0-9]", "sheet:[0-9]"}};
    text_overlap::Sheets sheets({sheet});
    for (const Case& k : cases)
        EXPECT_EQ(text_overlap::faults(k.what, k.frame, sheets, digits).empty(), !k.fault) << k.what;
}
