// The mover of stage index 2: the case list, the crawlers, climbers and fallers, and the
// flying kinds. The bosses are in stage3_bosses.cpp.
#include <cmath>

#include "enemies/fire/fx.h"
#include "enemies/markers.h"
#include "movers/movers.h"
#include "movers/stage3_kinds.h"
#include "parts/stage3_constants.h"
#include "platform/luna.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

namespace stage3 {

// Moves one enemy of this stage by one step per call. update_stage3_enemy picks a routine by move
// kind, and the routine changes enemies[i] in place: position, speed, heading, drawn angle and, at
// a turning point, its kind. Most routines are small timelines keyed on e.age, so a change of kind
// within them also sets the age back to 0. A result of true keeps the enemy in the list; removal
// ends the routine, because index i may then stand for another enemy. y grows downward, and
// burst_in and bob serve the boss half as well.
void burst_in(float cx, float cy, float x_lo, float x_hi, float y_lo, float y_hi, int n, int step) {
    for (int k = 0; k < n; ++k) {
        // Separate statements fix the order of the random draws. As arguments of one call their
        // order would be unspecified, and the same draws could land on other axes.
        const float jx = RandFloat(x_lo, x_hi);
        const float jy = RandFloat(y_lo, y_hi);
        const Vec2 at{cx + jx, cy + jy};
        const float a = RandFloat(-PI, PI);
        const int fx = spawn_effect(EFFECT_EXPLOSION, &at, a, -1);
        // A negative result means there is no effect to delay. The start frame counts up from
        // below zero: with step 2, explosion 3 starts at frame -6.
        if (fx >= 0) effects[fx].frame = -k * step;
    }
}

// The sine is added to y as a velocity, so the path is its running sum: y sinks for 200 frames, by
// about 64 pixels in all, and comes back in the next 200. The shared frame counter drives it, so
// enemies that bob do so in step with one another, whatever their ages.
void bob(Enemy& e) {
    const float turn = static_cast<float>(frame_count % 400) * 0.0025f * TWO_PI;
    e.y = e.y + fmul(0.5f, fsin(turn));
}

}  // namespace stage3

using namespace stage3;

