// Scene 13: the ending chosen from the run's story flags, its illustrated scenes with the
// credits strip, and the staff roll after the ending that completes a cycle.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/core/scene_state.h"
#include "frame/core/settings.h"
#include "frame/core/transition.h"
#include "frontend/screen.h"
#include "frontend/screens.h"
#include "play/objects/play_state.h"
#include "sound/music.h"
#include "sound/sound.h"

// Plays the ending from a single record shared by stepping and drawing. Loading picks the ending,
// marks it in the progress data and loads the pictures that belong to it. After that each frame
// draws the current state and then steps it by a timer, while a separate counter moves the credits
// strip. A normal run fades out after the last scene or when Z is pressed; one that completes a
// cycle cannot be cut short and goes on to the staff roll. Leaving saves the progress and sets the
// next scene.
EndingRecord ending_record;

namespace {

EndingRecord& e = ending_record;

// A condition on the story flags and the ending it gives. Table order is priority: with flags 25
// and 33 both set, ending 8 comes before 10. Endings 2 to 18 have one rule each, while 1 is
// handled in choose_ending_for.
struct EndingRule {
    bool (*holds)(const uint8_t* f);
    int ending;
};
// clang-format off
const EndingRule ENDING_RULES[] = {
    {[](const uint8_t* f) { return f[5] && f[35]; }, 2},
    {[](const uint8_t* f) { return !f[11] && f[16]; }, 4},
    {[](const uint8_t* f) { return f[25] != 0; }, 8},
    {[](const uint8_t* f) { return f[33] != 0; }, 10},
    {[](const uint8_t* f) { return f[55] != 0; }, 12},
    {[](const uint8_t* f) { return f[67] != 0; }, 13},
    {[](const uint8_t* f) { return f[83] != 0; }, 14},
    {[](const uint8_t* f) { return f[80] != 0; }, 3},
    {[](const uint8_t* f) { return f[81] && f[12]; }, 5},
    {[](const uint8_t* f) { return f[22] && f[19]; }, 6},
    {[](const uint8_t* f) { return f[27] && f[28]; }, 7},
    {[](const uint8_t* f) { return f[32] != 0; }, 9},
    {[](const uint8_t* f) { return f[56] != 0; }, 11},
    {[](const uint8_t* f) { return f[72] != 0; }, 15},
    {[](const uint8_t* f) { return f[75] != 0; }, 16},
    {[](const uint8_t* f) { return f[90] != 0; }, 17},
    {[](const uint8_t* f) { return f[96] != 0; }, 18},
};
// clang-format on

// The scene steps that run a fixed time, then cover the play field and go on.
struct TimedStep {
    // The scene runs as state, waits for its cover to close as state + 1, and then gives way to
    // next.
    int state, limit, next;
};
constexpr TimedStep TIMED_STEPS[] = {
    {10, 680, 20}, {20, 680, 30}, {30, 680, 40}, {40, 720, 52}, {52, 680, 54}, {54, 700, 60}, {60, 680, 70},
};

void load_ending() {
    e.timer = e.state = 0;
    e.leaving = e.cycle_complete = 0;
    // Rises by one every frame whatever the state, so the first credit enters about 3000 frames
    // after loading.
    e.roll = -3000;
    char name[32];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(name, sizeof name, "bgp_ed%02d", i + 1);
        e.bgp_ed[i] = load_surface("cvl2.dat", name);
    }
    e.bgp_ed08 = load_texture("cvl1.dat", "bgp_ed08");
    e.ed01 = load_texture("cvl4.dat", "ed01");
    e.ed02 = load_texture("cvl4.dat", "ed02");
    e.ed04 = load_texture("cvl4.dat", "ed04");
    e.endroll = load_texture("cvl4.dat", "endroll");
    // Must come before the names below, which are built from the number: ending 7 loads
    // "ed_after07" and "end07". The ending is marked here at the start, so it counts even if the
    // player skips the scenes.
    e.ending = mark_ending_seen(&e.first_time, &e.cycle_complete);
    std::snprintf(name, sizeof name, "ed_after%02d", e.ending);
    e.caption = load_texture("cvl4.dat", name);
    std::snprintf(name, sizeof name, "end%02d", e.ending);
    e.picture = load_surface("cvl7.dat", name);
    e.end00 = load_surface("cvl7.dat", "end00");
    e.end00tex = load_texture("cvl7.dat", "end00tex");
    start_transition(TRANSITION_BRICKS_UNCOVER);
    request_bgm(BGM_SILENCE);
    scene_first_frame = 0;
}

