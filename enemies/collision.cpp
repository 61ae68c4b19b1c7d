/*
 * Decides which things in the play field touch and applies the result once per frame.
 * run_collisions drives five passes over the shared lists of enemies, missiles, bullets, shots,
 * rockets and coins, and each pass erases what it uses up, so a later pass sees only what the
 * earlier ones left. Every contact goes through hit_test_shapes, which drops distant pairs and
 * hands the rest to hit_test_near_shapes for the exact circle and box tests. Hits on enemy parts
 * are worked out by hit_part_tree; missiles, bullets, coins and the aircraft are settled here.
 */
#include "enemies/collision.h"

#include <algorithm>
#include <cmath>

#include "enemies/damage.h"
#include "enemies/enemies.h"
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "play/missions/missions.h"
#include "play/objects/bullets.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "sound/sound.h"

namespace {

float larger(float u, float v) { return u > v ? u : v; }

// The corners in order around the box, already turned and moved to field coordinates, so
// neighbours in the array (and the last with the first) form its edges.
struct Box {
    Vec2 c[4];
};

// Both orders start at the same corner but run round the box in opposite directions. With half
// sides 20 and 10, the normal order goes from (-20, -10) to (20, -10), the reversed one from (-20,
// -10) to (-20, 10).
Box box_corners(const Vec2* pos, const HitShape* s, float angle, bool reversed) {
    const float w = s->half_width;
    const float h = s->half_height;
    Box b;
    if (!reversed) {
        b.c[0] = {-w, -h};
        b.c[1] = {w, -h};
        b.c[2] = {w, h};
        b.c[3] = {-w, h};
    } else {
        b.c[0] = {-w, -h};
        b.c[1] = {-w, h};
        b.c[2] = {w, h};
        b.c[3] = {w, -h};
    }
    // The turn comes before the move, because it is meant about the box's own centre and the
    // corners are still relative to it here.
    for (Vec2& v : b.c) {
        rotate_vector(&v, angle);
        v.x = v.x + pos->x;
        v.y = v.y + pos->y;
    }
    return b;
}

// The box is split along the diagonal from corner 0 to corner 2, and both triangles keep the
// corner order of the box.
bool inside_box(const Box& b, const Vec2* p) {
    return point_in_triangle(&b.c[0], &b.c[1], &b.c[2], p) || point_in_triangle(&b.c[2], &b.c[3], &b.c[0], p);
}

// Looks for a pair of edges that cross: both side products must be negative, so an edge that
// merely ends on the other's line does not count. A box lying wholly inside the other crosses no
// edge, and the two centre tests at the end catch that case.
bool boxes_touch(const Box& a, const Box& b, const Vec2* pos_a, const Vec2* pos_b) {
    for (int i = 0; i < 4; ++i) {
        const Vec2& a0 = a.c[i];
        const Vec2& a1 = a.c[(i + 1) % 4];
        for (int j = 0; j < 4; ++j) {
            const Vec2& b0 = b.c[j];
            const Vec2& b1 = b.c[(j + 1) % 4];
            if (point_side(&a0, &a1, &b0, &b1) < 0.0f && point_side(&b0, &b1, &a0, &a1) < 0.0f) return true;
        }
    }
    return inside_box(a, pos_b) || inside_box(b, pos_a);
}

// Tries the corners, then the edges, then whether the circle's centre lies inside the box, which
// is needed for a small circle deep within a large box.
bool box_touches_circle(const Box& b, const Vec2* c, float r) {
    for (const Vec2& p : b.c) {
        const float dx = p.x - c->x;
        const float dy = p.y - c->y;
        if (std::sqrt(dx * dx + dy * dy) < r) return true;
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = b.c[i];
        const Vec2& n = b.c[(i + 1) % 4];
        const float ex = p.x - n.x;
        const float ey = n.y - p.y;
        const float dist = std::fabs(((n.x * p.y - n.y * p.x) + ex * c->y) + ey * c->x) / std::sqrt(ex * ex + ey * ey);
        // The distance is to the endless line through the edge, so both dot products must show
        // that the centre lies between its ends. For the edge (-20, -10) to (20, -10), a centre at
        // (0, -14) and radius 5, the distance is 160 / 40 = 4 and both products are 800: a hit,
        // though the nearest corner is over 20 away. An edge of no length gives products of 0 and
        // never hits.
        if (dist <= r && (c->x - p.x) * (n.x - p.x) + (c->y - p.y) * (n.y - p.y) > 0.0f &&
            (p.y - n.y) * (c->y - n.y) + (c->x - n.x) * (p.x - n.x) > 0.0f) {
            return true;
        }
    }
    return inside_box(b, c);
}

// A circle that lies farther from a box's centre than the box's half width plus half
// height plus its radius (and a pixel for rounding) can touch no corner, edge or
// triangle of it, whatever its angle: such pairs skip the corner tests.
bool near_box(const Vec2* box_pos, const HitShape* box, const Vec2* c, float r) {
    const float reach = box->half_width + std::fabs(box->half_height) + r + 1.0f;
    return std::fabs(c->x - box_pos->x) <= reach && std::fabs(c->y - box_pos->y) <= reach;
}

}  // namespace