namespace {

void crawl_sound() { play_se_limited(SE_CRAWL, SE_CRAWL_PERIOD); }
void climb_sound() { play_se_limited(SE_CLIMB, SE_CLIMB_PERIOD); }

// ---- crawlers, climbers and fallers ----

bool crawl_301(int i) {
    Enemy& e = enemies[i];
    // The change of pace hangs on the shared frame counter, not on the enemy's age. One that
    // appears after frame 100 crawls at 0.3 from its first step.
    e.y = e.y + (frame_count < 100 ? 0.5f : 0.3f);
    crawl_sound();
    if (e.y > 850.0f) return remove_escaped_enemy(i);
    return true;
}

bool crawl_303(int i) {
    Enemy& e = enemies[i];
    e.y = e.y - 2.0f;
    crawl_sound();
    if (e.y < -100.0f) return remove_enemy(i);
    return true;
}

// Climbs in two bands and then rests: 2 pixels a frame below y 400, 0.5 between 400 and 300,
// nothing above that. From 400 the slow band lasts 200 frames. Past age 1000 it backs down at 2 a
// frame whatever its height, so one resting at 300 needs about 300 frames to pass 900.
bool crawl_304(int i) {
    Enemy& e = enemies[i];
    if (e.age > 1000) {
        e.y = e.y + 2.0f;
    } else if (e.y > 400.0f) {
        e.y = e.y - 2.0f;
    } else if (e.y > 300.0f) {
        e.y = e.y - 0.5f;
    }
    crawl_sound();
    if (e.y < -100.0f) return remove_escaped_enemy(i);
    // The age test lets an enemy that starts below 900 climb into view. Without it, it would be
    // removed on its first frame.
    if (e.y > 900.0f && e.age > 1000) return remove_escaped_enemy(i);
    return true;
}

// The wreck of the long crawlers (types 311 to 313).
bool sink_305(int i) {
    Enemy& e = enemies[i];
    // The fall speed comes from the age alone: 1.2 at age 20, and the limit of 4 from age 76 on.
    // The age must therefore start near 0 when the wreck begins, or it drops at full speed at
    // once.
    float v = static_cast<float>(e.age) * 0.05f + 0.2f;
    if (v > 4.0f) v = 4.0f;
    e.y = e.y + v;
    if (e.y > 1200.0f) {
        shake = 20;
        play_se(SE_EXPLOSION);
        return remove_enemy(i);
    }
    return true;
}

// Kinds 311 and 313 from age 200 on: a slow climb, then faster and faster.
void climb_after_200(Enemy& e) {
    if (e.age < 800) {
        e.speed = 0.2f;
    } else {
        e.speed = e.speed + 0.1f;
    }
    e.y = e.y - e.speed;
}

// Shared ending of both long climbs. The enemy is tested for removal first, so it makes no
// climbing sound on the frame it leaves.
bool climb_end(int i) {
    if (enemies[i].y < -100.0f) return remove_escaped_enemy(i);
    climb_sound();
    return true;
}

bool climb_311(int i) {
    Enemy& e = enemies[i];
    if (e.age < 200) {
        // Braking by 0.05 a frame turns the starting speed into a distance: speed 2 runs out after
        // about 40 frames and 39 pixels.
        if (e.speed > 0.0f) e.speed = e.speed - 0.05f;
        e.y = e.y - e.speed;
    } else {
        climb_after_200(e);
    }
    return climb_end(i);
}

// Differs from climb_311 only in the sign of the first 200 frames: it comes in downward, brakes,
// and then climbs like the other.
bool climb_313(int i) {
    Enemy& e = enemies[i];
    if (e.age < 200) {
        if (e.speed > 0.0f) e.speed = e.speed - 0.05f;
        e.y = e.y + e.speed;
    } else {
        climb_after_200(e);
    }
    return climb_end(i);
}

// The wreck of type 302: sinks shuddering, then blows up at age 100.
bool sink_312(int i) {
    Enemy& e = enemies[i];
    if (e.age < 100) {
        if (e.speed < 4.0f) e.speed = e.speed + 0.2f;
        e.y = e.y + e.speed;
        const float sway = static_cast<float>(e.age) * 0.01f * 0.075f;
        // The tilt changes sides every 4 frames and widens with age, by 0.00075 radians a frame:
        // at age 80 it is 0.06 to either side of HALF_PI.
        e.angle = (e.age / 4) % 2 == 0 ? HALF_PI - sway : HALF_PI + sway;
    } else if (e.age == 100) {
        burst_over(e, 30);
        // The burst reads the enemy's position, so it must come before the removal. From here on e
        // must not be used; the sound and the shake don't need it.
        remove_enemy(i);
        play_se(SE_EXPLOSION);
        shake = 20;
        return false;
    }
    return true;
}

bool climb_314(int i) {
    Enemy& e = enemies[i];
    if (e.age < 400) {
        e.y = e.y - 1.5f;
        return true;
    }
    if (e.age == 400) {
        // The ten explosions are placed where the enemy stands before it is removed. By then it
        // has climbed about 600 pixels.
        burst(e.x, e.y, 50.0f, 50.0f, 10, 2);
        return remove_enemy(i);
    }
    return true;
}

bool climb_315(int i) {
    Enemy& e = enemies[i];
    if (e.age < 200) {
        if (e.speed > 0.0f) e.speed = e.speed - 0.05f;
    } else if (e.age < 300) {
        e.speed = 0.2f;
    } else {
        // From age 300 the speed swings between -0.2 and 0.2 with a period of 200 frames. At age
        // 300 the sine is at zero, at 350 it climbs at full 0.2, and at 450 it sinks just as fast.
        // A whole swing adds up to nothing, so it hovers around one height instead of climbing on.
        e.speed = fmul(0.2f, fsin(static_cast<float>(e.age - 700) * PI_OVER_100));
    }
    e.y = e.y - e.speed;
    if (e.y < -100.0f) return remove_enemy(i);
    climb_sound();
    return true;
}

bool fall_straight(int i, float step) {
    Enemy& e = enemies[i];
    e.y = e.y + step;
    if (e.y > 580.0f) return remove_enemy(i);
    return true;
}

bool climb_359(int i) {
    Enemy& e = enemies[i];
    const float turn = static_cast<float>(e.age % 800) * 0.00125f * TWO_PI;
    // The step stays between 0.8 and 2.8, so the climb surges but never turns back: 2.8 at age 0,
    // 0.8 at age 400. A full cycle of 800 frames lifts it about 1440 pixels.
    e.y = e.y - fadd(1.8f, fcos(turn));
    if (e.y < -300.0f) return remove_enemy(i);
    climb_sound();
    return true;
}

// ---- roaming craft ----

bool roam_280(int i) {
    Enemy& e = enemies[i];
    roam(e, 0.02f);
    if (e.age > 1000) {
        // The leaving kind counts its own age, so it starts from 0. Copying the angle into the
        // direction makes the craft fly off the way it faces, and clearing the behaviour of its
        // first three root parts ends what they were doing. A slot without a part is skipped.
        e.age = 0;
        e.move_kind = Move::RoamingLeave;
        e.speed = 2.0f;
        e.direction = e.angle;
        start_talk(312);
        e.collidable = 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (EnemyPart* p = root(e, slot)) p->behaviour = Behaviour::None;
        }
    }
    return true;
}

