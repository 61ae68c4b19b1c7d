// Backgrounds: two-piece copies that wrap vertically, shifted by parallax and shake;
// cloud planes through the camera; black overlays; the fourth stage's streaks.
#include "stages/background.h"

#include <algorithm>

#include "frame/core/maths.h"
#include "frame/core/scene_state.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"

namespace {

// The divisor is 2 at pan 0, 3 at pan 320 and 4 at pan 640, so the pictures follow the player less
// the further the panorama has moved.
constexpr float PAN_DIVISOR_STEP = 0.003125f;     // 2 + scroll_y2 / 320
constexpr float PAN_DIVISOR_BASE = 2.0f;
constexpr float PAN_DIVISOR_FIXED = 3.0f;
constexpr float PAN_DIVISOR_EASE = 0.0025f;
constexpr float FADE_IN_STEP = 0.004166667f;      // 1 / 240
constexpr float FADE_OUT_STEP = 0.0020833334f;    // 1 / 480
constexpr float STREAK_DARKNESS = 0.005f;         // 1 / 200
constexpr float SHADE_SCALE = 150.0f;
constexpr uint32_t STREAK_COLOUR = 0xC8FFFFFFu;

// Field edges on the screen and the picture size.
constexpr int FIELD_LEFT = 120;
constexpr int FIELD_RIGHT = 520;
constexpr int PICTURE_W = 640;
constexpr int PICTURE_H = 480;

// Which background surface is the old (scrolling away) and the new (coming in) piece.
struct PicturePair {
    int old_slot;
    int new_slot;
};

Surface* background(int slot) {
    // A slot outside the table gives null, which blit passes over, so a missing picture leaves its
    // area undrawn.
    if (slot < 0 || slot >= 9) return nullptr;
    return stage_textures.background_surfaces[slot];
}

// A 1:1 copy; an empty or inverted source copies nothing.
void blit(Surface* s, int x, int y, int left, int top, int right, int bottom) {
    if (s == nullptr || right <= left || bottom <= top) return;
    s->Blit(x, y, left, top, right, bottom);
}

// The usual pair of pieces: old below y, new above it, source columns left..right.
void blit_pair(PicturePair pair, int y, int left, int right, int new_right) {
    // With y = 100, rows 0..380 of the old picture land on screen rows 100..480, and rows 380..480
    // of the new one fill 0..100 above them. At y = 0 the second copy is empty and blit drops it.
    blit(background(pair.old_slot), FIELD_LEFT, y, left, 0, right, PICTURE_H - y);
    blit(background(pair.new_slot), FIELD_LEFT, 0, left, PICTURE_H - y, new_right, PICTURE_H);
}

// A black overlay over the play field from a small patch of the fade texture.
void draw_overlay(int left, int top, int right, int bottom, int alpha, uint32_t rgb) {
    if (black_texture == nullptr) return;
    LunaRect dst{static_cast<float>(FIELD_LEFT), 0.0f, static_cast<float>(FIELD_RIGHT), static_cast<float>(PICTURE_H)};
    LunaRect src{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                 static_cast<float>(bottom)};
    // alpha has to lie in 0..255 and rgb has to leave its top byte clear, because the two are
    // simply added; a negative alpha would turn into a large one.
    uint32_t colour = (static_cast<uint32_t>(alpha) << 24) + rgb;
    black_texture->Draw(dst, 0.0f, src, colour, BLEND_ALPHA);
}

// The player's distance from the screen centre over the divisor, as a real.
float parallax_shift() { return (320.0f - players[0].x) / parallax_divisor; }

// Horizontal offset of the pictures: parallax, the second scroll's pan and shake.
int picture_offset(bool second_scroll) {
    int32_t p = ftrunc(parallax_shift());
    int32_t o = second_scroll ? scroll_y2 - p : -p;
    // The shake flips sides every three frames: shake 12 moves the pictures 4 columns one way,
    // then 4 the other. Values of 1 and 2 divide to 0 and move nothing.
    if (shake > 0) {
        if ((frame_count / 3) % 2 == 0) o += shake / 3;
        else o -= shake / 3;
    }
    return o;
}

// ---- clouds -----------------------------------------------------------------

void draw_plane(int plane, float h, const float* v, float u) {
    Model* m = stage_textures.cloud_planes[plane];
    if (m == nullptr) return;
    m->ResetTransform();
    m->SetPosition(0.0f, h, 10.0f);
    // A null v makes no vertical offset call at all, whereas &NO_ROLL sets an offset of 0
    // explicitly.
    if (v != nullptr) m->SetTextureOffsetV(*v, -1);
    m->SetTextureOffsetU(u, -1);
    m->UpdateTransform(0);
    m->Render();
}

constexpr int PLANE_A = 0;
constexpr int PLANE_B = 1;

// Turns the pixel shift into a fraction of a 640-pixel width, the unit of the texture offset: 64
// pixels become 0.1.
float player_drift() { return parallax_shift() * (1.0f / 640.0f); }

// One texture width every period frames, shifted with the player.
float drift(int period, float factor) { return static_cast<float>(frame_count % period) * factor - player_drift(); }
// The factor is the reciprocal of the period, so the first term climbs from 0 to just below 1 and
// starts again: frame 960 gives 0.25, frame 3840 gives 0. Change both numbers together.
float drift_3840() { return drift(3840, 1.0f / 3840.0f); }
float drift_2400() { return drift(2400, 1.0f / 2400.0f); }
float drift_3600() { return drift(3600, 1.0f / 3600.0f); }
float drift_960() { return drift(960, 1.0f / 960.0f); }

// One texture height per picture height, in step with the pictures.
float roll(float factor) {
    // Callers pass one over the wrap of their stage's scroll, so the roll completes one texture
    // height exactly when scroll_y wraps: 120 of 480 gives -0.25.
    float r = static_cast<float>(scroll_y) * factor;
    if (r > 1.0f) r -= 1.0f;
    return -r;
}

constexpr float NO_ROLL = 0.0f;

// A layer coming down into view from above the screen.
float coming_in() { return 240.0f - 0.25f * static_cast<float>(scroll_y); }

// ---- per-stage pictures -------------------------------------------------------

PicturePair stage1_pair(int phase) {
    // Equal slots loop one picture; different slots bring the new one in over one pass of the
    // scroll. The phase has to change at the wrap: at the end of phase 1 picture 1 nearly fills
    // the screen, and phase 2 carries on with it alone. A change halfway would make the picture
    // jump. The other stages' tables work the same way.
    switch (phase) {
    case 0: return {0, 0};
    case 1: return {0, 1};
    case 2: return {1, 1};
    case 3: return {1, 2};
    default: return {2, 2};
    }
}

PicturePair stage2_pair(int phase) {
    switch (phase) {
    case 1: return {0, 1};
    case 2: return {1, 2};
    case 3: return {2, 2};
    case 4: return {2, 3};
    case 5: return {3, 3};
    default: return {0, 0};
    }
}

// Phases 30 to 35 fall to the default here: the main picture stays 0 while only the neighbour on
// its right changes.
PicturePair stage3_main_pair(int phase) {
    switch (phase) {
    case 50: return {0, 8};
    case 51: return {8, 8};
    case 40: return {8, 6};
    case 41: return {6, 7};
    case 42:
    case 43:
    case 44:
    case 45: return {7, 7};
    default: return {0, 0};
    }
}

// The counterpart of stage3_main_pair, read with the same phase. Phases 40 to 45, 50 and 51 keep
// neighbour 1.
PicturePair stage3_neighbour_pair(int phase) {
    switch (phase) {
    case 30: return {1, 2};
    case 31: return {2, 3};
    case 32: return {3, 3};
    case 33: return {3, 4};
    case 34: return {4, 5};
    case 35: return {5, 5};
    default: return {1, 1};
    }
}

PicturePair stage5_pair(int phase) {
    switch (phase) {
    case 0: return {0, 0};
    case 1: return {0, 1};
    case 2: return {1, 2};
    case 3:
    case 4: return {2, 2};
    case 5: return {2, 3};
    case 6: return {3, 4};
    default: return {4, 4};
    }
}

}  // namespace

