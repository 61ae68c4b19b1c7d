// The last stage's set pieces: the mid-stage boss, the battleship with the story route it
// decides, and the final boss that follows it on that route.
#include <cmath>

#include "enemies/damage.h"
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/ids/stage5_ids.h"
#include "frame/core/mt.h"
#include "frame/core/transition.h"
#include "movers/movers.h"
#include "movers/stage5_kinds.h"
#include "platform/luna.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

namespace stage5_mover {

using stage5::Behaviour;
using stage5::Move;

namespace {

// Headings are in radians with y growing down the screen, so +HALF_PI points down and -HALF_PI
// points up. A negative speed backs along the heading, and several moves below depend on that.
constexpr float HALF_PI = 1.5707964f;

// sin(((age - from) % period) x 2 pi / period), at full precision.
double wave(int age, int from, int period) {
    // Taking the remainder first keeps the angle inside one turn however long the fight lasts. The
    // age must not be below from, or the remainder goes negative. With age 1100, from 1000 and
    // period 400 the angle is 100 x 2 pi / 400, a quarter turn, and the result is 1.
    const float a = static_cast<float>((age - from) % period) * TWO_PI_F / static_cast<float>(period);
    return fsin(a);
}

// State -1 is the value core_destroyed tests, so after this call the core counts as destroyed.
// Both callers have already switched move_kind, which keeps the death branch and its bonus from
// running a second time.
void smoke_all_roots(Enemy& e) {
    for (int s = 0; s <= 10; ++s) {
        if (EnemyPart* p = root(e, s)) {
            p->state = -1;
            p->behaviour = Wreck::LargeSmoke;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Mid-stage boss (type 490, no core).

// 410 and 415: the boss waits above the field while root 0 rains missiles, then dives in.
bool midboss_entry(int i) {
    // Both entries share this path. They differ in the form that follows, and only the second one
    // watches for the death of root 0.
    Enemy& e = enemies[i];
    const bool second = e.move_kind == Move::MidbossSecondEntry;
    if (e.age == 10) {
        e.speed = 0.0f;
        if (EnemyPart* p = root(e, 0)) p->behaviour = Behaviour::MidbossMissileRain;
    }
    if (e.age == 150) {
        if (EnemyPart* p = root(e, 0)) p->behaviour = Behaviour::None;
    }
    if (e.age == 300) e.speed = 6.0f;
    // The dive brakes by 0.05 a step. From 6.0 at age 300 the speed reaches zero at about age 420
    // and is near -0.5 at age 430, so the boss overshoots slightly and eases back before the form
    // starts.
    if (e.age > 300) e.speed = e.speed - 0.05f;
    move_along_heading(e);
    if (e.age == 430) {
        e.move_kind = second ? Move::MidbossForm3 : Move::MidbossForm1;
        e.age = 0;
        if (second) boss_active = 0;
    }
    // This test comes after the hand-over at age 430, so a core found destroyed on that same step
    // still wins: the wreck replaces MidbossForm3 and boss_active goes back to 1.
    if (second) {
        const EnemyPart* core = root(e, 0);
        if (core != nullptr && core->state == -1) {
            // Death B: the wreck at once.
            e.move_kind = Move::MidbossWreck;
            e.age = 0;
            e.collidable = 0;
            burst_over(e, 10);
            smoke_all_roots(e);
            boss_active = 1;
            // With 2 lives left and a bonus factor of 3 this is 30 x (2 + 6) + 500 = 740.
            death_bonus(30 * (lives_left() + 2 * bonus_factor()) + 500);
        }
    }
    return true;
}

namespace {

// Sets a heading only; nothing stops the boss at the point. In form 1 a new point is drawn every
// 200 steps, and at 0.25 a step each leg covers 50 units, so a distant target is merely
// approached. The two draws stand in separate statements so that x takes its random number before
// y.
void roam_target(Enemy& e) {
    const uint32_t mx = mt_uniform(&mt_rng, 100);
    const float tx = 270.0f + static_cast<float>(mx);
    const uint32_t my = mt_uniform(&mt_rng, 100);
    const float ty = 50.0f + static_cast<float>(my);
    e.direction = static_cast<float>(fatan2(ty - e.y, tx - e.x));
    e.speed = 0.25f;
}

// Death A: through kind 419 to the wreck.
void midboss_death_a(Enemy& e) {
    e.move_kind = Move::MidbossFalling;
    e.age = 0;
    e.collidable = 0;
    burst_over(e, 10);
    smoke_all_roots(e);
    boss_active = 1;
    death_bonus(30 * (lives_left() + 2 * bonus_factor()) + 500);
}

// A null root 0 does not count as destroyed, so without that part the boss never takes the death
// branch.
bool core_destroyed(Enemy& e) {
    const EnemyPart* core = root(e, 0);
    return core != nullptr && core->state == -1;
}

}  // namespace

// The age doubles as a phase marker. At age 1 the form is set up and the age jumps to 1000, and
// from then on the roaming branch runs. The next heading is drawn at age 1200, the first multiple
// of 200 after the jump.
bool midboss_form1(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) {
            e.collidable = 1;
            // The shapes of roots 0 to 10 are cleared before the weak points are exposed. In the
            // reverse order the clearing would take in the new shapes too.
            clear_shapes(e, 0, 10);
            for (int s = 3; s <= 8; ++s) expose(root(e, s), HitShape{45.0f, 20.0f, 25.0f});
            for (int s = 3; s <= 8; ++s) set_behaviour(root(e, s), Behaviour::MidbossForm1WeakPoint);
            set_behaviour(root(e, 9), Behaviour::MidbossForm1Pod);
            set_behaviour(root(e, 10), Behaviour::MidbossForm1Pod);
            set_behaviour(root(e, 1), Behaviour::MidbossSideGunLeft);
            set_behaviour(root(e, 2), Behaviour::MidbossSideGunRight);
            roam_target(e);
            e.age = 1000;
            start_talk_stage5(410);
            boss_active = 0;
        }
    } else {
        if (e.age % 200 == 0) roam_target(e);
        move_along_heading(e);
    }
    // The form ends when all six weak points are gone. The side guns and pods are not needed for
    // that and are handed to end_boss_form as a separate list.
    if (roots_destroyed(e, {3, 4, 5, 6, 7, 8})) {
        return end_boss_form(i, Move::MidbossForm2, {9, 10, 1, 2}, EFFECT_FORM_BONUS_BANNER,
                             30 * (bonus_factor() + lives_left() + 1));
    }
    return true;
}

bool midboss_form2(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) {
            // The rate belongs with the age test below: 0.005 x 200 steps is one whole glide. If
            // one of them changes, the other has to follow.
            glide_to_at_rate(e, 320.0f, 50.0f, 0.005f);
            start_talk_stage5(413);
        }
        move_along_heading(e);
        if (e.age == 200) {
            e.collidable = 1;
            set_behaviour(root(e, 1), Behaviour::MidbossForm2WeakPoint);
            set_behaviour(root(e, 2), Behaviour::MidbossForm2WeakPoint);
            set_behaviour(root(e, 9), Behaviour::MidbossForm2Pod);
            set_behaviour(root(e, 10), Behaviour::MidbossForm2Pod);
            if (EnemyPart* p = root(e, 10)) p->timer = difficulty == 0 ? 150 : 100;
            clear_shapes(e, 0, 10);
            expose(root(e, 1), HitShape{35.0f, 70.0f, 0.0f});
            expose(root(e, 2), HitShape{35.0f, 70.0f, 0.0f});
            e.speed = 0.0f;
            e.age = 1000;
            boss_active = 0;
        }
    } else {
        // From here speed is the sideways step of the chase, not a speed along the heading. It has
        // to be set again because the end of the glide left it at zero.
        if (e.age == 1001) {
            e.direction = HALF_PI;
            e.speed = 0.2f;
        }
        if (players[0].x > e.x) {
            e.x = e.x + e.speed;
        } else if (players[0].x < e.x) {
            e.x = e.x - e.speed;
        }
        // The sine is added as a velocity, so the height returns after each 400 steps. Half a
        // period adds up to 0.5 x 400 / pi, about 64 units, so the boss dips from about 50 to
        // about 114 and comes back. The angle on the next line is assigned outright and swings 0.5
        // radians either way.
        e.y = e.y + fmul(0.5f, wave(e.age, 1000, 400));
        e.angle = HALF_PI + fmul(0.5f, wave(e.age, 1000, 300));
    }
    if (roots_destroyed(e, {1, 2})) {
        return end_boss_form(i, Move::MidbossRetreat, {9, 10}, EFFECT_FORM_BONUS_BANNER,
                             30 * (bonus_factor() + lives_left() + 1));
    }
    return true;
}

bool midboss_retreat(int i) {
    Enemy& e = enemies[i];
    if (e.age == 1) {
        e.speed = 0.0f;
        e.direction = HALF_PI;
        if (EnemyPart* p = root(e, 0)) p->behaviour = Behaviour::MidbossForm3Cross;
    }
    if (e.age == 50) {
        e.speed = 2.0f;
        e.direction = HALF_PI;
    }
    // The heading stays downward while the speed falls from 2.0 through zero at about age 90. The
    // boss therefore sinks a little first, then backs away upward ever faster until age 300.
    if (e.age > 50 && e.age < 300) e.speed = e.speed - 0.05f;
    move_along_heading(e);
    if (e.age == 50) start_talk_stage5(412);
    if (e.age == 300) {
        e.x = 320.0f;
        e.y = -200.0f;
        e.move_kind = Move::MidbossSecondEntry;
        e.age = 0;
        e.speed = 0.0f;
        e.angle = HALF_PI;
    }
    // Tested after the hand-over, so a core destroyed on the step of age 300 leads to
    // MidbossFalling and not to another entry.
    if (core_destroyed(e)) midboss_death_a(e);
    return true;
}

// Retreat, second entry and this form make a loop that repeats until root 0 is destroyed. The
// fight part runs from age 1000 to 2000, after which the boss retreats again.
bool midboss_form3(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) glide_to_at_rate(e, 320.0f, 150.0f, 0.01f);
        move_along_heading(e);
        turn_toward(&e.angle, HALF_PI, 0.002f);
        if (e.age == 100) {
            e.collidable = 1;
            set_behaviour(root(e, 0), Behaviour::MidbossForm3Cross);
            clear_shapes(e, 0, 10);
            for (int s = 9; s <= 10; ++s) {
                EnemyPart* gun = root(e, s);
                // On a later round a gun may already have been shot off. Skipping it keeps a
                // destroyed gun from getting a shape and a firing behaviour again.
                if (gun == nullptr || gun->state == -1) continue;
                expose(gun, HitShape{35.0f, 50.0f, 0.0f});
                set_behaviour(gun, s == 9 ? Behaviour::MidbossForm3GunA : Behaviour::MidbossForm3GunB);
            }
            expose(root(e, 0), HitShape{0.0f, 0.0f, 60.0f});
            e.speed = 0.0f;
            e.age = 1000;
            boss_active = 0;
        }
    } else {
        e.x = e.x + fmul(0.4f, wave(e.age, 1000, 500));
        e.y = e.y + fmul(0.5f, wave(e.age, 1000, 300));
        if (e.age == 2000) {
            e.age = 0;
            e.move_kind = Move::MidbossRetreat;
            boss_active = 1;
        }
    }
    if (core_destroyed(e)) midboss_death_a(e);
    return true;
}

