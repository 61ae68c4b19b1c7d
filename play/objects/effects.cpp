// Visual effects.
#include "play/objects/effects.h"

#include "frame/core/settings.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/draw_util.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "sound/sound.h"

// Keeps the visual effects in one list, from explosions to banners and score numbers, and runs
// each by its type and frame count. spawn_effect adds one with a start scale and layer from
// spawn_rule, update_effects steps it and removes it when it is over, and draw_effects draws one
// layer in list order. Blasts and flame clouds also act on play: their steps add attack areas to
// player_attacks and hazards to enemy_bullets. Stepping and drawing share the frame numbers, so a
// changed lifetime must be matched in the drawing.
std::vector<Effect> effects;

namespace {

bool quiet_notices() { return config.extra_options && config.suppress_messages; }

// How a type starts. front means the front of the list, which is drawn first and so lies under the
// later effects of its layer.
struct SpawnRule {
    int layer;
    float scale;
    bool front;
};

// clang-format off
bool spawn_rule(int type, SpawnRule* r) {
    if (type >= EFFECT_SCORE_NUMBER) { *r = {1, 2.0f, false}; return true; }
    switch (type) {
    case EFFECT_SMALL_PUFF: case EFFECT_LARGE_PUFF: *r = {-1, 1.0f, true}; return true;
    case EFFECT_ROCKET_TRAIL: case EFFECT_TRAIL_PUFF: case EFFECT_EXHAUST_PUFF: *r = {0, 1.0f, true}; return true;
    case EFFECT_EXPLOSION: case EFFECT_FRAGMENT: case EFFECT_HIT_SPARK: case EFFECT_BULLET_SPARKLE:
        *r = {0, 1.0f, false}; return true;
    case EFFECT_SMALL_ROCKET_BLAST: case EFFECT_LARGE_ROCKET_BLAST: case EFFECT_ENEMY_BLAST:
    case EFFECT_SMALL_FLAME_CLOUD: case EFFECT_LARGE_FLAME_CLOUD:
        *r = {0, 0.5f, false}; return true;
    case EFFECT_LARGE_ENEMY_BLAST: *r = {1, 0.5f, false}; return true;
    case EFFECT_SHRINKING_FLASH: *r = {0, 0.9f, false}; return true;
    case EFFECT_LEVEL2_NOTICE: case EFFECT_LEVEL3_NOTICE: case EFFECT_LEVEL4_NOTICE: case EFFECT_LEVEL5_NOTICE:
    case EFFECT_LEVEL6_NOTICE: case EFFECT_LEVEL7_NOTICE: case EFFECT_LEVEL8_NOTICE:
    case EFFECT_MISSION_CLEAR_BANNER: case EFFECT_EXTRA_LIFE_BANNER: case EFFECT_FORM_BONUS_BANNER:
    case EFFECT_BOSS_BONUS_BANNER: case EFFECT_MISSION_FAILED_BANNER: case EFFECT_NOTICE_BAND:
        *r = {1, 2.0f, false}; return true;
    case EFFECT_PLAYER_MARKER: *r = {1, 1.0f, false}; return true;
    // *r stays unwritten for a type that can't be spawned. The quiet notice forms are among these:
    // they are reached only through the ordinary types, which spawn_effect converts after this
    // lookup.
    default: return false;
    }
}
// clang-format on

// The blast areas of rockets and the hazard areas of enemy blasts last one frame.
void add_blast_area(const Effect& e, int type, float radius) {
    PlayerAttack a;
    a.type = type;
    a.owner = e.param;
    // A blast deals its 20 only on even frames; the area of an odd frame is still added, with
    // damage 0.
    a.damage = (e.frame % 2 == 0) ? 20 : 0;
    a.x = e.x;
    a.y = e.y;
    a.shape = HitShape{0.0f, 0.0f, radius};
    player_attacks.push_back(a);
}

void add_hazard(const Effect& e, float radius) {
    EnemyBullet b;
    b.type = BULLET_HAZARD;
    b.x = e.x;
    b.y = e.y;
    b.shape = HitShape{0.0f, 0.0f, radius};
    enemy_bullets.push_back(b);
}

// Blasts 20 to 23; true when the blast is over.
bool step_blast(Effect& e) {
    if (e.frame % 5 == 0) e.angle = RandFloat(-PI_F, PI_F);
    // The blast grows from 0.5 by 0.1 a frame, flickers in size at full scale until this frame,
    // then shrinks by 0.05 a frame. Areas are added only between growth and shrinking, so the
    // start and the end of the picture touch nothing.
    const int active_until = (e.type == EFFECT_SMALL_ROCKET_BLAST || e.type == EFFECT_ENEMY_BLAST) ? 50 : 120;
    if (e.frame < active_until) {
        if (e.scale < 1.0f) {
            e.scale = e.scale + 0.1f;
        } else if (e.frame % 3 == 0) {
            e.scale = (e.type == EFFECT_SMALL_ROCKET_BLAST) ? RandFloat(1.0f, 1.5f) : RandFloat(1.0f, 1.1f);
        }
        // The radii are fixed and ignore the flicker. At scale 1 the pictures reach 50 or 100 from
        // the centre, against areas of 50 and 80 for the rockets and 40 and 80 for the enemy
        // blasts.
        if (e.scale >= 1.0f) {
            switch (e.type) {
            case EFFECT_SMALL_ROCKET_BLAST: add_blast_area(e, ATTACK_SMALL_BLAST, 50.0f); break;
            case EFFECT_LARGE_ROCKET_BLAST: add_blast_area(e, ATTACK_LARGE_BLAST, 80.0f); break;
            case EFFECT_LARGE_ENEMY_BLAST:
                // Hazards come on even frames 12 to 98 here, and 12 to 38 for the smaller blast,
                // which leaves the first frames without one.
                if (e.frame % 2 == 0 && e.frame > 10 && e.frame < 100) add_hazard(e, 80.0f);
                break;
            default:
                if (e.frame % 2 == 0 && e.frame > 10 && e.frame < 40) add_hazard(e, 40.0f);
                break;
            }
        }
        return false;
    }
    e.scale = e.scale - 0.05f;
    return e.scale <= 0.0f;
}

void drift(Effect& e, float step) {
    e.x = e.x + fmul(step, fcos(e.angle));
    e.y = e.y + fmul(step, fsin(e.angle));
}

void shrink_notice(Effect& e) {
    if (e.scale > 1.0f) e.scale = e.scale - 0.1f;
}

// One effect's own step; true when it is removed.
// clang-format off
bool step_effect(Effect& e) {
    const int f = e.frame;
    switch (e.type) {
    case EFFECT_SMALL_PUFF: case EFFECT_LARGE_PUFF:
        e.alpha -= 0.03f; e.scale += 0.05f;
        return e.alpha <= 0.0f;
    case EFFECT_EXPLOSION:
        // alpha serves as a lifetime even though the drawing of this type ignores it. An explosion
        // goes at its 29th step, so f reaches 28 and f / 4 reaches cell 7. A slower fade would run
        // on to cells past that one.
        e.alpha -= 0.035f; e.scale += 0.02f;
        return e.alpha <= 0.0f;
    case EFFECT_ROCKET_TRAIL:
        e.alpha -= 0.05f; e.scale += 0.05f;
        return e.alpha <= 0.0f;
    case EFFECT_TRAIL_PUFF:
        e.scale += 0.03f;
        return f > 38;
    case EFFECT_EXHAUST_PUFF:
        e.alpha -= 0.075f; e.scale += 0.075f;
        return e.alpha <= 0.0f;
    case EFFECT_FRAGMENT:
        drift(e, 3.0f);
        e.alpha -= 0.02f; e.scale += 0.015f;
        return e.alpha <= 0.0f;
    case EFFECT_HIT_SPARK:
        return f >= 5;
    case EFFECT_SMALL_ROCKET_BLAST: case EFFECT_LARGE_ROCKET_BLAST: case EFFECT_LARGE_ENEMY_BLAST:
    case EFFECT_ENEMY_BLAST:
        return step_blast(e);
    case EFFECT_BULLET_SPARKLE:
        e.scale -= 0.025f;
        // Rises by 2 at frame 0, slows to a stop at frame 16 and then sinks, by 1 at frame 24. The
        // random start frame varies this path.
        e.y = e.y - (2.0f - static_cast<float>(f) * 0.125f);
        return e.scale <= 0.0f;
    case EFFECT_LEVEL2_NOTICE: case EFFECT_LEVEL3_NOTICE: case EFFECT_LEVEL4_NOTICE: case EFFECT_LEVEL5_NOTICE:
    case EFFECT_LEVEL6_NOTICE: case EFFECT_LEVEL7_NOTICE: case EFFECT_LEVEL8_NOTICE:
        // The test is for one exact frame, so the count must reach it step by step; a notice
        // started past 70 would stay for good. At 70 its drawn half height, 70 - f, is just 0.
        shrink_notice(e); return f == 70;
    case EFFECT_QUIET_LEVEL2_NOTICE: case EFFECT_QUIET_LEVEL3_NOTICE: case EFFECT_QUIET_LEVEL4_NOTICE:
    case EFFECT_QUIET_LEVEL5_NOTICE: case EFFECT_QUIET_LEVEL6_NOTICE: case EFFECT_QUIET_LEVEL7_NOTICE:
    case EFFECT_QUIET_LEVEL8_NOTICE:
        shrink_notice(e); return f == 50;
    case EFFECT_MISSION_CLEAR_BANNER: case EFFECT_FORM_BONUS_BANNER: case EFFECT_BOSS_BONUS_BANNER:
    case EFFECT_MISSION_FAILED_BANNER:
        shrink_notice(e); return f > 120;
    case EFFECT_EXTRA_LIFE_BANNER:
        shrink_notice(e); return f == 124;
    case EFFECT_NOTICE_BAND:
        shrink_notice(e); return f > 90;
    case EFFECT_QUIET_NOTICE_BAND:
        shrink_notice(e); return f > 60;
    case EFFECT_PLAYER_MARKER:
        // Follows the aircraft, so the position given at the spawn is replaced on the first step.
        // The beep sounds seven times, at frames 0, 8 and so on to 48.
        e.x = players[0].x;
        e.y = players[0].y;
        if (f < 50 && f % 8 == 0) play_se(SE_BEEP);
        return f == 70;
    case EFFECT_SMALL_FLAME_CLOUD:
        drift(e, 5.0f);
        e.alpha -= 0.025f; e.scale += 0.02f;
        // The fade is tested before the hazard, so a cloud that is over adds none. The radius
        // follows the growing scale: about 15 at frame 0 and 21 at frame 28.
        if (e.alpha <= 0.0f) return true;
        if (f % 2 == 0 && f < 30) add_hazard(e, (e.scale + 1.0f) * 10.0f);
        return false;
    case EFFECT_LARGE_FLAME_CLOUD:
        drift(e, 7.0f);
        e.alpha -= 0.02f; e.scale += 0.02f;
        if (e.alpha <= 0.0f) return true;
        if (f % 2 == 0 && f < 50) add_hazard(e, (e.scale + 1.0f) * 15.0f);
        return false;
    case EFFECT_SHRINKING_FLASH:
        e.alpha -= 0.03f; e.scale -= 0.015f;
        return e.alpha <= 0.0f;
    // Score numbers come here; update_effects shrinks and ends them.
    default:
        return false;
    }
}
// clang-format on

int scaled(float scale, int k) { return ftrunc(scale * static_cast<float>(k)); }

void draw_score_number(const Effect& e, Texture* sheet) {
    // The type itself carries the number: 1500 shows 500.
    const int n = e.type - EFFECT_SCORE_NUMBER;
    const int d = count_digits(n);
    const int f = e.frame;
    const int cx = ftrunc(e.x);
    const int cy = ftrunc(e.y);
    int a, b, dw, end_gap, digit_gap;
    // Before frame 100 the sizes follow the shrinking scale; from then on the frame count widens
    // and flattens the number, and b = 121 - f reaches 0 at 121, the last frame drawn.
    if (f < 100) {
        a = scaled(e.scale, 36);
        b = scaled(e.scale, 21);
        dw = scaled(e.scale, 15);
        end_gap = digit_gap = scaled(e.scale, 12);
    } else {
        a = 36 + (f - 100) / 2;
        b = 121 - f;
        dw = 15 + (f - 100) / 2;
        const float half = static_cast<float>(f - 100) * 0.5f;
        end_gap = ftrunc((half + 15.0f) * 0.8f);
        digit_gap = 15 + ftrunc(half * 0.8f);
    }
    const uint32_t white = 0xFFFFFFFFu;
    draw_centred(sheet, cx - end_gap * (d + 3), cy, a, b, 250, 475, 309, 509, white);
    draw_centred(sheet, cx + end_gap * (d + 3), cy, a, b, 310, 475, 369, 509, white);
    // Digits sit two gaps apart around the centre, the right one first: three digits use m = 2, 0,
    // -2, so with a gap of 12 they stand at +24, 0 and -24.
    int m = d - 1;
    for (int k = 1; k <= d; ++k, m -= 2) {
        const int g = digit_at(n, k);
        draw_centred(sheet, cx + digit_gap * m, cy, dw, b, float(25 * g), 475, float(25 * g + 24), 509, white);
    }
}

// Banners 61 to 65: they stretch and flatten away after frame 100.
void banner_size(const Effect& e, int* hw, int* hh) {
    // The two forms join within a pixel: frame 100 gives 180 x 25. The banner is last drawn at
    // frame 121, when hh is still 4.
    if (e.frame < 100) {
        *hw = scaled(e.scale, 180);
        *hh = scaled(e.scale, 25);
    } else {
        *hw = 2 * e.frame - 20;
        *hh = 125 - e.frame;
    }
}

uint32_t grey(int v) {
    // Without the clamp a value over 255 would carry into the next colour channel. 95 gives
    // 0xFF5F5F5F.
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    return 0xFF000000u + static_cast<uint32_t>(v) * 0x010101u;
}

void draw_one(const Effect& e) {
    const StageTextures& t = stage_textures;
    const int f = e.frame;
    // Effects drawn at cxs move with the scrolling field; those at cx0 and the score numbers keep
    // screen positions, so pos must be given to spawn_effect in the matching form.
    const int cxs = ftrunc(scroll_x + e.x);  // with scroll
    const int cx0 = ftrunc(e.x);             // without scroll
    const int cy = ftrunc(e.y);
    const int angle = RadianToAngle(e.angle);
    const uint32_t white = 0xFFFFFFFFu;
    int h;
    switch (e.type) {
    case EFFECT_EXPLOSION:
        h = scaled(e.scale, 40);
        draw_centred_rotated(t.effect_texture, cxs, cy, h, h, float(64 * (f / 4)), 0, float(64 * (f / 4) + 63), 63,
                             angle, white);
        break;
    case EFFECT_FRAGMENT:
        h = scaled(e.scale, 40);
        // Spins by 75 degrees a frame and leaves e.angle out, since that holds the drift
        // direction. The modulo keeps the turn under 360: frame 5 gives 15.
        draw_centred_rotated(t.effect_texture, cxs, cy, h, h, float(64 * (f / 7)), 0, float(64 * (f / 7) + 63), 63,
                             DegreeToAngle(static_cast<float>((75 * f) % 360)), white);
        break;
    case EFFECT_SMALL_PUFF:
    case EFFECT_LARGE_PUFF:
        h = scaled(e.scale, e.type == EFFECT_SMALL_PUFF ? 20 : 30);
        draw_centred_rotated(t.effect_texture, cxs, cy, h, h, float(64 * (f / 5)), 64, float(64 * (f / 5) + 63), 127,
                             angle, white);
        break;
    case EFFECT_ROCKET_TRAIL:
    case EFFECT_EXHAUST_PUFF:
        h = scaled(e.scale, e.type == EFFECT_ROCKET_TRAIL ? 20 : 15);
        draw_centred_rotated(t.effect_texture, cxs, cy, h, h, float(64 * (f / 3)), 128, float(64 * (f / 3) + 63), 191,
                             angle, white);
        break;
    case EFFECT_TRAIL_PUFF:
        h = scaled(e.scale, 20);
        draw_centred_rotated(t.effect_texture, cxs, cy, h, h, float(64 * (f / 5)), 128, float(64 * (f / 5) + 63), 191,
                             angle, white);
        break;
    case EFFECT_SMALL_ROCKET_BLAST: {
        const int c = (f / 4) % 2;
        h = scaled(e.scale, 50);
        draw_centred_rotated(t.effect_texture, cxs, cy, h, h, float(100 * c), 192, float(100 * c + 99), 291, angle,
                             white);
        break;
    }
    case EFFECT_LARGE_ROCKET_BLAST:
    case EFFECT_LARGE_ENEMY_BLAST:
    case EFFECT_ENEMY_BLAST: {
        const int c = (f / 4) % 2;
        const float top = e.type == EFFECT_LARGE_ROCKET_BLAST ? 192.0f : 342.0f;
        h = scaled(e.scale, e.type == EFFECT_ENEMY_BLAST ? 50 : 100);
        draw_centred_rotated(t.effect_texture, cxs, cy, h, h, float(150 * c + 200), top, float(150 * c + 349),
                             top + 149.0f, angle, white);
        break;
    }
    case EFFECT_HIT_SPARK: {
        const bool odd = (f % 2) != 0;
        h = scaled(e.scale, odd ? 40 : 25);
        const uint32_t a = static_cast<uint32_t>(ftrunc(e.alpha * 255.0f)) << 24;
        draw_centred_rotated(t.picture_texture, cxs, cy, h, h, 360, 370, 439, 449, angle,
                             a | (odd ? 0xFF9600u : 0xFFFFFFu));
        break;
    }
    case EFFECT_BULLET_SPARKLE: {
        const float xs = scroll_x + e.x;
        const float w = static_cast<float>(8 + ftrunc(4.0f * e.scale));
        const int cell = 40 * ((f / 2) % 7);
        draw_cell(t.stage_title_texture, float(ftrunc(xs - w)), float(ftrunc(e.y - 12.0f)), float(ftrunc(xs + w)),
                  float(ftrunc(e.y + 12.0f)), float(cell), 470, float(cell + 39), 509, white);
        break;
    }
    case EFFECT_LEVEL2_NOTICE:
    case EFFECT_LEVEL3_NOTICE:
    case EFFECT_LEVEL4_NOTICE:
    case EFFECT_LEVEL5_NOTICE:
    case EFFECT_LEVEL6_NOTICE:
    case EFFECT_LEVEL7_NOTICE:
    case EFFECT_LEVEL8_NOTICE:
    case EFFECT_QUIET_LEVEL2_NOTICE:
    case EFFECT_QUIET_LEVEL3_NOTICE:
    case EFFECT_QUIET_LEVEL4_NOTICE:
    case EFFECT_QUIET_LEVEL5_NOTICE:
    case EFFECT_QUIET_LEVEL6_NOTICE:
    case EFFECT_QUIET_LEVEL7_NOTICE:
    case EFFECT_QUIET_LEVEL8_NOTICE: {
        const bool quiet = e.type > 100;
        const int n = e.type - (quiet ? EFFECT_QUIET_LEVEL2_NOTICE : EFFECT_LEVEL2_NOTICE);
        // Seven notices lie four to a row: n = 5 is column 1, row 1, source corner (320, 290).
        const int c = n % 4, r = n / 4;
        float sl = float(60 * c + 260), st = float(50 * r + 240), sr = float(60 * c + 320), sb = float(50 * r + 289);
        // The highest level flickers between its own cell and the one to its right every five
        // frames.
        if (n == 6 && (frame_count / 5) % 2 == 0) {
            sl = 440;
            st = 290;
            sr = 500;
            sb = 339;
        }
        int hw, hh;
        if (!quiet) {
            // The branches join within a pixel: frame 40 gives 36 x 30, and the quiet form gives
            // 24 x 20 at frame 30. The height then falls to 0 on the frame at which the step
            // removes the notice.
            if (f < 40) {
                hw = scaled(e.scale, 36);
                hh = scaled(e.scale, 30);
            } else {
                hw = f - 4;
                hh = 70 - f;
            }
        } else {
            if (f < 30) {
                hw = scaled(e.scale, 24);
                hh = scaled(e.scale, 20);
            } else {
                hw = f - 6;
                hh = 50 - f;
            }
        }
        draw_centred(t.missile_texture, cxs, cy, hw, hh, sl, st, sr, sb, white);
        break;
    }
    case EFFECT_MISSION_CLEAR_BANNER:
    case EFFECT_FORM_BONUS_BANNER:
    case EFFECT_BOSS_BONUS_BANNER:
    case EFFECT_MISSION_FAILED_BANNER: {
        int hw, hh;
        banner_size(e, &hw, &hh);
        if (e.type == EFFECT_MISSION_FAILED_BANNER) {
            draw_centred(t.stage_title_texture, cx0, cy, hw, hh, 0, 260, 359, 309, white);
        } else {
            const float top =
                e.type == EFFECT_MISSION_CLEAR_BANNER ? 425.0f : (e.type == EFFECT_FORM_BONUS_BANNER ? 375.0f : 325.0f);
            draw_centred(t.picture_texture, cx0, cy, hw, hh, 0, top, 359, top + 49.0f, white);
        }
        break;
    }
    case EFFECT_EXTRA_LIFE_BANNER: {
        int hw, hh;
        if (f < 100) {
            hw = scaled(e.scale, 60);
            hh = scaled(e.scale, 12);
        } else {
            hw = f - 40;
            hh = 12 - (f - 100) / 2;
        }
        draw_centred(t.picture_texture, cx0, cy, hw, hh, 200, 240, 319, 264, white);
        break;
    }
    case EFFECT_NOTICE_BAND:
    case EFFECT_QUIET_NOTICE_BAND: {
        const bool quiet = e.type == EFFECT_QUIET_NOTICE_BAND;
        const int until = quiet ? 30 : 50;
        const int w0 = quiet ? 70 : 90, h0 = quiet ? 15 : 20;
        int hw, hh;
        if (f < until) {
            hw = scaled(e.scale, w0);
            hh = scaled(e.scale, h0);
        } else {
            hw = w0 + ftrunc(1.5f * static_cast<float>(f - until));
            hh = h0 - (f - until) / 2;
        }
        draw_centred(t.stage_title_texture, cxs, cy, hw, hh, 0, 310, 179, 349, white);
        break;
    }
    case EFFECT_PLAYER_MARKER:
        if (f <= 50) {
            // Blinks in turns of five frames, counted back from 70 so that the marker is shown at
            // frame 50, where the stretching form takes over from the same 60 x 60.
            if (((70 - f) / 5) % 2 == 0) draw_centred(t.missile_texture, cx0, cy, 60, 60, 390, 150, 479, 239, white);
        } else {
            draw_centred(t.missile_texture, cx0, cy, 3 * (f - 30), 3 * (70 - f), 390, 150, 479, 239, white);
        }
        break;
    case EFFECT_SMALL_FLAME_CLOUD:
    case EFFECT_LARGE_FLAME_CLOUD: {
        const bool small = e.type == EFFECT_SMALL_FLAME_CLOUD;
        const int c = (f / 3) % 2;
        const int base = small ? 30 : 40;
        const int swell = (small ? 10 : 15) * ((f / 5) % 2);
        const int fade_from = small ? 30 : 50;
        // A small cloud darkens in steps instead of turning transparent: 135 at frame 31, then 95
        // from 32 to 39.
        const int v = f <= fade_from ? 255 : 255 - 40 * (f / 8);
        draw_centred(t.missile_texture, cxs, cy, scaled(e.scale, base), scaled(e.scale, base + swell), float(60 * c),
                     100, float(60 * c + 59), 159, grey(v));
        break;
    }
    case EFFECT_SHRINKING_FLASH: {
        const bool even = (f / 3) % 2 == 0;
        h = scaled(e.scale, even ? 40 : 30);
        const int a = ftrunc(e.alpha * 255.0f);
        draw_centred_rotated(t.missile_texture, cxs, cy, h, h, even ? 0.0f : 60.0f, 160, even ? 59.0f : 119.0f, 219,
                             angle, grey(a));
        break;
    }
    default: break;
    }
    if (e.type >= EFFECT_SCORE_NUMBER) draw_score_number(e, t.picture_texture);
}

}  // namespace

