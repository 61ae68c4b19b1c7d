// The mover of stage index 3 (art set 05): regular enemies, the three visits of the
// mid-boss and the boss with its forms.
#include <algorithm>
#include <cmath>

#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/markers.h"
#include "frame/core/transition.h"
#include "movers/movers.h"
#include "parts/stage4_constants.h"
#include "platform/luna.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

using namespace stage4;

namespace {

// Moves one enemy of this stage by one step per call, and also runs the stage's boss fights.
// update_stage4_enemy handles the regular kinds in its own cases and passes the two bosses to
// mid_boss and boss, where each move kind is one visit, form or way of ending. A form is armed at
// a set age, watches its parts for destruction and hands over to the next kind, whose timeline
// counts from a fresh age. The boss reads a story flag to choose its route, and bonuses are worked
// out from the first player's lives and level. After a removal or a reordering of the list the
// routines return at once, since index i may then stand for another enemy.
constexpr uint8_t FLAG_LONG_ROUTE = 73;

// Takes off one turn at most and looks only at the upper end, which is enough for angles that grow
// by small steps: 3.17 becomes about -3.11.
void wrap_above_pi(float* a) {
    if (*a > PI) *a = *a - TWO_PI;
}

void set_state(EnemyPart* p, int state) {
    if (p) p->state = state;
}
// State -1 marks a destroyed part. Such a part keeps the behaviour it has, so a wreck's smoke is
// not switched off along with the guns.
void stop_unless_destroyed(EnemyPart* p) {
    if (p && p->state != -1) p->behaviour = Behaviour::None;
}

// x wobble of kinds 501 and 502: sin((age mod 200) x 0.005 x 2 pi) x 1.5.
void wobble(Enemy& e) {
    const float t = static_cast<float>(e.age % 200) * 0.005f * TWO_PI;
    e.x = e.x + fmul(1.5f, fsin(t));
}

// Kinds 511 and 537: a blast of n explosions at the enemy, disposal, sound 9.
bool blast_and_dispose(int i, int n, float a, float b) {
    burst(enemies[i].x, enemies[i].y, a, b, n, 2);
    remove_enemy(i);
    play_se(SE_EXPLOSION);
    return false;
}

// Kind 512 keeps itself at the front of the list, behind only enemies of type 511.
bool move_to_front_512(int i) {
    for (int k = 0; k < i; ++k) {
        if (enemies[k].type != 511) {
            std::rotate(enemies.begin(), enemies.begin() + i, enemies.begin() + i + 1);
            return true;
        }
    }
    return false;
}

// 520 and 521: slow down (turning while young), aim, then speed off.
void swerve(Enemy& e, float turn) {
    if (e.age < 200 && e.speed > 0.2f) {
        e.speed = e.speed - 0.05f;
        if (e.age < 100) e.direction = e.direction + turn;
    }
    if (e.age >= 200 && e.age <= 400) turn_to_player(e, 0.02f);
    if (e.age > 400) e.speed = e.speed + 0.1f;
    move_along_heading(e);
}

// 505 and 506: face the heading, spin one full turn, then aim; curving all along.
void spin_and_curve(Enemy& e, float spin, float curve) {
    if (e.age < 50) {
        e.angle = e.direction;
    } else if (e.age < 100) {
        e.angle = e.angle + spin;
    } else {
        turn_to_player(e, 0.05f);
    }
    e.direction = e.direction + curve;
    // After age 200 both lines apply while the speed is above 2, so it then gains 0.07 a frame
    // instead of 0.1.
    if (e.speed > 2.0f) e.speed = e.speed - 0.03f;
    if (e.age > 200) e.speed = e.speed + 0.1f;
    move_along_heading(e);
}

// The side edges count only after age 100, so craft may enter from beyond them. The lower edge
// counts from the start.
bool off_sides(const Enemy& e) { return e.y > 550.0f || (e.age > 100 && (e.x < 0.0f || e.x > 640.0f)); }

// ---------------------------------------------------------------------------
// Mid-boss.

void mid_boss_glide(Enemy& e) {
    if (e.age % 150 == 0) {
        const float tx = RandFloat(200.0f, 440.0f);
        const float ty = RandFloat(50.0f, 200.0f);
        const float dx = tx - e.x;
        const float dy = ty - e.y;
        e.direction = static_cast<float>(fatan2(dy, dx));
        e.speed = 0.01f * std::sqrt(dx * dx + dy * dy);
        // A near point would make it creep: 40 pixels would give a speed of 0.4. At 1 it
        // overshoots the point instead.
        if (e.speed < 1.0f) e.speed = 1.0f;
    }
    if (e.age % 150 > 100) e.speed = e.speed - 0.05f;
    turn_to_player(e, 0.02f);
    move_along_heading(e);
}

// With 3 lives and a level factor of 1 this is 30 x 5 + 200 = 350.
int mid_boss_base() {
    const int f = level_factor(players[0].mult_level);
    return 30 * (players[0].lives + 2 * f) + 200;
}

// The end of a visit: it stops where it is, says its line and pays the form bonus.
bool mid_boss_leaves(int i, MoveKind next_kind, int talk_id) {
    Enemy& e = enemies[i];
    e.collidable = 0;
    e.move_kind = next_kind;
    e.age = 0;
    e.speed = 0.0f;
    // With the speed at 0 and the direction equal to the angle, the withdrawal can back away from
    // where it faces simply by letting the speed go negative.
    e.direction = e.angle;
    start_talk_stage4(talk_id);
    return end_boss_form(i, next_kind, {}, EFFECT_BOSS_BONUS_BANNER, mid_boss_base());
}

// The gun shot off: every part falls as a wreck.
bool mid_boss_wrecked(int i, int talk_id) {
    Enemy& e = enemies[i];
    // The parts are marked destroyed before the visit ends, so the falling hull has no live part
    // left.
    for (int s = 0; s <= 4; ++s) set_state(root(e, s), -1);
    return mid_boss_leaves(i, Move::MidBossWreck, talk_id);
}

// Slot 2 holds the gun. The bare slots get an empty hit shape, which leaves only the other parts
// as targets for this visit.
void arm_gun(Enemy& e, BehaviourId behaviour, std::initializer_list<int> bare_slots, int talk_id) {
    if (EnemyPart* gun = root(e, 2)) gun->behaviour = behaviour;
    e.collidable = 1;
    for (int s : bare_slots) set_shape(root(e, s), HitShape{});
    start_talk_stage4(talk_id);
}

bool mid_boss(int i, MoveKind kind) {
    Enemy& e = enemies[i];
    switch (kind.as<Move>()) {
    case Move::MidBossFirstVisit:
        if (e.age == 100) arm_gun(e, Behaviour::MidBossGunRings, {2, 3, 4}, deaths == 0 ? 532 : 531);
        mid_boss_glide(e);
        if (roots_destroyed(e, {0, 1})) return mid_boss_leaves(i, Move::MidBossWithdrawal, 533);
        return true;
    case Move::MidBossSecondVisit:
        if (e.age == 100) {
            arm_gun(e, Behaviour::MidBossGunPairs, {0, 1}, 536);
            // The first visit ends when slots 0 and 1 are destroyed, so the second shows them as
            // lost from the moment its gun is armed.
            set_state(root(e, 0), -1);
            set_state(root(e, 1), -1);
        }
        mid_boss_glide(e);
        // The gun is tested before the side parts. If both conditions come true on the same frame,
        // the craft falls as a wreck rather than withdrawing.
        if (roots_destroyed(e, {2})) return mid_boss_wrecked(i, 537);
        if (roots_destroyed(e, {3, 4})) return mid_boss_leaves(i, Move::MidBossWithdrawal, 539);
        return true;
    case Move::MidBossThirdVisit:
        if (e.age == 100) arm_gun(e, Behaviour::MidBossGunMissiles, {0, 1, 3, 4}, 535);
        mid_boss_glide(e);
        if (roots_destroyed(e, {2})) return mid_boss_wrecked(i, 538);
        // Running out of time is the third visit's other ending. It doesn't go through
        // mid_boss_leaves, so no form bonus is paid here, and the remaining bullets are cleared.
        if (e.age > 1400) {
            e.collidable = 0;
            e.move_kind = Move::MidBossDeparture;
            e.age = 0;
            e.direction = e.angle;
            start_talk_stage4(541);
            for (int s = 0; s <= 4; ++s) {
                if (EnemyPart* p = root(e, s)) p->behaviour = Wreck::SmallSmoke;
            }
            cancel_all_bullets();
        }
        return true;
    case Move::MidBossWreck:
        // The step grows with the age, 2 pixels at age 100, so the fall is about a hundredth of
        // the age squared: from y 100 it passes 520 after roughly 205 frames.
        e.y = e.y + static_cast<float>(e.age) * 0.02f;
        if (e.y >= 520.0f) return remove_enemy(i);
        return true;
    case Move::MidBossWithdrawal:
        // Starting from the speed of 0 set by mid_boss_leaves, the speed turns negative and the
        // craft backs off, about 283 pixels by age 150.
        e.speed = e.speed - 0.025f;
        move_along_heading(e);
        if (e.age > 150) return remove_enemy(i);
        return true;
    case Move::MidBossDeparture:
        turn_to_player(e, 0.01f);
        if (e.age < 100) {
            // Brings the speed toward 0 from either side, since the glide before it can end moving
            // forward or backward.
            if (e.speed > 0.0f) {
                e.speed = e.speed - 0.05f;
            } else if (e.speed < 0.0f) {
                e.speed = e.speed + 0.05f;
            }
            move_along_heading(e);
            return true;
        }
        if (e.age < 500 && e.y > 50.0f) {
            e.y = e.y - 0.2f;
        } else {
            // From age 500 the step starts 1.5 downward, reaches 0 at age 530 and then lifts
            // faster and faster, so the craft dips before it shoots up.
            e.y = e.y - (static_cast<float>(e.age - 500) * 0.05f - 1.5f);
        }
        if (e.y < -200.0f) return remove_enemy(i);
        return true;
    default: return true;
    }
}

// ---------------------------------------------------------------------------
// Boss.

int boss_base_early() {
    const int f = level_factor(players[0].mult_level);
    return 30 * (f + players[0].lives + 10);
}
// The level weighs more here than in the earlier forms: a factor of 2 and 3 lives give 600 + 90 =
// 690.
int boss_base_last() {
    const int f = level_factor(players[0].mult_level);
    return 50 * (f + 10) + 30 * players[0].lives;
}

// Gives the part its hit shape, starts its behaviour from timer 0 and marks it as a target. A
// missing part is skipped.
void arm_part(EnemyPart* p, HitShape box, BehaviourId behaviour) {
    if (p == nullptr) return;
    p->shape = box;
    p->behaviour = behaviour;
    p->timer = 0;
    add_target_marker(p, p->graphic);
}
// Sets neither a hit shape nor a marker, so the empty shape left by begin_arming still stands when
// arm_form returns.
void arm_opening(EnemyPart* p, BehaviourId behaviour) {
    if (p == nullptr) return;
    p->behaviour = behaviour;
    p->timer = 0;
}
void arm_core(const Enemy& e, BehaviourId behaviour) {
    if (EnemyPart* core = root(e, stage4::CORE_SLOT)) {
        core->behaviour = behaviour;
        core->timer = 0;
    }
}

// Every arming step starts from a boss that nothing can hit.
void begin_arming(Enemy& e) {
    for (int s = 0; s <= 12; ++s) set_shape(root(e, s), HitShape{});
    for (int k = 0; k <= 5; ++k) set_shape(root_child(e, stage4::CORE_SLOT, k), HitShape{});
    e.collidable = 1;
    boss_active = 0;
}

constexpr HitShape TURRET_BOX{80.0f, 20.0f, 0.0f};

void arm_form(Enemy& e, MoveKind kind) {
    begin_arming(e);
    switch (kind.as<Move>()) {
    case Move::BossFirstForm:
        arm_core(e, Behaviour::SideArtillery);
        arm_part(root(e, 4), TURRET_BOX, Behaviour::LeftTurret);
        arm_part(root(e, 5), TURRET_BOX, Behaviour::RightTurret);
        break;
    case Move::BossSecondForm:
        arm_opening(root(e, 11), Behaviour::CrossOfTriples);
        arm_opening(root(e, 12), Behaviour::CrossOfTriples);
        arm_part(root(e, 0), HitShape{30.0f, 50.0f, 0.0f}, Behaviour::TriplesClockwise);
        arm_part(root(e, 1), HitShape{30.0f, 50.0f, 0.0f}, Behaviour::TriplesCounterclockwise);
        arm_part(root_child(e, stage4::CORE_SLOT, 2), TURRET_BOX, Behaviour::GunBlockOnBeat);
        arm_part(root_child(e, stage4::CORE_SLOT, 3), TURRET_BOX, Behaviour::GunBlockOffBeat);
        break;
    case Move::BossThirdForm:
        arm_core(e, Behaviour::BombsFromAbove);
        arm_opening(root(e, 7), Behaviour::CrossBehindFirstGuard);
        arm_opening(root(e, 8), Behaviour::CrossBehindSecondGuard);
        arm_part(root_child(e, stage4::CORE_SLOT, 0), TURRET_BOX, Behaviour::LeftTurret);
        arm_part(root_child(e, stage4::CORE_SLOT, 1), TURRET_BOX, Behaviour::RightTurret);
        break;
    // Both last forms are armed alike. They differ only in boss_last_form, where the long one has
    // a second way to end.
    default:  // BossLastFormLong and BossLastFormShort
        arm_core(e, Behaviour::LobbedBombsAndCrosses);
        arm_opening(root(e, 9), Behaviour::SlowRingsClockwise);
        arm_opening(root(e, 10), Behaviour::SlowRingsCounterclockwise);
        arm_part(root_child(e, stage4::CORE_SLOT, 4), TURRET_BOX, Behaviour::GunBlockOnBeat);
        arm_part(root_child(e, stage4::CORE_SLOT, 5), TURRET_BOX, Behaviour::GunBlockOffBeat);
        break;
    }
}

// direction toward (tx, ty) and speed the distance x k.
void hover(Enemy& e, float hx, float hy) {
    const float tx = static_cast<float>((e.age - 1000) % 500) * HOVER_X_STEP;
    e.x = e.x + fmul(hx, fcos(tx));
    const float ty = static_cast<float>((e.age - 1000) % 300) * HOVER_Y_STEP;
    e.y = e.y + fmul(hy, fsin(ty));
}

// The glide to the station, the arming there and the hover after it.
void boss_form_motion(Enemy& e, MoveKind kind, const BossForm& form) {
    if (e.age == 1) glide_to_at_rate(e, form.tx, form.ty, form.k);
    if (e.age >= 1000) {
        hover(e, form.hx, form.hy);
        return;
    }
    move_along_heading(e);
    // The arming age must lie below 1000, or the hover branch above returns first and the form is
    // never armed. With an arming age of 120, for example, the age goes from 120 straight to 1000
    // and the hover starts on the next call.
    if (e.age == form.arm_age) {
        arm_form(e, kind);
        e.speed = 0.0f;
        e.age = 1000;
    }
}

// The four guards of the last form: root slots 9 and 10 and the core's children 4, 5.
EnemyPart* last_guard(const Enemy& e, int k) {
    return k < 2 ? root(e, 9 + k) : root_child(e, stage4::CORE_SLOT, 2 + k);
}

// Losing the core ends both versions in the explosion. Only the long version can also end with the
// core intact, and then the boss sinks.
bool boss_last_form(int i, MoveKind kind) {
    Enemy& e = enemies[i];
    boss_form_motion(e, kind, FORM_594);
    if (lost(root(e, stage4::CORE_SLOT))) {
        // The order matters: stop_unless_destroyed skips parts in state -1, so the surviving
        // guards must be stopped before they are marked destroyed.
        for (int k = 0; k < 4; ++k) stop_unless_destroyed(last_guard(e, k));
        for (int k = 0; k < 4; ++k) set_state(last_guard(e, k), -1);
        return end_boss_form(i, Move::BossBlowingUp, {6}, EFFECT_BOSS_BONUS_BANNER, boss_base_last());
    }
    if (kind == Move::BossLastFormLong) {
        // Besides the four guards, this ending needs slots 0 to 3 destroyed. Those are armed
        // earlier, 0 and 1 in the second form, 2 and 3 in the intermission, so what the player
        // leaves standing there counts here.
        bool all = roots_destroyed(e, {0, 1, 2, 3});
        for (int k = 0; k < 4; ++k) all = all && lost(last_guard(e, k));
        if (all) {
            for (int k = 0; k < 4; ++k) stop_unless_destroyed(last_guard(e, k));
            return end_boss_form(i, Move::BossSinking, {6}, EFFECT_BOSS_BONUS_BANNER, boss_base_last());
        }
    }
    return true;
}

bool boss(int i, MoveKind kind) {
    Enemy& e = enemies[i];
    switch (kind.as<Move>()) {
    case Move::BossFirstForm:
        boss_form_motion(e, kind, FORM_590);
        if (roots_destroyed(e, {4, 5})) {
            return end_boss_form(i, Move::BossSecondForm, {6}, EFFECT_FORM_BONUS_BANNER, boss_base_early());
        }
        return true;
    case Move::BossSecondForm:
        boss_form_motion(e, kind, FORM_591);
        // Slots 0 and 1 are armed in this form too but aren't needed to end it. If they survive
        // they are only stopped below, and the next begin_arming empties their hit shapes.
        if (roots_destroyed(e, {11, 12}) && lost(root_child(e, stage4::CORE_SLOT, 2)) &&
            lost(root_child(e, stage4::CORE_SLOT, 3))) {
            // The flag sends the fight through the intermission; without it the third form follows
            // directly.
            const bool long_route = story_flags.flag[FLAG_LONG_ROUTE] != 0;
            start_talk_stage4(long_route ? 553 : 552);
            stop_unless_destroyed(root(e, 0));
            stop_unless_destroyed(root(e, 1));
            return end_boss_form(i, long_route ? Move::BossIntermission : Move::BossThirdForm, {6},
                                 EFFECT_FORM_BONUS_BANNER, boss_base_early());
        }
        return true;
    case Move::BossIntermission:
        // Unlike the other forms, this one arms its parts at the start of the glide. Reaching the
        // arming age only stops the boss and starts the hover.
        if (e.age == 1) {
            glide_to_at_rate(e, FORM_592.tx, FORM_592.ty, FORM_592.k);
            begin_arming(e);
            arm_part(root(e, 2), HitShape{50.0f, 30.0f, 0.0f}, Behaviour::TriplesClockwise);
            arm_part(root(e, 3), HitShape{50.0f, 30.0f, 0.0f}, Behaviour::TriplesCounterclockwise);
        }
        if (e.age < 1000) {
            move_along_heading(e);
            if (e.age == FORM_592.arm_age) {
                e.speed = 0.0f;
                e.age = 1000;
            }
        } else {
            hover(e, FORM_592.hx, FORM_592.hy);
        }
        // No part has to be destroyed to end the intermission. It waits at least 100 frames after
        // the boss reaches its station and until the boss is the only enemy left, so one lingering
        // escort holds it up.
        if (e.age > 1100 && enemies.size() == 1) {
            e.move_kind = Move::BossThirdForm;
            // The third form sets up its glide at age 1, so the count restarts. The boss can't be
            // hit during that glide; begin_arming turns collision on again.
            e.age = 0;
            e.collidable = 0;
            boss_active = 1;
            stop_unless_destroyed(root(e, 2));
            stop_unless_destroyed(root(e, 3));
            cancel_all_bullets();
        }
        return true;
    case Move::BossThirdForm:
        boss_form_motion(e, kind, FORM_593);
        if (roots_destroyed(e, {7, 8}) && lost(root_child(e, stage4::CORE_SLOT, 0)) &&
            lost(root_child(e, stage4::CORE_SLOT, 1))) {
            const bool long_route = story_flags.flag[FLAG_LONG_ROUTE] != 0;
            return end_boss_form(i, long_route ? Move::BossLastFormLong : Move::BossLastFormShort, {6},
                                 EFFECT_FORM_BONUS_BANNER, boss_base_early());
        }
        return true;
    case Move::BossLastFormLong:
    case Move::BossLastFormShort: return boss_last_form(i, kind);
    case Move::BossSinking:
        // Rests for 300 frames, then sinks with a growing step, 1 pixel at age 400, and stops once
        // y reaches 700. The removal waits for age 700 either way.
        if (e.age > 300 && e.y < 700.0f) e.y = e.y + static_cast<float>(e.age - 300) * 0.01f;
        if (e.age == 50) start_talk_stage4(555);
        if (e.age == 700) return remove_finished_boss(i);
        return true;
    case Move::BossBlowingUp: {
        if (e.age > 100) e.y = e.y + 0.5f;
        if (e.age == 50) start_talk_stage4(554);
        // Four blasts, at ages 200, 300, 400 and 500.
        if (e.age % 100 == 0 && e.age >= 200 && e.age <= 500) wreck_blast(e, 50, 200.0f, -200.0f, 200.0f);
        if (e.age == 700) {
            for (int k = 0; k < 40; ++k) {
                const float jx = RandFloat(-180.0f, 180.0f);
                const float jy = RandFloat(-150.0f, 50.0f);
                const float a = RandFloat(-PI, PI);
                const Vec2 at{e.x + scroll_x + jx, e.y + jy};
                const int fx = spawn_effect(EFFECT_EXPLOSION, &at, a, -1);
                // One explosion starts per frame, the last 39 frames after the first. Their
                // positions are fixed here, so the boss can be removed right after.
                if (fx >= 0) effects[fx].frame = -k;
            }
            return remove_finished_boss(i);
        }
        return true;
    }
    default: return true;
    }
}

}  // namespace

