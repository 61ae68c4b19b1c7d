// The player's aircraft.
#include "play/objects/player.h"

#include "frame/core/settings.h"
#include "platform/luna.h"
#include "play/objects/draw_util.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/weapons.h"
#include "sound/sound.h"

// Keeps the aircraft's state and steps it one frame at a time: timers and rolling counters first,
// then input, movement and weapons. The buttons or a recorded run fill p.keys, and the steps after
// that read those keys without knowing the source. A dead or freshly hit aircraft leaves the
// update early, but only after its input is read. Shots and rockets are appended to player_attacks
// and player_rockets with scroll_x taken off, and weapons.cpp moves and draws them from there.
PlayerState players[PLAYER_COUNT];
uint8_t pause_active = 0;
KeyRecord pause_saved_keys;

namespace {

constexpr float HALF_PI_F = 1.5707964f;

void smoke_puff(const PlayerState& p, int type) {
    const float jx = RandFloat(-20.0f, 20.0f);
    const float jy = RandFloat(-20.0f, 20.0f);
    const float a = RandFloat(-PI_F, PI_F);
    Vec2 pos;
    pos.x = p.x + (jx - scroll_x);
    pos.y = p.y + jy;
    spawn_effect(type, &pos, a, -1);
}

// Mode 2 grows the dot while lives remain; mode 1 also needs fire_held above 10, as counted up to
// the last frame. At 12 the grow test fails, so a full dot alternates between 11 and 12.
void step_hit_dot(PlayerState& p) {
    const int mode = config.hit_area_display;
    if (mode != 1 && mode != 2) return;
    const bool grow = p.hit_dot_size < 12 && p.lives > 0 && (mode == 2 || p.fire_held > 10);
    if (grow) {
        p.hit_dot_size += 1;
    } else if (p.hit_dot_size > 0) {
        p.hit_dot_size -= 1;
    }
}

// In a replay or demo the recorded words drive p.keys and the real buttons go to live_keys, so the
// viewer's presses do not steer the aircraft.
void read_input(PlayerState& p) {
    ButtonMask mask = 0;
    const int s = (stage_index >= 0 && stage_index < REPLAY_SEGMENTS) ? stage_index : 0;
    if (play_mode == PLAY_REPLAY || play_mode == PLAY_DEMO) {
        const std::vector<uint16_t>& words = replay_session.inputs[s];
        ButtonMask word = 0;
        // Past the end of the recording the word stays 0, which plays on as no buttons down.
        if (frame_count >= 0 && static_cast<size_t>(frame_count) < words.size()) word = words[frame_count];
        update_keys(&word, &p.keys);
        read_buttons(0, &mask);
        update_keys(&mask, &p.live_keys);
    } else {
        read_buttons(0, &mask);
        // Taking a continue lowers continues below 3, so recording stops from then on.
        if (continues == 3) replay_session.inputs[s].push_back(mask);
        update_keys(&mask, &p.keys);
    }
}

// Expects at least one rocket in stock. A full charge of 30 costs two, which holds because
// update_one builds charge only with two or more.
void launch_rocket(PlayerState& p, int owner) {
    const bool charged = p.charge == 30;
    PlayerRocket r;
    r.owner = owner;
    r.type = charged ? ROCKET_LARGE : ROCKET_SMALL;
    r.power = charged ? 5 : 3;
    // Negative speed along an upward heading makes the rocket drop first; update_rockets then
    // accelerates it through zero into its climb.
    r.speed = -8.0f;
    r.angle = -HALF_PI_F;
    r.heading = -HALF_PI_F;
    r.age = 0;
    r.x = p.x - scroll_x;
    r.y = p.y;
    player_rockets.push_back(r);
    const int n = p.rocket_stock;
    // Keeps the coins at the same fraction of the smaller stock's 5 * n + 5. With 3 rockets and 10
    // coins the share is 10/20; one rocket spent leaves 7 of 15, two leave 5 of 10.
    const float share = static_cast<float>(p.stock_coins) / static_cast<float>(5 * n + 5);
    if (charged) {
        p.stock_coins = ftrunc(share * static_cast<float>(5 * n - 5));
        p.rocket_stock -= 2;
    } else {
        p.stock_coins = ftrunc(share * static_cast<float>(5 * n));
        p.rocket_stock -= 1;
    }
    play_se(SE_LAUNCH);
    p.launch_timer = 15;
    p.charge = 0;
}

void update_one(PlayerState& p, int index, bool second_scroll) {
    // Timers and the multiplier.
    if (p.fire_timer > 0) p.fire_timer -= 1;
    // Level 1 does not decay. During a boss the timer holds at 20 or more, but one already below
    // 20 keeps running.
    if (p.mult_timer > 0 && p.mult_level > 1 && !(boss_active && p.mult_timer >= 20)) {
        if (!slow_mult_decay || frame_count % 3 == 0) {
            p.mult_timer -= 1;
            if (p.mult_timer == 0) {
                p.mult_level -= 1;
                p.mult_timer = p.mult_reload;
            }
        }
    }
    const int notice_at = slow_mult_decay ? 10 : 20;
    if (p.mult_timer >= notice_at) {
        if (mult_notice < 20) mult_notice += 2;
    } else if (mult_notice > 0) {
        mult_notice -= 1;
    }
    if (p.invincible > 0) p.invincible -= 1;
    if (p.launch_timer > 0) p.launch_timer -= 1;

    // Displayed score and cancel count roll up.
    if (p.score_shown + 10000 < p.score) {
        // Large gaps close by 511 a frame, small ones by 111, and the clamp below catches the
        // overshoot: a gap of 250 takes three frames.
        p.score_shown += 511;
    } else if (p.score_shown < p.score) {
        p.score_shown += 111;
    }
    if (p.score_shown > p.score) p.score_shown = p.score;
    if (p.cancel_shown + 3 < p.cancel_count) {
        p.cancel_shown += 3;
    } else if (p.cancel_shown < p.cancel_count) {
        p.cancel_shown += 1;
    }

    // Extra life from coins.
    const int extend_at = (p.extends + 2) * 500;
    // The price starts at 1000 coins and rises by 500 each time. Surplus coins carry over, and at
    // most one extension is paid per frame.
    if (p.extend_coins >= extend_at) {
        p.extend_coins -= extend_at;
        // At ten lives the coins are still spent and the next price still rises.
        if (p.lives < 10) p.lives += 1;
        p.extends += 1;
        play_se(SE_REWARD_CHIME);
        const Vec2 banner{p.x, p.y - 40.0f};
        spawn_effect(EFFECT_EXTRA_LIFE_BANNER, &banner, 0.0f, -1);
    }

    // The hit dot grows or shrinks, then this frame's keys are read (or played back).
    step_hit_dot(p);
    // Must come before the early returns below, so that a falling aircraft still records or plays
    // back its word for the frame.
    read_input(p);

    // Falling while dead or just hit.
    if (p.lives == 0) {
        p.y += 1.5f;
        // Once invincible has run down to 0 the remainder is 0 too, so the puffs go from one frame
        // in three to every frame.
        if (p.invincible % 3 == 0) smoke_puff(p, EFFECT_LARGE_PUFF);
        return;
    }
    // Above 134 the aircraft sinks and ignores the controls. The 100 given by run_continue is
    // below this, so control returns at once.
    if (p.invincible > 134) {
        p.y += 1.5f;
        if (p.y > 470.0f) p.y = 470.0f;
        if (p.invincible % 3 == 0) smoke_puff(p, EFFECT_EXHAUST_PUFF);
        return;
    }

    // Engine sound.
    if (frame_count - get_se_stamp(SE_PLAYER_ENGINE) >= 3) play_se_stamped(SE_PLAYER_ENGINE, frame_count);

    // Movement.
    float s = 5.4f - 0.3f * static_cast<float>(p.rocket_stock);
    // Rockets weigh the aircraft down: 3 in stock give 4.5 a frame, none 5.4. With second_scroll
    // and a divisor of 2, the sideways 4.5 becomes 4.0.
    float sx = s;
    if (second_scroll) sx = s - 1.0f / parallax_divisor;
    if (p.fire_held > 15) {
        s = s / 2.0f;
        sx = sx / 2.0f;
    }
    const KeyRecord& k = p.keys;
    // The axes are independent, so a diagonal moves the full step on both, and opposite keys
    // cancel out.
    if (k.up > 1) p.y -= s;
    if (k.down > 1) p.y += s;
    if (k.left > 1) p.x -= sx;
    if (k.right > 1) p.x += sx;

    // Bank.
    if (k.right == KEY_HELD || k.left == KEY_HELD) {
        if (p.bank < 20) p.bank += 1;
    } else {
        p.bank = 0;
    }
    // A fresh press restarts the bank even while the other side is still held.
    if (k.right == KEY_PRESSED || k.left == KEY_PRESSED) p.bank = 0;

    // Limits.
    if (p.x > 520.0f) p.x = 520.0f;
    if (p.x < 120.0f) p.x = 120.0f;
    if (p.y > 470.0f) p.y = 470.0f;
    if (p.y < 0.0f) p.y = 0.0f;

    // Head-up display out of the aircraft's way.
    if (p.y > 400.0f) {
        if (hud_bottom_shift < 25) hud_bottom_shift += 1;
    } else if (hud_bottom_shift > 0) {
        hud_bottom_shift -= 1;
    }
    if (p.y < 200.0f) {
        if (hud_top_shift < 40) hud_top_shift += 1;
    } else if (hud_top_shift > 0) {
        hud_top_shift -= 1;
    }
    if (stage_section != 34) {
        if (hud_panel_slide < 240) hud_panel_slide += 10;
    } else if (hud_panel_slide > 0) {
        hud_panel_slide -= 6;
    }

    // Z down: fire for 30 frames more and count the hold (past 15 frames the movement halves).
    if (k.z > 1) {
        // Z down for a single frame still yields ten pairs of shots, as one frame in three fires.
        p.fire_timer = 30;
        if (p.fire_held < 100) p.fire_held += 1;
    } else {
        p.fire_held = 0;
    }

    // Twin shots.
    if (p.fire_timer > 0 && frame_count % 3 == 0) {
        for (int side = 0; side < 2; ++side) {
            PlayerAttack a;
            a.owner = index;
            a.type = ATTACK_SHOT;
            a.damage = 15;
            a.angle = -HALF_PI_F;
            a.erase_on_hit = 1;
            a.age = 0;
            // Stored without the scroll; draw_player_attacks adds the current scroll_x back.
            a.x = (side == 0 ? p.x + 7.0f : p.x - 7.0f) - scroll_x;
            a.y = p.y - 15.0f;
            player_attacks.push_back(a);
        }
        if (frame_count - get_se_stamp(SE_PLAYER_SHOT) >= 24) play_se_stamped(SE_PLAYER_SHOT, frame_count);
    }

    // X released: a rocket.
    if (k.x == KEY_RELEASED) {
        if (p.rocket_stock > 0) {
            launch_rocket(p, index);
        } else if (play_mode != PLAY_REPLAY && play_mode != PLAY_DEMO) {
            play_se(SE_NO_ROCKET);
        }
    }
    // X held: charge.
    if (k.x == KEY_HELD || k.x == KEY_PRESSED) {
        if (p.rocket_stock >= 2 && p.charge < 30) {
            p.charge += 1;
            // The charge stops at 30, so this sounds once per charge.
            if (p.charge == 30) play_se(SE_CHARGED);
        }
    }
}

}  // namespace