// Only begins the way out: run_ending stops the stepping once leaving is set, and calls
// leave_ending when the cover has finished.
void fade_out_and_leave() {
    e.leaving = 1;
    start_transition(TRANSITION_BRICKS_COVER);
    request_bgm(BGM_SILENCE);
}

void step_sequence() {
    // In state 10 the cover starts at timer 681 and the state becomes 11; when the transition ends
    // it becomes 20 with the timer at 0. The timer is not reset for 11, so the picture keeps
    // drifting under the cover.
    for (const TimedStep& s : TIMED_STEPS) {
        if (e.state == s.state && e.timer > s.limit) {
            start_transition(TRANSITION_FIELD_COVER);
            e.state = s.state + 1;
            return;
        }
        if (e.state == s.state + 1 && !transition_running) {
            start_transition(TRANSITION_FIELD_UNCOVER);
            e.state = s.next;
            e.timer = 0;
            return;
        }
    }
    switch (e.state) {
    case 0:
        if (e.timer > 200) {
            start_transition(TRANSITION_FIELD_UNCOVER);
            request_bgm(BGM_ENDING);
            e.state = 10;
            e.timer = 0;
        }
        break;
    case 70:
        if (e.timer > 1200) {
            start_transition(TRANSITION_FIELD_COVER);
            transition_speed = 0.01f;
            e.state = 71;
        }
        break;
    case 71:
        if (!transition_running) {
            start_transition(TRANSITION_FIELD_UNCOVER);
            e.state = 80;
            e.timer = 0;
            request_bgm(BGM_SILENCE);
        }
        break;
    case 80:
        if (e.timer <= 300) break;
        if (e.cycle_complete) {
            start_transition(TRANSITION_FIELD_UNCOVER);
            e.state = 110;
            e.timer = 0;
            request_bgm(BGM_STAFF_ROLL);
        } else {
            fade_out_and_leave();
        }
        break;
    case 110:
        if (e.timer > 3000) {
            // The timer runs on from 110 into 111, which is why the next limit is 3100 and the
            // blackening in draw_ending counts from 3000.
            e.state = 111;
            request_bgm(BGM_SILENCE);
        }
        break;
    case 111:
        if (e.timer > 3100) {
            e.state = 112;
            e.timer = 0;
        }
        break;
    case 112:
        // The fade from black is over at timer 255, so Z counts only once the picture is fully
        // shown.
        if (e.timer > 300 && pressed(e.keys.z)) {
            e.state = 113;
            e.timer = 0;
        }
        break;
    case 113:
        // Needs no cover, as the screen has been black since timer 255; with no transition
        // running, run_ending leaves in this same frame.
        if (e.timer > 300) e.leaving = 1;
        break;
    default: break;
    }
}

void leave_ending() {
    release_ending_pictures();
    save_system_data();
    scene = e.after_ending == SCENE_RESULT ? SCENE_REPORT : SCENE_TITLE;
    scene_first_frame = 1;
}

// ---------------------------------------------------------------------------

// A caption: 350-pixel-wide rows of a caption sheet over the picture band.
void draw_caption(Texture* sheet, int row0, int alpha) {
    draw_part(sheet, 145, 176, 495, 304, 0, float(row0), 349, float(row0 + 127), alpha_white(alpha));
}

// The closing states share the picture of the scene they end. States without a case, such as 0, 80
// and those of the staff roll, draw nothing here.
void draw_scene() {
    const int t = e.timer;
    const int fade_in = std::min(255, 5 * t);
    switch (e.state) {
    case 10:
    case 11:
        blit_part(e.bgp_ed[0], 20 + t / 10, 40, 0, 0, 540, 430);
        draw_part(e.bgp_ed08, 64, -16, 576, 496, 0, 0, 512, 512);
        draw_caption(e.ed01, 0, fade_in);
        break;
    case 20:
    case 21:
    case 40:
    case 41:
        // The top edge rises as fast as the source height grows, so the bottom stays at 480: at t
        // = 600 the picture starts at 20 and is 460 high.
        blit_part(e.bgp_ed[e.state < 30 ? 1 : 3], 0, 80 - t / 10, 0, 0, 640, 400 + t / 10);
        draw_caption(e.ed01, e.state < 30 ? 128 : 384, fade_in);
        break;
    case 30:
    case 31:
    case 60:
    case 61:
        blit_part(e.bgp_ed[e.state < 60 ? 2 : 5], 120 - t / 10, 0, 100, 0, 640, 480);
        if (e.state < 60) draw_caption(e.ed01, 256, fade_in);
        else draw_caption(e.ed02, 0, fade_in);
        break;
    case 52:
    case 53:
        blit_whole(e.bgp_ed[4], 0, 0);
        draw_caption(e.caption, 0, fade_in);
        break;
    case 54:
    case 55: {
        blit_whole(e.picture, 0, 0);
        // Stays at 0 until t = 40 and is full from 91; from 601 it falls by 5 a frame and reaches
        // 0 at 651, before the scene's limit of 700.
        int a = std::clamp(5 * t - 200, 0, 255);
        if (t >= 601) a = std::max(a - 5 * (t - 600), 0);
        draw_caption(e.caption, 128, a);
        break;
    }
    case 70:
    case 71:
        blit_part(e.bgp_ed[6], 0, 100, 0, 550 - t / 4, 640, 910 - t / 4);
        // The two captions overlap: the first falls from 253 at t = 751 and still has 155 at 800,
        // where the second starts to rise. The second falls in turn from 252 at 1031 to 0 at 1115.
        draw_caption(e.ed02, 128, t <= 750 ? fade_in : 1755 - 2 * t);
        draw_caption(e.ed02, 256, t <= 1030 ? 2 * t - 1600 : 3 * (1115 - t));
        break;
    default: break;
    }
}

