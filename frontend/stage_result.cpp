// Scene 6: the stage result. Adds the lives bonus, banks the stage, keeps the best stage
// score, counts the stars up and shows the comment; then the next stage, the ending, the
// report or the replay browser.
#include <algorithm>
#include <cmath>

#include "frame/core/scene_state.h"
#include "frame/core/transition.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/stage_table.h"
#include "sound/music.h"
#include "sound/sound.h"

ResultRecord result_record;

namespace {

ResultRecord& r = result_record;

// One special comment. holds gets the story flags, whether the score's hundreds digit is even, and
// the stars. Within a stage the first row that holds wins, so a broad row moved up would hide the
// ones below it.
struct CommentRow {
    int stage;
    bool (*holds)(const uint8_t* f, bool h_even, int st);
    int face_cell, comment_cell;
};

// The rows of each stage, tried in order when the tens digit is 0, 8 or 9.
const CommentRow COMMENT_ROWS[] = {
    {0, [](const uint8_t* f, bool h, int st) { return h && f[7] && st <= 2; }, 2, 2},
    {0, [](const uint8_t* f, bool, int st) { return f[12] && f[18] && st >= 4; }, 1, 1},
    {0, [](const uint8_t* f, bool, int st) { return f[12] && !f[22] && st >= 3; }, 0, 0},
    {0, [](const uint8_t* f, bool, int st) { return f[16] && st <= 3; }, 4, 4},
    {0, [](const uint8_t* f, bool, int st) { return f[17] && st >= 4; }, 5, 5},
    {0, [](const uint8_t* f, bool, int) { return f[21] != 0; }, 8, 6},
    {1, [](const uint8_t* f, bool h, int st) { return f[35] && st >= 4 && h; }, 2, 4},
    {1, [](const uint8_t* f, bool h, int st) { return f[25] && st <= 2 && h; }, 0, 0},
    {1, [](const uint8_t* f, bool h, int) { return f[28] && !f[29] && h; }, 1, 2},
    {1, [](const uint8_t* f, bool, int st) { return f[39] && st <= 2; }, 4, 6},
    {1, [](const uint8_t* f, bool, int st) { return f[32] && st >= 4; }, 5, 7},
    {1, [](const uint8_t* f, bool, int) { return f[33] != 0; }, 8, 8},
    {2, [](const uint8_t* f, bool h, int) { return f[56] && h; }, 2, 3},
    {2, [](const uint8_t* f, bool h, int) { return f[67] && h; }, 4, 4},
    {2, [](const uint8_t* f, bool h, int) { return f[55] && h; }, 8, 6},
    {2, [](const uint8_t* f, bool, int st) { return (f[55] || f[67]) && st <= 3; }, 1, 1},
    {2, [](const uint8_t*, bool, int st) { return st >= 4; }, 0, 0},
    {2, [](const uint8_t*, bool, int st) { return st <= 2; }, 1, 2},
    {3, [](const uint8_t* f, bool h, int st) { return f[72] && st >= 4 && h; }, 0, 0},
    {3, [](const uint8_t* f, bool, int st) { return f[73] && st <= 2; }, 1, 1},
    {3, [](const uint8_t* f, bool, int st) { return f[75] && st >= 4; }, 4, 2},
    {3, [](const uint8_t*, bool, int st) { return st <= 2; }, 5, 3},
    {3, [](const uint8_t*, bool, int st) { return st >= 4; }, 8, 4},
};

const char* const STAGE_COMMENTS[4] = {"clearSt01", "clearSt02", "clearSt03", "clearSt04"};
const char* const STAGE_FACES[4] = {"face_reportSt1", "face_reportSt2", "face_reportSt3", "face_reportSt4"};

void load_stage_result() {
    r.state = r.frame = 0;
    r.leaving = r.new_best_stage_score = 0;
    r.stars_shown = 0;
    r.comment_layout = r.face_cell = r.comment_cell = -1;
    PlayerState& p = players[0];
    const int stage = std::clamp(stage_index, 0, 4);
    // Must come before the banking below: the choice uses the points without the lives bonus and
    // the run's score without this stage. It is made for a lost stage too, but comment_fade then
    // stays 0 and the comment keeps zero size.
    const ResultComment c = choose_result_comment(stage, p.score, p.banked_score, stage_stars, story_flags.flag);
    r.comment_layout = c.layout;
    r.face_cell = c.face_cell;
    r.comment_cell = c.comment_cell;
    r.comment = load_texture("cvl3.dat", c.comment_picture);
    r.face = load_texture("cvl1.dat", c.face_picture);
    r.keys = KeyRecord{};
    r.window_slide = 30;
    r.comment_fade = 0.0f;
    r.stage_cleared = p.lives > 0;
    r.background =
        load_surface("cvl2.dat", r.stage_cleared ? choose_report_picture(stage, story_flags.flag) : "report00");
    r.report = load_texture("cvl1.dat", "report");
    r.title3 = load_texture("cvl1.dat", "title3");
    r.window = load_texture("cvl1.dat", "window");
    r.line = load_texture("cvl1.dat", r.stage_cleared ? "reportline" : "gameoverline");
    r.plane = CreatePlaneModel(300, 200, 2, 2, 1.0f, nullptr);
    r.plane->SetTexture(0, r.line, -1, -1);
    r.plane->SetLightingMode(256, -1);
    r.plane->BuildShaders(-1);
    r.line_u = r.line_v = 0.0f;

    // With 3 lives and 12340 points the bonus is 3000 and the stage total 15340, which is banked.
    // p.score itself stays without the bonus.
    r.lives_bonus = p.lives * 1000;
    r.stage_total = r.lives_bonus + p.score;
    p.banked_score += r.stage_total;
    const int diff = std::clamp(difficulty, 0, 2);
    if (r.stage_total > ranking_data.best_stage_score[diff][stage]) {
        ranking_data.best_stage_score[diff][stage] = r.stage_total;
        r.new_best_stage_score = 1;
    }
    if (play_mode == PLAY_LIVE) {
        replay_session.stage_score[stage] = r.stage_total;
        replay_session.stars[stage] = stage_stars;
    }
    start_transition(TRANSITION_BRICKS_UNCOVER);
    if (!r.stage_cleared) request_bgm(BGM_ONCE + BGM_STAGE_LOST);
    else if (stage == 4) request_bgm(BGM_SILENCE);
    else request_bgm(BGM_ONCE + BGM_STAGE_CLEARED);
    // Ends the first frame. Were it left set, run_stage_result would load again on the next frame
    // and bank the stage total twice.
    scene_first_frame = 0;
}

// The window takes 30 calls to arrive. The comment opens from frame 301 on, by 0.05 a frame, so in
// about 20 frames. Stars come one at each multiple of 30 from frame 150: three stars at 150, 180
// and 210.
void animate_cleared() {
    if (r.window_slide > 0) --r.window_slide;
    if (r.frame > 300) r.comment_fade = std::min(r.comment_fade + 0.05f, 1.0f);
    if (r.frame >= 150 && r.frame % 30 == 0 && r.stars_shown < stage_stars) {
        ++r.stars_shown;
        play_se(SE_REWARD_CHIME);
    }
}

// Goes from state 0 to 10 or 80, then to 90. r.frame counts from the load, not from the change of
// state, so the limits below include the time the opening transition took.
void step_stage_result() {
    const bool z_or_x = pressed(r.keys.z) || pressed(r.keys.x);
    switch (r.state) {
    case 0:
        if (transition_running) break;
        if (players[0].lives > 0) {
            r.state = 10;
            play_se(SE_OPEN);
            animate_cleared();
        } else {
            r.state = 80;
        }
        break;
    case 10:
        if (r.frame > 1000 || z_or_x) {
            start_transition(TRANSITION_BRICKS_COVER);
            r.state = 90;
        }
        if (r.frame == 300) play_se(SE_CHIME);
        if (r.state == 10) animate_cleared();
        break;
    case 80:
        if (r.frame > 300 || z_or_x) {
            start_transition(TRANSITION_BRICKS_COVER);
            r.state = 90;
        }
        break;
    case 90:
        if (!transition_running) r.leaving = 1;
        break;
    default: break;
    }
}

// A cleared stage in the two modes tested below leads to the next stage, in playback and
// demonstration too. After the last stage only live play goes to the ending, returning early so
// that next does not overwrite the scene. Otherwise the run ends at the report, which playback
// replaces by the replay browser and the demonstration by the title.
void leave_stage_result() {
    release_stage_result_pictures();
    previous_scene = scene;
    int next = SCENE_REPORT;
    if ((game_mode == GAME_FULL || game_mode == GAME_STAGE_SELECT) && r.stage_cleared) {
        if (stage_index < STAGE_COUNT - 1) {  // the table's last row ends the run
            ++stage_index;
            next = SCENE_GAME;
        } else if (play_mode == PLAY_LIVE) {
            scene = SCENE_ENDING;
            ending_record.after_ending = SCENE_RESULT;
            scene_first_frame = 1;
            return;
        }
    }
    if (next == SCENE_REPORT && play_mode == PLAY_REPLAY) next = SCENE_REPLAYS;
    // The demonstration never reaches the report, the ranking or the save prompt.
    if (next == SCENE_REPORT && play_mode == PLAY_DEMO) next = SCENE_TITLE;
    scene = next;
    scene_first_frame = 1;
}

// ---------------------------------------------------------------------------

void draw_line_band() {
    if (!r.plane) return;
    r.line_u += 0.01f;
    if (r.line_u > 1.0f) r.line_u -= 1.0f;
    if (r.line_v > 1.0f) r.line_v -= 1.0f;
    float x = 40, y = 0, a = 0;
    if (r.frame > 100) {
        x = 80, y = 50, a = 0.3f;
    } else if (r.frame > 0) {
        // Over the first 100 frames the band moves out and tilts: at frame 50, x, y and a are 60,
        // 25 and 0.15. At frame 100 they reach the values held afterwards, so nothing jumps.
        const float t = float(r.frame) * 0.01f;
        x = 40 + 40 * t, y = 50 * t, a = 0.3f * t;
    }
    // The second band is the first mirrored through the origin and turned half a turn further, so
    // the two stay parallel.
    const float positions[2][3] = {{x, y, -a}, {-x, -y, PI_F - a}};
    for (const auto& pos : positions) {
        r.plane->ResetTransform();
        r.plane->SetPosition(pos[0], pos[1], 10);
        r.plane->SetTextureOffsetU(r.line_u);
        r.plane->SetTextureOffsetV(r.line_v);
        r.plane->Rotate(RadianToAngle(pos[2]));
        r.plane->UpdateTransform(0);
        r.plane->Render();
    }
}

void draw_score_window() {
    // The window falls in and slows down: slide 30 gives y -260, with its lower edge above the
    // screen at -110; 20 gives -10 and 0 gives 190. Only animate_cleared runs the slide down, so
    // after a lost stage the window stays out of sight.
    const float y = float(190 - r.window_slide * r.window_slide / 2);
    draw_part(r.report, 120, y - 150, 520, y + 150, 0, 0, 399, 299);
    const DigitCells digits{r.title3, 0, 0, 18, 24};
    const PlayerState& p = players[0];
    const struct {
        int64_t value;
        int positions;
        float dy;
    } rows[] = {
        {p.total_coins, 7, -82}, {p.cancel_count, 7, -52}, {r.lives_bonus, 7, -22},
        {r.stage_total, 8, 8},   {p.banked_score, 8, 53},
    };
    // The lead colour has alpha 0, so the zeros before a number do not show.
    for (const auto& row : rows)
        draw_number(digits, row.value, row.positions, 451, 16, y + row.dy, 18, 24, WHITE, 0x00c8c8c8);
    for (int k = 0; k < 5; ++k) {
        // Shown stars share the cell numbered by their count and change look together: with 3
        // shown, the first three are cut from x 90 and the other two from the cell at 0.
        const float sx = k < r.stars_shown ? float(30 * r.stars_shown) : 0;
        const float x = float(370 + 22 * k);
        draw_part(r.title3, x, y + 90, x + 30, y + 120, sx, 465, sx + 29, 465 + 29);
    }
}

// Draws one picture of the comment first as a shadow, then in white.
void draw_with_shadow(Texture* tex, const LunaRect& dst, const LunaRect& src, int angle) {
    if (!tex) return;
    LunaRect shadow{dst.left + 4, dst.top + 4, dst.right + 4, dst.bottom + 4};
    tex->DrawRotate(shadow, 0, src, angle, 0x96000000, BLEND_ALPHA);
    tex->DrawRotate(dst, 0, src, angle, WHITE, BLEND_ALPHA);
}

void draw_comment() {
    if (r.comment_layout < 0) return;
    // Eases the opening: at fade 0.5 the sine is 0.707, so g is 45 and h 35; at 1 they reach 64
    // and 50. The face opens sideways from its centre, the text up and down from y 400.
    const double s = std::sin(double(r.comment_fade) * (3.14159265358979 / 2));
    const float g = float(int(s * 64));
    const float h = float(int(s * 50));
    const int f = r.face_cell, c = r.comment_cell;
    const float face_x = r.comment_layout == 0 ? 200 : 440;
    draw_with_shadow(
        r.face, LunaRect{face_x - g, 336, face_x + g, 464},
        LunaRect{float(128 * (f % 4)), float(128 * (f / 4)), float(128 * (f % 4) + 128), float(128 * (f / 4) + 128)},
        0);
    const StageRow* row = current_stage_row();
    const bool fixed = row != nullptr && row->comment_window_fixed;
    const float window_x = r.comment_layout == 0 || fixed ? 370 : 270;
    // Before the quarter turn the window is 2g wide and 256 tall; turned, it lies 256 wide and
    // opens in height with g. Swapping the source's top and bottom for layout 0 mirrors it along
    // its length.
    const LunaRect window_src = r.comment_layout == 0 ? LunaRect{128, 255, 255, 1} : LunaRect{128, 0, 255, 255};
    draw_with_shadow(r.window, LunaRect{window_x - g, 272, window_x + g, 528}, window_src, DegreeToAngle(-90));
    const float cl = r.comment_layout == 0 ? 250 : window_x - 120;
    const float sx = float(240 * (c % 2)), sy = float(100 * (c / 2));
    draw_part(r.comment, cl, 400 - h, cl + 240, 400 + h, sx, sy, sx + 240, sy + 100);
}

void draw_stamp() {
    if (r.frame >= 145) return;
    float hw = 125, hh = 50;
    // Shrinks from 630 x 250 to 250 x 100 in 50 frames, holds until frame 119, then widens and
    // flattens. The last branch starts at the held half sizes, 3 * 120 - 235 = 125 and 2 * 25 =
    // 50; at frame 145 the height would be 0, where the check above stops drawing.
    if (r.frame < 50) {
        const float t = float(r.frame) * 0.02f;
        hw = float(int(315 - 190 * t));
        hh = float(int(125 - 75 * t));
    } else if (r.frame >= 120) {
        hw = float(3 * r.frame - 235);
        hh = float(2 * (145 - r.frame));
    }
    const float sx = r.stage_cleared ? 0 : 250;
    draw_part(r.report, 320 - hw, 240 - hh, 320 + hw, 240 + hh, sx, 300, sx + 249, 399);
}

void draw_stage_result() {
    if (!begin_screen(0xffaa9955)) return;
    if (r.background) r.background->Blit(0, 0, 0, 0, 640, 480);
    draw_line_band();
    draw_score_window();
    draw_comment();
    draw_stamp();
    draw_transition();
    finish_screen();
}

}  // namespace