// A shape has a box when its half width is above 0 and a circle when its radius is; with both, a
// touch of either counts. A shape with neither touches nothing. Angles matter to the boxes alone.
bool hit_test_near_shapes(const Vec2* pos_a, const Vec2* pos_b, const HitShape* a, const HitShape* b, float angle_a,
                          float angle_b) {
    const bool box_a = a->half_width > 0.0f;
    const bool box_b = b->half_width > 0.0f;
    const bool circle_a = a->radius > 0.0f;
    const bool circle_b = b->radius > 0.0f;
    if (circle_a && circle_b) {
        const float dx = pos_a->x - pos_b->x;
        const float dy = pos_a->y - pos_b->y;
        const float r = a->radius + b->radius;
        // The two axis checks spare the square root for most far pairs. Circles that just meet, at
        // a distance equal to r, do not count as touching.
        if (std::fabs(dx) <= r && std::fabs(dy) <= r && std::sqrt(dy * dy + dx * dx) < r) return true;
    }
    if (!box_a && !box_b) return false;
    // The corners are turned only for pairs that can still touch.
    const bool near_a = box_a && circle_b && near_box(pos_a, a, pos_b, b->radius);
    const bool near_b = box_b && circle_a && near_box(pos_b, b, pos_a, a->radius);
    bool both_near = false;
    if (box_a && box_b) {
        // A corner is at most 1.42 times the larger half side from the centre, so 1.5 covers every
        // angle. For half sides of 20 and 20 the corner is 28.3 away and the bound is 30.
        const float reach = 1.5f * larger(a->half_width, a->half_height) + 1.5f * larger(b->half_width, b->half_height);
        both_near = std::fabs(pos_a->x - pos_b->x) <= reach && std::fabs(pos_a->y - pos_b->y) <= reach;
    }
    Box corners_a{};
    Box corners_b{};
    // Corners are worked out under the same flags that guard the tests below, so a box left at
    // zero is never tested.
    if (both_near || near_a) corners_a = box_corners(pos_a, a, angle_a, false);
    if (both_near || near_b) corners_b = box_corners(pos_b, b, angle_b, true);
    if (both_near && boxes_touch(corners_a, corners_b, pos_a, pos_b)) return true;
    if (near_a && box_touches_circle(corners_a, pos_b, b->radius)) return true;
    if (near_b && box_touches_circle(corners_b, pos_a, a->radius)) return true;
    return false;
}

// Runs the part trees of the collidable enemies against the player's fire, then removes an enemy
// whose core part has been destroyed. An enemy with a core slot out of range has no core and
// cannot be removed here, whatever parts it loses.
void collide_enemies() {
    for (size_t j = 0; j < enemies.size();) {
        if (enemies[j].collidable == 0) {
            ++j;
            continue;
        }
        const int index = static_cast<int>(j);
        for_each_root(index, hit_part_tree);
        const Enemy& e = enemies[j];
        const EnemyPart* core =
            (e.core_slot >= 0 && e.core_slot < PART_SLOTS) ? part_at(e.root_parts[e.core_slot]) : nullptr;
        if (core != nullptr && core->state == -1) {
            on_enemy_destroyed(index);
            // The core slot was in range to get here, so -1 now means that on_enemy_destroyed
            // changed it to keep the enemy in the list. After an erase the index stays, since
            // another enemy may have taken the place.
            if (enemies[j].core_slot != -1) {
                erase_enemy(index);
                continue;
            }
        }
        ++j;
    }
}

