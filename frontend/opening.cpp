// Scene 0: the opening. Z skips the rest once the first 100 frames have passed.
#include "frontend/opening.h"

#include <algorithm>

#include "frame/scene.h"
#include "frame/transition.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "sound/music.h"

OpeningRecord opening_record;

namespace {

OpeningRecord& o = opening_record;

constexpr int COVER_BRICKS = 10;
constexpr int COVER_FIELD = 20;
constexpr int UNCOVER_FIELD = 21;
constexpr int COVER_BAND = 24;
constexpr int UNCOVER_BAND = 25;
constexpr int BGM_OPENING = 3;
constexpr int BLACK_FRAMES = 100;
constexpr float BLACK_HOLD_SPEED = 0.01f;

// A step that shows its picture until its time is up, then covers it; once the cover has
// finished the next step starts with an uncover.
struct ShowStep {
    int32_t show;
    int32_t limit;
    bool after_limit;  // covers once the timer is past the limit, not on reaching it
    int cover_kind;
    int32_t cover;
    int32_t next;
    int uncover_kind;
};
constexpr ShowStep SHOW_STEPS[] = {
    {OPENING_SCENE1, 370, false, COVER_FIELD, OPENING_SCENE1_COVER, OPENING_LUMORA, UNCOVER_FIELD},
    {OPENING_LUMORA, 170, true, COVER_FIELD, OPENING_LUMORA_COVER, OPENING_VELKA, UNCOVER_FIELD},
    {OPENING_VELKA, 170, true, COVER_FIELD, OPENING_VELKA_COVER, OPENING_SCENE2, UNCOVER_FIELD},
    {OPENING_SCENE2, 370, false, COVER_FIELD, OPENING_SCENE2_COVER, OPENING_SCENE3, UNCOVER_FIELD},
    {OPENING_SCENE3, 370, false, COVER_FIELD, OPENING_SCENE3_COVER, OPENING_SCENE4, UNCOVER_FIELD},
    {OPENING_SCENE4, 370, false, COVER_FIELD, OPENING_SCENE4_COVER, OPENING_SCENE5, UNCOVER_FIELD},
    {OPENING_SCENE5, 370, false, COVER_BAND, OPENING_SCENE5_COVER, OPENING_TITLE_LOGO, UNCOVER_BAND},
    {OPENING_TITLE_LOGO, 200, true, COVER_BRICKS, OPENING_TITLE_COVER, -1, 0},
};

void load_opening() {
    o.keys = KeyRecord{};
    o.state = OPENING_BLACK;
    o.timer = 0;
    o.skipping = o.leaving = 0;
    Surface** surfaces[8] = {&o.logo_title, &o.logo_velka, &o.logo_lumora, &o.backgrounds[0],
                             &o.backgrounds[1], &o.backgrounds[2], &o.backgrounds[3], &o.backgrounds[4]};
    for (int i = 0; i < 8; ++i) *surfaces[i] = load_surface(OPENING_SURFACES[i].archive, OPENING_SURFACES[i].name);
    Texture** textures[4] = {&o.bgp_op06, &o.bgp_op07, &o.op, &o.op2};
    for (int i = 0; i < 4; ++i) *textures[i] = load_texture(OPENING_TEXTURES[i].archive, OPENING_TEXTURES[i].name);
    start_transition(UNCOVER_FIELD);
    request_bgm(0);
    scene_first_frame = 0;
}

void step_sequence() {
    if (o.state == OPENING_BLACK) {
        // The uncover is restarted every frame, so the screen stays black; the last one
        // runs on at the slow speed.
        start_transition(UNCOVER_FIELD);
        transition_speed = BLACK_HOLD_SPEED;
        if (o.timer == BLACK_FRAMES) {
            request_bgm(BGM_OPENING);
            o.state = OPENING_SCENE1;
            o.timer = 0;
        }
        return;
    }
    for (const ShowStep& s : SHOW_STEPS) {
        if (o.state == s.show) {
            if (s.after_limit ? o.timer > s.limit : o.timer == s.limit) {
                start_transition(s.cover_kind);
                o.state = s.cover;
            }
            return;
        }
        if (o.state == s.cover) {
            if (transition_running) return;
            if (s.next < 0) {
                o.leaving = 1;
                return;
            }
            o.state = s.next;
            o.timer = 0;
            start_transition(s.uncover_kind);
            return;
        }
    }
}

void leave_opening() {
    release(o.logo_title);
    release(o.logo_velka);
    release(o.logo_lumora);
    for (Surface*& s : o.backgrounds) release(s);
    release(o.bgp_op06);
    release(o.bgp_op07);
    release(o.op);
    release(o.op2);
    previous_scene = scene;
    scene = SCENE_TITLE;
    scene_first_frame = 1;
}

// ---------------------------------------------------------------------------

uint32_t white_alpha(int alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | 0x00ffffffu; }

// Caption row0 .. row0 + 99 of a caption sheet, 350 x 100 with its top left at (left, top).
void draw_caption(Texture* sheet, int row0, int alpha, float left = 145, float top = 190) {
    draw_part(sheet, left, top, left + 350, top + 100, 0, float(row0), 349, float(row0 + 99), white_alpha(alpha));
}

void blit(Surface* s, int x, int y, int left, int top, int right, int bottom) {
    if (s) s->Blit(x, y, left, top, right, bottom);
}

// Scenes 1 and 3 slide down one pixel every 4 frames.
void draw_sliding_background(Surface* s, int t) {
    const int b = t / 4;
    blit(s, 0, 100, 0, 100 - b, 640, 480);
}

// The fifth scene's sky and the flight across it; a is the background's scroll.
void draw_flight(int t, int a) {
    const int cy = 356 - a;
    draw_part(o.bgp_op06, 64, float(cy - 256), 576, float(cy + 256), 0, 0, 512, 512,
              white_alpha(static_cast<int>(static_cast<float>(t - 170) * 0.005f * 255.0f)));
    if (t <= 270) return;
    const float u = static_cast<float>(t - 270) * 0.01f;
    const int h = static_cast<int>(35.0f * (1.0f + u));
    const int x = 5 * t - 1250;
    const int y = cy + static_cast<int>(-300.0f * u * u);
    const float cell = float(150 * (t % 3));
    draw_part(o.bgp_op07, float(x - h), float(y - h), float(x + h), float(y + h), cell, 0, cell + 150, 150);
}

void draw_scene() {
    const int t = o.timer;
    switch (o.state) {
    case OPENING_SCENE1:
    case OPENING_SCENE1_COVER:
        draw_sliding_background(o.backgrounds[0], t);
        draw_caption(o.op, 0, std::min(255, 5 * t));
        break;
    case OPENING_SCENE2:
    case OPENING_SCENE2_COVER: {
        const int b = t / 4;
        if (b <= 50) blit(o.backgrounds[1], b, 50 + b, 0, 100, 520, 480);
        else blit(o.backgrounds[1], b, 100, 0, 150 - b, 520, 480);
        draw_caption(o.op, 100, std::min(255, 5 * t));
        break;
    }
    case OPENING_SCENE3:
    case OPENING_SCENE3_COVER:
        draw_sliding_background(o.backgrounds[2], t);
        draw_caption(o.op, 200, std::min(255, 5 * t), 95, 130);
        draw_caption(o.op, 300, 5 * t - 1000, 195, 250);
        break;
    case OPENING_SCENE4:
    case OPENING_SCENE4_COVER:
        if (Surface* s = o.backgrounds[3]) s->Blit(0, 100 - t / 3, 0, 0, s->Width(), s->Height());
        draw_caption(o.op2, 0, std::min(255, 2 * t));
        break;
    case OPENING_SCENE5:
    case OPENING_SCENE5_COVER: {
        const int a = (390 - t) / 2;
        blit(o.backgrounds[4], 0, 100, 0, a, 640, a + 280);
        draw_flight(t, a);
        draw_caption(o.op2, 100, t <= 150 ? std::min(255, 2 * t) : 855 - 4 * t);
        draw_caption(o.op2, 200, 5 * t - 1000);
        break;
    }
    default: break;
    }
}

Surface* logo_of_step(int32_t state) {
    switch (state) {
    case OPENING_LUMORA:
    case OPENING_LUMORA_COVER: return o.logo_lumora;
    case OPENING_VELKA:
    case OPENING_VELKA_COVER: return o.logo_velka;
    case OPENING_TITLE_LOGO:
    case OPENING_TITLE_COVER: return o.logo_title;
    default: return nullptr;
    }
}

// The plain black cell of the fade picture, stretched over the bars above and below the band.
void draw_black_bars() {
    draw_part(black_texture, 120, 0, 520, 100, 128, 0, 148, 20);
    draw_part(black_texture, 120, 380, 520, 480, 128, 0, 148, 20);
}

void draw_opening() {
    if (!BeginScene()) {
        Present();
        return;
    }
    ClearScreen(0xff000000u);
    blit(logo_of_step(o.state), 0, 0, 0, 0, 640, 480);
    draw_scene();
    draw_black_bars();
    draw_transition();
    if (o.state == OPENING_BLACK) draw_part(o.op, 270, 405, 510, 435, 0, 400, 239, 429, WHITE, BLEND_ADD);
    blit_side_panels();
    EndScene();
    Present();
}

}  // namespace

void run_opening() {
    if (scene_first_frame) load_opening();
    draw_opening();
    read_menu_keys(&o.keys, false);
    if (!o.skipping) {
        step_sequence();
        // Z skips when it is down, so a Z held since the start skips as soon as it may.
        const bool z_down = pressed(o.keys.z) || held(o.keys.z);
        if (z_down && o.state != OPENING_BLACK && o.state != OPENING_TITLE_COVER) {
            o.skipping = 1;
            start_transition(COVER_BRICKS);
        }
    }
    if (o.skipping && !transition_running) o.leaving = 1;
    if (!o.skipping) ++o.timer;
    if (o.leaving) leave_opening();
    end_screen_frame();
}
