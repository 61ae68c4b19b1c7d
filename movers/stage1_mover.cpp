// The mover of the first stage: its fighters, gunships and escorts, and the boss's four
// forms, its flight and its death.
#include <cmath>
#include <iterator>

#include "enemies/damage.h"
#include "enemies/fire/fx.h"
#include "enemies/ids/stage1_ids.h"
#include "movers/movers.h"
#include "parts/stage1_constants.h"
#include "platform/luna.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

namespace {

using namespace stage1;

// Loops over the boss visit root slots 0 to 17, which covers the highest slot in the weak-point
// tables, 16.
constexpr int BOSS_SLOTS = 18;

// x += cos(direction) x length, y += sin(direction) x length.
void step_along(Enemy& e, float length) {
    // The step length is an argument, so e.speed is neither read nor changed here.
    e.x = e.x + fmul(length, fcos(e.direction));
    e.y = e.y + fmul(length, fsin(e.direction));
}

// speed and direction that reach (tx, ty) in 300 frames.
void glide_to_in_300(Enemy& e, float tx, float ty) {
    const float dx = tx - e.x;
    const float dy = ty - e.y;
    // Both values are worked out once, from where the enemy stands now; the caller must then run
    // move_along_heading each frame. A target 150 away gives a speed of about 0.5.
    e.speed = fmul_d(std::sqrt(dx * dx + dy * dy), GLIDE_RATE);
    e.direction = static_cast<float>(fatan2(dy, dx));
}

void glide_to_random_point(Enemy& e) {
    // Drawn in separate statements so that x always comes before y; as call arguments their order
    // would be up to the compiler.
    const float tx = RandFloat(270.0f, 370.0f);
    const float ty = RandFloat(10.0f, 90.0f);
    glide_to_in_300(e, tx, ty);
}

// sin(phase x 0.01 x 2 pi) for phase = age % 100.
double sway_100(int age) { return fsin(static_cast<float>(age % 100) * 0.01f * TWO_PI_F); }

// ---- Regular enemies -------------------------------------------------------------------

bool turning_fighter(int i, float turn) {
    Enemy& e = enemies[i];
    if (e.age > 50) e.direction = e.direction + turn;
    e.angle = e.direction;
    if (e.speed > 2.0f) e.speed = e.speed - 0.1f;
    move_along_heading(e);
    // The brake above still runs in these frames and takes 0.1 back, so once past 2 the speed
    // gains 0.1 a frame, not 0.2.
    if (e.age > 300) e.speed = e.speed + 0.2f;
    if (e.age > 350) return remove_enemy(i);
    return true;
}

bool stopping_fighter(int i) {
    Enemy& e = enemies[i];
    if (e.age >= 250) {
        // From age 250 the speed eases down to about 0.2, a slow creep. After 700 the floor drops
        // to -3, and the negative speed carries the fighter backwards along its heading.
        const float floor = e.age > 700 ? -3.0f : 0.2f;
        if (e.speed > floor) e.speed = e.speed - 0.1f;
    }
    move_along_heading(e);
    if (e.age > 500 && e.y < -100.0f) return remove_escaped_enemy(i);
    return true;
}

bool aiming_fighter(int i) {
    Enemy& e = enemies[i];
    // Brakes to a stop, then backs off at up to about 0.5 a frame: a start at speed 2 takes some
    // 40 frames to stop and 50 more to reach -0.5.
    if (e.speed > 0.0f) {
        e.speed = e.speed - 0.05f;
    } else if (e.speed > -0.5f) {
        e.speed = e.speed - 0.01f;
    }
    // This turns the angle only. Movement follows direction, so the fighter keeps facing the
    // player while it slides along its old heading.
    turn_to_player(e, 0.01f);
    // This has no lower limit, so the retreat gets faster until the enemy is above y -100 and is
    // removed.
    if (e.age > 400) e.speed = e.speed - 0.1f;
    move_along_heading(e);
    if (e.age > 500 && e.y < -100.0f) return remove_escaped_enemy(i);
    return true;
}

bool aiming_gunship(int i) {
    Enemy& e = enemies[i];
    if (e.speed > 0.0f) {
        // Unlike aiming_fighter, it stays where it stopped until age 400 and only then backs off,
        // at no more than about 1 a frame.
        e.speed = e.speed - 0.05f;
    } else if (e.age > 400 && e.speed > -1.0f) {
        e.speed = e.speed - 0.01f;
    }
    turn_to_player(e, 0.01f);
    move_along_heading(e);
    if (e.age > 400 && e.y < -100.0f) return remove_escaped_enemy(i);
    return true;
}

struct Banking {
    int at;          // the frame of the new picture; the turn starts after it
    Graphic graphic;
    float turn;
    int gone_after;
};

bool banking_fighter(int i, const Banking& b) {
    Enemy& e = enemies[i];
    // The picture changes on this one frame, and an empty root slot just skips the change. The
    // turn and the acceleration start on the next frame.
    if (e.age == b.at) {
        if (EnemyPart* p = root(e, 0)) p->graphic = b.graphic;
    }
    if (e.age > b.at) {
        e.direction = e.direction + b.turn;
        e.speed = e.speed + 0.1f;
    }
    e.angle = e.direction;
    move_along_heading(e);
    if (e.age > b.gone_after) return remove_enemy(i);
    return true;
}

// The path is made of arcs whose radius is length / turn: about 278 on entry, 160 while circling,
// then 500 the other way round. At 0.025 a frame a full circle takes about 251 frames, so the
// middle stretch makes nearly six of them. e.speed plays no part.
bool circling_craft(int i) {
    Enemy& e = enemies[i];
    float length;
    if (e.age < 100) {
        e.direction = e.direction + 0.018f;
        length = 5.0f;
    } else if (e.age < 1580) {
        e.direction = e.direction + 0.025f;
        length = 4.0f;
    } else {
        e.direction = e.direction - 0.01f;
        length = 5.0f;
    }
    e.angle = e.direction;
    step_along(e, length);
    // From here it can no longer be hit, though it circles for another 130 frames before it turns
    // off at age 1580.
    if (e.age == 1450) {
        start_talk(104);
        e.collidable = 0;
    }
    if (e.age > 1700) return remove_enemy(i);
    return true;
}

bool hovering_gunship(int i) {
    Enemy& e = enemies[i];
    // The speed has two meanings here: a step along the heading while arriving and leaving, and a
    // signed sideways step while hovering.
    if (e.age < 200) {
        move_along_heading(e);
    } else if (e.age > 3700) {
        // Starts from the last sideways step and falls to about -2, so the craft backs out along
        // its heading.
        if (e.speed > -2.0f) e.speed = e.speed - 0.2f;
        move_along_heading(e);
    } else {
        // Age 200 is itself a multiple of 200, so the arrival speed is replaced on the first
        // hovering frame. The factor 0.005 is 1 / 200, which brings the craft to its target as the
        // next one is drawn: from x 300 to 400 it moves 0.5 a frame.
        if (e.age % 200 == 0) {
            const float tx = RandFloat(200.0f, 440.0f);
            e.speed = (tx - e.x) * 0.005f;
        }
        e.x = e.x + e.speed;
        // The sine runs through a full turn every 100 frames, so the bob adds up to nothing and
        // the height does not drift.
        e.y = e.y + fmul(0.8f, sway_100(e.age));
    }
    if (e.age == 200) e.collidable = 1;
    if (e.age > 3800) return remove_enemy(i);
    return true;
}

bool climbing_wreck(int i) {
    Enemy& e = enemies[i];
    // The climb speeds up with age: 5 a frame at age 200, by which time it has risen about 252.
    if (e.age > 100) e.y = e.y - static_cast<float>(e.age - 100) * 0.05f;
    if (e.age > 400) return remove_enemy(i);
    return true;
}

// The waiting escorts (kinds 120 and 122): they rock to and fro until conversation 134
// sends them off.
bool waiting_escort(int i, bool arms_itself) {
    Enemy& e = enemies[i];
    // The first 100 frames brake the arrival. After that the speed is a sine between -1 and 1,
    // which moves the escort back and forth along its heading and returns it to about the same
    // place every 100 frames.
    if (e.age < 100) {
        if (e.speed > 0.0f) {
            e.speed = e.speed - 0.05f;
        } else if (e.speed > -0.5f) {
            e.speed = e.speed - 0.01f;
        }
    } else {
        e.speed = static_cast<float>(sway_100(e.age));
    }
    if (arms_itself && e.age == 200) e.collidable = 1;
    turn_to_player(e, 0.01f);
    move_along_heading(e);
    // Conversation 134 is the one last_form starts when the core is lost. Each waiting escort
    // makes this test for itself and changes its own kind.
    if (talk.active == 1 && talk.id == 134 && talk.line == 3 && talk.line_frame == 200) {
        e.move_kind = Move::LeavingEscort;
        e.speed = 3.0f;
    }
    return true;
}

bool leaving_escort(int i) {
    Enemy& e = enemies[i];
    // Leaving starts at speed 3, so the escort first dips: the speed reaches 0 after 15 frames and
    // about 21 down, then turns negative and lifts it off the top.
    e.speed = e.speed - 0.2f;
    e.y = e.y + e.speed;
    if (e.y < -100.0f) return remove_enemy(i);
    return true;
}

bool sent_away(int i) {
    Enemy& e = enemies[i];
    turn_toward(&e.angle, HALF_PI, 0.005f);
    // Relies on third_form having set the age to 0: the enemy stays in place for 100 frames while
    // it turns to face down, then climbs faster and faster, by 1 a frame at age 200.
    if (e.age > 100) e.y = e.y - static_cast<float>(e.age - 100) * 0.01f;
    if (e.y < -50.0f) return remove_enemy(i);
    return true;
}

// ---- The boss ------------------------------------------------------------------------

struct WeakPoint {
    int slot;
    HitShape shape;
    Behaviour behaviour;
    int timer;
};

// The timers are 25 apart so that the four points do not run in step. The slots must match the
// list first_form gives to roots_destroyed, because that list decides when the form ends.
constexpr WeakPoint FIRST_FORM_POINTS[] = {{1, {50, 25, 0}, Behaviour::FirstWeakPoint, 0},
                                           {2, {50, 25, 0}, Behaviour::FirstWeakPoint, 25},
                                           {3, {50, 25, 0}, Behaviour::FirstWeakPoint, 50},
                                           {4, {50, 25, 0}, Behaviour::FirstWeakPoint, 75}};
// Slots 7 and 8 share the timers 0 and 25 with slots 13 and 14, so those pairs start in step.
constexpr WeakPoint SECOND_FORM_POINTS[] = {
    {7, {40, 20, 0}, Behaviour::SecondWeakPoint, 0},   {8, {40, 20, 0}, Behaviour::SecondWeakPoint, 25},
    {13, {50, 30, 0}, Behaviour::SecondWeakPoint, 0},  {14, {50, 30, 0}, Behaviour::SecondWeakPoint, 25},
    {15, {50, 30, 0}, Behaviour::SecondWeakPoint, 50}, {16, {50, 30, 0}, Behaviour::SecondWeakPoint, 75}};
constexpr WeakPoint THIRD_FORM_POINTS[] = {{5, {40, 70, 0}, Behaviour::ThirdWeakPoint, 0},
                                           {6, {40, 70, 0}, Behaviour::ThirdWeakPoint, 25},
                                           {11, {55, 100, 0}, Behaviour::ThirdWeakPoint, 50},
                                           {12, {55, 100, 0}, Behaviour::ThirdWeakPoint, 75}};
// The core is a weak point itself here and gets its behaviour from this table.
constexpr WeakPoint LAST_FORM_POINTS[] = {{0, {40, 160, 0}, Behaviour::LastCore, 0},
                                          {10, {110, 40, 0}, Behaviour::WingGun, 150}};

constexpr int CORE = 0;
constexpr int WING = 10;
// Tells arm_form to leave the core's behaviour and timer alone; last_form needs this, as its table
// has already set them.
constexpr BehaviourId NO_CORE_BEHAVIOUR{-1};

// Arms a form: hittable, every root's shape cleared, the weak points armed and marked,
// the core firing, and the boss fight's pause over.
template <int N>
void arm_form(Enemy& e, const WeakPoint (&points)[N], BehaviourId core_behaviour) {
    e.collidable = 1;
    // Must come before the arming loop, or it would wipe the shapes just given to the weak points.
    // It also closes the points of the previous form.
    for (int s = 0; s < BOSS_SLOTS; ++s) {
        if (EnemyPart* p = root(e, s)) p->shape = HitShape{};
    }
    for (const WeakPoint& w : points) arm_weak_point(e, w.slot, w.shape, w.behaviour, w.timer);
    if (core_behaviour != NO_CORE_BEHAVIOUR) {
        if (EnemyPart* core = root(e, CORE)) {
            core->behaviour = core_behaviour;
            core->timer = 0;
        }
    }
    boss_active = 0;
}

void destroy_every_root(Enemy& e) {
    for (int s = 0; s < BOSS_SLOTS; ++s) {
        // The parts stay in their slots; state -1 is what marks them as destroyed.
        if (EnemyPart* p = root(e, s)) p->state = -1;
    }
}

// The end of the boss: the destroyed kind, every root wrecked, a conversation and the bonus.
bool boss_destroyed(int i, int talk_id, int base) {
    Enemy& e = enemies[i];
    // The fight is not paused here, whereas end_boss_form sets boss_active to 1 between forms. The
    // boss stays in the list, hence the true, until sinking_wreck removes it at age 600.
    boss_active = 0;
    e.collidable = 0;
    e.move_kind = Move::BossSinking;
    e.age = 0;
    destroy_every_root(e);
    start_talk(talk_id);
    pay_boss_form_bonus(EFFECT_BOSS_BONUS_BANNER, base);
    return true;
}

bool first_form(int i) {
    Enemy& e = enemies[i];
    // Age doubles as the phase: below 1000 the boss is entering, from 1000 on it fights. From y
    // -250 at 1 a frame, 300 frames bring it to y 50.
    if (e.age < 1000) {
        if (e.age == 1) {
            e.direction = HALF_PI;
            e.angle = HALF_PI;
            e.y = -250.0f;
            e.scale = 1.0f;
            e.speed = 1.0f;
        }
        if (e.age == 300) {
            arm_form(e, FIRST_FORM_POINTS, Behaviour::FirstCore);
            // One short of 1300, so the next frame picks the first random point.
            e.age = 1299;
        }
        e.y = e.y + e.speed;
    } else {
        if (e.age == 1300) {
            glide_to_random_point(e);
            // Going back to 1000 makes a loop of 300 moves, just what a glide needs, before the
            // next point is drawn.
            e.age = 1000;
        }
        move_along_heading(e);
    }
    if (roots_destroyed(e, {1, 2, 3, 4}))
        return end_boss_form(i, Move::BossSecondForm, {CORE}, EFFECT_FORM_BONUS_BANNER,
                             30 * (bonus_factor() + lives_left() + 10));
    return true;
}

bool second_form(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) glide_to_in_300(e, 320.0f, 40.0f);
        if (e.age == 300) {
            arm_form(e, SECOND_FORM_POINTS, Behaviour::SecondCore);
            e.age = 1000;
            // Stops the glide, because from age 1000 on the speed is a sideways step only.
            e.speed = 0.0f;
        }
        move_along_heading(e);
    } else {
        // The first multiple of 300 after 1000 is 1200, so the boss only sways for its first 200
        // frames, then takes a new x every 300.
        if (e.age % 300 == 0) {
            const float tx = RandFloat(270.0f, 370.0f);
            e.speed = (tx - e.x) * ONE_300TH;
        }
        e.x = e.x + e.speed;
        e.y = e.y + fmul(0.6f, fsin(static_cast<float>((e.age - 1000) % 300) * SWAY_300));
    }
    if (roots_destroyed(e, {7, 8, 13, 14, 15, 16}))
        return end_boss_form(i, Move::BossThirdForm, {CORE}, EFFECT_FORM_BONUS_BANNER,
                             30 * (bonus_factor() + lives_left()) + 400);
    return true;
}