void draw_background_stage1(int o) {
    blit_pair(stage1_pair(background_phase), scroll_y, o + FIELD_LEFT, o + FIELD_RIGHT, o + FIELD_RIGHT);
    draw_clouds_stage1();
    if (frame_count < 500) {
        // Drops by 10 every five frames: 255 at frame 0, 245 at frame 5, 5 at frame 125. From
        // frame 130 the difference is negative, and the clamp keeps it from wrapping into an
        // opaque overlay.
        int alpha = std::max(255 - 10 * (frame_count / 5), 0);
        draw_overlay(128, 192, 150, 242, alpha, 0xFFFFFF);
    }
}

void draw_background_stage2(int o) {
    // The scroll runs to 960 but the picture is 480 high, so halving keeps y in 0..479 and ends
    // one pass of the picture exactly at the wrap.
    int y = scroll_y / 2;
    blit_pair(stage2_pair(background_phase), y, o + FIELD_LEFT, o + FIELD_RIGHT, o + FIELD_RIGHT);
    if (background_phase != 4 && background_phase != 5) return;
    draw_clouds_stage2();
    int alpha = 160;
    // The overlay darkens in four steps as the new picture comes down, for example 80 at y = 130,
    // and reaches the 160 that phase 5 keeps.
    if (background_phase == 4) alpha = y < 120 ? 40 : (y < 240 ? 80 : (y < 360 ? 120 : 160));
    draw_overlay(128, 128, 150, 150, alpha, 0xFFFFFF);
}