// A very short link between death and wreck: the death sets the age to 0, and this hands over as
// soon as it sees age 1.
bool midboss_falling(int i) {
    Enemy& e = enemies[i];
    e.y = e.y + 1.0f;
    if (e.age == 1) {
        e.age = 0;
        e.move_kind = Move::MidbossWreck;
    }
    return true;
}

bool midboss_wreck(int i) {
    Enemy& e = enemies[i];
    e.y = e.y + 0.5f;
    if (e.age == 50) {
        // The talk depends on the earlier stars: 15 or more gives 415 if both guns, roots 9 and
        // 10, are spent and 416 if not; 11 to 14 gives 417; fewer gives 418.
        const int s = earlier_stars();
        if (s >= 15) {
            const bool guns_down = part_spent(e.root_parts[9]) && part_spent(e.root_parts[10]);
            start_talk_stage5(guns_down ? 415 : 416);
        } else {
            start_talk_stage5(s >= 11 ? 417 : 418);
        }
        request_bgm(BGM_SILENCE);
    }
    if (e.age % 100 == 0 && e.age >= 200 && e.age <= 500) wreck_blast(e, 50, 200.0f, -200.0f, 200.0f);
    if (e.age == 700) {
        burst_over(e, 30);
        return remove_finished_boss(i);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The battleship (type 1001, core root 17) and its wreck.

namespace {

// The final boss comes only after a clean full run (or its replay) with eight counted
// parts destroyed.
bool story_route_open() { return event_count_a >= 8 && game_mode == 0 && (continues == 3 || play_mode == 10); }

struct Activation {
    int age;
    int root_slot;
    int child_slot;  // -1: the root itself
    Behaviour behaviour;
};
// The guns of the timed challenge, by the battleship's age.
// clang-format off
constexpr Behaviour TURRET = Behaviour::BattleshipTurret;
constexpr Behaviour ARC = Behaviour::BattleshipArcTurret;
// The whole table is scanned on each step, so rows need no order and may share an age: 11000
// starts a turret and an arc gun together. A row fires on an exact match, so an age that is jumped
// over loses its gun. The challenge ends by 16200, so a later row would not fire.
constexpr Activation CHALLENGE_GUNS[] = {
    {11000, 4, 4, TURRET}, {11600, 5, 4, TURRET}, {12300, 6, 4, TURRET}, {12800, 7, 4, TURRET},
    {13800, 8, 4, TURRET}, {14300, 1, 4, TURRET}, {11000, 0, 4, ARC}, {11300, 0, 5, ARC},
    {11600, 0, 3, ARC}, {12500, 0, 10, ARC}, {12800, 0, 11, ARC}, {13100, 0, 9, ARC},
    {14000, 0, 1, ARC}, {14300, 0, 2, ARC}, {14600, 0, 0, ARC},
};
// clang-format on

void battleship_descent(Enemy& e) {
    if (e.age == 1) e.speed = 0.75f;
    if (e.y < 0.0f) move_along_heading(e);
    if (e.age == 1500) {
        e.collidable = 1;
        for (int s = 1; s <= 8; ++s) {
            for (int c = 0; c <= 3; ++c) {
                if (EnemyPart* p = root_child(e, s, c)) p->timer = 0;
            }
        }
        // The jump is what passes control to battleship_climb, which waits for age 5001. The stage
        // timeline is restarted along with the section number, so these four assignments belong
        // together.
        e.age = 5000;
        boss_active = 0;
        timeline_frame = 0;
        stage_section = 11;
    }
}

void battleship_climb(Enemy& e) {
    if (e.age == 5001) {
        e.direction = -HALF_PI;
        e.speed = 0.5f;
    }
    if (e.y > -300.0f) move_along_heading(e);
    // Child 4 of roots 2 and 3 starts here. The same child on roots 1 and 4 to 8 is left to the
    // challenge table.
    if (e.age == 5500) {
        set_behaviour(root_child(e, 3, 4), Behaviour::BattleshipTurret);
        set_behaviour(root_child(e, 2, 4), Behaviour::BattleshipTurret);
    }
    if (e.age == 6000) {
        e.age = 10000;
        boss_active = 0;
        // The challenge turns the heading a little on each step, so it has to begin from a known
        // value. Zero means the ship first moves to the right.
        e.direction = 0.0f;
        timeline_frame = 10000;
        stage_section = 12;
    }
}

void battleship_challenge(Enemy& e) {
    // Turning 0.001 radians a step at speed 0.5 traces a loop of radius 0.5 / 0.001 = 500 across
    // and, with the 0.9 factor, 450 in height. A full loop takes about 6283 steps, so the limit at
    // 16200, 6200 steps in, comes just short of closing it.
    e.direction = e.direction + 0.001f;
    e.speed = 0.5f;
    e.x = e.x + fmul(e.speed, fcos(e.direction));
    e.y = e.y + fmul(0.9f * e.speed, fsin(e.direction));
    for (const Activation& a : CHALLENGE_GUNS) {
        if (e.age == a.age) set_behaviour(root_child(e, a.root_slot, a.child_slot), a.behaviour);
    }
    // Both outcomes continue to the top fight at age 30000. Success can come at any point of the
    // challenge and adds the bonus; running out of time changes only the talk and pays nothing. If
    // both hold on one step, success is taken.
    if (event_count_a >= 8) {
        form_bonus(40 * bonus_factor() + 30 * lives_left() + 700);
        e.age = 30000;
        boss_active = 1;
        start_talk_stage5(491);
    } else if (e.age >= 16200) {
        e.age = 30000;
        boss_active = 1;
        start_talk_stage5(492);
    }
}

// Its end, without the count of event B, turns the battleship into its wreck at once.
void battleship_top_fight(int i) {
    Enemy& e = enemies[i];
    if (e.age == 30001) glide_to_at_rate(e, 320.0f, 50.0f, 0.002f);
    if (e.age < 31000) {
        move_along_heading(e);
        if (e.age == 30500) {
            e.age = 31000;
            for (int s = 13; s <= 15; ++s) set_behaviour(root(e, s), Behaviour::BattleshipTopRowGun);
            if (story_route_open()) story_flags.flag[94] = 1;
            boss_active = 0;
            stage_section = 14;
            timeline_frame = 0;
        }
    }
    if (e.age == 31200) {
        for (int s = 9; s <= 11; ++s) set_behaviour(root(e, s), Behaviour::BattleshipBurstLauncher);
        set_behaviour(root(e, 12), Behaviour::BattleshipSilentBlock);
    }
    // This sway is outside the age test, so it is also added during the glide, when t is still
    // negative.
    const float t = static_cast<float>(e.age - 31000);
    e.x = e.x + fmul(0.2f, fcos(t * TWO_PI_F / 450.0f));
    e.y = e.y + fmul(0.2f, fsin(t * TWO_PI_F / 600.0f));
    // Looping back keeps the age below 40000, where battleship() would start the last stand by
    // itself. The loop length suits both sways, as 3600 is 8 x 450 and 6 x 600, so they carry on
    // without a visible jump. It also stays above 31200, so the launchers are not set up again.
    if (e.age > 38200) e.age = 34600;
    // Root 12 is not among the parts that have to fall.
    if (roots_destroyed(e, {9, 10, 11, 13, 14, 15})) {
        if (event_count_b >= 6) {
            form_bonus(45 * (bonus_factor() + 20) + 40 * lives_left());
            e.age = 40000;
        } else {
            on_enemy_destroyed(i);
        }
    }
}

void battleship_last_stand(Enemy& e) {
    // The phase is entered by an age written in the top fight, so either value may be the first
    // one seen here. If both are seen, the course is simply worked out again from the new
    // position.
    if (e.age == 40000 || e.age == 40001) {
        e.direction = static_cast<float>(fatan2(-80.0f - e.y, 320.0f - e.x));
        // The distance divided by 300 brings the ship to its place at about age 40300, when the
        // guns start.
        e.speed = distance(e, 320.0f, -80.0f) / 300.0f;
        boss_active = 1;
    }
    if (e.age < 41000) {
        move_along_heading(e);
        if (e.age == 40300) {
            e.age = 41000;
            set_behaviour(root(e, 17), Behaviour::BattleshipLastStand);
            // Children 6 to 8 of root 0 are the three among 0 to 11 that the challenge table
            // leaves out.
            for (int c = 6; c <= 8; ++c) set_behaviour(root_child(e, 0, c), Behaviour::BattleshipArcTurret);
            boss_active = 0;
        }
    }
    if (e.age >= 41000) {
        const float t = static_cast<float>(e.age - 41000);
        e.x = e.x + fmul(0.2f, fsin(t * TWO_PI_F / 450.0f));
        e.y = e.y + fmul(0.2f, fsin(t * TWO_PI_F / 600.0f));
    }
}

}  // namespace

// The age selects the phase, and each phase but the last ends by jumping to the start of the next
// band. The band is chosen once per call, so a new age takes effect on the following step.
bool battleship(int i) {
    Enemy& e = enemies[i];
    if (e.age < 5000) {
        battleship_descent(e);
    } else if (e.age < 10000) {
        battleship_climb(e);
    } else if (e.age < 30000) {
        battleship_challenge(e);
    } else if (e.age < 40000) {
        battleship_top_fight(i);
    } else {
        battleship_last_stand(e);
    }
    return true;
}

bool battleship_wreck(int i) {
    Enemy& e = enemies[i];
    if (e.age == 1) {
        const Vec2 at{320.0f, 220.0f};
        spawn_effect(EFFECT_BOSS_BONUS_BANNER, &at, 0.0f, -1);
        const int n = cancel_all_bullets();
        const int f = bonus_factor();
        // The division is whole-number, so cancelled bullets count once up to factor 3 and twice
        // from factor 4. With 100 bullets, factor 5 and 2 lives this is 15 x (100 x 2 + 20 x 42) =
        // 15600.
        award_bonus(15 * (n * (f / 4 + 1) + 20 * (lives_left() + 2 * f + 30)));
        // The route is tested again here and flag 94 is written either way, so this result
        // overrides the one set in the top fight.
        if (story_route_open()) {
            story_flags.flag[94] = 1;
            boss_active = 1;
            start_talk_stage5(493);
        } else {
            story_flags.flag[94] = 0;
            request_bgm(BGM_SILENCE);
            start_talk_stage5(496);
        }
        e.speed = 0.25f;
    }
    if (e.age % 50 == 0 && e.age >= 100 && e.age <= 500) wreck_blast(e, 50, 200.0f, -200.0f, 200.0f);
    if (e.age % 25 == 0 && e.age >= 100 && e.age <= 500) blast_near(e, 200.0f, -200.0f, 400.0f);
    if (e.age > 200 && e.y < 1000.0f) {
        // On the story route the wreck starts to fall right after age 200. Otherwise it hangs in
        // place until after age 700. The fall gains 0.005 a step from 0.25.
        if (story_flags.flag[94] != 0 || e.age > 700) {
            e.y = e.y + e.speed;
            e.speed = e.speed + 0.005f;
        }
        return true;
    }
    if (e.y >= 1000.0f) {
        start_transition(TRANSITION_FIELD_STEPPED_UNCOVER);
        transition_speed = 0.01f;
        shake = 50;
        play_se(SE_EXPLOSION);
        return remove_enemy(i);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The final boss (formation 101, heading straight up throughout).

namespace {

constexpr int FORM_BASE_FACTOR = 40;

int final_form_base() { return FORM_BASE_FACTOR * bonus_factor() + 30 * (lives_left() + 10); }

// (RandFloat(lo, hi) - x) x 0.0025.
float sway_speed(const Enemy& e, float lo, float hi) {
    const float tx = RandFloat(lo, hi);
    return (tx - e.x) * 0.0025f;
}

// The end of the last form: every root whose behaviour is above 100 or 0 smokes.
void smoke_armed_roots(Enemy& e) {
    for (int s = 0; s <= 10; ++s) {
        EnemyPart* p = root(e, s);
        if (p != nullptr && (p->behaviour > 100 || p->behaviour == Behaviour::None)) p->behaviour = Wreck::LargeSmoke;
    }
}

}  // namespace

bool final_climb(int i) {
    Enemy& e = enemies[i];
    if (e.age > 500) {
        e.speed = e.speed + 0.05f;
        e.scale = e.scale + 0.001f;
    }
    move_along_heading(e);
    if (e.y < -100.0f) {
        e.age = 0;
        e.move_kind = Move::FinalBossForm1;
    }
    return true;
}

bool final_form1(int i) {
    Enemy& e = enemies[i];
    if (e.age < 999) {
        // Resetting the speed on each of these steps holds the form back: the climb leaves a
        // positive speed, which would otherwise open the fight at once.
        if (e.age < 100) {
            e.speed = 0.0f;
            e.scale = 0.1f;
        }
        if (e.age == 100) {
            // The boss faces up, so a negative speed brings it down. It brakes by 0.1 a step and
            // stops after roughly 75 steps, some 277 units lower.
            e.speed = -7.5f;
            e.scale = 1.0f;
        }
        if (e.speed < 0.1f) {
            e.speed = e.speed + 0.1f;
        } else {
            // The age is 999 and not 1000 so that the next step has t = 0 and draws the first sway
            // speed.
            e.age = 999;
            e.speed = 0.0f;
            set_behaviour(root(e, 2), Behaviour::FinalBossEllipseStreams);
            e.collidable = 1;
            clear_shapes(e, 0, 10);
            static const int timers[2][4] = {{0, 70, 140, 210}, {0, 50, 100, 150}};
            for (int s = 3; s <= 6; ++s) {
                EnemyPart* p = root(e, s);
                expose(p, HitShape{50.0f, 25.0f, 0.0f});
                give_hp(p, 2400);
                set_behaviour(p, Behaviour::FinalBossForm1WeakPoint);
                if (p != nullptr) p->timer = timers[difficulty == 0 ? 0 : 1][s - 3];
            }
            // Difficulties other than 0 and 1 overwrite the table values, so its second row lasts
            // only for difficulty 1. Root 5, for example, starts with 140 at difficulty 0, 100 at
            // 1 and 0 above that.
            if (difficulty != 0 && difficulty != 1) {
                for (int s = 3; s <= 6; ++s) {
                    if (EnemyPart* p = root(e, s)) p->timer = (s == 3 || s == 5) ? 0 : 50;
                }
            }
            boss_active = 0;
        }
        move_along_heading(e);
    } else {
        const int t = e.age - 1000;
        if (t % 800 == 0) e.speed = sway_speed(e, 180.0f, 300.0f);
        if (t % 800 == 400) e.speed = sway_speed(e, 340.0f, 460.0f);
        e.x = e.x + e.speed;
        e.y = e.y + fmul(0.75f, fsin(static_cast<float>(t % 300) * TWO_PI_F / 300.0f));
    }
    if (roots_destroyed(e, {3, 4, 5, 6})) {
        return end_boss_form(i, Move::FinalBossForm2, {2}, EFFECT_FORM_BONUS_BANNER, final_form_base());
    }
    return true;
}

// The boss leaves by the top, returns from y -200 for one slow pass, and leaves again. From age
// 5000 it only accelerates away, whether root 10 was destroyed or the pass ran out.
bool final_form2(int i) {
    Enemy& e = enemies[i];
    auto stop_guns = [&] {
        set_behaviour(root(e, 10), Behaviour::None);
        set_behaviour(root(e, 2), Behaviour::None);
    };
    if (e.age < 1000) {
        if (e.age == 1) e.speed = -4.0f;
        e.speed = e.speed + 0.1f;
        move_along_heading(e);
        if (e.y < -200.0f) {
            e.x = 320.0f;
            e.y = -200.0f;
            e.age = 1000;
            e.speed = -5.0f;
            e.collidable = 1;
            clear_shapes(e, 0, 10);
            expose(root(e, 10), HitShape{30.0f, 80.0f, 0.0f});
            give_hp(root(e, 10), 3600);
            boss_active = 0;
        }
        return true;
    }
    if (e.age < 5000) {
        if (e.speed < 0.1f) e.speed = e.speed + 0.05f;
        if (e.age == 1050) {
            set_behaviour(root(e, 10), Behaviour::FinalBossWideningTriples);
            set_behaviour(root(e, 2), Behaviour::FinalBossMissilesAcross);
        }
        // The pass begins above y -50 with a negative speed, so the speed test is what tells
        // leaving from arriving. Without it the descent would be taken for an exit, here and in
        // the test against -200 below.
        if (e.speed > 0.0f && e.y < -50.0f) e.speed = e.speed + 0.05f;
        move_along_heading(e);
        const EnemyPart* weak = root(e, 10);
        // Destroying root 10 stops the guns and pays the bonus. A boss that gets away pays
        // nothing, and its guns go on until the stop_guns call at the end of the exit.
        if (weak != nullptr && weak->state == -1) {
            e.age = 5000;
            stop_guns();
            e.collidable = 0;
            boss_active = 1;
            form_bonus(final_form_base());
        }
        if (e.speed > 0.0f && e.y < -200.0f) e.age = 5000;
        return true;
    }
    if (e.speed > 0.0f && e.y < -50.0f) e.speed = e.speed + 0.05f;
    e.speed = e.speed + 0.05f;
    move_along_heading(e);
    if (e.speed > 0.0f && e.y < -200.0f) {
        e.age = 0;
        e.move_kind = Move::FinalBossForm3;
        stop_guns();
        e.collidable = 0;
        boss_active = 1;
    }
    return true;
}

bool final_form3(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) e.speed = -5.0f;
        e.speed = e.speed + 0.05f;
        move_along_heading(e);
        if (e.speed >= 0.0f) {
            e.age = 1000;
            e.speed = 0.0f;
            e.collidable = 1;
            clear_shapes(e, 0, 10);
            for (int s : {7, 8}) {
                expose(root(e, s), HitShape{25.0f, 40.0f, 0.0f});
                give_hp(root(e, s), 2600);
            }
            for (int s : {0, 1}) {
                expose(root(e, s), HitShape{80.0f, 20.0f, 0.0f});
                give_hp(root(e, s), 3200);
            }
            boss_active = 0;
            set_behaviour(root(e, 2), Behaviour::FinalBossMissileSpray);
            set_behaviour(root(e, 7), Behaviour::FinalBossTurningCross);
            set_behaviour(root(e, 8), Behaviour::FinalBossTurningCross);
            set_behaviour(root(e, 0), Behaviour::FinalBossAimedTriples);
            set_behaviour(root(e, 1), Behaviour::FinalBossAimedTriples);
        }
    } else {
        const int t = e.age - 1000;
        const float swing = static_cast<float>(t % 400) * TWO_PI_F / 400.0f;
        // The legs repeat in fours, 1600 steps in all. In the second one, t from 400 to 799, the
        // vertical speed is 3.5 times larger, so the boss swoops about 446 units down and back,
        // against about 127 in the other legs.
        if ((t / 400) % 4 == 1) {
            if (t % 800 == 400) e.speed = sway_speed(e, 340.0f, 520.0f);
            e.x = e.x + e.speed;
            e.y = e.y + fmul(3.5f, fsin(swing));
        } else {
            if (t % 800 == 0) e.speed = sway_speed(e, 150.0f, 300.0f);
            if (t % 800 == 400) e.speed = sway_speed(e, 340.0f, 490.0f);
            e.x = e.x + e.speed;
            e.y = fadd(e.y, fsin(swing));
        }
    }
    if (roots_destroyed(e, {7, 8})) {
        // The centre gun starts its next pattern from the top.
        if (EnemyPart* p = root(e, 2)) p->timer = 0;
        return end_boss_form(i, Move::FinalBossAway, {0, 1, 2}, EFFECT_FORM_BONUS_BANNER, final_form_base());
    }
    return true;
}

// Falling speed under an upward heading takes the boss out through the bottom. It comes back at
// half size and not collidable, and drifts up the field while the other enemies are about.
bool final_away(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) e.speed = 0.0f;
        e.speed = e.speed - 0.05f;
        move_along_heading(e);
        if (e.y > 680.0f) {
            e.x = 320.0f;
            e.y = 580.0f;
            e.age = 1000;
            e.speed = 5.0f;
            e.collidable = 0;
            e.scale = 0.5f;
        }
    } else {
        if (e.age == 1200) boss_active = 0;
        if (e.age < 1300) e.y = e.y - 1.0f;
        e.x = fadd(e.x, fcos(static_cast<float>((e.age - 1000) % 900) * TWO_PI_F / 900.0f));
        e.y = e.y + fmul(1.5f, wave(e.age, 1000, 400));
    }
    // The last form waits until this boss is the only enemy left, however long that takes after
    // age 2300.
    if (e.age > 2300 && enemies.size() == 1) {
        e.age = 0;
        e.move_kind = Move::FinalBossLastForm;
        e.collidable = 0;
        boss_active = 1;
    }
    return true;
}