bool third_form(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) glide_to_in_300(e, 320.0f, 100.0f);
        if (e.age == 300) {
            arm_form(e, THIRD_FORM_POINTS, Behaviour::ThirdCore);
            e.age = 1299;
        }
        move_along_heading(e);
        return true;
    }
    if (e.age == 1300) {
        glide_to_random_point(e);
        e.age = 1000;
    }
    move_along_heading(e);
    // From its arming on, the form falls with its weak points or once its escorts are gone
    // (before the arming a lone boss does not end the form); every other enemy is sent away.
    if (!roots_destroyed(e, {5, 6, 11, 12}) && enemies.size() != 1) return true;
    // The same steps as end_boss_form, written out because the other enemies and the weak points
    // still standing need handling too.
    boss_active = 1;
    e.collidable = 0;
    e.move_kind = Move::BossLastForm;
    e.age = 0;
    start_talk(122);
    // Nothing is erased in this loop, so i and the reference e stay valid. Age 0 matters because
    // sent_away times its climb by it.
    for (int j = 0; j < static_cast<int>(enemies.size()); ++j) {
        if (j == i) continue;
        Enemy& other = enemies[j];
        other.age = 0;
        other.move_kind = Move::SentAway;
        other.collidable = 0;
        if (EnemyPart* p = root(other, 0)) p->behaviour = Behaviour::None;
    }
    story_flags.flag[21] = 1;
    if (EnemyPart* core = root(e, CORE)) core->behaviour = Behaviour::None;
    // The form can end with weak points still standing, when the boss is the only enemy left;
    // those must stop firing. Destroyed ones keep their behaviour.
    for (int s : {5, 6, 11, 12}) {
        EnemyPart* p = root(e, s);
        if (p != nullptr && p->state != -1) p->behaviour = Behaviour::None;
    }
    pay_boss_form_bonus(EFFECT_FORM_BONUS_BANNER, 30 * (bonus_factor() + lives_left()) + 400);
    return true;
}