void draw_background_stage3(int o) {
    const int y = scroll_y;
    // Cut at the picture's last column; the neighbour below fills the rest. With o = 200 the main
    // picture gives columns 320..640 for screen 120..440, and the neighbour's columns 0..80 cover
    // 440..520.
    const int r = std::min(o + FIELD_RIGHT, PICTURE_W);
    blit_pair(stage3_main_pair(background_phase), y, o + FIELD_LEFT, r, r);

    // The next picture of the panorama, right of where the main one ends.
    const int w = PICTURE_W - o;
    const PicturePair n = stage3_neighbour_pair(background_phase);
    // w is the screen column where the main picture ends. When it is negative, the copy starts at
    // screen column 0 and skips the first -w source columns instead. For o up to 120, src_right is
    // 0 or less and blit draws no neighbour.
    const int dst_x = w >= 0 ? w : 0;
    const int src_left = w >= 0 ? 0 : -w;
    const int src_right = FIELD_RIGHT - w;
    blit(background(n.old_slot), dst_x, y, src_left, 0, src_right, PICTURE_H - y);
    blit(background(n.new_slot), dst_x, 0, src_left, PICTURE_H - y, src_right, PICTURE_H);

    if (background_phase == 33 && scroll_y > 240) {
        // Rounding down to a multiple of 12 makes the shade change in visible steps: scroll_y 360
        // gives 75, drawn as 72.
        int32_t v = ftrunc(static_cast<float>(scroll_y - 240) * FADE_IN_STEP * SHADE_SCALE);
        draw_overlay(128, 192, 150, 242, 12 * (v / 12), 0xFFFFF0);
    } else if (background_phase == 34) {
        // The shade recedes with the scroll in steps of 15: 200 is drawn as 195 at scroll 0, and
        // 125 as 120 at scroll 240.
        int32_t v = ftrunc(200.0f - static_cast<float>(scroll_y) * FADE_OUT_STEP * SHADE_SCALE);
        draw_overlay(128, 192, 150, 242, 15 * (v / 15), 0xFFFFF0);
    }
}