ResultComment choose_result_comment(int stage, int32_t points, int32_t banked_before, int32_t stars,
                                    const uint8_t flags[100]) {
    if (stage == 4) return {"clear02", "face_report", 1, 13, 1};
    const int64_t s = points;
    // The second modulo keeps a negative score's digit within 0 to 9. For 12380 tens is 8, so the
    // rows are tried, with h_even false because the hundreds digit is 3.
    const int tens = int(((s / 10) % 10 + 10) % 10);
    const bool h_even = ((s / 100) % 10) % 2 == 0;
    if (tens == 0 || tens == 8 || tens == 9) {
        for (const CommentRow& row : COMMENT_ROWS) {
            if (row.stage == stage && row.holds(flags, h_even, stars))
                return {STAGE_COMMENTS[stage], STAGE_FACES[stage], 1, row.face_cell, row.comment_cell};
        }
    }
    // Each star count has two cells, and the parity of the run's points picks one: 20000 banked
    // and 12341 points give 1, so 3 stars give cell 5. That cell has face 2 in layout 0 and face
    // 10 in layout 1.
    const int parity = int(((int64_t(banked_before) + s) % 2 + 2) % 2);
    int cell = parity + 2 * (5 - std::clamp(stars, 0, 5));
    if (tens % 2 == 0 && stage >= 0 && stage <= 2) {
        const int face = cell >= 2 && cell <= 9 ? cell / 2 : 0;
        return {"clear01", "face_report", 0, face, cell};
    }
    // Cell 1 of clear02 is the comment stage 4 uses, so here five stars show cell 0 for either
    // parity.
    if (cell == 1) cell = 0;
    const int face = cell >= 2 && cell <= 9 ? 12 - cell / 2 : 12;
    return {"clear02", "face_report", 1, face, cell};
}