// ---- attack craft ----

// Kinds 325 and 327 (brake: how they slow down in their first 75 frames).
bool attack_craft(int i, bool turn_heading) {
    Enemy& e = enemies[i];
    if (e.age < 75) {
        if (turn_heading) {
            turn_toward(&e.direction, -HALF_PI, 0.015f);
            if (e.speed > 0.5f) e.speed = e.speed - 0.1f;
        } else {
            e.speed = e.speed - 0.1f;
        }
    }
    dive_and_climb(e);
    // Only the drawn angle turns toward the player here. The flight direction is kept apart from
    // it, so the craft can aim while it drifts another way.
    if (e.age <= 200 && e.speed < 1.0f) turn_toward(&e.angle, aim_from(e), 0.01f);
    move_along_heading(e);
    // The age test keeps craft that enter from above the screen from being removed on arrival.
    if (e.age > 200 && e.y < -100.0f) return remove_escaped_enemy(i);
    return true;
}

bool attack_craft_326(int i) {
    Enemy& e = enemies[i];
    if (e.age < 75) e.speed = e.speed - 0.1f;
    // Until now the craft could aim one way and drift another. Setting the direction to the angle
    // makes the climb begin nose first.
    if (e.age == 200) {
        e.direction = e.angle;
        e.speed = e.speed + 0.2f;
    }
    if (e.age > 200 && e.age < 1000) {
        turn_toward(&e.angle, -HALF_PI, 0.05f);
        e.direction = e.angle;
        e.speed = e.speed + 0.2f;
        if (e.speed > 4.0f) e.speed = 4.0f;
    }
    if (e.age <= 200 && e.speed < 1.0f) turn_toward(&e.angle, aim_from(e), 0.01f);
    // Background phase 30 calls off the climb early: the age jumps past 1000 so that the peeling
    // off below takes over.
    if (e.age < 1000 && background_phase == 30) e.age = 1001;
    // The list index staggers the departure: index 0 peels off once its age passes 1000, index 5
    // once it passes 1050. Removals ahead of it in the list lower the index and so shorten the
    // wait.
    if (e.age > 1000 + 10 * i) {
        // Each craft leaves over its nearer side: up and right from the right half, up and left
        // from the left half, since the sine of five quarter pi is negative.
        const float target = e.x > 320.0f ? -QUARTER_PI : FIVE_QUARTER_PI;
        turn_toward(&e.angle, target, 0.075f);
        e.direction = e.angle;
        e.speed = e.speed + 0.5f;
        if (e.speed > 5.0f) e.speed = 5.0f;
    }
    move_along_heading(e);
    const bool climbing = e.age > 200 && e.age < 1000;
    if (e.y < -100.0f && (climbing || e.age > 1000)) return remove_escaped_enemy(i);
    return true;
}

bool attack_craft_328(int i) {
    Enemy& e = enemies[i];
    if (e.age < 200) {
        if (e.speed > 0.5f) e.speed = e.speed - 0.1f;
        // The aim turns fast while the craft is still moving and ten times slower once it has
        // nearly stopped. At speed 4 or more it doesn't turn at all.
        if (e.speed > 1.0f && e.speed < 4.0f) {
            turn_toward(&e.angle, aim_from(e), 0.1f);
        } else if (e.speed <= 1.0f) {
            turn_toward(&e.angle, aim_from(e), 0.01f);
        }
    } else if (e.speed < 4.0f) {
        e.speed = e.speed + 0.25f;
    }
    move_along_heading(e);
    if (e.age > 200 && e.y < -50.0f) return remove_escaped_enemy(i);
    return true;
}

// ---- swooping craft (330 turns left on entry, 331 right) ----

bool swoop(int i, float entry_turn) {
    Enemy& e = enemies[i];
    if (e.age < 100) {
        if (e.speed > 0.5f) {
            e.speed = e.speed - 0.1f;
            e.direction = e.direction + entry_turn;
        }
        play_se_limited(SE_SWOOP, SE_SWOOP_PERIOD);
    } else if (e.age < 200) {
        turn_toward(&e.direction, aim_from(e), 0.05f);
    }
    if (e.age >= 200 && e.speed < 5.0f) e.speed = e.speed + 0.1f;
    move_along_heading(e);
    // A shudder that adds no drift: 5 pixels down on one frame in six, then 1 up on each of the
    // other five.
    if (e.age % 6 == 0) {
        e.y = e.y + 5.0f;
    } else {
        e.y = e.y - 1.0f;
    }
    turn_toward(&e.angle, aim_from(e), 0.02f);
    if (e.age > 200 && (e.y > 520.0f || e.x > 620.0f || e.y < -100.0f || e.x < -100.0f)) return remove_enemy(i);
    return true;
}