// Mode 0 starts a run afresh and wipes the recorded inputs; mode 1 also places the aircraft at its
// start. Other values do just the shared part, and mode 0 leaves the position alone.
void reset_player(int mode) {
    PlayerState& p = players[0];
    if (mode == 0) {
        for (int s = 0; s < REPLAY_SEGMENTS; ++s) {
            replay_session.present[s] = 0;
            replay_session.seed[s] = 0;
            replay_session.stage_score[s] = 0;
            replay_session.lives[s] = 0;
            replay_session.extends[s] = 0;
            replay_session.extend_coins[s] = 0;
            replay_session.inputs[s].clear();
            replay_session.inputs[s].shrink_to_fit();
        }
        // These four survive the other modes, while score is zeroed in all of them.
        p.lives = 3;
        p.extends = 0;
        p.extend_coins = 0;
        p.banked_score = 0;
    }
    p.active = 1;
    p.rocket_stock = 3;
    p.mult_level = 1;
    p.mult_reload = 100;
    p.fire_timer = 0;
    p.bank = 0;
    p.stock_coins = 0;
    p.total_coins = 0;
    p.cancel_count = 0;
    p.cancel_shown = 0;
    p.mult_timer = 0;
    p.score = 0;
    p.score_shown = 0;
    p.invincible = 0;
    p.launch_timer = 0;
    p.charge = 0;
    p.hit_dot_size = 0;
    p.keys = KeyRecord{};
    p.live_keys = KeyRecord{};
    if (mode == 1) {
        p.x = 240.0f;
        p.y = 420.0f;
    }
}