// Attacks are taken in list order until the missile has no hit points left; the rest stay for the
// next missile. With 20 hit points and shots of 15, two shots bring it to 5 and then -10, and a
// third is untouched. An attack without erase_on_hit can hit several missiles in one pass.
void collide_missiles_with_attacks() {
    for (size_t m = 0; m < enemy_missiles.size();) {
        for (size_t a = 0; a < player_attacks.size() && enemy_missiles[m].hp > 0;) {
            EnemyMissile& mi = enemy_missiles[m];
            const PlayerAttack& at = player_attacks[a];
            const Vec2 mpos{mi.x, mi.y};
            const Vec2 apos{at.x, at.y};
            if (hit_test_shapes(&mpos, &apos, &mi.shape_vs_attacks, &at.shape, mi.angle, at.angle)) {
                mi.hp -= at.damage;
                if (at.erase_on_hit) {
                    player_attacks.erase(player_attacks.begin() + static_cast<std::ptrdiff_t>(a));
                    continue;
                }
            }
            ++a;
        }
        if (enemy_missiles[m].hp <= 0) {
            explode_enemy_missile(static_cast<int>(m));
            erase_enemy_missile(static_cast<int>(m));
            continue;
        }
        ++m;
    }
}

// Just the two blast types clear bullets. Each bullet pays the level's factor times 10 and raises
// cancel_count, which in turn raises the worth of coins in collect_coins. The multiplier timer is
// topped up above level 1 only, and no further than mult_reload.
void cancel_bullets_by_attacks() {
    for (const PlayerAttack& a : player_attacks) {
        if (a.type != ATTACK_SMALL_BLAST && a.type != ATTACK_LARGE_BLAST) continue;
        PlayerState& p = players[0];
        const int v = level_factor(p.mult_level) * 10;
        const Vec2 apos{a.x, a.y};
        for (size_t b = 0; b < enemy_bullets.size();) {
            const EnemyBullet& bu = enemy_bullets[b];
            const Vec2 bpos{bu.x, bu.y};
            if (!hit_test_shapes(&apos, &bpos, &a.shape, &bu.shape, 0.0f, bu.angle)) {
                ++b;
                continue;
            }
            spawn_effect(EFFECT_BULLET_SPARKLE, &bpos, bu.angle, -1);
            p.cancel_count = std::min(p.cancel_count + 1, 9999);
            p.score += v;
            if (p.mult_level > 1) p.mult_timer = std::min(p.mult_timer + 1, p.mult_reload);
            enemy_bullets.erase(enemy_bullets.begin() + static_cast<std::ptrdiff_t>(b));
        }
    }
}

// The stronger side survives and equal powers destroy both: against a missile of power 3, a rocket
// of 4 flies on, one of 2 is lost, and one of 3 goes together with it. A missile meets at most one
// rocket per pass, while a surviving rocket can go on to the next missile.
void collide_missiles_with_rockets() {
    for (size_t m = 0; m < enemy_missiles.size();) {
        bool missile_gone = false;
        for (size_t r = 0; r < player_rockets.size(); ++r) {
            const EnemyMissile& mi = enemy_missiles[m];
            const PlayerRocket& ro = player_rockets[r];
            const Vec2 mpos{mi.x, mi.y};
            const Vec2 rpos{ro.x, ro.y};
            if (!hit_test_shapes(&mpos, &rpos, &mi.shape_vs_attacks, &ro.shape, mi.angle, ro.angle)) continue;
            const int rocket_power = ro.power;
            const int missile_power = mi.power;
            if (rocket_power > missile_power) {
                explode_enemy_missile(static_cast<int>(m));
                erase_enemy_missile(static_cast<int>(m));
                missile_gone = true;
            } else if (missile_power > rocket_power) {
                detonate_rocket(static_cast<int>(r));
                player_rockets.erase(player_rockets.begin() + static_cast<std::ptrdiff_t>(r));
            } else {
                detonate_rocket(static_cast<int>(r));
                explode_enemy_missile(static_cast<int>(m));
                erase_enemy_missile(static_cast<int>(m));
                player_rockets.erase(player_rockets.begin() + static_cast<std::ptrdiff_t>(r));
                missile_gone = true;
            }
            break;
        }
        if (!missile_gone) ++m;
    }
}