int spawn_effect(int type, const Vec2* pos, float angle, int param) {
    SpawnRule rule;
    // Looked up before the type is changed below, so quiet notices keep the layer and scale of the
    // ordinary ones.
    if (!spawn_rule(type, &rule)) return -1;
    Effect e;
    e.frame = 0;
    e.type = type;
    e.param = param;
    e.layer = rule.layer;
    e.x = pos->x;
    e.y = pos->y;
    e.angle = angle;
    e.alpha = 1.0f;
    e.scale = rule.scale;
    if (type == EFFECT_SMALL_ROCKET_BLAST) e.y = pos->y - 10.0f;
    if (type == EFFECT_LARGE_ROCKET_BLAST) e.y = pos->y - 30.0f;
    if (type == EFFECT_BULLET_SPARKLE) e.frame = RandInt(0, 7);
    if (type >= EFFECT_LEVEL2_NOTICE && type <= EFFECT_LEVEL8_NOTICE && quiet_notices()) e.type = type + 100;
    if (type == EFFECT_NOTICE_BAND && quiet_notices()) e.type = EFFECT_QUIET_NOTICE_BAND;
    // A front insert moves every other effect up by one, so an index returned earlier no longer
    // fits; a removal in update_effects likewise shifts the effects behind it.
    if (rule.front) {
        effects.insert(effects.begin(), e);
        return 0;
    }
    effects.push_back(e);
    return static_cast<int>(effects.size()) - 1;
}

void update_effects() {
    for (size_t i = 0; i < effects.size();) {
        Effect& e = effects[i];
        // A negative frame is a delay: the effect is neither stepped nor drawn until it has
        // counted up to 0, so -10 waits ten updates.
        if (e.frame < 0) {
            e.frame += 1;
            ++i;
            continue;
        }
        // e refers into the list, so a step must not add or remove effects, or the reference could
        // be left dangling.
        if (step_effect(e)) {
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (e.type >= EFFECT_SCORE_NUMBER) {
            if (e.scale > 1.0f) e.scale = e.scale - 0.1f;
            if (e.frame > 120) {
                effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        e.frame += 1;
        ++i;
    }
}

void draw_effects(int layer) {
    for (const Effect& e : effects)
        if (e.frame >= 0 && e.layer == layer) draw_one(e);
}