void update_player(bool second_scroll) {
    for (int i = 0; i < PLAYER_COUNT; ++i)
        if (players[i].active != 0) update_one(players[i], i, second_scroll);
}

// Radians from the point to the aircraft, with y growing downwards: a point straight above gives
// half pi. scroll_x is not applied, and player is not range-checked.
float angle_to_player(const Vec2* from, int player) {
    const PlayerState& p = players[player];
    const float dy = p.y - from->y;
    const float dx = p.x - from->x;
    return static_cast<float>(fatan2(dy, dx));
}

void draw_player() {
    const PlayerState& p = players[0];
    if (p.active == 0) return;
    // Hiding the odd counts makes the aircraft blink while invincible runs down.
    if (p.invincible > 0 && (p.invincible % 2) == 1) return;
    Texture* sheet = stage_textures.picture_texture;
    const uint32_t tint = p.lives == 0 ? 0xFF646464u : 0xFFFFFFFFu;

    const int c = (frame_count / 2) % 3;
    draw_cell(sheet, float(ftrunc(p.x - 30.0f)), float(ftrunc(p.y - 40.0f)), float(ftrunc(p.x + 30.0f)),
              float(ftrunc(p.y - 10.0f)), float(60 * c), 210, float(60 * c + 59), 239, tint);

    // run_pause overwrites p.keys with menu input, so the pose comes from the saved keys.
    const KeyRecord& k = pause_active ? pause_saved_keys : p.keys;
    // After more than 5 frames of holding, the second picture of a side is used: 1 then 2 for
    // right, 3 then 4 for left. Left wins if both are down.
    const int b = p.bank > 5 ? 1 : 0;
    int cell;
    if (k.left > 1) {
        cell = 3 + b;
    } else if (k.right > 1) {
        cell = b + 1;
    } else {
        cell = b;
    }
    if (p.lives == 0) cell = 0;
    draw_cell(sheet, float(ftrunc(p.x - 40.0f)), float(ftrunc(p.y - 32.0f)), float(ftrunc(p.x + 40.0f)),
              float(ftrunc(p.y + 32.0f)), float(100 * cell), 0, float(100 * cell + 99), 79, tint);

    if (config.extra_options && p.hit_dot_size > 0) {
        const float d = static_cast<float>(p.hit_dot_size);
        draw_cell(stage_textures.hit_area_texture, float(ftrunc(p.x - d)), float(ftrunc(p.y - d)),
                  float(ftrunc(p.x + d)), float(ftrunc(p.y + d)), 0, 0, 23, 23, 0xFFFFFFFFu);
    }
}

void award_bonus(int points) {
    // Rank takes the unscaled points: 1000 adds 20 at any difficulty, though at difficulty 2 the
    // score gains 1500.
    rankp += points / 50;
    if (difficulty == 1) {
        points = static_cast<int>(static_cast<float>(points) * 1.2f);
    } else if (difficulty == 2) {
        points = static_cast<int>(static_cast<float>(points) * 1.5f);
    }
    const Vec2 at{305.0f, 260.0f};
    // The effect type itself carries the number shown, so the scaling has to be done first.
    spawn_effect(EFFECT_SCORE_NUMBER + points, &at, 0.0f, -1);
    players[0].score += points;
    play_se(SE_BONUS);
}