// ---- landing craft (340, 342) and their wreck (341) ----

bool land(int i, bool to_front) {
    Enemy& e = enemies[i];
    if (e.age < 100) {
        if (e.scale >= 1.0f) e.scale = e.scale - 0.005f;
        if (e.speed > -0.2f) e.speed = e.speed - 0.1f;
    }
    if (e.age > 550 && e.speed > -4.0f) e.speed = e.speed - 0.1f;
    if (e.age == 100) {
        e.collidable = 1;
        // The age moves past 100 before the copy is taken, so the copy in front carries 101 and
        // doesn't meet this test again.
        e.age += 1;
        if (to_front && i > 0) {
            // Drawn first of its layer from now on. The dispatch goes on with the enemy
            // that now stands at index i, which runs a second time this frame.
            const Enemy copy = e;
            // The copy must be a full value, because erasing shifts the list and e then refers to
            // another enemy. That is also why the routine returns without moving anything.
            enemies.erase(enemies.begin() + i);
            enemies.insert(enemies.begin(), copy);
        }
        return true;
    }
    move_along_heading(e);
    if (e.age > 600) return remove_enemy(i);
    if (!root_destroyed(e, 3)) return true;
    if (root_destroyed(e, 1) && root_destroyed(e, 2)) {
        const Vec2 at = position(e);
        ring_burst_at(&at);
        play_se(SE_EXPLOSION);
    }
    for (int slot = 1; slot <= 3; ++slot) {
        if (EnemyPart* p = root(e, slot)) {
            p->state = -1;
            p->behaviour = Wreck::LargeSmoke;
        }
    }
    // sink_341 blows up at age 100, so the count has to start over here.
    e.age = 0;
    e.move_kind = Move::LanderWreck;
    return true;
}

bool sink_341(int i) {
    Enemy& e = enemies[i];
    e.y = e.y + 2.0f;
    if (e.age >= 100) {
        burst(e.x + scroll_x, e.y, 80.0f, 60.0f, 10, 1);
        remove_enemy(i);
        play_se(SE_EXPLOSION);
        return false;
    }
    return true;
}

// ---- heavy transports (380 to 385) ----

void set_look(Enemy& e, GraphicId graphic) {
    if (EnemyPart* p = root(e, 0)) p->graphic = graphic;
}

// The first 100 frames: brake, sink by speed, and the sideways step.
void arrive(Enemy& e, float x_step) {
    if (e.speed > 0.0f) e.speed = e.speed - 0.1f;
    e.y = e.y + e.speed;
    e.x = e.x + x_step;
}

void speed_up_to_5(Enemy& e) {
    if (e.speed < 5.0f) e.speed = e.speed + 0.1f;
}

// Leaving to the right: turn from straight up toward +x.
void leave_right(Enemy& e) {
    speed_up_to_5(e);
    if (e.direction < 0.0f) e.direction = e.direction + 0.01f;
    e.angle = e.angle + 0.005f;
    move_along_heading(e);
}

// Mirror of leave_right: the direction runs down toward -PI instead of up toward 0.
void leave_left(Enemy& e) {
    speed_up_to_5(e);
    if (e.direction > -PI) e.direction = e.direction - 0.01f;
    e.angle = e.angle - 0.005f;
    move_along_heading(e);
}