bool last_form(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) glide_to_in_300(e, 320.0f, 60.0f);
        if (e.age == 300) {
            // The glide's speed is kept on purpose: the fighting branch uses it as an upward kick.
            e.age = 1000;
            if (EnemyPart* wing = root(e, WING)) wing->graphic = Graphic::BossWing;
            arm_form(e, LAST_FORM_POINTS, NO_CORE_BEHAVIOUR);
            burst_over(e, 30);
            play_se(SE_EXPLOSION);
        }
        move_along_heading(e);
    } else {
        e.x = e.x + fmul(0.2f, fcos(static_cast<float>((e.age - 1000) % 500) * SWAY_500));
        // The leftover speed lifts the boss and fades by 0.05 a frame; a speed of 0.2 lifts it
        // about 0.5. Once that is spent, it sinks 1 a frame until y is back at 60.
        e.y = e.y - e.speed;
        if (e.speed > 0.0f) {
            e.speed = e.speed - 0.05f;
        } else if (e.y < 60.0f) {
            e.speed = 0.0f;
            e.y = e.y + 1.0f;
        }
    }
    // The level factor counts double here: 3 lives and a factor of 2 give 30 x 7 + 500 = 710. Both
    // endings below use it.
    const int base = 30 * (lives_left() + 2 * bonus_factor()) + 500;
    // Tested before the wing, so if both fall in the same frame the boss dies instead of fleeing.
    if (root_destroyed(e, CORE)) {
        if (EnemyPart* wing = root(e, WING)) wing->behaviour = Behaviour::None;
        return boss_destroyed(i, 134, base);
    }
    if (root_destroyed(e, WING)) {
        // The core survives this ending, so it has to be silenced; fleeing_boss still watches it.
        if (EnemyPart* core = root(e, CORE)) core->behaviour = Behaviour::None;
        boss_active = 0;
        e.collidable = 0;
        e.move_kind = Move::BossFleeing;
        e.age = 0;
        start_talk(123);
        pay_boss_form_bonus(EFFECT_FORM_BONUS_BANNER, base);
    }
    return true;
}