void draw_background_stage4(int o) {
    const int y = scroll_y;
    // Keeps the left source column from going below 0: o = -150 gives a = -120 and so column 0.
    const int a = std::max(o, -FIELD_LEFT);
    const int b = std::min(o, FIELD_LEFT);
    Surface* s = background(0);
    blit(s, FIELD_LEFT, y, a + FIELD_LEFT, 0, b + FIELD_RIGHT, PICTURE_H - y);
    blit(s, FIELD_LEFT, 0, a + FIELD_LEFT, PICTURE_H - y, a + FIELD_RIGHT, PICTURE_H);
    // The sky darkens with the number of streaks: 100 of them give 0.5 * 150 = 75.
    int32_t alpha = ftrunc(static_cast<float>(streak_count) * STREAK_DARKNESS * SHADE_SCALE);
    draw_overlay(128, 192, 150, 242, alpha, 0xC8C8C8);
}

void draw_background_stage5(int o) {
    blit_pair(stage5_pair(background_phase), scroll_y / 2, o + FIELD_LEFT, o + FIELD_RIGHT, o + FIELD_RIGHT);
    draw_clouds_stage5();
    // Starts at 50 and gains 1 every 80 frames, reaching its limit of 150 at frame 8000.
    int alpha = std::min(frame_count / 80 + 50, 150);
    draw_overlay(192, 128, 222, 158, alpha, 0xFFFFFF);
}

namespace {

void draw_streaks() {
    Begin2DPrimitives(BLEND_ALPHA);
    // At most 200 streaks are drawn, however high the count. Each is two parallel lines one pixel
    // apart, which makes it look thicker.
    int n = std::min(streak_count, 200);
    for (int i = 0; i < n; ++i) {
        float x = streak_points[i].x;
        float y = streak_points[i].y;
        DrawLine2D(x, y, x + 5.0f, y + 20.0f, STREAK_COLOUR);
        DrawLine2D(x + 1.0f, y, x + 6.0f, y + 20.0f, STREAK_COLOUR);
    }
    End2DPrimitives();
}

// ---- scroll -------------------------------------------------------------------

int stage2_step(int phase) { return phase >= 0 && phase <= 2 ? 2 : 1; }

int stage3_step(int phase) {
    switch (phase) {
    case 35:
    case 43: return 6;
    case 34:
    case 42: return 5;
    case 32: return 3;
    case 44: return 7;
    case 45: return 8;
    default: return 4;
    }
}

int stage5_step(int phase) {
    // The bounds test must match the table's length; a phase outside 0..9 scrolls by 1.
    static const int steps[10] = {3, 5, 4, 1, 2, 3, 4, 6, 8, 12};
    return phase >= 0 && phase < 10 ? steps[phase] : 1;
}

void pan_divisor_from_pan() { parallax_divisor = static_cast<float>(scroll_y2) * PAN_DIVISOR_STEP + PAN_DIVISOR_BASE; }

// Third stage: the panorama pans with the sections, the divisor follows the pan.
void update_stage3_pan() {
    int section = stage_section;
    if (section == 16) {
        // Section 16 holds the pan for its first 400 frames, then behaves as section 18 and moves
        // it one pixel a frame towards 640.
        if (frame_count <= 400) {
            pan_divisor_from_pan();
            return;
        }
        section = 18;
    }
    switch (section) {
    case 18:
    case 20:
    case 24:
        if (scroll_y2 < 640) scroll_y2 += 1;
        break;
    case 23:
        if (scroll_y2 > 0) scroll_y2 -= 1;
        // Returns here so that the pan formula at the end does not replace the fixed divisor while
        // the pan runs back to 0.
        parallax_divisor = PAN_DIVISOR_FIXED;
        return;
    case 21:
    case 22:
        // Closes in on 320 from either side and stops there, where the formula gives 3, the same
        // as PAN_DIVISOR_FIXED, so a later switch to the fixed divisor causes no jump.
        if (scroll_y2 > 320) scroll_y2 -= 1;
        else if (scroll_y2 < 320) scroll_y2 += 1;
        break;
    case 25: parallax_divisor = PAN_DIVISOR_FIXED; return;
    case 29:
        // Eases the divisor down to about 2, which takes some 400 frames from 3. The early return
        // keeps the formula from undoing it.
        if (parallax_divisor > 2.0f) parallax_divisor -= PAN_DIVISOR_EASE;
        return;
    default: break;
    }
    pan_divisor_from_pan();
}

void scroll_by(int step, int wrap) {
    // Subtracting the wrap, rather than resetting to 0, keeps the overshoot and the motion even:
    // 955 + 12 becomes 7. One subtraction is enough as long as the step is smaller than the wrap.
    scroll_y += step;
    if (scroll_y >= wrap) scroll_y -= wrap;
}

}  // namespace