bool final_last_form(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) e.speed = 0.0f;
        e.speed = e.speed + 0.05f;
        move_along_heading(e);
        if (e.y < -200.0f) {
            e.x = 320.0f;
            e.y = -200.0f;
            e.age = 1000;
            e.speed = 0.0f;
            e.direction = -HALF_PI;
            e.angle = -HALF_PI;
            e.scale = 1.0f;
            e.collidable = 1;
            clear_shapes(e, 0, 10);
            e.core_slot = -1;
            give_hp(root(e, 2), 8800);
            set_behaviour(root(e, 2), Behaviour::FinalBossLastCore);
            give_hp(root(e, 9), 7200);
            set_behaviour(root(e, 9), Behaviour::FinalBossLastArmour);
        }
    } else {
        if (e.age < 1250) e.y = e.y + 1.0f;
        e.x = e.x + fmul(0.5f, fcos(static_cast<float>((e.age - 1000) % 900) * TWO_PI_F / 900.0f));
        e.y = fadd(e.y, wave(e.age, 1000, 400));
        const Vec2 from{e.x + scroll_x, e.y};
        // Half a turn is added because the boss points up while the player is normally below:
        // straight down plus pi is the same direction as -HALF_PI. The clamp that follows allows
        // about 0.21 radians, or 12 degrees, to either side of that.
        turn_toward(&e.angle, angle_to_player(&from, 0) + PI_F, 0.002f);
        if (e.angle < -1.780236f) e.angle = -1.780236f;
        if (e.angle > -1.361357f) e.angle = -1.361357f;
    }
    // There are two endings with the same bonus. Destroying root 2 gives the wreck, while
    // destroying roots 0, 1, 9 and 10 first gives the hulk. Root 2 is tested first, so it decides
    // when both happen on one step.
    const EnemyPart* core = root(e, 2);
    if (core != nullptr && core->state == -1) {
        smoke_armed_roots(e);
        e.age = 0;
        e.collidable = 0;
        e.move_kind = Move::FinalBossWreck;
        for (int s = 0; s <= 10; ++s) {
            if (EnemyPart* p = root(e, s)) p->state = -1;
        }
        death_bonus(30 * (lives_left() + 2 * bonus_factor()) + 500);
        start_talk_stage5(495);
    } else if (roots_destroyed(e, {0, 1, 9, 10})) {
        smoke_armed_roots(e);
        e.age = 0;
        e.collidable = 0;
        e.move_kind = Move::FinalBossHulk;
        play_se(SE_EXPLOSION);
        death_bonus(30 * (lives_left() + 2 * bonus_factor()) + 500);
        start_talk_stage5(494);
    }
    return true;
}