// The rows bound the text in the sheet and y0 to y1 its place on screen; start and end are timer
// values of the staff roll.
struct RollCaption {
    int row0, row1, y0, y1, start, end;
};
constexpr RollCaption ROLL_CAPTIONS[] = {
    {0, 39, 220, 260, 0, 360},        {40, 99, 210, 270, 360, 720},     {100, 139, 220, 260, 750, 1100},
    {140, 199, 210, 270, 1100, 1400}, {200, 259, 210, 270, 1500, 2000}, {260, 299, 220, 260, 2020, 2200},
    {300, 369, 205, 275, 2220, 2550}, {370, 429, 210, 270, 2570, 2850},
};

void draw_staff_roll() {
    const int t = e.timer;
    // The picture sinks one pixel every 15 frames and reaches 340 at t = 3000, just as the roll
    // ends. Its strength stops rising at 140, from t = 2100.
    const float cy = float(std::min(340, 140 + t / 15));
    draw_part(e.end00tex, 64, cy - 256, 576, cy + 256, 0, 0, 511, 511, alpha_white(std::min(140, t / 15)));
    for (const RollCaption& c : ROLL_CAPTIONS) {
        // The 51 makes the fall begin at full strength, since 5 * 51 = 255. The caption from 750
        // to 1100 has 50 at t = 760, 255 from 801, 205 at 1110 and 0 at 1151.
        const int a = t <= c.end ? std::min(255, 5 * (t - c.start)) : 5 * (c.end + 51 - t);
        draw_part(e.ed04, 145, float(c.y0), 495, float(c.y1), 0, float(c.row0), 349, float(c.row1), alpha_white(a),
                  BLEND_ADD);
    }
}

void draw_number_label() {
    const int n = e.ending;
    // An ending reached for the first time switches its label between a tint and white every 20
    // frames.
    const uint32_t c = e.first_time && (e.timer / 20) % 2 == 0 ? 0xff96ffff : WHITE;
    // This draw is a method call on the texture itself, so the pointer is tested first.
    if (e.ed02) {
        e.ed02->DrawRotate(LunaRect{375, 300, 405, 540}, 0, LunaRect{350, 0, 379, 239}, DegreeToAngle(-90), c,
                           BLEND_ADD);
    }
    // Each ending has a 20-pixel row in the sheet, counted from 1: ending 7 uses rows 120 to 139.
    draw_part(e.ed02, 430, 410, 530, 430, 380, float(20 * (n - 1)), 479, float(20 * n - 1), c, BLEND_ADD);
}

void draw_credit_strip() {
    if (e.roll < 0) return;
    for (int i = 0; i < 13; ++i) {
        // Credits are 250 pixels apart and move left one pixel a frame. At roll 600, credits 0, 1
        // and 2 stand at x 40, 290 and 540, while credit 3 has d = -150 and is skipped.
        const int d = e.roll - 250 * i;
        if (d <= 0 || d >= 700) continue;
        // The sheet holds ten credits to a column, so number 12 is found at x 200, y 100.
        const float sx = float(200 * (i / 10)), sy = float(50 * (i % 10));
        draw_part(e.endroll, float(640 - d), 405, float(839 - d), 455, sx, sy, sx + 200, sy + 50, WHITE, BLEND_ADD);
    }
}

