// The screen tour: every front-end screen and in-game panel driven, headless, into each of
// its states through the real scene loop, from the opening to the demonstration. After
// the frame that shows a state has been drawn the tour calls back with the name of that
// stop, so the caller can look at the frame (the draw log in the recording draw mode, the
// picture in the software one). The library must be started headless in the draw mode of
// the caller's choice, in a folder prepared with road_prepare_folder; the tour writes the
// progress, ranking and replays it shows there.
//
// Menus are stepped with key presses read off each screen's own state. The tour sets up
// what a screen shows only where play would take long to get there: the progress and the
// ranking after start-up, the replay files, the lives of the aircraft, and the moments a
// stage is left, a mission ends or a boss bonus is paid, through the game's own calls.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/core/settings.h"
#include "frame/scene.h"
#include "frontend/config_screen.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/report.h"
#include "frontend/screens.h"
#include "platform/luna.h"
#include "platform/luna_test.h"
#include "play/missions/missions.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/panels.h"
#include "stages/talk/talk.h"
#include "tools/sim_players.h"

using TourStopCallback = std::function<void(const std::string& stop_name)>;

namespace tour_detail {

// A stop that was not reached within its frames: the tour ends there.
struct Missed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A name of five letters in the name alphabet (capitals).
inline void set_name(int32_t out[5], const char* letters) {
    for (int i = 0; i < 5; ++i) out[i] = letters[i] == ' ' ? NAME_INDEX_SPACE : 40 + (letters[i] - 'A');
}

// The progress a player some way into the game has: every stage cleared on EASY, three
// on NORMALY, one on HARD, and sixteen of the eighteen endings seen (none in this round,
// so the next ending does not close a cycle).
inline void set_progress() {
    std::fill(std::begin(system_data.stage_cleared), std::end(system_data.stage_cleared), uint8_t(0));
    const int cleared[3] = {5, 3, 1};
    for (int d = 0; d < 3; ++d)
        for (int s = 0; s < cleared[d]; ++s) system_data.stage_cleared[d * 20 + s] = 1;
    for (int n = 1; n <= 18; ++n) system_data.ending_seen[n] = n != 7 && n != 15;
    std::fill(std::begin(system_data.ending_seen_round), std::end(system_data.ending_seen_round), uint8_t(0));
    system_data.endings_reached = 23;
}

// A full ranking: ten names and scores per difficulty, and best stage scores.
inline void set_ranking() {
    static const char* const NAMES[RANKING_ROWS] = {"ARIEL", "BRAND", "CLOVE", "DUNST", "EMBER",
                                                    "FJORD", "GRAIL", "HALVE", "IVORY", "JOUST"};
    for (int d = 0; d < RANKING_DIFFICULTIES; ++d) {
        for (int row = 0; row < RANKING_ROWS; ++row) {
            set_name(ranking_data.name[d][row], NAMES[(row + 3 * d) % RANKING_ROWS]);
            ranking_data.scores[d][row] = 2400000 - 150000 * d - 210000 * row + 1370 * row * row;
        }
        for (int s = 0; s < RANKING_STAGE_SLOTS; ++s)
            ranking_data.best_stage_score[d][s] = 412350 + 61110 * s - 9870 * d;
    }
}

// Three saved replays: a full run on NORMALY, the first three stages on EASY, and one
// stage on HARD.
inline void write_replays() {
    struct Saved {
        const char* name;
        int32_t mode, difficulty;
        int first, last;
    };
    const Saved saved[] = {
        {"ARIEL", GAME_FULL, DIFF_NORMAL, 0, 4},
        {"BRAND", GAME_STAGE_SELECT, DIFF_EASY, 0, 2},
        {"CLOVE", GAME_SINGLE, DIFF_HARD, 1, 1},
    };
    std::tm when{};
    when.tm_year = 107, when.tm_mon = 11, when.tm_mday = 31, when.tm_hour = 12;
    int n = 0;
    for (const Saved& r : saved) {
        ReplaySession s;
        int32_t total = 0;
        for (int k = r.first; k <= r.last; ++k) {
            s.present[k] = 1;
            s.seed[k] = 1234 + 7 * k;
            s.stage_score[k] = 352140 + 48230 * k;
            s.stars[k] = 1 + (k + n) % 5;
            s.lives[k] = 3;
            s.inputs[k].assign(600, 0);
            total += s.stage_score[k];
        }
        ReplayHeader h;
        uint8_t story[100] = {};
        fill_replay_header(&h, s, story, r.mode, r.difficulty, total);
        set_name(h.name, r.name);
        write_replay_file(replay_path_for(n++).c_str(), h, s, when);
    }
}

class Tour {
public:
    explicit Tour(const TourStopCallback& callback) : callback_(callback) {}

