// The player's shots, blast areas and rockets.
#include "play/objects/weapons.h"

#include "frame/core/maths.h"
#include "platform/luna.h"
#include "play/objects/draw_util.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"

// Moves, discards, detonates and draws what the aircraft has fired. The player's update appends to
// these two lists, and the update functions here step the entries and erase those that leave the
// field. Positions are held without scroll_x, which is added back at drawing time. An erase shifts
// later entries down and an append may move them all, so indices and references into the lists
// must not be kept across either.
std::vector<PlayerAttack> player_attacks;
std::vector<PlayerRocket> player_rockets;

void update_player_attacks() {
    // The index advances only when nothing was erased, since the next entry slides into the freed
    // place.
    for (size_t i = 0; i < player_attacks.size();) {
        PlayerAttack& a = player_attacks[i];
        if (a.type == ATTACK_SHOT) {
            a.y = a.y - 15.0f;
            // The age is still 0 in the first update, so a shot gets its hit shape in the second,
            // 30 above where it was fired.
            if (a.age == 1) a.shape = HitShape{0.0f, 0.0f, 5.0f};
        }
        // A blast lasts only until the first update that meets it.
        if (a.type == ATTACK_SMALL_BLAST || a.type == ATTACK_LARGE_BLAST) {
            player_attacks.erase(player_attacks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        a.age += 1;
        if (a.y < -20.0f || a.y > 500.0f) {
            player_attacks.erase(player_attacks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void update_rockets() {
    for (size_t i = 0; i < player_rockets.size();) {
        PlayerRocket& r = player_rockets[i];
        const bool known = r.type == ROCKET_SMALL || r.type == ROCKET_LARGE;
        if (r.type == ROCKET_SMALL) {
            // The test precedes the addition. From -8 a small rocket stops at exactly 10 after 36
            // updates; a large one passes 14.5 and settles at 15.25.
            if (r.speed < 10.0f) r.speed += 0.5f;
        } else if (r.type == ROCKET_LARGE) {
            if (r.speed < 15.0f) r.speed += 0.75f;
        }
        if (known) {
            // The shape is set once, when the rocket begins to climb: at the 17th update for a
            // small one, the 11th for a large one. A zero half width marks it as not yet set.
            if (r.shape.half_width == 0.0f && r.speed > 0.0f) {
                r.shape = r.type == ROCKET_SMALL ? HitShape{16.0f, 12.0f, 0.0f} : HitShape{30.0f, 20.0f, 0.0f};
            }
            r.x = r.x + fmul(r.speed, fcos(r.heading));
            r.y = r.y + fmul(r.speed, fsin(r.heading));
            if (r.age % 2 == 0) {
                const Vec2 pos{r.x, r.y};
                const float a = RandFloat(-PI_F, PI_F);
                spawn_effect(EFFECT_ROCKET_TRAIL, &pos, a, -1);
            }
        }
        // The puff may have grown the effect list, not this one: r stays valid.
        r.age += 1;
        // A small rocket sinks 60 before it climbs, so one launched at 470 reaches 530. The limit
        // of 500 used for shots would remove it on the way down.
        if (r.y < -20.0f || r.y > 580.0f) {
            player_rockets.erase(player_rockets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// An index out of range is ignored. The rocket stays in player_rockets after this call.
void detonate_rocket(int rocket_index) {
    if (rocket_index < 0 || static_cast<size_t>(rocket_index) >= player_rockets.size()) return;
    const PlayerRocket& r = player_rockets[rocket_index];
    if (r.owner >= 0 && r.owner < PLAYER_COUNT) {
        PlayerState& p = players[r.owner];
        // Refills the owner's multiplier timer but leaves the level as it is.
        p.mult_timer = p.mult_reload;
    }
    const Vec2 pos{r.x, r.y};
    spawn_effect(r.type == ROCKET_SMALL ? EFFECT_SMALL_ROCKET_BLAST : EFFECT_LARGE_ROCKET_BLAST, &pos, 0.0f, r.owner);
    play_se(SE_CANNON);
}

void draw_player_attacks() {
    Texture* sheet = stage_textures.picture_texture;
    for (const PlayerAttack& a : player_attacks) {
        if (a.type != ATTACK_SHOT) continue;
        const float xs = scroll_x + a.x;
        draw_cell_rotated(sheet, float(ftrunc(xs - 20.0f)), float(ftrunc(a.y - 20.0f)), float(ftrunc(xs + 20.0f)),
                          float(ftrunc(a.y + 20.0f)), 0, 80, 39, 119, RadianToAngle(a.angle), 0xFFFFFFFFu);
    }
}

void draw_rockets() {
    Texture* sheet = stage_textures.picture_texture;
    const int c = (frame_count / 2) % 3;
    const int b = (frame_count / 4) % 3;
    for (const PlayerRocket& r : player_rockets) {
        if (r.type != ROCKET_SMALL && r.type != ROCKET_LARGE) continue;
        const float xs = scroll_x + r.x;
        const int angle = RadianToAngle(r.angle);
        // Exhaust half width, its top (half height, then the drop below the centre) and
        // bottom, body half sizes.
        const bool small = r.type == ROCKET_SMALL;
        const float ew = small ? 15.0f : 22.0f;
        const float eh = small ? 10.0f : 15.0f;
        const float ed = small ? 35.0f : 50.0f;
        const float eb = small ? 45.0f : 65.0f;
        const float bw = small ? 30.0f : 45.0f;
        const float bh = small ? 20.0f : 30.0f;
        // The exhaust hangs below the centre: for a small rocket at y 300 it spans 325 to 345
        // before rotation.
        draw_cell_rotated(sheet, float(ftrunc(xs - ew)), float(ftrunc((r.y - eh) + ed)), float(ftrunc(xs + ew)),
                          float(ftrunc(r.y + eb)), float(180 + 20 * c), 210, float(199 + 20 * c), 229, angle,
                          0xFFFFFFFFu);
        draw_cell_rotated(sheet, float(ftrunc(xs - bw)), float(ftrunc(r.y - bh)), float(ftrunc(xs + bw)),
                          float(ftrunc(r.y + bh)), float(80 * b), 120, float(80 * b + 79), 169, angle, 0xFFFFFFFFu);
    }
}
