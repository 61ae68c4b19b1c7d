// SEAM: stand-ins for the enemy framework, just enough to play a stage without enemies.
// Each body keeps the real name and signature; the enemy framework replaces this file.
// What is real here: award_bonus, hit_test_shapes and the collision steps between the
// player's attacks, rockets, enemy bullets, missiles, coins and the aircraft.
#include "enemies/seams.h"

#include <algorithm>
#include <cmath>

#include "frame/maths.h"
#include "platform/luna.h"
#include "play/bullets.h"
#include "play/coins.h"
#include "play/effects.h"
#include "play/panels.h"
#include "play/play_state.h"
#include "play/player.h"
#include "play/weapons.h"
#include "sound/sound.h"

EnemyPart part_pool[PART_POOL_SIZE];
std::vector<Enemy> enemies;
std::vector<EnemyMissile> enemy_missiles;
std::vector<TargetMarker> target_markers;

// Stand-in: no stage movers or part scripts yet.
void update_enemies() {}
// Stand-in: no part renderer yet.
void draw_enemies(int layer) { (void)layer; }
// Stand-in: no missile behaviours yet; missiles only age.
void update_enemy_missiles() {
    // The age is all that changes here, so missiles keep their position until a collision removes
    // them.
    for (EnemyMissile& m : enemy_missiles) m.age += 1;
}
// Stand-in: no missile drawing yet.
void draw_enemy_missiles() {}
// Stand-in: the explosion fan of the real one is the enemy framework's.
void explode_enemy_missile(int index) { (void)index; }
// Stand-in.
void burst_missile_on_player(int index) { (void)index; }
// Stand-in: markers count down and leave.
void update_target_markers() {
    for (size_t i = 0; i < target_markers.size();) {
        target_markers[i].frames_left -= 1;
        if (target_markers[i].frames_left <= 0) {
            // After an erase the next marker slides into place i, so the loop goes round without
            // advancing.
            target_markers.erase(target_markers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}
// Stand-in.
void draw_target_markers() {}
// Stand-in.
void draw_part_gauges(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    (void)enemy_index;
    (void)part;
    (void)parent_pos;
    (void)parent_angle;
}

// Rank grows by the unscaled points, before difficulty raises them: a bonus of 1000 adds 20 to
// rankp, then scores 1200 on normal and 1500 on hard. The effect is spawned with the raised value,
// so it matches what the score receives.
void award_bonus(int points) {
    rankp += ftrunc(static_cast<float>(points) / 50.0f);
    if (difficulty == DIFF_NORMAL) points = ftrunc(static_cast<float>(points) * 1.2f);
    else if (difficulty == DIFF_HARD) points = ftrunc(static_cast<float>(points) * 1.5f);
    const Vec2 at{305.0f, 260.0f};
    spawn_effect(1000 + points, &at, 0.0f, -1);
    players[0].score += points;
    play_se(20);
}

// ---------------------------------------------------------------------------
// The shape test.
namespace {

// Neighbouring corners share an edge and c[3] joins back to c[0]; the edge loops and the triangle
// split both depend on this order.
struct Corners {
    Vec2 c[4];
};

// Box corners, turned and moved; first_winding for A, the opposite winding for B.
Corners box_corners(const HitShape* s, const Vec2* pos, float angle, bool first_winding) {
    const float w = s->half_width, h = s->half_height;
    Corners k;
    // Both windings start at the same corner and keep c[0] and c[2] opposite, so the split in
    // centre_inside holds for either.
    if (first_winding) {
        k.c[0] = {-w, -h}; k.c[1] = {w, -h}; k.c[2] = {w, h}; k.c[3] = {-w, h};
    } else {
        k.c[0] = {-w, -h}; k.c[1] = {-w, h}; k.c[2] = {w, h}; k.c[3] = {w, -h};
    }
    for (Vec2& v : k.c) {
        // Turn first, then move: the other way round would swing the box about the field's origin
        // instead of its own centre.
        rotate_vector(&v, angle);
        v.x = v.x + pos->x;
        v.y = v.y + pos->y;
    }
    return k;
}

// Cuts the box along the diagonal from c[0] to c[2] and tries both triangles.
bool centre_inside(const Corners& k, const Vec2* p) {
    return point_in_triangle(&k.c[0], &k.c[1], &k.c[2], p) || point_in_triangle(&k.c[2], &k.c[3], &k.c[0], p);
}

// Three tests, each covering what the others miss: a corner inside the circle, an edge passing
// through it between two corners, and a circle lying wholly within the box.
bool box_touches_circle(const Corners& k, const Vec2* c, float r) {
    for (const Vec2& v : k.c) {
        const float dx = c->x - v.x;
        const float dy = c->y - v.y;
        if (std::sqrt(dx * dx + dy * dy) < r) return true;
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2& P = k.c[i];
        const Vec2& N = k.c[(i + 1) % 4];
        const float ex = P.x - N.x;
        const float ey = N.y - P.y;
        // Distance from the circle's centre to the endless line through P and N. The two dot
        // products below then demand that the nearest point lies between P and N. For an edge from
        // (0,0) to (10,0) and radius 4, a centre at (5,3) hits; one at (15,3) is also 3 from the
        // line, but its second product is -50, so it misses.
        const float dist = std::fabs((N.x * P.y - N.y * P.x) + ex * c->y + ey * c->x) / std::sqrt(ex * ex + ey * ey);
        if (dist <= r && (c->x - P.x) * (N.x - P.x) + (c->y - P.y) * (N.y - P.y) > 0.0f &&
            (P.y - N.y) * (c->y - N.y) + (c->x - N.x) * (P.x - N.x) > 0.0f)
            return true;
    }
    return centre_inside(k, c);
}

}  // namespace

// A shape may carry a circle, a box or both; a radius or half_width of 0 switches that part off.
// The tests go from circle against circle to box against box and then box against circle both
// ways, and the first contact ends the call.
bool hit_test_shapes(const Vec2* pos_a, const Vec2* pos_b, const HitShape* a, const HitShape* b, float angle_a,
                     float angle_b) {
    if (a->radius > 0.0f && b->radius > 0.0f) {
        const float dx = pos_a->x - pos_b->x;
        const float dy = pos_a->y - pos_b->y;
        const float R = a->radius + b->radius;
        // The two axis checks spare the square root for distant pairs. Circles that just touch
        // don't count: radii 4 and 10 hit only below a distance of 14.
        if (std::fabs(dx) <= R && std::fabs(dy) <= R && std::sqrt(dy * dy + dx * dx) < R) return true;
    }
    const bool box_a = a->half_width > 0.0f;
    const bool box_b = b->half_width > 0.0f;
    Corners ka{}, kb{};
    if (box_a) ka = box_corners(a, pos_a, angle_a, true);
    if (box_b) kb = box_corners(b, pos_b, angle_b, false);
    if (box_a && box_b) {
        // A box corner lies at most about 1.42 times the longer half side from the centre, so 1.5
        // times never rejects boxes that touch. Half sides 10 and 4 allow 15 where the corner is
        // at 10.8.
        const float reach = 1.5f * std::max(a->half_width, a->half_height) + 1.5f * std::max(b->half_width, b->half_height);
        if (std::fabs(pos_a->x - pos_b->x) <= reach && std::fabs(pos_a->y - pos_b->y) <= reach) {
            for (int i = 0; i < 4; ++i) {
                const Vec2* a0 = &ka.c[i];
                const Vec2* a1 = &ka.c[(i + 1) % 4];
                for (int j = 0; j < 4; ++j) {
                    const Vec2* b0 = &kb.c[j];
                    const Vec2* b1 = &kb.c[(j + 1) % 4];
                    if (point_side(a0, a1, b0, b1) < 0.0f && point_side(b0, b1, a0, a1) < 0.0f) return true;
                }
            }
            // A box lying wholly inside the other crosses no edge, so the centres are tested as
            // well.
            if (centre_inside(ka, pos_b)) return true;
            if (centre_inside(kb, pos_a)) return true;
        }
    }
    if (box_a && b->radius > 0.0f && box_touches_circle(ka, pos_b, b->radius)) return true;
    if (box_b && a->radius > 0.0f && box_touches_circle(kb, pos_a, a->radius)) return true;
    return false;
}

// ---------------------------------------------------------------------------
// The collision pass.
namespace {

constexpr float PI_FLOAT = 3.1415927f;

void five_explosions(const Vec2& p) {
    // d takes 0, -2, -4, -6 and -8, giving five effects whose starting frames are two apart.
    for (int d = 0; d >= -8; d -= 2) {
        const float jx = RandFloat(-50.0f, 50.0f);
        const float jy = RandFloat(-50.0f, 50.0f);
        const float a = RandFloat(-PI_FLOAT, PI_FLOAT);
        const Vec2 q{p.x + jx, p.y + jy};
        const int k = spawn_effect(10, &q, a, -1);
        // A negative index isn't a slot in effects, so the start frame is set only for an effect
        // that has one.
        if (k >= 0) effects[k].frame = d;
    }
}

// Doesn't check lives or invincibility itself; collide_player does that before calling. The last
// life lost doubles the invincible time from 200 to 400.
void player_hit(PlayerState& pl) {
    pl.lives -= 1;
    deaths += 1;
    pl.invincible = 200;
    shake = 50;
    if (stage_section == 10 || stage_section == 29 || stage_section == 30) section_deaths += 1;
    pl.charge = 0;
    if (pl.lives == 0) pl.invincible = 400;
}

void add_cancel(PlayerState& p, int amount) {
    p.cancel_count += amount;
    if (p.cancel_count > 9999) p.cancel_count = 9999;
}

}  // namespace

// The order matters: attacks remove missiles and bullets before the player is tested, so something
// shot down in this pass can't also cost a life. Section 34 has no collisions at all.
void run_collisions() {
    if (stage_section == 34) return;
    // Step 1, the part trees against the player's attacks and rockets, is the enemy framework's.
    collide_missiles_with_attacks();
    cancel_bullets_by_attacks();
    collide_missiles_with_rockets();
    collide_player();
}

void collide_missiles_with_attacks() {
    for (size_t i = 0; i < enemy_missiles.size();) {
        // The hp check stops the loop once the missile is dead, so later attacks aren't spent on
        // it: with hp 5 and three shots of damage 3, the third flies on.
        for (size_t j = 0; j < player_attacks.size() && enemy_missiles[i].hp > 0;) {
            // Taken afresh on each round, because erasing an attack moves the ones behind it and
            // would leave an old reference on the wrong element.
            EnemyMissile& m = enemy_missiles[i];
            const PlayerAttack& a = player_attacks[j];
            const Vec2 mp{m.x, m.y};
            const Vec2 ap{a.x, a.y};
            if (hit_test_shapes(&mp, &ap, &m.shape_vs_attacks, &a.shape, m.angle, a.angle)) {
                m.hp -= a.damage;
                if (a.erase_on_hit) {
                    player_attacks.erase(player_attacks.begin() + static_cast<std::ptrdiff_t>(j));
                    continue;
                }
            }
            ++j;
        }
        if (enemy_missiles[i].hp <= 0) {
            // Called while the missile is still in the list, since it is passed by index.
            explode_enemy_missile(static_cast<int>(i));
            enemy_missiles.erase(enemy_missiles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void cancel_bullets_by_attacks() {
    for (size_t i = 0; i < player_attacks.size(); ++i) {
        const PlayerAttack& a = player_attacks[i];
        // Only the two blast types cancel bullets, and only with a valid owner, who is credited
        // with the score and the cancel count.
        if (a.type != ATTACK_SMALL_BLAST && a.type != ATTACK_LARGE_BLAST) continue;
        if (a.owner < 0 || a.owner >= PLAYER_COUNT) continue;
        PlayerState& p = players[a.owner];
        const int v = level_factor(p.mult_level) * 10;
        const Vec2 ap{a.x, a.y};
        for (size_t j = 0; j < enemy_bullets.size();) {
            const EnemyBullet& b = enemy_bullets[j];
            const Vec2 bp{b.x, b.y};
            if (hit_test_shapes(&ap, &bp, &a.shape, &b.shape, 0.0f, b.angle)) {
                spawn_effect(31, &bp, b.angle, -1);
                add_cancel(p, 1);
                p.score += v;
                // Each cancelled bullet gives back one frame of the multiplier's time, up to its
                // full reload value; at level 1 the timer is left alone.
                if (p.mult_level > 1) {
                    p.mult_timer += 1;
                    if (p.mult_timer > p.mult_reload) p.mult_timer = p.mult_reload;
                }
                enemy_bullets.erase(enemy_bullets.begin() + static_cast<std::ptrdiff_t>(j));
                continue;
            }
            ++j;
        }
    }
}

void collide_missiles_with_rockets() {
    for (size_t i = 0; i < enemy_missiles.size();) {
        bool missile_gone = false;
        for (size_t j = 0; j < player_rockets.size();) {
            const EnemyMissile& m = enemy_missiles[i];
            const PlayerRocket& r = player_rockets[j];
            const Vec2 mp{m.x, m.y};
            const Vec2 rp{r.x, r.y};
            if (!hit_test_shapes(&mp, &rp, &m.shape_vs_attacks, &r.shape, m.angle, r.angle)) {
                ++j;
                continue;
            }
            // The higher power survives and equal powers destroy each other; hp plays no part. A
            // rocket of 3 passes through a missile of 2 and may meet the next one, while a missile
            // of 3 removes a rocket of 2 and stays.
            if (r.power > m.power) {
                explode_enemy_missile(static_cast<int>(i));
                missile_gone = true;
            } else if (m.power > r.power) {
                detonate_rocket(static_cast<int>(j));
                player_rockets.erase(player_rockets.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                detonate_rocket(static_cast<int>(j));
                explode_enemy_missile(static_cast<int>(i));
                player_rockets.erase(player_rockets.begin() + static_cast<std::ptrdiff_t>(j));
                missile_gone = true;
            }
            // A missile deals with one rocket per pass, even when it survives the contact.
            break;
        }
        if (missile_gone) {
            enemy_missiles.erase(enemy_missiles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Tests the first player alone: coins first, which are collected even while invincible, then
// bullets, then missiles. At most one hit is taken per call.
void collide_player() {
    PlayerState& pl = players[0];
    if (pl.active != 1 || pl.lives == 0) return;
    // Bullets, missiles and coins are kept without the scroll, so it is taken off the player's x
    // before comparing.
    const Vec2 p{pl.x - scroll_x, pl.y};

    const HitShape near_coin{0.0f, 0.0f, 10.0f};
    const HitShape coin_shape{0.0f, 0.0f, 30.0f};
    for (size_t i = 0; i < coins.size();) {
        const Coin& c = coins[i];
        const Vec2 cp{c.x, c.y};
        // The circles of 10 and 30 pick up a coin closer than 40, but not in its first 10 frames.
        if (c.age >= 10 && hit_test_shapes(&p, &cp, &near_coin, &coin_shape, 0.0f, 0.0f)) {
            pl.stock_coins += 1;
            pl.total_coins += 1;
            pl.extend_coins += 1;
            // The double minus adds one point per full hundred cancels: 250 gives -2 after
            // truncation, so 7 points, and the cap of 9999 gives 104.
            pl.score += 5 - ftrunc(static_cast<float>(pl.cancel_count) * -0.01f);
            // Each rocket costs more than the last: 5 coins with none in stock, 25 with four. At
            // five in stock the count still resets after 30 coins, without a gain.
            if (pl.stock_coins >= 5 * pl.rocket_stock + 5) {
                pl.stock_coins = 0;
                if (pl.rocket_stock < 5) {
                    pl.rocket_stock += 1;
                    play_se(4);
                }
            }
            play_se(0);
            coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }

    const HitShape body{0.0f, 0.0f, 4.0f};
    bool hit = false;
    // The hit circle is only 4 in radius, far smaller than the one that gathers coins.
    if (pl.invincible == 0) {
        for (size_t i = 0; i < enemy_bullets.size(); ++i) {
            const EnemyBullet& b = enemy_bullets[i];
            const Vec2 bp{b.x, b.y};
            if (!hit_test_shapes(&p, &bp, &body, &b.shape, 0.0f, b.angle)) continue;
            player_hit(pl);
            // The burst takes the bullet by index and the erase below uses i again, so the bullet
            // must still be at i when it returns.
            burst_big_bullet(static_cast<int>(i));
            five_explosions(p);
            play_se(8);
            enemy_bullets.erase(enemy_bullets.begin() + static_cast<std::ptrdiff_t>(i));
            hit = true;
            break;
        }
    }
    // Read again on purpose: a bullet hit above has just set invincible, so a missile can't take a
    // second life in the same pass.
    if (pl.invincible == 0) {
        for (size_t i = 0; i < enemy_missiles.size(); ++i) {
            const EnemyMissile& m = enemy_missiles[i];
            const Vec2 mp{m.x, m.y};
            if (!hit_test_shapes(&p, &mp, &body, &m.shape_vs_player, 0.0f, m.angle)) continue;
            player_hit(pl);
            burst_missile_on_player(static_cast<int>(i));
            five_explosions(p);
            play_se(8);
            enemy_missiles.erase(enemy_missiles.begin() + static_cast<std::ptrdiff_t>(i));
            hit = true;
            break;
        }
    }
    // Reported once, after both lists are done, and not for a pass in which only coins were taken.
    if (hit) fail_mission();
}