    std::vector<std::string> reached;
    std::string missed;

    void run() {
        LunaSetInputScript([this](uint64_t frame, std::vector<int>& down) {
            down.assign(held_.begin(), held_.end());
            if (playing_ && scene == SCENE_GAME && !scene_first_frame && !pause_active && !continue_active)
                careful_.keys(frame, down);
        });
        init_game();
        set_progress();
        set_ranking();
        scene_loop_setup();
        SeedRandom(1);
        careful_.gen.seed(1);
        try {
            opening();
            title_menu();
            settings();
            replays_empty();
            write_replays();
            replays_listed();
            ranking();
            title_lists();
            first_stage();
            stage_results();
            ending();
            report();
            continue_panel();
            demonstration();
        } catch (const Missed& m) {
            missed = m.what();
        }
        LunaSetJoystick(false, JoystickState{});
        LunaSetInputScript({});
        scene_loop_shutdown();
    }

private:
    // One frame with the keys held now; in play, the aircraft kept in lives unless the
    // tour is about to run them out.
    void frame() {
        LunaClearDrawLog();
        if (MainLoop() == 0) throw Missed("the main loop ended");
        run_scene_frame();
        if (playing_ && keep_alive_ && scene == SCENE_GAME && !scene_first_frame)
            players[0].lives = std::max(players[0].lives, 3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until done() has held after `hold` frames in a row (so the last frame was
    // drawn from the state it names), at most `limit` frames.
    void wait(const std::string& what, const std::function<bool()>& done, int hold = 2, int limit = 8000) {
        int in_a_row = 0;
        for (int n = 0; n < limit; ++n) {
            frame();
            in_a_row = done() ? in_a_row + 1 : 0;
            if (in_a_row >= hold) return;
        }
        throw Missed(what);
    }
    // A key held for one frame, then let go for one.
    void tap(int key) {
        held_ = {key};
        frame();
        held_.clear();
        frame();
    }
    void stop(const std::string& name) {
        reached.push_back(name);
        if (callback_) callback_(name);
    }
    // Waits for the state, then stops.
    void stop_when(const std::string& name, const std::function<bool()>& done, int hold = 2, int limit = 8000) {
        wait(name, done, hold, limit);
        stop(name);
    }
    // The scene entered and its first frame run.
    void enter(int wanted, int limit = 8000) {
        wait("scene " + std::to_string(wanted), [wanted] { return scene == wanted && !scene_first_frame; }, 1, limit);
    }

    // ---- the screens, in the order the tour visits them ----

    void opening() {
        const OpeningRecord& o = opening_record;
        struct Step {
            const char* name;
            int state, timer;
        };
        const Step steps[] = {
            {"opening-notice", 49, 60},  {"opening-scene1", 51, 200}, {"opening-logo1", 10, 100},
            {"opening-logo2", 20, 100},  {"opening-scene2", 53, 200}, {"opening-scene3", 55, 300},
            {"opening-scene4", 57, 250}, {"opening-scene5", 60, 330}, {"opening-title", 90, 120},
        };
        for (const Step& s : steps)
            stop_when(s.name, [&o, &s] { return scene == SCENE_OPENING && o.state == s.state && o.timer >= s.timer; });
        enter(SCENE_TITLE);
    }

    // The title's main menu settled with the cursor on item.
    void title_cursor(int item) {
        const TitleRecord& t = title_record;
        wait("title main menu", [&t] { return scene == SCENE_TITLE && t.state == 10; }, 1);
        while (t.cursor != item) tap(t.cursor < item ? VK_DOWN : VK_UP);
        wait("title main menu settled", [&t] { return t.state == 10 && t.main_slide[5] == 0; }, 2);
    }

    void title_menu() {
        static const char* const ITEMS[6] = {"start", "stage-select", "ranking", "replays", "settings", "quit"};
        for (int i = 0; i < 6; ++i) {
            title_cursor(i);
            stop(std::string("title-main-") + ITEMS[i]);
        }
    }

    void settings() {
        title_cursor(4);
        tap('Z');
        enter(SCENE_SETTINGS);
        const ConfigScreenRecord& cs = config_screen;
        // The heading grows in after 50 frames.
        wait("settings", [&cs] { return cs.state == CONFIG_EDITING && cs.title_zoom >= 50; }, 2);
        static const char* const ROWS[CONFIG_ITEM_COUNT] = {"screen-colour", "texture-colour", "full-screen", "talks",
                                                            "music-volume",  "effects-volume", "pad-buttons", "back"};
        for (int item = 0; item < CONFIG_ITEM_COUNT; ++item) {
            while (cs.cursor != item) tap(VK_DOWN);
            frames(2);
            stop(std::string("settings-") + ROWS[item]);
        }
        // The pad's buttons taken one by one on their own panel.
        LunaSetJoystick(true, JoystickState{});
        while (cs.cursor != CONFIG_ITEM_PAD) tap(VK_UP);
        tap('Z');
        stop_when("settings-pad-capture", [&cs] { return cs.state == CONFIG_CAPTURE && cs.capture_slide == 0; }, 2);
        LunaSetJoystick(false, JoystickState{});  // unplugged: the capture ends
        wait("settings after capture", [&cs] { return cs.state == CONFIG_EDITING && cs.capture_slide == -30; }, 1);
        while (cs.cursor != CONFIG_ITEM_BACK) tap(VK_DOWN);
        tap('Z');
        enter(SCENE_TITLE);
    }

    // The browser's list drawn with its blinking line shown.
    static bool browser_settled() {
        const BrowserRecord& b = browser;
        return scene == SCENE_REPLAYS && b.state == 10 && b.title_zoom >= 50 && ((b.frame - 1) / 30) % 2 == 0;
    }

    void replays_empty() {
        title_cursor(3);
        tap('Z');
        enter(SCENE_REPLAYS);
        stop_when("replays-empty", browser_settled, 2);
        tap('X');
        enter(SCENE_TITLE);
    }

    void replays_listed() {
        const BrowserRecord& b = browser;
        title_cursor(3);
        tap('Z');
        enter(SCENE_REPLAYS);
        stop_when("replays-list", browser_settled, 2);
        tap(VK_DOWN);
        tap(VK_DOWN);
        stop_when("replays-list-third", browser_settled, 2);
        tap(VK_UP);
        tap(VK_UP);
        wait("replays list", [&b] { return b.state == 10 && b.selection == 0; }, 1);
        tap('Z');
        const auto strips_in = [&b] { return b.state == 20 && b.stage_slide[4] == 0; };
        stop_when("replays-stages-cleared", strips_in, 2);
        tap(VK_UP);  // round to the fifth stage
        stop_when("replays-stages-last", strips_in, 2);
        tap('X');
        wait("replays list again", [&b] { return b.state == 10; }, 2);
        tap(VK_DOWN);
        tap(VK_DOWN);
        tap('Z');
        wait("replays third entry's stages", strips_in, 2);
        tap(VK_DOWN);
        tap(VK_DOWN);
        stop_when("replays-stages-locked", strips_in, 2);
        tap('X');
        // The first stage of the first replay played back, paused and left.
        wait("replays list at the end", [&b] { return b.state == 10; }, 2);
        tap(VK_UP);
        tap(VK_UP);
        tap('Z');
        wait("replays first entry's stages", strips_in, 2);
        tap('Z');
        enter(SCENE_GAME);
        wait("playback under way", [] { return play_mode == PLAY_REPLAY && frame_count >= 120; }, 1);
        tap('T');
        stop_when("game-replay-pause", [] { return pause_active && pause_state == 10; });
        tap(VK_UP);  // round to the last item: quit
        tap('Z');
        enter(SCENE_REPLAYS);
        wait("replays after playback", strips_in, 2);
        tap('X');
        wait("replays list after playback", [&b] { return b.state == 10; }, 2);
        tap('X');
        enter(SCENE_TITLE);
    }

    void ranking() {
        const RankingViewRecord& v = ranking_view;
        title_cursor(2);
        tap('Z');
        enter(SCENE_RANKING);
        // The panel in place, the heading grown and the hint shown.
        const auto settled = [&v] {
            const bool panel = v.endings_shown ? v.endings_slide == 0 : v.tab_slide[v.tab] == 0;
            const bool heading = v.endings_shown ? v.endings_zoom >= 50 : v.ranking_zoom >= 50;
            return v.state == 10 && panel && heading && ((v.frame - 1) / 10) % 2 == 0;
        };
        static const char* const TABS[3] = {"ranking-easy", "ranking-normaly", "ranking-hard"};
        for (int d = 0; d < 3; ++d) {
            if (d > 0) tap(VK_RIGHT);
            stop_when(TABS[d], settled, 2);
        }
        tap(VK_UP);
        stop_when("ranking-endings", settled, 2);
        tap('Z');
        enter(SCENE_TITLE);
    }

    void title_lists() {
        const TitleRecord& t = title_record;
        title_cursor(1);
        tap('Z');
        static const char* const DIFFICULTIES[3] = {"title-difficulty-easy", "title-difficulty-normaly",
                                                    "title-difficulty-hard"};
        for (int d = 0; d < 3; ++d) {
            if (d > 0) tap(VK_DOWN);
            stop_when(DIFFICULTIES[d],
                      [&t, d] { return t.state == 30 && t.cursor == d && t.difficulty_slide[2] == 0; });
        }
        tap(VK_UP);  // NORMALY: three stages cleared, two locked
        tap('Z');
        const auto stages_in = [&t] { return t.state == 20 && t.stage_slide[4] == 0; };
        stop_when("title-stages-cleared", stages_in);
        for (int k = 0; k < 4; ++k) tap(VK_DOWN);
        stop_when("title-stages-locked", stages_in);
        tap('X');
        // A full run on NORMALY.
        title_cursor(0);
        tap('Z');
        wait("title difficulty", [&t] { return t.state == 30; }, 1);
        tap(VK_DOWN);
        tap('Z');
        enter(SCENE_GAME);
    }

    static bool banner_showing() {
        for (const Effect& e : effects)
            if (e.type >= EFFECT_MISSION_CLEAR_BANNER && e.type <= EFFECT_MISSION_FAILED_BANNER) return true;
        return false;
    }
    // A banner grown in, then gone again.
    void banner_stop(const std::string& name) {
        frames(50);
        if (!banner_showing()) throw Missed(name);
        stop(name);
        wait("banner gone", [] { return !banner_showing(); }, 1, 400);
    }

    // A stage's title in the middle of the screen.
    void stage_title(int stage) {
        stop_when(
            "game-stage" + std::to_string(stage + 1) + "-title",
            [] { return scene == SCENE_GAME && stage_title_timer >= 60 && stage_title_timer <= 390; }, 2, 20000);
    }

    // The stage left as cleared, with a score and a rating to show (five, four or three
    // stars), and its result entered.
    void leave_stage_cleared(int stage) {
        static const int32_t RANK_POINTS[5] = {5000, 3000, 2500, 5000, 4200};
        rankp = RANK_POINTS[stage];
        deaths = section_deaths = 0;
        players[0].score = 333420 + 41170 * stage;  // the run comes second on the ranking
        players[0].total_coins = 412 + 37 * stage;
        players[0].cancel_count = 1250 + 311 * stage;
        start_leaving_stage(QUIT_STAGE_OVER);
        enter(SCENE_RESULT);
    }

    void first_stage() {
        playing_ = true;
        stage_title(0);
        // The pause once the title has gone.
        wait("stage title gone", [] { return stage_title_timer < 0; }, 1, 1000);
        tap('T');
        static const char* const ITEMS[3] = {"game-pause-resume", "game-pause-retry", "game-pause-quit"};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) tap(VK_DOWN);
            stop_when(ITEMS[i], [] { return pause_active && pause_state == 10; });
        }
        tap('X');
        wait("pause closed", [] { return !pause_active; }, 1);
        // The first mission, its panel and notice out; then done at once.
        stop_when("game-mission", [] { return mission_time > 0 && mission_notice >= 25; }, 2, 6000);
        complete_mission();
        banner_stop("game-mission-clear");
        // The first large enemy: the boss notice and the conversation with both balloons.
        stop_when("game-boss-notice", [] { return boss_notice >= 25; }, 2, 3000);
        stop_when(
            "game-talk", [] { return talk.active && talk.id == 101 && talk.line == 1 && talk.line_frame >= 40; }, 1,
            1000);
        wait("conversation over", [] { return !talk.active; }, 1, 2000);
        // A mission run out, a boss form over, a boss beaten and an extra life: their banners.
        start_mission(600, 2000);
        frames(2);
        fail_mission();
        banner_stop("game-mission-failed");
        const Vec2 centre{320.0f, 220.0f};
        spawn_effect(EFFECT_FORM_BONUS_BANNER, &centre, 0.0f, -1);
        banner_stop("game-form-bonus");
        spawn_effect(EFFECT_BOSS_BONUS_BANNER, &centre, 0.0f, -1);
        banner_stop("game-boss-bonus");
        players[0].extend_coins = (players[0].extends + 2) * 500;  // the coins for the next life
        banner_stop("game-extra-life");
        leave_stage_cleared(0);
    }

    // Each stage's result, and on the way to the next the stage's title.
    void stage_results() {
        const ResultRecord& r = result_record;
        for (int stage = 0; stage < 5; ++stage) {
            if (stage > 0) {
                enter(SCENE_GAME);
                stage_title(stage);
                leave_stage_cleared(stage);
            }
            if (stage == 0) stop_when("result-stamp", [&r] { return r.state == 10 && r.frame >= 80; }, 1);
            stop_when(
                "result-stage" + std::to_string(stage + 1),
                [&r] { return r.state == 10 && r.frame >= 340 && r.comment_fade >= 1.0f; }, 1);
            tap('Z');
        }
        playing_ = false;
    }

    void ending() {
        const EndingRecord& e = ending_record;
        enter(SCENE_ENDING);
        stop_when("ending-number", [&e] { return e.state == 0 && e.timer >= 120; }, 1);
        stop_when("ending-scene1", [&e] { return e.state == 10 && e.timer >= 300; }, 1);
        tap('Z');
        enter(SCENE_REPORT);
    }

    // The name keyboard moved by `steps` keys (to the left when negative), then the letter taken.
    void type_letter(int steps) {
        for (int i = 0; i < std::abs(steps); ++i) tap(steps > 0 ? VK_RIGHT : VK_LEFT);
        tap('Z');
    }

    void report() {
        const ResultPara& rp = result_para;
        const auto slid = [&rp](int state, const int32_t& slide) {
            return [&rp, state, &slide] { return rp.state == state && slide == 0 && rp.title_zoom >= 50; };
        };
        stop_when("report-scores", slid(10, rp.report_slide));
        tap('Z');
        wait("report name entry", slid(30, rp.name_slide));
        // "Corve": the capitals' C, then the small letters.
        tap(VK_UP);
        type_letter(12);
        tap(VK_DOWN);
        type_letter(12);
        type_letter(3);
        stop_when("report-name-entry", slid(30, rp.name_slide));
        type_letter(4);
        type_letter(-17);
        stop_when("report-name-full",
                  [&rp] { return rp.state == 30 && rp.name_length == 5 && (rp.frame - 1) % 20 < 10; });
        tap('Z');
        stop_when("report-save-yes", slid(50, rp.prompt_slide));
        tap(VK_RIGHT);
        stop_when("report-save-no", slid(50, rp.prompt_slide));
        tap(VK_LEFT);
        tap('Z');
        // "final"
        type_letter(1);
        type_letter(3);
        stop_when("report-replay-name", slid(60, rp.replay_name_slide));
        type_letter(5);
        type_letter(-13);
        type_letter(11);
        tap('Z');
        enter(SCENE_RANKING);
        const RankingViewRecord& v = ranking_view;
        stop_when("ranking-new-entry", [&v] {
            return v.state == 10 && v.tab_slide[v.tab] == 0 && v.ranking_zoom >= 50 && ((v.frame - 1) / 10) % 2 == 0;
        });
        tap('Z');
        enter(SCENE_TITLE);
    }

    void continue_panel() {
        // A full run on EASY, its aircraft out of lives at once.
        title_cursor(0);
        tap('Z');
        wait("title difficulty", [] { return title_record.state == 30; }, 1);
        tap('Z');
        enter(SCENE_GAME);
        playing_ = true;
        frames(120);
        keep_alive_ = false;
        players[0].lives = 0;
        players[0].invincible = 0;
        stop_when("game-continue-yes", [] { return continue_active && continue_state == 10 && continue_choice == 0; });
        tap(VK_RIGHT);
        stop_when("game-continue-no", [] { return continue_active && continue_state == 10 && continue_choice == 1; });
        tap('Z');
        enter(SCENE_RESULT);
        playing_ = false;
        keep_alive_ = true;
        const ResultRecord& r = result_record;
        stop_when("result-lost", [&r] { return r.state == 80 && r.frame >= 120; }, 1);
        // Straight back to the title: the report and the ranking have been seen.
        release_screen_pictures();
        previous_scene = SCENE_RESULT;
        scene = SCENE_TITLE;
        scene_first_frame = 1;
        enter(SCENE_TITLE);
    }

    void demonstration() {
        // Left alone, the title plays the demonstration.
        enter(SCENE_GAME, 3000);
        stop_when("game-demo",
                  [] { return play_mode == PLAY_DEMO && frame_count > 200 && ((frame_count - 1) / 20) % 2 == 0; });
        tap('Z');
        enter(SCENE_TITLE);
    }

    TourStopCallback callback_;
    std::set<int> held_;
    CarefulPlayer careful_;
    bool playing_ = false;
    bool keep_alive_ = true;
};

}  // namespace tour_detail

struct ScreenTourRun {
    std::vector<std::string> stops;  // the stops reached, in order
    std::string missed;              // what was waited for in vain, empty when the tour ran through
};

// Runs the tour in the current folder. A stop that is not reached ends the tour there.
inline ScreenTourRun run_screen_tour(const TourStopCallback& stop) {
    tour_detail::Tour tour(stop);
    tour.run();
    return {tour.reached, tour.missed};
}

// Every stop of the tour, in order.
inline const std::vector<std::string>& screen_tour_stops() {
    static const std::vector<std::string> stops = {
        "opening-notice",
        "opening-scene1",
        "opening-logo1",
        "opening-logo2",
        "opening-scene2",
        "opening-scene3",
        "opening-scene4",
        "opening-scene5",
        "opening-title",
        "title-main-start",
        "title-main-stage-select",
        "title-main-ranking",
        "title-main-replays",
        "title-main-settings",
        "title-main-quit",
        "settings-screen-colour",
        "settings-texture-colour",
        "settings-full-screen",
        "settings-talks",
        "settings-music-volume",
        "settings-effects-volume",
        "settings-pad-buttons",
        "settings-back",
        "settings-pad-capture",
        "replays-empty",
        "replays-list",
        "replays-list-third",
        "replays-stages-cleared",
        "replays-stages-last",
        "replays-stages-locked",
        "game-replay-pause",
        "ranking-easy",
        "ranking-normaly",
        "ranking-hard",
        "ranking-endings",
        "title-difficulty-easy",
        "title-difficulty-normaly",
        "title-difficulty-hard",
        "title-stages-cleared",
        "title-stages-locked",
        "game-stage1-title",
        "game-pause-resume",
        "game-pause-retry",
        "game-pause-quit",
        "game-mission",
        "game-mission-clear",
        "game-boss-notice",
        "game-talk",
        "game-mission-failed",
        "game-form-bonus",
        "game-boss-bonus",
        "game-extra-life",
        "result-stamp",
        "result-stage1",
        "game-stage2-title",
        "result-stage2",
        "game-stage3-title",
        "result-stage3",
        "game-stage4-title",
        "result-stage4",
        "game-stage5-title",
        "result-stage5",
        "ending-number",
        "ending-scene1",
        "report-scores",
        "report-name-entry",
        "report-name-full",
        "report-save-yes",
        "report-save-no",
        "report-replay-name",
        "ranking-new-entry",
        "game-continue-yes",
        "game-continue-no",
        "result-lost",
        "game-demo",
    };
    return stops;
}
