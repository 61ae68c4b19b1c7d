// Scene 0: the opening. Five illustrated scenes with fading captions and three logos,
// framed by screen fades, with the opening music; then the title. A press of Z skips the
// rest once the first 100 frames have passed.
#include <algorithm>

#include "frame/core/scene_state.h"
#include "frame/core/transition.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "sound/music.h"
#include "sound/sound.h"

// The record outlives the frame. run_opening draws from it first and steps it afterwards, so a
// change of state is seen one frame later.
OpeningRecord opening_record;

namespace {

OpeningRecord& o = opening_record;

// Steps that show a picture for a while, cover the play field, and go on to the next.
struct ShowStep {
    int state;
    int limit;
    bool strictly_after;  // the cover starts at timer > limit rather than at timer == limit
    int cover_state;
    int next;
};
// Read with next, the rows give the order 51, 10, 20, 53, 55, 57 and then 60, which the switch in
// step_sequence handles. A state belongs in one row alone, because the first match ends the
// search.
constexpr ShowStep SHOW_STEPS[] = {
    {51, 370, false, 52, 10}, {10, 170, true, 15, 20},  {20, 170, true, 25, 53},
    {53, 370, false, 54, 55}, {55, 370, false, 56, 57}, {57, 370, false, 58, 60},
};

// Clearing scene_first_frame at the end makes this run once per visit. The two flags are reset
// because the record may still hold 1 from an earlier showing.
void load_opening() {
    o.keys = KeyRecord{};
    o.state = 49;
    o.timer = 0;
    o.skipping = o.leaving = 0;
    o.logo_title = load_surface("cvl2.dat", "logo_title");
    o.logo_velka = load_surface("cvl2.dat", "logo_velka");
    o.logo_lumora = load_surface("cvl2.dat", "logo_lumora");
    const char* backgrounds[5] = {"bgp_op01", "bgp_op02", "bgp_op03", "bgp_op04", "bgp_op05"};
    for (int i = 0; i < 5; ++i) o.bgp_op[i] = load_surface("cvl2.dat", backgrounds[i]);
    o.bgp_op06 = load_texture("cvl1.dat", "bgp_op06");
    o.bgp_op07 = load_texture("cvl1.dat", "bgp_op07");
    o.op = load_texture("cvl4.dat", "op");
    o.op2 = load_texture("cvl4.dat", "op2");
    start_transition(TRANSITION_FIELD_UNCOVER);
    request_bgm(BGM_SILENCE);
    scene_first_frame = 0;
}

// run_opening adds one to the timer later in the same frame, so the new step is first drawn with
// timer 1.
void next_step(int state) {
    o.state = state;
    transition_running = 0;
    o.timer = 0;
    start_transition(TRANSITION_FIELD_UNCOVER);
}

void step_sequence() {
    // The timer keeps running in a cover step, so its picture goes on moving under the fade. A
    // strict limit of 170 starts the cover at 171, a plain limit of 370 at 370 itself; the
    // equality test works because the timer rises by one per frame.
    for (const ShowStep& s : SHOW_STEPS) {
        if (o.state == s.state && (s.strictly_after ? o.timer > s.limit : o.timer == s.limit)) {
            start_transition(TRANSITION_FIELD_COVER);
            o.state = s.cover_state;
            return;
        }
        if (o.state == s.cover_state && !transition_running) {
            next_step(s.next);
            return;
        }
    }
    switch (o.state) {
    case 49:
        // The uncover is started again on every frame of this step, which holds it at its
        // beginning. The one started at timer 100 is left to run on into state 51.
        start_transition(TRANSITION_FIELD_UNCOVER);
        transition_speed = 0.01f;
        if (o.timer == 100) {
            request_bgm(BGM_OPENING);
            o.state = 51;
            o.timer = 0;
        }
        break;
    case 60:
        if (o.timer == 370) {
            start_transition(TRANSITION_BAND_COVER);
            o.state = 61;
        }
        break;
    case 61:
        if (!transition_running) {
            transition_running = 0;
            o.state = 90;
            o.timer = 0;
            start_transition(TRANSITION_BAND_UNCOVER);
        }
        break;
    case 90:
        if (o.timer > 200) {
            start_transition(TRANSITION_BRICKS_COVER);
            o.state = 95;
        }
        break;
    case 95:
        if (!transition_running) o.leaving = 1;
        break;
    default: break;
    }
}

// scene has to be copied to previous_scene before it is overwritten.
void leave_opening() {
    release_opening_pictures();
    previous_scene = scene;
    scene = SCENE_TITLE;
    scene_first_frame = 1;
}

// ---------------------------------------------------------------------------

// A 350 x 100 caption of a caption sheet.
void caption(Texture* sheet, int row0, int alpha, float l = 145, float t = 190) {
    draw_part(sheet, l, t, l + 350, t + 100, 0, float(row0), 349, float(row0 + 99), alpha_white(alpha));
}

void draw_flight(int t, int a) {
    // Row a of the background lies at y 100, so its row 256 lies at 356 - a. Centring the
    // 512-pixel picture there keeps it fixed to the background as that scrolls.
    const float cy = float(356 - a);
    // Reaches 0 at t = 170 and 255 at t = 370.
    const int fade = int(float(t - 170) * 0.005f * 255.0f);
    draw_part(o.bgp_op06, 64, cy - 256, 576, cy + 256, 0, 0, 512, 512, alpha_white(fade));
    if (t <= 270) return;
    // From t = 271 to 370, u grows from 0.01 to 1. At 370 h is 70, x is 600 and y is 300 above cy:
    // the sprite doubles in size while it moves right and climbs faster and faster.
    const float u = float(t - 270) * 0.01f;
    const float h = float(int(35.0f * (1.0f + u)));
    const float x = float(5 * t - 1250);
    const float y = cy + float(int(-300.0f * u * u));
    // Steps through three cells of 150 pixels, one per frame.
    const float sx = float(150 * (t % 3));
    draw_part(o.bgp_op07, x - h, y - h, x + h, y + h, sx, 0, sx + 150, 150);
}

void draw_scene() {
    const int t = o.timer;
    const int b = t / 4;
    switch (o.state) {
    case 51:
    case 52:
    case 55:
    case 56:
        // b grows by one every four frames and moves the top of the source up, so the picture
        // sinks one pixel at a time.
        blit_part(o.bgp_op[o.state < 55 ? 0 : 2], 0, 100, 0, 100 - b, 640, 480);
        if (o.state < 55) {
            caption(o.op, 0, std::min(255, 5 * t));
        } else {
            caption(o.op, 200, std::min(255, 5 * t), 95, 130);
            caption(o.op, 300, 5 * t - 1000, 195, 250);
        }
        break;
    case 53:
    case 54:
        // The picture moves right and down with b. At b = 50 its top has reached y 100; from then
        // on the source starts higher instead, at row 99 for b = 51, so the motion goes on without
        // a jump.
        if (b <= 50) blit_part(o.bgp_op[1], b, 50 + b, 0, 100, 520, 480);
        else blit_part(o.bgp_op[1], b, 100, 0, 150 - b, 520, 480);
        caption(o.op, 100, std::min(255, 5 * t));
        break;
    case 57:
    case 58:
        blit_whole(o.bgp_op[3], 0, 100 - t / 3);
        caption(o.op2, 0, std::min(255, 2 * t));
        break;
    case 60:
    case 61: {
        // Falls from 194 at t = 1 to 10 at t = 370, one row every two frames.
        const int a = (390 - t) / 2;
        blit_part(o.bgp_op[4], 0, 100, 0, a, 640, a + 280);
        draw_flight(t, a);
        // The fade-in is full from t = 128. The fade-out takes over at t = 151 with 855 - 604 =
        // 251 and drops below zero at t = 214.
        caption(o.op2, 100, t <= 150 ? std::min(255, 2 * t) : 855 - 4 * t);
        caption(o.op2, 200, 5 * t - 1000);
        break;
    }
    default: break;
    }
}

void draw_opening() {
    if (!begin_screen(0xff000000)) return;
    Surface* logo = o.state == 10 || o.state == 15   ? o.logo_lumora
                    : o.state == 20 || o.state == 25 ? o.logo_velka
                    : o.state == 90 || o.state == 95 ? o.logo_title
                                                     : nullptr;
    if (logo) logo->Blit(0, 0, 0, 0, 640, 480);
    draw_scene();
    draw_letterbox();
    draw_transition();
    // Drawn after the transition so that it shows on top of the black.
    if (o.state == 49) draw_part(o.op, 270, 405, 510, 435, 0, 400, 239, 429, WHITE, BLEND_ADD);
    finish_screen();
}

}  // namespace

void run_opening() {
    if (scene_first_frame) load_opening();
    draw_opening();
    read_menu_keys(&o.keys, false);
    if (!o.skipping) {
        step_sequence();
        // Only a fresh press skips: a Z held since before waits to be let go and pressed again.
        if (pressed(o.keys.z) && o.state != 49 && o.state != 95) {
            // From here on neither step_sequence nor the timer advances, so the picture stands
            // still under the closing bricks.
            o.skipping = 1;
            start_transition(TRANSITION_BRICKS_COVER);
        }
    }
    // This also runs on the frame of the press, so it relies on start_transition having set
    // transition_running.
    if (o.skipping && !transition_running) o.leaving = 1;
    if (!o.skipping) ++o.timer;
    if (o.leaving) leave_opening();
    end_screen_frame();
}

void release_opening_pictures() {
    release(opening_record.logo_title);
    release(opening_record.logo_velka);
    release(opening_record.logo_lumora);
    for (Surface*& s : opening_record.bgp_op) release(s);
    release(opening_record.bgp_op06);
    release(opening_record.bgp_op07);
    release(opening_record.op);
    release(opening_record.op2);
}