// e is bound to enemies[i] before the switch, so the index must be valid for every kind, and no
// case may use e after the enemy is removed or the list reordered. Unlike the third stage there is
// no case for Move::None, which therefore moves along the heading.
bool update_stage4_enemy(int enemy_index, MoveKind move_kind) {
    const int i = enemy_index;
    Enemy& e = enemies[i];
    switch (move_kind.as<Move>()) {
    case Move::SpinningDrift:
        move_along_heading(e);
        e.angle = e.angle + 0.05f;
        wrap_above_pi(&e.angle);
        if (e.age > 400) return remove_enemy(i);
        return true;
    case Move::Drifter:
        wobble(e);
        // Three bands with different paces: at speed 1 it falls 3 pixels a frame above y 50 and
        // below 350, half a pixel from 50 to 150, and 1 in between. It hurries in and out and
        // lingers near the top.
        if (e.y < 50.0f || e.y > 350.0f) {
            e.y = e.y + e.speed * 3.0f;
        } else if (e.y < 150.0f) {
            e.y = e.y + e.speed * 0.5f;
        } else {
            e.y = e.y + e.speed;
        }
        if (e.age > 800 || e.y > 580.0f) return remove_escaped_enemy(i);
        return true;
    case Move::Diver:
        wobble(e);
        turn_to_player(e, 0.02f);
        if (e.y < 50.0f || e.y > 400.0f) {
            e.y = e.y + e.speed * 3.0f;
        } else {
            e.y = e.y + e.speed;
        }
        if (e.age > 600) return remove_escaped_enemy(i);
        return true;
    case Move::CurvingSpinnerRight:
    case Move::CurvingSpinnerLeft:
        // The spin and the curve have opposite signs, and the two kinds mirror each other. At 0.02
        // a frame the heading turns about 6 radians over the 300 frames, nearly a full circle.
        if (move_kind == Move::CurvingSpinnerRight) {
            spin_and_curve(e, -SPIN_STEP, 0.02f);
        } else {
            spin_and_curve(e, SPIN_STEP, -0.02f);
        }
        if (e.age > 300) return remove_escaped_enemy(i);
        return true;
    case Move::DivingFighter:
        if (e.age < 75) e.speed = e.speed - 0.1f;
        dive_and_climb(e);
        if (e.age <= 200 && e.speed < 1.0f) turn_to_player(e, 0.01f);
        move_along_heading(e);
        if (e.age > 200 && e.y < -100.0f) return remove_enemy(i);
        return true;
    case Move::Descender:
        e.y = e.y + e.speed;
        if (e.y > 550.0f) return remove_escaped_enemy(i);
        return true;
    case Move::SinkingWreck:
        // The wreck loses about half of its scale units in the 100 frames before it blows up, so
        // it seems to drop away while its fall speeds up.
        e.scale = e.scale - 0.005f;
        e.y = e.y + e.speed;
        e.speed = e.speed + 0.02f;
        if (e.age > 100) return blast_and_dispose(i, 10, 50.0f, 50.0f);
        return true;
    case Move::Climber:
        if (e.speed > 0.5f) e.speed = e.speed - 0.01f;
        // Above y 50 this outweighs the braking: while the speed is over 0.5 it gains 0.04 a frame
        // net.
        if (e.y < 50.0f) e.speed = e.speed + 0.05f;
        move_along_heading(e);
        // After a move to the front, e refers to whichever enemy slid into index i. Returning here
        // keeps the exit test below from removing that one by mistake.
        if (move_to_front_512(i)) return true;
        if (e.y < -100.0f) return remove_enemy(i);
        return true;
    case Move::LargeCraft:
        move_along_heading(e);
        if (off_sides(e)) return remove_enemy(i);
        return true;
    case Move::SideCraftFromLeft:
    case Move::SideCraftFromRight:
        swerve(e, move_kind == Move::SideCraftFromLeft ? 0.01f : -0.01f);
        if (e.age > 500) return remove_escaped_enemy(i);
        return true;
    case Move::BossEscort:
        if (e.age < 75) {
            turn_toward(&e.direction, -HALF_PI, 0.015f);
            if (e.speed > 0.5f) e.speed = e.speed - 0.1f;
        }
        dive_and_climb(e);
        move_along_heading(e);
        if (e.age > 200 && e.y < -100.0f) return remove_escaped_enemy(i);
        return true;
    case Move::Carrier:
        // The speed goes below zero, so the carrier ends up drifting backward along its heading,
        // and faster after age 800.
        if (e.speed > -0.2f) e.speed = e.speed - 0.01f;
        if (e.age > 800) e.speed = e.speed - 0.02f;
        // Grows to full size before it can be hit: from scale 0.5 this takes about 100 frames. The
        // outer test fails once the scale reaches 1, so collision is switched on just once.
        if (e.age > 150 && e.scale < 1.0f) {
            e.scale = e.scale + 0.005f;
            if (e.scale >= 1.0f) e.collidable = 1;
        }
        move_along_heading(e);
        if (e.age > 200 && e.y < -100.0f) return remove_escaped_enemy(i);
        return true;
    case Move::OpeningEscort:
        // For 700 frames the 0.2 comes on top of the movement along the heading, about 140 extra
        // pixels down. Then it speeds up and turns to climb away.
        if (e.age < 700) {
            e.y = e.y + 0.2f;
        } else {
            e.speed = e.speed + 0.1f;
            turn_toward(&e.direction, -HALF_PI, 0.05f);
        }
        move_along_heading(e);
        wrap_above_pi(&e.angle);
        if (e.y < -50.0f) return remove_enemy(i);
        return true;
    case Move::Gunship:
        // Brakes while sinking, rises slowly for 100 frames, about 25 pixels, then climbs faster
        // and faster: 1 pixel a frame at age 450.
        if (e.age < 300) {
            if (e.speed > 0.0f) e.speed = e.speed - 0.03f;
            e.y = e.y + e.speed;
        } else if (e.age < 400) {
            e.y = e.y - 0.25f;
        } else {
            e.y = e.y - static_cast<float>(e.age - 400) * 0.02f;
        }
        if (e.age > 300 && e.y < -100.0f) return remove_escaped_enemy(i);
        return true;
    case Move::GunshipWreck:
        e.y = e.y + e.speed;
        e.speed = e.speed + 0.02f;
        if (e.age > 100) return blast_and_dispose(i, 20, 80.0f, 50.0f);
        return true;
    case Move::MidBossFlyby:
        // The tight part of the loop lasts 59 frames and turns the heading by about 4.1 radians
        // while the speed drops by about 3. Outside it the craft speeds up and turns gently the
        // same way.
        if (e.age > 80 && e.age < 140) {
            e.speed = e.speed - 0.05f;
            e.direction = e.direction - 0.07f;
        } else {
            e.speed = e.speed + 0.05f;
            e.direction = e.direction - 0.02f;
        }
        e.angle = e.direction;
        move_along_heading(e);
        if (off_sides(e)) return remove_enemy(i);
        return true;
    case Move::MidBossFirstVisit:
    case Move::MidBossWreck:
    case Move::MidBossWithdrawal:
    case Move::MidBossSecondVisit:
    case Move::MidBossThirdVisit:
    case Move::MidBossDeparture: return mid_boss(i, move_kind);
    case Move::BossPreview:
        // Speed and scale both grow each frame, so the boss rises past at a gathering pace while
        // it gets larger.
        e.speed = e.speed + 0.01f;
        e.scale = e.scale + 0.0015f;
        e.y = e.y - e.speed;
        if (e.y < -200.0f) return remove_enemy(i);
        return true;
    case Move::BossFirstForm:
    case Move::BossSecondForm:
    case Move::BossIntermission:
    case Move::BossThirdForm:
    case Move::BossLastFormLong:
    case Move::BossLastFormShort:
    case Move::BossSinking:
    case Move::BossBlowingUp: return boss(i, move_kind);
    default:  // a kind without a case moves the enemy along its heading
        move_along_heading(e);
        return true;
    }
}
