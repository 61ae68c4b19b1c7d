// Scene 9: the first five rows of each difficulty's ranking on sliding panels, and the
// list of the endings seen.
#include <algorithm>

#include "frame/core/maths.h"
#include "frame/core/scene_state.h"
#include "frame/core/settings.h"
#include "frame/core/transition.h"
#include "frontend/ranking.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "play/objects/play_state.h"
#include "sound/music.h"
#include "sound/sound.h"

// tab and highlight keep their values between visits, because leaving releases the pictures and
// nothing else.
RankingViewRecord ranking_view;

namespace {

RankingViewRecord& v = ranking_view;

void load_ranking_view() {
    v.keys = KeyRecord{};
    v.ranking_zoom = v.endings_zoom = v.state = v.frame = 0;
    v.leaving = v.endings_shown = 0;
    v.slide_from_right = 0;
    // Coming from the title starts at the first tab with no row marked. From another scene, tab
    // and highlight stay as they were set before, and tab is then forced into 0..2 because it
    // indexes tab_slide.
    if (previous_scene == SCENE_TITLE) {
        v.tab = 0;
        v.highlight = -1;
    }
    v.tab = std::clamp(v.tab, 0, 2);
    // A slide counter of 0 is a panel in place, and -30 is one put away. The first panel starts at
    // 60, further out than the 30 used by later switches, so it arrives later.
    for (int d = 0; d < 3; ++d) v.tab_slide[d] = d == v.tab ? 60 : -30;
    v.endings_slide = -30;
    v.ranking = load_texture("cvl1.dat", "ranking");
    v.name = load_texture("cvl1.dat", "name");
    v.bgp_ranking = load_texture("cvl1.dat", "bgp_ranking");
    v.ranking00 = load_surface("cvl2.dat", "ranking00");
    v.endlist = load_texture("cvl4.dat", "endlist");
    v.endwindow = load_texture("cvl4.dat", "endwindow");
    v.plane = CreatePlaneModel(540, 540, 2, 2, 1.0f, nullptr);
    v.plane->SetTexture(0, v.bgp_ranking, -1, -1);
    v.plane->SetLightingMode(256, -1);
    v.plane->BuildShaders(-1);
    v.plane_v = 0.0f;
    start_transition(TRANSITION_BRICKS_UNCOVER);
    request_bgm(BGM_RANKING);
    play_se(SE_OPEN);
    scene_first_frame = 0;
}

// The panel coming in is put at 30; the one going out is not touched here, as step_slide moves it
// on from where it stands. Both share slide_from_right, so they travel the same way.
void toggle_endings(int from_right) {
    v.endings_shown = !v.endings_shown;
    if (v.endings_shown) v.endings_slide = 30;
    else v.tab_slide[v.tab] = 30;
    v.slide_from_right = from_right;
    play_se(SE_OPEN);
}

void switch_tab(int step, int from_right) {
    // Adding 3 keeps the remainder from going negative: tab 0 with step -1 gives 2, and tab 2 with
    // step 1 gives 0.
    v.tab = (v.tab + step + 3) % 3;
    v.tab_slide[v.tab] = 30;
    v.slide_from_right = from_right;
    play_se(SE_OPEN);
}

void step_ranking_view() {
    switch (v.state) {
    case 0:
        if (!transition_running) v.state = 10;
        break;
    case 10:
        // Both keys leave for the title and differ in the sound alone; X wins when both are
        // pressed. State 90 then takes no more input while the bricks close.
        if (pressed(v.keys.x)) {
            start_transition(TRANSITION_BRICKS_COVER);
            play_se(SE_BACK);
            v.state = 90;
        } else if (pressed(v.keys.z)) {
            start_transition(TRANSITION_BRICKS_COVER);
            play_se(SE_CONFIRM);
            v.state = 90;
        }
        // The tabs are locked while the endings cover them. Up and down both toggle the endings
        // and differ in the direction of the slide.
        if (pressed(v.keys.left) && !v.endings_shown) switch_tab(-1, 0);
        if (pressed(v.keys.right) && !v.endings_shown) switch_tab(1, 1);
        if (pressed(v.keys.up)) toggle_endings(0);
        if (pressed(v.keys.down)) toggle_endings(1);
        break;
    case 90:
        if (!transition_running) v.leaving = 1;
        break;
    default: break;
    }
}

// Moves in steps of 5 between 0 and 50, ten frames for the full way. Growth waits until frame 51,
// while shrinking may start at once.
void step_zoom(int32_t* zoom, bool shown) {
    if (v.frame > 50 && *zoom < 50 && shown) *zoom += 5;
    else if (*zoom > 0 && !shown) *zoom -= 5;
}

void leave_ranking_view() {
    release_ranking_view_pictures();
    previous_scene = scene;
    scene = SCENE_TITLE;
    scene_first_frame = 1;
}

// ---------------------------------------------------------------------------

// The displacement of a panel for its slide counter, mirrored when it comes from the left.
int panel_offset(int s) { return v.slide_from_right ? -slide_offset(s) : slide_offset(s); }

void draw_difficulty_panel(int d) {
    const float x = float(320 + panel_offset(v.tab_slide[d]));
    draw_part(v.ranking, x - 200, 110, x + 200, 370, 0, 205, 399, 464);
    const float hy = float(50 + 30 * d);
    draw_part(v.ranking, x - 155, 125, x + 45, 155, 0, hy, 199, hy + 29);
    draw_part(v.name, x + 55, 125, x + 125, 155, 300, hy, 369, hy + 29);
    const bool blink = (v.frame / 10) % 2 == 0;
    for (int row = 0; row < 5; ++row) {
        const float y = float(168 + 40 * row);
        // highlight is -1 when no row is marked, and a rank of 5 or more matches none of the five
        // rows shown. The mark appears on the panel of the current difficulty, ten frames on and
        // ten off.
        const bool lit = blink && row == v.highlight && d == difficulty && game_mode != GAME_SINGLE;
        const uint32_t c = lit ? 0xff96ffff : WHITE;
        const float ly = float(80 + 25 * row);
        draw_part(v.ranking, x - 160, y, x - 120, y + 25, 0, ly, 39, ly + 24, c);
        for (int i = 0; i < 5; ++i) {
            const float gx = x - 115 + float(18 * i);
            draw_name_glyph(v.name, ranking_data.name[d][row][i], gx, y, gx + 30, y + 25, c);
        }
        draw_number(DigitCells{v.name, 300, 0, 18, 24}, ranking_data.scores[d][row], 8, x + 101, 16, y, 18, 24, c,
                    0x00c8c8c8);
        draw_part(v.name, x + 120, y + 6, x + 170, y + 26, 300, 25, 359, 49, c);
    }
    // Every panel carries the hint, at the same place under the band whatever its slide.
    if (blink) draw_part(v.ranking, 120, 378, 520, 423, 0, 465, 399, 509);
}

void draw_endings_panel() {
    const int s = v.endings_slide;
    // The square makes the panel slow down as it nears its place, and the sign is restored
    // afterwards. At s = 30 the offset is 540, so the top edge lies at 260 + 540 - 215 = 585,
    // below the screen; at -30 the bottom edge lies at -65, above it.
    int o = int(0.6f * float(s * s));
    if (s < 0) o = -o;
    if (v.slide_from_right) o = -o;
    const float y = float(260 + o);
    draw_part(v.endwindow, 120, y - 215, 520, y + 215, 0, 0, 399, 429);
    for (int k = 0; k < 18; ++k) {
        const float yk = y - 205 + float(22 * k);
        // The sheet holds 17 entries per column, so k = 17 goes to the top of the second column.
        const float mx = float(400 + 55 * (k / 17)), my = float(30 * (k % 17));
        draw_part(v.endlist, 155, yk, 210, yk + 30, mx, my, mx + 54, my + 29);
        // ending_seen is indexed from 1, hence k + 1. An ending not yet seen shows entry 33, the
        // cell at 200, 480.
        const int n = system_data.ending_seen[k + 1] ? k : 33;
        const float tx = float(200 * (n / 17)), ty = float(30 * (n % 17));
        draw_part(v.endlist, 220, yk, 420, yk + 30, tx, ty, tx + 199, ty + 29);
    }
}

void draw_ranking_view() {
    if (!begin_screen(0xffaa9955)) return;
    tile_surface(v.ranking00, v.frame, v.frame);
    if (v.plane) {
        v.plane_v += 0.0005f;
        // Taking off one whole texture height keeps the offset small without a visible jump; a lap
        // takes about 2000 frames.
        if (v.plane_v > 1.0f) v.plane_v -= 1.0f;
        // Resetting first means that the position and the turn of 0.6 radians are set afresh
        // instead of adding to the last frame's.
        v.plane->ResetTransform();
        v.plane->SetPosition(0, 0, 10);
        v.plane->SetTextureOffsetU(0.0f);
        v.plane->SetTextureOffsetV(v.plane_v);
        v.plane->Rotate(RadianToAngle(0.6f));
        v.plane->UpdateTransform(0);
        v.plane->Render();
    }
    for (int d = 0; d < 3; ++d) draw_difficulty_panel(d);
    // The heading opens from a flat line: zoom 0 gives 300 by 0 pixels, zoom 50 gives 150 by 50.
    // The endings heading below does the same, from 400 by 0 to 200 by 50.
    const float rw = float(75 + int(1.5f * float(50 - v.ranking_zoom))), rh = float(v.ranking_zoom / 2);
    draw_part(v.ranking, 320 - rw, 70 - rh, 320 + rw, 70 + rh, 0, 0, 149, 49);
    // Drawn after the three difficulty panels and the ranking heading, so it covers them when it
    // slides in.
    draw_endings_panel();
    const float ew = float(100 + 2 * (50 - v.endings_zoom)), eh = float(v.endings_zoom / 2);
    draw_part(v.ranking, 320 - ew, 25 - eh, 320 + ew, 25 + eh, 150, 0, 349, 49);
    draw_transition();
    finish_screen();
}

}  // namespace

void run_ranking_view() {
    if (scene_first_frame) load_ranking_view();
    draw_ranking_view();
    read_menu_keys(&v.keys, true);
    step_ranking_view();
    step_zoom(&v.ranking_zoom, !v.endings_shown);
    step_zoom(&v.endings_zoom, v.endings_shown);
    ++v.frame;
    // At most one tab is told to be shown, and none while the endings are open, so the other
    // panels move out by themselves.
    for (int d = 0; d < 3; ++d) step_slide(&v.tab_slide[d], d == v.tab && !v.endings_shown);
    step_slide(&v.endings_slide, v.endings_shown);
    if (v.leaving) leave_ranking_view();
    end_screen_frame();
}

void release_ranking_view_pictures() {
    release(ranking_view.ranking);
    release(ranking_view.name);
    release(ranking_view.bgp_ranking);
    release(ranking_view.ranking00);
    release(ranking_view.endlist);
    release(ranking_view.endwindow);
    release(ranking_view.plane);
}