bool final_hulk(int i) {
    Enemy& e = enemies[i];
    // The step grows by 0.01 each time, reaching 1.0 at age 900, so the hulk drops slowly and then
    // quickly.
    if (e.age > 800 && e.y < 700.0f) e.y = e.y + static_cast<float>(e.age - 800) * 0.01f;
    if (e.age == 50) request_bgm(BGM_SILENCE);
    if (e.age > 1200) return remove_finished_boss(i);
    return true;
}

bool final_wreck(int i) {
    Enemy& e = enemies[i];
    if (e.age > 300) e.y = e.y + 0.5f;
    if (e.age == 50) request_bgm(BGM_SILENCE);
    if (e.age % 100 == 0 && e.age >= 100 && e.age <= 500) {
        shake = 50;
        play_se(SE_EXPLOSION);
        const float jx = RandFloat(-150.0f, 150.0f);
        const float cx = e.x + jx;
        const float jy = RandFloat(-100.0f, 100.0f);
        const float cy = e.y + jy;
        for (int k = 0; k < 10; ++k) {
            const float px = RandFloat(-50.0f, 50.0f);
            const float py = RandFloat(-50.0f, 50.0f);
            const Vec2 p{(cx + px) + scroll_x, cy + py};
            const float a = RandFloat(-PI_F, PI_F);
            const int fx = spawn_effect(EFFECT_EXPLOSION, &p, a, -1);
            // Start frames run from 0 down to -18, which staggers the ten explosions of a cluster.
            // The index is checked because spawn_effect can return a negative one.
            if (fx >= 0) effects[fx].frame = -2 * k;
        }
    }
    if (e.age == 1000) {
        burst(e.x + scroll_x, e.y, 150.0f, 100.0f, 40, 1);
        burst(e.x + scroll_x, e.y, 180.0f, 150.0f, 20, 3);
        return remove_finished_boss(i);
    }
    return true;
}

}  // namespace stage5_mover
