/*
 * Owns the list of enemy missiles and handles how they leave it. Each frame update_enemy_missiles
 * steps the list and drops what step_enemy_missile reports as finished. The two burst functions
 * add effects, and for one kind a follow-up missile, but leave the missile itself in the list, so
 * the caller has to erase it. cancel_all_bullets empties both the bullet and the missile list and
 * pays the first player for them.
 */
#include "enemies/fire/missiles.h"

#include "enemies/fire/fx.h"
#include "enemies/ids/stage1_ids.h"
#include "enemies/ids/stage3_ids.h"
#include "enemies/ids/stage4_ids.h"
#include "enemies/ids/stage5_ids.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"

std::vector<EnemyMissile> enemy_missiles;

namespace {
using M1 = stage1::Missile;
using M3 = stage3::Missile;
using M4 = stage4::Missile;
using M5 = stage5::Missile;
}  // namespace

void erase_enemy_missile(int index) {
    if (index < 0 || index >= static_cast<int>(enemy_missiles.size())) return;
    enemy_missiles.erase(enemy_missiles.begin() + index);
}

// The size is read again on each pass, so missiles added by a split are stepped in the same frame.
// After an erase the next missile has moved into place i, so i stays.
void update_enemy_missiles() {
    for (int i = 0; i < static_cast<int>(enemy_missiles.size());) {
        if (step_enemy_missile(i)) {
            enemy_missiles[i].age += 1;
            ++i;
        } else {
            erase_enemy_missile(i);
        }
    }
}

static void missile_fan(const EnemyMissile& m, int n) {
    const Vec2 p{m.x, m.y};
    explosion_fan(&p, 15.0f, 15.0f, n, 2, true);
}

void explode_enemy_missile(int index) {
    if (index < 0 || index >= static_cast<int>(enemy_missiles.size())) return;
    // A copy, because the push_back for the bomb below may move the list's storage.
    const EnemyMissile m = enemy_missiles[index];
    const Vec2 p{m.x, m.y};
    const float a = RandFloat(-PI_F, PI_F);
    spawn_effect(EFFECT_EXPLOSION, &p, a, -1);
    if (m.kind == M5::BurstingAnticlockwise || m.kind == M5::BurstingClockwise) {
        const float b = RandFloat(-PI_F, PI_F);
        spawn_effect(EFFECT_ENEMY_BLAST, &p, b, -1);
    }
    switch (m.kind) {
    case id(M3::RingMine): missile_fan(m, 6); break;
    case id(M5::SplittingShell): missile_fan(m, 10); break;
    case id(M4::Bomb): {
        // The bomb leaves a BombBlast at its position, which the normal update then runs as a
        // series of blasts.
        EnemyMissile cluster;
        cluster.hp = 1000;
        cluster.kind = M4::BombBlast;
        cluster.x = m.x;
        cluster.y = m.y;
        enemy_missiles.push_back(cluster);
        break;
    }
    default: break;
    }
    play_se(SE_SMALL_EXPLOSION);
}

void burst_missile_on_player(int index) {
    if (index < 0 || index >= static_cast<int>(enemy_missiles.size())) return;
    const EnemyMissile m = enemy_missiles[index];
    switch (m.kind) {
    case id(M1::Heavy):
    case id(M1::WingShell):
    case id(M3::RingMine):
    case id(M5::HeavyRocket): missile_fan(m, 6); break;
    case id(M5::BurstingAnticlockwise):
    case id(M5::BurstingClockwise): {
        const Vec2 p{m.x, m.y};
        const float a = RandFloat(-PI_F, PI_F);
        spawn_effect(EFFECT_ENEMY_BLAST, &p, a, -1);
        break;
    }
    default: break;
    }
}

namespace {

// The count stops at 9999; the score added by the caller has no limit here.
void add_cancel(PlayerState& p, int amount) {
    p.cancel_count += amount;
    if (p.cancel_count > 9999) p.cancel_count = 9999;
}

}  // namespace

int cancel_all_bullets() {
    PlayerState& p = players[0];
    const int v = level_factor(p.mult_level) * 10;
    int n = 0;
    // Front to back, as if each were taken off the front in turn: nothing below
    // touches the bullet list, so one clear at the end does the same.
    for (const EnemyBullet& b : enemy_bullets) {
        const Vec2 pos{b.x, b.y};
        spawn_effect(EFFECT_BULLET_SPARKLE, &pos, 0.0f, -1);
        add_cancel(p, 1);
        p.score += v;
        n += 1;
    }
    enemy_bullets.clear();
    Log("bem-clear\n");
    // Ends although exploding can add to the list: a bomb appends one BombBlast, which adds
    // nothing further and is itself exploded, scored and counted in its turn.
    while (!enemy_missiles.empty()) {
        explode_enemy_missile(0);
        if (enemy_missiles.empty()) break;
        const EnemyMissile m = enemy_missiles.front();
        // One sparkle per point of power, the first on the missile and the others within 5 pixels
        // of it.
        for (int k = 0; k < m.power; ++k) {
            Vec2 pos{m.x, m.y};
            if (k > 0) {
                const float jx = RandFloat(-5.0f, 5.0f);
                const float jy = RandFloat(-5.0f, 5.0f);
                pos.x = m.x + jx;
                pos.y = m.y + jy;
            }
            spawn_effect(EFFECT_BULLET_SPARKLE, &pos, 0.0f, -1);
        }
        add_cancel(p, m.power);
        p.score += m.power * v;
        enemy_missiles.erase(enemy_missiles.begin());
        // A missile counts once in the result whatever its power, while the cancel count and score
        // use the power.
        n += 1;
    }
    Log("mis-clear\n");
    return n;
}