namespace {

// Takes one life and starts 200 of invincibility, or 400 when it was the last life. Setting it
// here is also what stops the later tests of the same frame in collide_player.
void player_hit(PlayerState& p) {
    p.lives -= 1;
    deaths += 1;
    p.invincible = 200;
    shake = 50;
    if (stage_section == 10 || stage_section == 29 || stage_section == 30) section_deaths += 1;
    p.charge = 0;
    if (p.lives == 0) p.invincible = 400;
}

void collect_coins(PlayerState& p, const Vec2* at) {
    const HitShape aircraft{0.0f, 0.0f, 10.0f};
    const HitShape coin_shape{0.0f, 0.0f, 30.0f};
    for (size_t i = 0; i < coins.size();) {
        const Coin& c = coins[i];
        const Vec2 cpos{c.x, c.y};
        if (c.age < 10 || !hit_test_shapes(at, &cpos, &aircraft, &coin_shape, 0.0f, 0.0f)) {
            ++i;
            continue;
        }
        p.stock_coins += 1;
        p.total_coins += 1;
        p.extend_coins += 1;
        // The cast drops the fraction, so the bonus is one point per full hundred cancelled
        // bullets: 250 gives -2.5, cut to -2, and the coin pays 7.
        p.score += 5 - static_cast<int32_t>(static_cast<float>(p.cancel_count) * -0.01f);
        // The price rises with the stock: 5 coins for the first rocket, 10 for the second, 25 for
        // the fifth. With five in stock the count still starts again at 30, without a rocket.
        if (p.stock_coins >= 5 * p.rocket_stock + 5) {
            p.stock_coins = 0;
            if (p.rocket_stock < 5) {
                p.rocket_stock += 1;
                play_se(SE_ROCKET_GAINED);
            }
        }
        play_se(SE_COIN);
        coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

// Coins come first and are collected even while invincible. Their circle for the aircraft has
// radius 10, the one for hits just 4.
void collide_player() {
    PlayerState& p = players[0];
    if (p.active != 1 || p.lives == 0) return;
    // The scroll is taken off so that the aircraft is compared in the same coordinates as the
    // bullets, missiles and coins.
    const Vec2 at{p.x - scroll_x, p.y};
    const HitShape aircraft{0.0f, 0.0f, 4.0f};
    bool hit = false;
    collect_coins(p, &at);
    if (p.invincible == 0) {
        for (size_t i = 0; i < enemy_bullets.size(); ++i) {
            const EnemyBullet& b = enemy_bullets[i];
            const Vec2 bpos{b.x, b.y};
            if (!hit_test_shapes(&at, &bpos, &aircraft, &b.shape, 0.0f, b.angle)) continue;
            player_hit(p);
            burst_big_bullet(static_cast<int>(i));
            explosion_fan(&at, 50.0f, 50.0f, 5, 2, false);
            play_se(SE_PLAYER_HIT);
            enemy_bullets.erase(enemy_bullets.begin() + static_cast<std::ptrdiff_t>(i));
            hit = true;
            break;
        }
    }
    // Tested again on purpose: a bullet hit above has just set it, so a bullet and a missile
    // cannot take two lives in one frame.
    if (p.invincible == 0) {
        for (size_t i = 0; i < enemy_missiles.size(); ++i) {
            const EnemyMissile& m = enemy_missiles[i];
            const Vec2 mpos{m.x, m.y};
            if (!hit_test_shapes(&at, &mpos, &aircraft, &m.shape_vs_player, 0.0f, m.angle)) continue;
            player_hit(p);
            burst_missile_on_player(static_cast<int>(i));
            explosion_fan(&at, 50.0f, 50.0f, 5, 2, false);
            play_se(SE_PLAYER_HIT);
            erase_enemy_missile(static_cast<int>(i));
            hit = true;
            break;
        }
    }
    if (hit) fail_mission();
}

// The order decides who gets what: shots spent on enemy parts no longer reach missiles, and
// bullets and missiles destroyed by the player are gone before the aircraft is tested.
void run_collisions() {
    if (stage_section == 34) return;
    collide_enemies();
    collide_missiles_with_attacks();
    cancel_bullets_by_attacks();
    collide_missiles_with_rockets();
    collide_player();
}