bool sinking_wreck(int i) {
    Enemy& e = enemies[i];
    if (e.age == 1) burst_over(e, 20);
    // Sinks 250 in all between age 101 and its removal at 600.
    if (e.age > 100) e.y = e.y + 0.5f;
    if (e.age == 100 || e.age == 200 || e.age == 300) wreck_blast(e, 50, 150.0f, -100.0f, 100.0f);
    if (e.age == 600) {
        // The burst reads the boss's position, so it must come before the removal, after which e
        // no longer refers to this enemy.
        burst_over(e, 30);
        return remove_finished_boss(i);
    }
    return true;
}

bool fleeing_boss(int i) {
    Enemy& e = enemies[i];
    if (e.age == 1) e.speed = 0.0f;
    if (e.age == 300) {
        // The boss can be hit again as it starts to climb, which leaves a last chance to destroy
        // the core. From y 60 the climb takes about 770 frames, as it triples its pace above y
        // -50.
        e.collidable = 1;
        story_flags.flag[14] = 1;
    }
    if (e.age > 300) {
        e.y = e.y - 0.25f;
        if (e.y < -50.0f) e.y = e.y - 0.5f;
    }
    if (e.y < -300.0f) {
        start_talk(132);
        // Has to return at once: the core test below would read an enemy already erased.
        return remove_enemy(i);
    }
    if (root_destroyed(e, CORE)) return boss_destroyed(i, 133, 50 * (bonus_factor() + 10) + 30 * lives_left());
    return true;
}