// Three phases by age: arriving before 100, hovering until 349, leaving from 350. The hover sets
// the speed to 0, so the departure speeds up from rest.
bool transport(int i, MoveKind kind) {
    Enemy& e = enemies[i];
    const bool arriving = e.age < 100;
    const bool hovering = !arriving && e.age < 350;
    switch (kind.as<Move>()) {
    case Move::TransportLeavesRight:
    case Move::TransportLeavesLeft:
        if (arriving) {
            arrive(e, 0.0f);
        } else if (hovering) {
            e.speed = 0.0f;
        } else if (kind == Move::TransportLeavesRight) {
            set_look(e, Graphic::TransportRight);
            leave_right(e);
        } else {
            // This kind leaves without turning: it slides 1 pixel left a frame while its growing
            // speed lifts it.
            speed_up_to_5(e);
            e.x = e.x - 1.0f;
            e.y = e.y - e.speed;
        }
        // The edge tests run in every phase, not just while leaving. A transport placed beyond its
        // own exit edge would be gone on its first frame.
        if (kind == Move::TransportLeavesRight && e.x > 700.0f) return remove_enemy(i);
        if (kind == Move::TransportLeavesLeft && e.x < 0.0f) return remove_enemy(i);
        return true;
    case Move::ReturnTransportLeavesRight:
    case Move::ReturnTransportLeavesLeft:
        if (arriving) {
            set_look(e, kind == Move::ReturnTransportLeavesRight ? Graphic::TransportLeft : Graphic::TransportRight);
            arrive(e, kind == Move::ReturnTransportLeavesRight ? -1.0f : 1.0f);
        } else if (hovering) {
            set_look(e, Graphic::TransportLevel);
            e.speed = 0.0f;
        } else if (kind == Move::ReturnTransportLeavesRight) {
            set_look(e, Graphic::TransportRight);
            leave_right(e);
        } else {
            set_look(e, Graphic::TransportLeft);
            leave_left(e);
        }
        if (kind == Move::ReturnTransportLeavesRight && e.x > 700.0f) return remove_enemy(i);
        if (kind == Move::ReturnTransportLeavesLeft && e.x < -50.0f) return remove_enemy(i);
        return true;
    default:  // 384, 385: stay for good once they have arrived
        if (arriving) {
            set_look(e, kind == Move::ParkingTransportFromRight ? Graphic::TransportLeft : Graphic::TransportRight);
            arrive(e, kind == Move::ParkingTransportFromRight ? -1.0f : 1.0f);
        } else {
            set_look(e, Graphic::TransportLevel);
            e.speed = 0.0f;
        }
        return true;
    }
}

}  // namespace

bool update_stage3_enemy(int enemy_index, MoveKind move_kind) {
    const int i = enemy_index;
    switch (move_kind.as<Move>()) {
    // Holds the enemy where it is. Without this case it would reach the default and move along its
    // heading.
    case Move::None: return true;
    case Move::ClosingBoss:
    case Move::ClosingBossFalls: return move_closing_boss(i, move_kind);
    case Move::FallingWreck: return fall_as_wreck(i);
    case Move::Roaming: return roam_280(i);
    case Move::RoamingEntry: roam_entry(enemies[i]); return true;
    case Move::RoamingLeave: return roam_leave(i);
    case Move::CrawlDown: return crawl_301(i);
    case Move::CrawlUp: return crawl_303(i);
    case Move::CrawlToMiddle: return crawl_304(i);
    case Move::CrawlerWreck: return sink_305(i);
    case Move::ClimbFromBelow: return climb_311(i);
    case Move::ClimberWreck: return sink_312(i);
    case Move::ClimbFromAbove: return climb_313(i);
    case Move::ClimbAndBlowUp: return climb_314(i);
    case Move::SwayingClimb: return climb_315(i);
    case Move::AttackCraft: return attack_craft(i, false);
    case Move::AttackCraftPeelsOff: return attack_craft_326(i);
    case Move::AttackCraftFromSide: return attack_craft(i, true);
    case Move::AttackCraftFromBelow: return attack_craft_328(i);
    case Move::SwoopLeft: return swoop(i, -0.05f);
    case Move::SwoopRight: return swoop(i, 0.05f);
    case Move::Turret: return fall_straight(i, 3.0f);
    case Move::FallingTurret: return fall_straight(i, 4.0f);
    case Move::Lander: return land(i, true);
    case Move::LanderWreck: return sink_341(i);
    case Move::LanderBehind: return land(i, false);
    case Move::StageBossPasses: return climb_359(i);
    case Move::TransportLeavesRight:
    case Move::TransportLeavesLeft:
    case Move::ReturnTransportLeavesRight:
    case Move::ReturnTransportLeavesLeft:
    case Move::ParkingTransportFromRight:
    case Move::ParkingTransportFromLeft: return transport(i, move_kind);
    case Move::MidBoss:
    case Move::MidBossBlowsUp:
    case Move::MidBossSlidesOff: return move_midboss(i, move_kind);
    case Move::StageBossFormA:
    case Move::StageBossFormB:
    case Move::StageBossFormC:
    case Move::StageBossTransforms:
    case Move::StageBossFormD:
    case Move::StageBossDies:
    case Move::StageBossSinks:
    case Move::StageBossFallsBack: return move_stage_boss(i, move_kind);
    default:  // a kind without a case moves the enemy along its heading
        move_along_heading(enemies[i]);
        return true;
    }
}