void scroll_background_by_one() { scroll_by(1, 480); }
void scroll_background_stage2() { scroll_by(stage2_step(background_phase), 960); }
void scroll_background_stage3() {
    scroll_by(stage3_step(background_phase), 480);
    update_stage3_pan();
}
void scroll_background_stage5() { scroll_by(stage5_step(background_phase), 960); }

void draw_stage_background(BackgroundDraw draw, bool second_scroll) {
    // The streaks are drawn for every stage, after its pictures and overlays; a streak_count of 0
    // is what keeps them off the screen.
    const int o = picture_offset(second_scroll);
    if (draw != nullptr) draw(o);
    draw_streaks();
}

void draw_clouds_stage1() {
    switch (background_phase) {
    // The plane sinks as the scroll advances, down to -239 at scroll 479, and phase 4 then draws
    // no clouds.
    case 3: draw_plane(PLANE_A, static_cast<float>(-(scroll_y / 2)), &NO_ROLL, drift_3840()); break;
    case 4: break;
    default: {
        const float v = roll(1.0f / 480.0f);
        draw_plane(PLANE_A, 0.0f, &v, drift_3840());
        if (background_phase == 1)
            draw_plane(PLANE_B, -0.5f * static_cast<float>(frame_count), nullptr, -player_drift());
        break;
    }
    }
}

void draw_clouds_stage2() {
    if (background_phase == 4) {
        // The height falls from 240 at scroll 0 to almost 0 at 959, so phase 5 can take over at
        // height 0 with its roll also starting from 0.
        draw_plane(PLANE_A, coming_in(), &NO_ROLL, drift_3840());
    } else if (background_phase == 5) {
        const float v = roll(1.0f / 960.0f);
        draw_plane(PLANE_A, 0.0f, &v, drift_3840());
    }
}

void draw_clouds_stage5() {
    const int phase = background_phase;
    // Phases 2 and 3 draw no clouds. Phase 5 lowers plane B while plane A already rolls in place;
    // from phase 6 both roll.
    const float v = roll(1.0f / 960.0f);
    switch (phase) {
    case 0: draw_plane(PLANE_A, 0.0f, &v, drift_2400()); break;
    case 1: draw_plane(PLANE_A, -0.25f * static_cast<float>(scroll_y), &NO_ROLL, drift_2400()); break;
    case 4: draw_plane(PLANE_A, coming_in(), &NO_ROLL, drift_960()); break;
    case 5:
        draw_plane(PLANE_B, coming_in(), &NO_ROLL, drift_3600());
        draw_plane(PLANE_A, 0.0f, &v, drift_960());
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        draw_plane(PLANE_B, 0.0f, &v, drift_3600());
        draw_plane(PLANE_A, 0.0f, &v, drift_960());
        break;
    default: break;
    }
}