// The order of the tests is a priority: on stage 0 flag 17 wins over flag 6. Stage 4 takes the
// default.
const char* choose_report_picture(int stage, const uint8_t f[100]) {
    switch (stage) {
    case 0: return f[17] ? "report_14" : f[6] ? "report_05" : "report_01";
    case 1: return f[27] ? "report_10" : f[34] ? "report_08" : f[32] ? "report_09" : "report_01";
    case 2: return f[67] ? "report_13" : f[53] ? "report_06" : f[55] ? "report_11" : f[56] ? "report_12" : "report_01";
    case 3: return f[72] ? "report_03" : f[75] ? "report_04" : "report_01";
    default: return f[90] ? "report_02" : f[96] ? "report_07" : "report_15";
    }
}

// Draws before stepping, so a key's effect shows a frame later and the pictures are released only
// after their last use.
void run_stage_result() {
    if (scene_first_frame) load_stage_result();
    read_menu_keys(&r.keys, false);
    draw_stage_result();
    step_stage_result();
    ++r.frame;
    if (r.leaving) leave_stage_result();
    end_screen_frame();
}

// The load overwrites these pointers without releasing them, so this must run between two visits.
// release_screen_pictures also calls it, whichever screen is showing.
void release_stage_result_pictures() {
    release(result_record.background);
    release(result_record.report);
    release(result_record.title3);
    release(result_record.window);
    release(result_record.line);
    release(result_record.comment);
    release(result_record.face);
    release(result_record.plane);
}