// With age rising by one a frame, the turn runs from age 81 to 201, 121 steps of 0.012 or about
// 1.45 radians. The two tighter banks below make 91 steps of 0.025, about 2.3 radians.
constexpr Banking RISING_BANK{80, Graphic::SmallFighterBankingClockwise, 0.012f, 200};
constexpr Banking CLOCKWISE_BANK{60, Graphic::SmallFighterBankingClockwise, 0.025f, 150};
constexpr Banking COUNTERCLOCKWISE_BANK{60, Graphic::SmallFighterBankingCounterclockwise, -0.025f, 150};

}  // namespace

bool update_stage1_enemy(int enemy_index, MoveKind move_kind) {
    const int i = enemy_index;
    switch (move_kind.as<Move>()) {
    // y grows downward, so a negative turn bends the path counterclockwise on screen.
    case Move::TurningFighterFromLeft: return turning_fighter(i, -0.012f);
    case Move::TurningFighterFromRight: return turning_fighter(i, 0.012f);
    case Move::StoppingFighter: return stopping_fighter(i);
    case Move::AimingFighter: return aiming_fighter(i);
    case Move::RisingBankingFighter: return banking_fighter(i, RISING_BANK);
    case Move::AimingGunship: return aiming_gunship(i);
    case Move::BankingFighterClockwise: return banking_fighter(i, CLOCKWISE_BANK);
    case Move::BankingFighterCounterclockwise: return banking_fighter(i, COUNTERCLOCKWISE_BANK);
    case Move::CirclingCraft: return circling_craft(i);
    case Move::FallingWreck: return fall_as_wreck(i);
    case Move::HoveringGunship: return hovering_gunship(i);
    case Move::ClimbingWreck: return climbing_wreck(i);
    // The flag is the only difference between the two waiting kinds: with true the escort becomes
    // hittable at age 200.
    case Move::WaitingEscort: return waiting_escort(i, true);
    case Move::LeavingEscort: return leaving_escort(i);
    case Move::WaitingEscortUnarmed: return waiting_escort(i, false);
    case Move::BossFirstForm: return first_form(i);
    case Move::BossSecondForm: return second_form(i);
    case Move::BossThirdForm: return third_form(i);
    case Move::BossLastForm: return last_form(i);
    case Move::BossSinking: return sinking_wreck(i);
    case Move::BossFleeing: return fleeing_boss(i);
    case Move::SentAway: return sent_away(i);
    default: return true;  // a kind without a case leaves the enemy where it is
    }
}
