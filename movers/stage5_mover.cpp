// The mover of stage index 4, the last stage: the switch on move_kind, the pieces its
// cases share, the regular fighters and gunships, and the far, spinning and circling craft.
#include <cmath>

#include "enemies/damage.h"
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/ids/stage5_ids.h"
#include "enemies/markers.h"
#include "movers/movers.h"
#include "movers/stage5_kinds.h"
#include "platform/luna.h"
#include "play/objects/effects.h"
#include "sound/sound.h"

namespace stage5_mover {

using stage5::Graphic;
using stage5::Move;

// Minus HALF_PI is the heading straight up the screen, because y grows downwards.
constexpr float HALF_PI = 1.5707964f;

// A null part is ignored, so the result of a lookup such as root() can be passed in unchecked.
void give_hp(EnemyPart* p, int points) {
    if (p == nullptr) return;
    p->max_hp = points;
    p->hp = p->max_hp;
}

// Both ends are included, and a slot without a root is skipped. The part itself stays; its hit
// shape alone is emptied.
void clear_shapes(Enemy& e, int first, int last) {
    for (int s = first; s <= last; ++s) {
        if (EnemyPart* p = root(e, s)) p->shape = HitShape{};
    }
}

void form_bonus(int base) { pay_boss_form_bonus(EFFECT_FORM_BONUS_BANNER, base); }
void death_bonus(int base) { pay_boss_form_bonus(EFFECT_BOSS_BONUS_BANNER, base); }

float distance(const Enemy& e, float tx, float ty) {
    const float dx = tx - e.x;
    const float dy = ty - e.y;
    return std::sqrt(dx * dx + dy * dy);
}

namespace {

// (RandFloat(150, 490) - x) x 0.005, at most 1.
float drift_speed(const Enemy& e) {
    const float tx = RandFloat(150.0f, 490.0f);
    const float s = (tx - e.x) * 0.005f;
    // The cap acts on moves to the right. From x = 100 a target of 490 gives 1.95, cut to 1; from
    // x = 500 a target of 150 gives -1.75, which stays.
    return s > 1.0f ? 1.0f : s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Regular enemies.

bool reversing_fighter(int i) {
    Enemy& e = enemies[i];
    if (e.age < 200 && e.speed > 0.5f) e.speed = e.speed - 0.1f;
    // The equality makes this happen on one frame, so the random heading is drawn once. The
    // negative speed sends the craft backwards along it; adding 0.2 a frame then brings it to rest
    // after about 10 frames and to 4 after about 30.
    if (e.age == 200) {
        e.speed = -2.0f;
        e.direction = RandFloat(-PI_F, PI_F);
    }
    if (e.age > 200) {
        if (e.speed < 4.0f) e.speed = e.speed + 0.2f;
        // The widest possible turn, half a circle, takes about 210 frames at this step.
        turn_toward(&e.direction, -HALF_PI, 0.015f);
    }
    move_along_heading(e);
    // The age test lets the craft enter from above the screen without being removed on arrival.
    if (e.age > 200 && e.y < -50.0f) return remove_enemy(i);
    return true;
}

bool backing_gunship(int i) {
    Enemy& e = enemies[i];
    // Once the speed drops below zero the craft backs away along its unchanged direction, gaining
    // speed more gently until about -2. Turning angle and not direction keeps the path straight
    // while the craft faces the player.
    if (e.speed > 0.0f) {
        e.speed = e.speed - 0.1f;
    } else if (e.speed > -2.0f) {
        e.speed = e.speed - 0.05f;
    }
    turn_toward(&e.angle, aim_from(e), 0.01f);
    move_along_heading(e);
    if (e.age > 100 && e.y < -50.0f) return remove_escaped_enemy(i);
    return true;
}

bool banking_fighter(int i) {
    Enemy& e = enemies[i];
    const bool right = e.move_kind == Move::BankingFighterRight;
    if (e.age == 80) {
        if (EnemyPart* p = root(e, 0)) {
            p->graphic = right ? Graphic::BankingFighterTurningRight : Graphic::BankingFighterTurningLeft;
        }
    }
    // By the removal at age 201 the turn has run for 121 frames, which adds about 1.45 radians to
    // the heading and 18 to the speed. Removal goes by age alone, with no test of position.
    if (e.age > 80) {
        e.direction = right ? e.direction + 0.012f : e.direction - 0.012f;
        e.angle = e.direction;
        e.speed = e.speed + 0.15f;
    } else if (e.speed > 1.0f) {
        e.speed = e.speed - 0.05f;
    }
    e.angle = e.direction;
    move_along_heading(e);
    if (e.age > 200) return remove_enemy(i);
    return true;
}

bool launching_fighter(int i) {
    Enemy& e = enemies[i];
    // Age doubles as the phase marker: below 1000 the craft waits, and setting it to 1000 starts
    // the flight. The wait ends at age 301, so it sinks about 150 pixels if age began at 0, and
    // speed plays no part until then.
    if (e.age < 1000) {
        e.y = e.y + 0.5f;
        if (e.age > 300) {
            const float r = RandFloat(-0.1f, 0.1f);
            e.direction = e.direction + r;
            e.age = 1000;
        }
    } else {
        if (e.speed < 5.0f) e.speed = e.speed + 0.05f;
        move_along_heading(e);
    }
    if (e.age > 1000 && e.y < -50.0f) return remove_enemy(i);
    return true;
}

bool diving_fighter(int i) {
    Enemy& e = enemies[i];
    // The same age jump splits this into a braking phase, which ends by backing up at about -0.5,
    // and a dive whose speed grows without a cap. From -0.5 the dive needs 10 frames to come to
    // rest before it moves forward.
    if (e.age < 1000) {
        if (e.speed > 0.0f) {
            e.speed = e.speed - 0.1f;
        } else if (e.speed > -0.5f) {
            e.speed = e.speed - 0.05f;
        }
        if (e.age > 200) e.age = 1000;
    } else {
        e.speed = e.speed + 0.05f;
    }
    move_along_heading(e);
    if (e.age > 1000 && e.y > 530.0f) return remove_escaped_enemy(i);
    return true;
}

bool drifting_craft(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        e.speed = e.speed - 0.1f;
        move_along_heading(e);
        // From here speed changes meaning: it was the pace along the heading and becomes the
        // signed sideways step, so it must be replaced in the same frame as the phase.
        if (e.speed < 0.0f) {
            e.age = 1000;
            e.speed = drift_speed(e);
        }
    } else {
        e.x = e.x + e.speed;
        e.y = e.y - 0.2f;
        // One bob lasts 200 frames and starts upwards. The sine is a step added to y, not an
        // offset, so it swings the craft through about 64 pixels, on top of the steady rise of 40
        // per bob.
        e.y = fadd(e.y, -fsin(static_cast<float>(e.age % 200) * 0.005f * TWO_PI_F));
        if (e.age % 200 == 0) e.speed = drift_speed(e);
        // The extra climb grows each frame: nothing at age 1500, 2 pixels a frame at 1600. This is
        // what finally carries the craft past the exit line.
        if (e.age > 1500) e.y = e.y - static_cast<float>(e.age - 1500) * 0.02f;
    }
    if (e.age > 1000 && e.y < -100.0f) return remove_escaped_enemy(i);
    return true;
}

bool aiming_climber(int i) {
    Enemy& e = enemies[i];
    const bool hovering = e.move_kind == Move::AimingClimberFromTop;
    // The kind from the top brakes with no floor here, while the other bends its path upwards and
    // keeps a speed of about 0.5 or more.
    if (e.age < 75) {
        if (hovering) {
            e.speed = e.speed - 0.1f;
        } else {
            turn_toward(&e.direction, -HALF_PI, 0.015f);
            if (e.speed > 0.5f) e.speed = e.speed - 0.1f;
        }
    }
    dive_and_climb(e);
    // The speed is tested after dive_and_climb has run, so the craft takes aim just while it is
    // slow. Past age 200 it keeps the angle it has.
    if (e.age <= 200 && hovering && e.speed < 1.0f) turn_toward(&e.angle, aim_from(e), 0.01f);
    move_along_heading(e);
    if (e.age > 200 && e.y < -100.0f) return remove_escaped_enemy(i);
    return true;
}

bool wreck_433(int i) {
    Enemy& e = enemies[i];
    e.y = e.y + e.speed;
    e.speed = e.speed + 0.02f;
    if (e.age > 150) {
        // The burst reads the position while slot i still holds this enemy, so it has to come
        // before the removal.
        burst(e.x, e.y, 80.0f, 50.0f, 20, 2);
        remove_enemy(i);
        play_se(SE_EXPLOSION);
        return false;
    }
    return true;
}

bool straight_faller(int i) {
    Enemy& e = enemies[i];
    e.y = e.y + e.speed;
    if (e.y > 550.0f) return remove_escaped_enemy(i);
    return true;
}

bool wreck_441(int i) {
    Enemy& e = enemies[i];
    if (e.age > 50) {
        e.y = e.y + e.speed;
        e.speed = e.speed + 0.01f;
    }
    // The small explosions fall on multiples of 50 up to 200, which leaves a pause before the
    // final bursts at age 251.
    if (e.age % 50 == 0 && e.age < 250) {
        play_se(SE_SMALL_EXPLOSION);
        // Each random draw has its own statement, x before y. As arguments of one call their order
        // would be unspecified, and the same random sequence could give other positions.
        const float jx = RandFloat(-80.0f, 80.0f);
        const float cx = e.x + jx;
        const float jy = RandFloat(-100.0f, 100.0f);
        const float cy = e.y + jy;
        burst(cx, cy, 30.0f, 30.0f, 8, 2);
    }
    if (e.age > 250) {
        burst(e.x, e.y, 100.0f, 100.0f, 10, 0);
        burst(e.x, e.y, 100.0f, 100.0f, 10, 2);
        remove_enemy(i);
        play_se(SE_EXPLOSION);
        return false;
    }
    return true;
}

bool curving_diver(int i) {
    Enemy& e = enemies[i];
    // At 0.03 a frame, 100 frames turn the heading by 3 radians, almost a half circle.
    if (e.age < 100) {
        e.direction = e.move_kind == Move::CurvingDiverFromLeft ? e.direction + 0.03f : e.direction - 0.03f;
    }
    e.angle = e.direction;
    if (e.speed > 6.0f) e.speed = e.speed - 0.05f;
    move_along_heading(e);
    if (e.age > 100 && e.y > 550.0f) return remove_escaped_enemy(i);
    return true;
}

// ---------------------------------------------------------------------------
// Far, spinning, sinking and circling craft; none of them escapes.

bool far_craft(int i) {
    Enemy& e = enemies[i];
    const bool first = e.move_kind == Move::FarCraftA;
    // Both kinds share one path; the second cruises 100 frames longer.
    const int turn_at = first ? 600 : 700;
    EnemyPart* body = root(e, 0);
    if (e.age < 100) {
        if (body) body->graphic = first ? Graphic::FarCraftAArriving : Graphic::FarCraftBArriving;
        if (e.speed > 0.0f) e.speed = e.speed - 0.05f;
        e.y = e.y + e.speed;
        e.x = e.x + 2.0f;
        if (e.scale > 0.6f) e.scale = e.scale - 0.01f;
    } else if (e.age < turn_at) {
        if (body) body->graphic = first ? Graphic::FarCraftA : Graphic::FarCraftB;
        e.speed = 0.2f;
        move_along_heading(e);
        // The heading is cleared after the move, so the first cruising frame still uses the old
        // one and later frames go right.
        e.direction = 0.0f;
    } else if (e.age == turn_at) {
        // This single frame turns the heading upwards without moving. The next phase then bends it
        // from there to the left in about 157 frames, while angle turns at half that rate.
        e.direction = -HALF_PI;
    } else {
        if (body) body->graphic = first ? Graphic::FarCraftALeaving : Graphic::FarCraftBLeaving;
        if (e.speed < 5.0f) e.speed = e.speed + 0.05f;
        if (e.direction > -PI_F) e.direction = e.direction - 0.01f;
        e.angle = e.angle - 0.005f;
        move_along_heading(e);
        if (e.scale > 0.4f) e.scale = e.scale - 0.01f;
    }
    // No age test guards this exit, so a craft placed further left than -50 would be removed at
    // once.
    if (e.x < -50.0f) return remove_enemy(i);
    return true;
}

bool drifting_far_craft(int i) {
    Enemy& e = enemies[i];
    // In every phase speed is the signed vertical step and the sideways step is a constant, so
    // direction does not steer this craft.
    if (e.age < 100) {
        e.speed = e.speed + 0.05f;
        e.y = e.y + e.speed;
        e.x = e.x - 1.5f;
        if (e.scale > 0.6f) e.scale = e.scale - 0.01f;
    } else if (e.age < 600) {
        e.y = e.y + e.speed;
        e.x = e.x - 0.5f;
    } else {
        e.speed = e.speed + 0.02f;
        e.x = e.x - 0.2f;
        e.y = e.y + e.speed;
        e.direction = 0.0f;
        if (e.scale > 0.4f) e.scale = e.scale - 0.002f;
    }
    if (e.age > 1000) return remove_enemy(i);
    return true;
}

bool spinning_craft(int i) {
    Enemy& e = enemies[i];
    const MoveKind kind = e.move_kind;
    // The scale is read here as the turn per frame, not as a size. With direction following angle,
    // the path is a circle of radius speed / scale, carried down by 0.5 a frame. The straightening
    // kind stops turning at age 500 and leaves along its last heading.
    if (kind != Move::SpinningCraftStraightening || e.age < 500) {
        e.angle = e.angle + e.scale;
        e.direction = e.angle;
    }
    move_along_heading(e);
    e.y = e.y + 0.5f;
    if (kind == Move::SpinningCraftSpeeding && e.age > 300) e.speed = e.speed + 0.05f;
    if (kind == Move::SpinningCraftStraightening && e.age > 300) {
        if (e.speed < 4.0f) e.speed = e.speed + 0.05f;
        if (e.age < 400) e.scale = e.scale + 0.0005f;
    }
    if (e.age > 500 && (e.y < -50.0f || e.x < -50.0f || e.y > 530.0f || e.x > 690.0f)) return remove_enemy(i);
    return true;
}

bool sinking_craft(int i) {
    Enemy& e = enemies[i];
    move_along_heading(e);
    e.y = e.y + 1.0f;
    if (e.y > 560.0f) return remove_enemy(i);
    return true;
}

namespace {
struct EscortKind {
    // The heading change per frame; its sign picks the sense of rotation. In each row circle_speed
    // / turn gives a circle of radius 200, such as 5 / 0.025.
    float turn;
    float swoop;          // phase A: (400 - age) x this
    float circle_speed;   // phase B
    int circle_until;
    int c_mult, c_minus;  // phase C: (c_mult x age - c_minus) x c_factor
    float c_factor;
};
const EscortKind& escort_kind(MoveKind kind) {
    static const EscortKind kinds[4] = {
        {-0.025f, 0.025f, 5.0f, 1500, 2, 3800, 0.025f},  // 990
        {0.025f, 0.025f, 5.0f, 1500, 2, 3800, 0.025f},   // 991
        {-0.03f, 0.03f, 6.0f, 1300, 2, 3800, 0.03f},     // 993
        {0.035f, 0.03f, 7.0f, 1300, 4, 7800, 0.035f},    // 994
    };
    switch (kind.as<Move>()) {
    case Move::RandomEscortClockwise: return kinds[1];
    case Move::RingEscortAnticlockwise: return kinds[2];
    case Move::RingEscortClockwise: return kinds[3];
    default: return kinds[0];
    }
}
}  // namespace

bool circling_escort(int i) {
    Enemy& e = enemies[i];
    const EscortKind& k = escort_kind(e.move_kind);
    e.direction = e.direction + k.turn;
    if (e.age < 1000) {
        // With a swoop of 0.025 the speed falls from 10 at age 0 to 5 at age 200, so the path
        // winds in from radius 400 to 200 and meets the circling speed.
        e.speed = static_cast<float>(400 - e.age) * k.swoop;
        move_along_heading(e);
        if (e.age > 200) e.age = 1000;
    } else if (e.age < 2000) {
        e.speed = k.circle_speed;
        move_along_heading(e);
        if (e.age > k.circle_until) e.age = 2000;
    } else {
        // The row's numbers make this start at the circling speed: at age 2000, (2 x 2000 - 3800)
        // x 0.025 = 5. It then grows, so the circle opens into a spiral until it leaves the field.
        e.speed = static_cast<float>(k.c_mult * e.age - k.c_minus) * k.c_factor;
        move_along_heading(e);
        if (e.x > 690.0f || e.y > 530.0f || e.x < -150.0f || e.y < -150.0f) return remove_enemy(i);
    }
    return true;
}

}  // namespace stage5_mover

bool update_stage5_enemy(int enemy_index, MoveKind move_kind) {
    using namespace stage5_mover;
    const int i = enemy_index;
    // Kinds that share a function are told apart inside it by the enemy's own move_kind, since the
    // index is all it receives. The argument must therefore match enemies[i].move_kind.
    switch (move_kind.as<Move>()) {
    case Move::FallingWreck:
    case Move::FighterWreck: return fall_as_wreck(i);
    case Move::RoamingEntry: roam_entry(enemies[i]); return true;
    case Move::Roaming: roam(enemies[i], 0.015f); return true;
    case Move::ReversingFighter: return reversing_fighter(i);
    case Move::BackingGunship: return backing_gunship(i);
    case Move::BankingFighterRight:
    case Move::BankingFighterLeft: return banking_fighter(i);
    case Move::LaunchingFighter: return launching_fighter(i);
    case Move::DivingFighter: return diving_fighter(i);
    case Move::DriftingCraft: return drifting_craft(i);
    case Move::AimingClimberFromTop:
    case Move::AimingClimberFromSide: return aiming_climber(i);
    case Move::DriftingCraftWreck: return wreck_433(i);
    case Move::StraightFaller: return straight_faller(i);
    case Move::StraightFallerWreck: return wreck_441(i);
    case Move::CurvingDiverFromLeft:
    case Move::CurvingDiverFromRight: return curving_diver(i);
    case Move::FarCraftA:
    case Move::FarCraftB: return far_craft(i);
    case Move::DriftingFarCraft: return drifting_far_craft(i);
    case Move::SpinningCraft:
    case Move::SpinningCraftSpeeding:
    case Move::SpinningCraftStraightening: return spinning_craft(i);
    case Move::SinkingCraft: return sinking_craft(i);
    case Move::RandomEscortAnticlockwise:
    case Move::RandomEscortClockwise:
    case Move::RingEscortAnticlockwise:
    case Move::RingEscortClockwise: return circling_escort(i);
    case Move::MidbossEntry:
    case Move::MidbossSecondEntry: return midboss_entry(i);
    case Move::MidbossForm1: return midboss_form1(i);
    case Move::MidbossForm2: return midboss_form2(i);
    case Move::MidbossForm3: return midboss_form3(i);
    case Move::MidbossRetreat: return midboss_retreat(i);
    case Move::MidbossWreck: return midboss_wreck(i);
    case Move::MidbossFalling: return midboss_falling(i);
    case Move::Battleship: return battleship(i);
    case Move::BattleshipWreck: return battleship_wreck(i);
    case Move::FinalBossClimb: return final_climb(i);
    case Move::FinalBossForm1: return final_form1(i);
    case Move::FinalBossForm2: return final_form2(i);
    case Move::FinalBossForm3: return final_form3(i);
    case Move::FinalBossAway: return final_away(i);
    case Move::FinalBossLastForm: return final_last_form(i);
    case Move::FinalBossHulk: return final_hulk(i);
    case Move::FinalBossWreck: return final_wreck(i);
    default:  // a kind without a case moves the enemy along its heading
        move_along_heading(enemies[i]);
        return true;
    }
}