void draw_ending() {
    const int t = e.timer;
    if (!begin_screen(0xffaa9955)) return;
    if (e.state == 0 || e.state == 80 || e.state == 110 || e.state == 111) ClearScreen(0xff000000);
    draw_scene();
    if (e.state == 110 || e.state == 111) draw_staff_roll();
    draw_letterbox();
    if (e.state == 0) draw_number_label();
    // On the way out the strip goes under the transition and is covered with the rest. Otherwise
    // it is drawn after it, so the covers between scenes do not hide it.
    if (e.leaving) draw_credit_strip();
    draw_transition();
    if (!e.leaving && e.state < 100) draw_credit_strip();
    // Drawn over the transition so that this caption outlasts the cover closing state 71. It is
    // full from t = 1195; state 80 takes it over at 255, holds it to t = 100 and has faded it out
    // by 228.
    if (!e.leaving && (e.state == 70 || e.state == 71)) draw_caption(e.ed02, 384, 3 * t - 3330);
    if (!e.leaving && e.state == 80) draw_caption(e.ed02, 384, t <= 100 ? 255 : 455 - 2 * t);
    blit_side_panels();
    // Follows the side panels so that the whole screen darkens, from 5 at t = 3001 to 255 at 3051.
    // The mask keeps the alpha and turns the white to black.
    if (e.state == 111) draw_black(0, 0, 640, 480, alpha_white(std::min(255, 5 * t - 15000)) & 0xff000000);
    if (e.state == 112 || e.state == 113) {
        blit_whole(e.end00, 0, 0);
        const int a = e.state == 112 ? 255 - t : std::min(255, t);
        draw_black(0, 0, 640, 480, alpha_white(a) & 0xff000000);
    }
    EndScene();
    Present();
}

}  // namespace

// The first pass leaves out endings already seen this round, so repeated runs with the same flags
// move on. With only flags 25 and 33 set it gives 8, then 10; once both are seen, the last pass
// ignores the marks and gives 8 again. Ending 1 is also the answer when no rule holds.
int choose_ending_for(const uint8_t flags[100], const uint8_t seen_round[30]) {
    for (const EndingRule& rule : ENDING_RULES)
        if (!seen_round[rule.ending] && rule.holds(flags)) return rule.ending;
    // Flags 33, 75 and 96 each satisfy a rule of their own, so this line gives ending 1 only after
    // 10, 16 and 18 have been seen this round.
    if (flags[16] && flags[33] && (flags[54] || flags[68]) && flags[75] && flags[96] && !seen_round[1]) return 1;
    for (const EndingRule& rule : ENDING_RULES)
        if (rule.holds(flags)) return rule.ending;
    return 1;
}

int choose_ending() { return choose_ending_for(story_flags.flag, system_data.ending_seen_round); }

int mark_ending_seen(uint8_t* first_time, uint8_t* cycle_complete) {
    system_data.endings_reached += 1;
    // Chosen before the marks are set, because the choice reads the round's marks and would pass
    // over an ending just marked.
    const int n = choose_ending();
    *first_time = system_data.ending_seen[n] == 0;
    system_data.ending_seen_round[n] = 1;
    system_data.ending_seen[n] = 1;
    // A damaged progress file may hold more marks than there are endings: the cycle
    // closes at 18 or more.
    const int seen = int(std::count_if(std::begin(system_data.ending_seen_round),
                                       std::end(system_data.ending_seen_round), [](uint8_t b) { return b != 0; }));
    *cycle_complete = 0;
    // The count includes the ending just marked, so the eighteenth different one closes the cycle
    // itself. Only the round's marks are cleared; ending_seen stays, so known endings do not count
    // as first-time again.
    if (seen >= 18) {
        std::fill(std::begin(system_data.ending_seen_round), std::end(system_data.ending_seen_round), uint8_t(0));
        *cycle_complete = 1;
    }
    return n;
}

void run_ending() {
    if (scene_first_frame) load_ending();
    read_menu_keys(&e.keys, false);
    draw_ending();
    if (!e.leaving) step_sequence();
    // Tested again because step_sequence may have just begun leaving, and Z would then start the
    // fade a second time.
    if (!e.leaving) {
        // The timer advances after the step, so a scene whose timer was reset to 0 is first drawn
        // with 1.
        if (e.state >= 10 && !e.cycle_complete && pressed(e.keys.z)) fade_out_and_leave();
        else ++e.timer;
    }
    ++e.roll;
    // Waits for the cover to finish, so the pictures are released only when they are no longer
    // drawn.
    if (e.leaving && !transition_running) leave_ending();
    end_screen_frame();
}

void release_ending_pictures() {
    for (Surface*& s : ending_record.bgp_ed) release(s);
    release(ending_record.bgp_ed08);
    release(ending_record.ed01);
    release(ending_record.ed02);
    release(ending_record.ed04);
    release(ending_record.endroll);
    release(ending_record.caption);
    release(ending_record.picture);
    release(ending_record.end00);
    release(ending_record.end00tex);
}
