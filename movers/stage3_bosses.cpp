// The bosses of stage index 2's mover: the mid-stage boss (kinds 390 to 392, formation
// 39), the stage boss (kinds 1300 to 1307, formation 40) and the closing boss (kinds 101
// and 102, formation 50).
#include <algorithm>
#include <cmath>

#include "enemies/fire/fx.h"
#include "enemies/markers.h"
#include "frame/core/transition.h"
#include "movers/movers.h"
#include "movers/stage3_kinds.h"
#include "parts/stage3_constants.h"
#include "platform/luna.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

using namespace stage3;

namespace {

// The fields are half sizes, so SIDE_BOX covers 80 by 30. Boxes leave the third value at 0 and
// CIRCLE_50 fills that one alone; all zeros takes a part out of play as a target.
constexpr HitShape NO_SHAPE{0, 0, 0};
constexpr HitShape SIDE_BOX{40, 15, 0};
constexpr HitShape CORE_BOX{30, 50, 0};
constexpr HitShape POD_BOX{20, 40, 0};
constexpr HitShape CIRCLE_50{0, 0, 50};

// Bases of the boss bonuses 10 x ((f / 4 + 1) x n + base).
int form_base() { return 40 * bonus_factor() + 30 * (lives_left() + 10); }
// With a bonus factor of 3 and 2 lives left, form_base gives 120 + 360 = 480, group_base 150 + 200
// = 350 and final_base 500 + 240 = 740.
int group_base() { return 30 * (bonus_factor() + lives_left()) + 200; }
int final_base() { return 500 + 30 * (lives_left() + 2 * bonus_factor()); }

// A null parent gives a null child, so the pod loops can run over a root that is missing.
EnemyPart* child(const EnemyPart* p, int k) { return p != nullptr ? part_at(p->children[k]) : nullptr; }

// ---- mid-stage boss (kind 390: phases 0, 1, 2, 3, 99 in counter) ----

// Only the group armed next can be hit: roots 0 to 14 and the pods under roots 2 and 14
// lose their shapes.
void clear_groups(Enemy& e) {
    for (int slot = 0; slot <= 14; ++slot) set_shape(root(e, slot), NO_SHAPE);
    // Pods hang below their root as children, so the loop over the root slots does not reach them.
    for (int slot : {2, 14}) {
        for (int k = 0; k < 4; ++k) set_shape(child(root(e, slot), k), NO_SHAPE);
    }
}

void expose_pods(Enemy& e, int slot) {
    for (int k = 0; k < 4; ++k) expose(child(root(e, slot), k), POD_BOX);
}

// Groups 1 to 3: a core with its box and rotating star, then its two side parts.
void arm_core_group(Enemy& e, int core, int side_a, int side_b) {
    // Clearing has to come first, as it would wipe the boxes set below. It also takes the shapes
    // off the group that was armed before.
    clear_groups(e);
    expose(root(e, core), CORE_BOX);
    expose(root(e, side_a), SIDE_BOX);
    expose(root(e, side_b), SIDE_BOX);
    set_behaviour(root(e, core), Behaviour::CoreStar, 0);
}

// The player's height pushes the boss: high up it sinks (at most 1.5 a frame), low down
// it rises, but not above `upper`.
void push_by_player(Enemy& e, float upper) {
    const float p = players[0].y;
    // A player at y 100 pushes the boss down by 1.0, and from y 50 upwards the push stays at 1.5.
    // Between 200 and 380 neither push applies. The limits are tested before the step, so the boss
    // can end slightly past them.
    if (p < 200.0f && e.y < 800.0f) e.y = e.y + std::min((200.0f - p) * 0.01f, 1.5f);
    if (p > 380.0f && e.y > upper) e.y = e.y - (p - 380.0f) * 0.01f;
}

// Movement for the current phase only; midboss_groups changes the phase afterwards. Phase 0 also
// arms the first group, because that depends on the age at which the boss has arrived.
void midboss_movement(Enemy& e) {
    switch (e.counter) {
    case 0:
        if (e.age < 500) e.y = e.y + 0.5f;
        if (e.age == 500) {
            // Root 14 loses its own shape here and gets just a behaviour; the hit boxes of this
            // group sit on its four pods and on roots 12 and 13.
            clear_groups(e);
            expose_pods(e, 14);
            expose(root(e, 12), SIDE_BOX);
            expose(root(e, 13), SIDE_BOX);
            e.collidable = 1;
            boss_active = 0;
            slow_mult_decay = 1;
            set_behaviour(root(e, 14), Behaviour::SweepsAndHeavies, 0);
        }
        break;
    case 1:
    case 2:
        if (e.age < (e.counter == 1 ? 100 : 200)) e.y = e.y + 1.5f;
        push_by_player(e, e.counter == 1 ? 350.0f : 500.0f);
        if (story_flags.flag[65] == 0 && story_flags.flag[66] == 0 && section_deaths >= 3) start_talk(317);
        break;
    case 3:
        if (e.age < 100) e.y = e.y - 1.5f;
        push_by_player(e, 400.0f);
        break;
    case 99:
        if (e.age < 200) e.y = e.y + 1.5f;
        // Both steps can apply in one frame: before age 200 and below y 700 the boss still sinks
        // by a net 1.0, and later it creeps back up to about 700.
        if (e.y > 700.0f) e.y = e.y - 0.5f;
        break;
    default: break;
    }
}

// The end of a group in time pays the group bonus; a group left to its limit pays nothing.
void pay_group_if_in_time(const Enemy& e) {
    // This reads the age of the group that is ending, so callers must pay before they reset e.age.
    // A core destroyed at age 1500 still pays, at 1501 it does not.
    if (e.age <= 1500) pay_boss_form_bonus(EFFECT_FORM_BONUS_BANNER, group_base());
}

// State -1 marks a part that is already wrecked, and its behaviour is left alone. A surviving core
// trades its attack for shaking.
void retire_core(Enemy& e, int slot) {
    EnemyPart* p = root(e, slot);
    if (p != nullptr && p->state != -1) p->behaviour = Behaviour::ShakingHard;
}

bool group_over(const Enemy& e, int core) { return e.age > 1500 || root_destroyed(e, core); }

bool every_core_destroyed(const Enemy& e) {
    return root_destroyed(e, 5) && root_destroyed(e, 8) && root_destroyed(e, 11);
}

// The cores come up in the order 14, 11, 5, 8 and finally 2. The tests are separate ifs, so one
// call can pass through several phases, but each step resets the age to 0, so a following group
// can end in that same call only if its core is already destroyed, not by time.
void midboss_groups(Enemy& e) {
    if (e.counter == 0 && root_destroyed(e, 14)) {
        e.counter = 1;
        e.age = 0;
        arm_core_group(e, 11, 9, 10);
        start_talk(308);
        pay_boss_form_bonus(EFFECT_FORM_BONUS_BANNER, form_base());
    }
    if (e.counter == 1 && group_over(e, 11)) {
        arm_core_group(e, 5, 3, 4);
        // The in-time test needs the old age, so it stands before the reset below.
        if (section_deaths == 0 && e.age <= 1500) start_talk(315);
        pay_group_if_in_time(e);
        e.counter = 2;
        e.age = 0;
        retire_core(e, 11);
    }
    if (e.counter == 2 && group_over(e, 5)) {
        arm_core_group(e, 8, 6, 7);
        pay_group_if_in_time(e);
        e.counter = 3;
        e.age = 0;
        retire_core(e, 5);
    }
    if (e.counter == 3 && group_over(e, 8)) {
        clear_groups(e);
        expose(root(e, 2), CIRCLE_50);
        set_behaviour(root(e, 2), Behaviour::PairsAndFans, 0);
        expose_pods(e, 2);
        expose(root(e, 0), SIDE_BOX);
        expose(root(e, 1), SIDE_BOX);
        // The same test on cores 5, 8 and 11 picks this talk and, once root 2 is destroyed, the
        // way the boss leaves.
        start_talk(every_core_destroyed(e) ? 316 : 318);
        pay_group_if_in_time(e);
        e.counter = 99;
        e.age = 0;
        retire_core(e, 8);
    }
    if (e.counter == 99 && root_destroyed(e, 2)) {
        e.collidable = 0;
        // The leaving kinds run on their own timeline with steps at ages 300 and 600, so the age
        // has to restart with the change of kind.
        e.age = 0;
        if (every_core_destroyed(e)) {
            e.move_kind = Move::MidBossBlowsUp;
            start_talk(330);
        } else {
            e.move_kind = Move::MidBossSlidesOff;
            start_talk(331);
        }
        play_se(SE_EXPLOSION);
        pay_boss_form_bonus(EFFECT_BOSS_BONUS_BANNER, final_base());
    }
}

bool midboss_390(int i) {
    Enemy& e = enemies[i];
    midboss_movement(e);
    midboss_groups(e);
    play_se_limited(SE_CRAWL, SE_CRAWL_PERIOD);
    // x is derived afresh from the background scroll, which pins the boss to the scenery:
    // scroll_y2 at 640 gives 320, at 700 gives 260. Any other change to x is lost on the next
    // call.
    e.x = static_cast<float>(320 - (scroll_y2 - 640));
    bob(e);
    return true;
}

// Every group core destroyed: the wreck blows up bit by bit and sinks, then the flash.
bool midboss_391(int i) {
    Enemy& e = enemies[i];
    if (e.age == 300) play_se(SE_STEAM);
    // The sinking speed starts at 0.21 on age 301 and reaches its cap of 2.0 at age 480.
    if (e.age > 300) e.y = e.y + std::min(static_cast<float>(e.age - 300) * 0.01f + 0.2f, 2.0f);
    if (e.age % 100 == 0 && e.age >= 100 && e.age <= 300) wreck_blast(e, 50, 100.0f, -600.0f, -300.0f);
    if (e.age > 600) {
        // The explosions need the boss's position, so they are placed before the enemy is removed.
        burst_in(e.x + scroll_x, e.y, -100.0f, 100.0f, -650.0f, -500.0f, 30, 1);
        shake = 20;
        start_transition(TRANSITION_FIELD_STEPPED_UNCOVER);
        transition_speed = 0.01f;
        play_se(SE_EXPLOSION);
        start_talk(307);
        return remove_enemy(i);
    }
    return true;
}

// A group left to its time limit: the boss slides off the bottom.
bool midboss_392(int i) {
    Enemy& e = enemies[i];
    if (e.age == 300) play_se(SE_STEAM);
    if (e.age <= 300) {
        bob(e);
    } else {
        // The slide gains 0.02 a frame and reaches its cap of 3.0 at age 450.
        e.y = e.y + std::min(static_cast<float>(e.age - 300) * 0.02f, 3.0f);
    }
    if (e.y > 1500.0f) return remove_enemy(i);
    return true;
}

// ---- stage boss (kinds 1300 to 1307; root 10 is its core) ----

constexpr int CORE = 10;

// Root 13 is left out and keeps whatever shape it has. The second form counts on its destruction
// but gives it a behaviour without setting a shape.
void clear_roots_0_to_12(Enemy& e) {
    for (int slot = 0; slot <= 12; ++slot) set_shape(root(e, slot), NO_SHAPE);
}

// The approach of forms 1 to 3: the speed on age 1, the movement until the form is armed.
bool approach(Enemy& e, float speed, int arm_age) {
    if (e.age >= 1000) return false;
    if (e.age == 1) e.speed = speed;
    move_along_heading(e);
    return e.age == arm_age;
}

// The form is armed: hittable, boss flag off, at rest, and its age jumps past the approach.
void armed(Enemy& e) {
    boss_active = 0;
    e.speed = 0.0f;
    e.age = 1000;
}

// Undoes what arming set up: not hittable, boss flag on again. The age must go back to 0 because
// the next kind's approach sets its speed on age 1.
void end_form(Enemy& e, Move next_kind) {
    if (EnemyPart* core = root(e, CORE)) core->behaviour = Behaviour::BossShaking;
    e.collidable = 0;
    boss_active = 1;
    e.move_kind = next_kind;
    e.age = 0;
}

void boss_form_1300(Enemy& e) {
    if (approach(e, 1.0f, 300)) {
        e.collidable = 1;
        set_behaviour(root(e, CORE), Behaviour::MissileStream, 0);
        // The shapes are cleared before the weak points are armed, otherwise their new boxes would
        // be lost.
        clear_roots_0_to_12(e);
        arm_weak_point(e, 8, HitShape{50, 20, 0}, Behaviour::GunPod, 0);
        arm_weak_point(e, 9, HitShape{50, 20, 0}, Behaviour::GunPod, 30);
        arm_weak_point(e, 11, SIDE_BOX, Behaviour::GunPod, 10);
        arm_weak_point(e, 12, SIDE_BOX, Behaviour::GunPod, 20);
        armed(e);
    }
    bob(e);
    if (roots_destroyed(e, {8, 9, 11, 12})) {
        end_form(e, Move::StageBossFormB);
        // end_form changes the behaviour of the core alone, so the four gun pods are switched off
        // here.
        for (int slot : {11, 12, 8, 9}) {
            if (EnemyPart* p = root(e, slot)) p->behaviour = Behaviour::None;
        }
        pay_boss_form_bonus(EFFECT_FORM_BONUS_BANNER, form_base());
    }
}

void boss_form_1301(Enemy& e) {
    if (approach(e, 0.5f, 200)) {
        e.collidable = 1;
        clear_roots_0_to_12(e);
        expose(root(e, 0), SIDE_BOX);
        expose(root(e, 1), SIDE_BOX);
        arm_weak_point(e, 4, CIRCLE_50, Behaviour::RingCannon, 0);
        arm_weak_point(e, 5, CIRCLE_50, Behaviour::TurningRingCannon, 0);
        set_behaviour(root(e, 13), Behaviour::HexagonGun, 0);
        armed(e);
    }
    bob(e);
    // Roots 0 and 1 can be hit as well but do not count towards the end of the form; the two ring
    // cannons and root 13 do.
    if (roots_destroyed(e, {4, 5, 13})) {
        end_form(e, Move::StageBossFormC);
        if (section_deaths < 1) start_talk(385);
        pay_boss_form_bonus(EFFECT_FORM_BONUS_BANNER, form_base());
    }
}

void boss_form_1302(Enemy& e) {
    if (approach(e, -0.5f, 200)) {
        e.collidable = 1;
        clear_roots_0_to_12(e);
        expose(root(e, 2), SIDE_BOX);
        expose(root(e, 3), SIDE_BOX);
        arm_weak_point(e, 6, CIRCLE_50, Behaviour::TripleLines, 0);
        arm_weak_point(e, 7, CIRCLE_50, Behaviour::TripleLines, 0);
        set_behaviour(root(e, CORE), Behaviour::TripleStars, 0);
        armed(e);
    }
    bob(e);
    if (roots_destroyed(e, {6, 7})) {
        end_form(e, Move::StageBossTransforms);
        start_talk(381);
        pay_boss_form_bonus(EFFECT_FORM_BONUS_BANNER, form_base());
    }
}

// The change in three stages: up to age 300 the boss settles near y 150, at 300 its parts are
// brought back without hit shapes, and from 301 to 499 it makes one arc out and back. At 500 the
// parts are armed and the fourth form takes over.
void boss_transform_1303(Enemy& e) {
    if (e.age < 300) {
        // The steps are whole pixels, so a fractional height swings around the target, for example
        // 150.5, 149.5, 150.5. The jump to 100 at age 300 does away with that.
        if (e.y > 150.0f) {
            e.y = e.y - 1.0f;
        } else if (e.y < 150.0f) {
            e.y = e.y + 1.0f;
        }
    }
    if (e.age == 300) {
        e.y = 100.0f;
        e.speed = 5.0f;
        for (int slot = 0; slot <= 3; ++slot) {
            if (EnemyPart* p = root(e, slot)) {
                // State 2 lasts from here until age 500, where these eight roots are set to 1
                // together. With 1 hit point and no box they are placeholders during the arc.
                p->state = 2;
                p->behaviour = Behaviour::None;
                p->hp = 1;
                p->shape.half_width = 0;
                p->shape.half_height = 0;
                p->coins = 0;
            }
        }
        for (int slot = 4; slot <= 7; ++slot) {
            if (EnemyPart* p = root(e, slot)) {
                p->state = 2;
                // The last argument is 0, 20, 40 and 60 for slots 4 to 7, so the four parts do not
                // share one value.
                set_behaviour(p, Behaviour::TransformedTripleLines, (slot - 4) * 20);
                p->hp = 1;
                p->shape = NO_SHAPE;
                p->coins = 4;
            }
        }
        burst(e.x - 100.0f, e.y - 60.0f, 50.0f, 50.0f, 10, 2);
        burst(e.x + 100.0f + scroll_x, e.y - 60.0f, 50.0f, 50.0f, 10, 2);
        burst(e.x - 100.0f + scroll_x, e.y + 60.0f, 50.0f, 50.0f, 10, 2);
        burst(e.x + 100.0f + scroll_x, e.y + 60.0f, 50.0f, 50.0f, 10, 2);
        play_se(SE_EXPLOSION);
    }
    if (e.age > 300 && e.age < 500) {
        // The speed drops before the move, so the 199 steps run from 4.95 down to -4.95 and cancel
        // out: from y 100 the boss climbs to about -147.5 and returns to 100. Changing the rate or
        // either age limit would shift where the fourth form starts.
        e.speed = e.speed - 0.05f;
        e.y = e.y - e.speed;
    }
    if (e.age >= 500) {
        for (int slot = 0; slot <= 7; ++slot) {
            if (EnemyPart* p = root(e, slot)) p->state = 1;
        }
        for (int slot = 4; slot <= 7; ++slot) {
            if (EnemyPart* p = root(e, slot)) {
                // The maximum is halved before the refill, so the parts start the fourth form full
                // at half their former strength. The change of kind below keeps this from running,
                // and halving, a second time.
                p->max_hp = p->max_hp / 2;
                p->hp = p->max_hp;
                expose(p, CIRCLE_50);
            }
        }
        if (EnemyPart* core = root(e, CORE)) {
            core->hp = core->max_hp;
            expose(core, CIRCLE_50);
            set_behaviour(core, Behaviour::TripleStars, 0);
        }
        play_se(SE_EXPLOSION);
        e.speed = 0.0f;
        e.move_kind = Move::StageBossFormD;
        e.age = 0;
        background_phase = 43;
        e.collidable = 1;
        boss_active = 0;
    }
}

// The flame thrower the fourth form grows into root slot 13 (the part that stood there
// stays allocated until the stage is left).
void grow_flame_thrower(Enemy& e) {
    const int index = alloc_part_with(Graphic::FortressFlameThrower, Behaviour::FlameThrower, 2400);
    // With no free part the boss goes on without the flame thrower and slot 13 keeps its old part.
    if (index < 0) return;
    EnemyPart& p = part_pool[index];
    p.shape = HitShape{70, 30, 0};
    p.offset2_x = 0.0f;
    p.offset2_y = -30.0f;
    p.coins = 12;
    p.points = 500;
    add_target_marker(&p, p.graphic);
    // The slot holds a pool index, not a pointer. From here on root(e, 13) is the flame thrower,
    // which is how stop_weapons reaches it.
    e.root_parts[13] = index;
}

// Call this before wreck_every_root: slots 4 to 7 are skipped once their state is -1, so in the
// other order their weapons would keep their behaviour.
void stop_weapons(Enemy& e) {
    if (EnemyPart* p = root(e, 13)) p->behaviour = Behaviour::None;
    for (int slot = 4; slot <= 7; ++slot) {
        EnemyPart* p = root(e, slot);
        if (p != nullptr && p->state != -1) p->behaviour = Behaviour::None;
    }
}

void wreck_every_root(Enemy& e) {
    for (int slot = 0; slot <= 13; ++slot) {
        if (EnemyPart* p = root(e, slot)) p->state = -1;
    }
}

// Up to age 1000 the boss makes its entrance: down by 2 a frame until age 200, then back up by 1
// until 500. After that it slowly climbs away, and the fight ends with its escape, the loss of its
// core or the loss of its four cannons.
void boss_form_1304(Enemy& e) {
    if (e.age < 1000) {
        if (e.age < 200) e.y = e.y + 2.0f;
        if (e.age == 200) {
            grow_flame_thrower(e);
            set_behaviour(root(e, CORE), Behaviour::PairsAndStars, 0);
            burst(e.x, e.y, 30.0f, 30.0f, 10, 2);
            play_se(SE_SMALL_EXPLOSION);
        }
        if (e.age > 200 && e.age < 500) e.y = e.y - 1.0f;
        // Skips the rest of the entrance, so the wave below starts at angle 0.
        if (e.age > 500) e.age = 1000;
    } else {
        const float turn = static_cast<float>(e.age - 1000) * ONE_600TH * TWO_PI;
        // Together with the 0.2 further down, the wave gives a climb between 0.4 (age 1000) and 0
        // (age 1300), repeating every 600 frames. Over one wave the boss gains about 120 pixels
        // unless it is pushed down.
        e.y = e.y - fmul(0.2f, fcos(turn));
        if (e.age % 1000 != 0 && background_phase < 45) background_phase += 1;
        e.y = e.y - 0.2f;
        const float py = players[0].y;
        // A player high up holds the boss down: at y 100 the push is 0.5, at 0 it is 1.0. It works
        // only between heights 50 and 300, so above 50 the boss can no longer be held back.
        if (py < 200.0f && e.y > 50.0f && e.y < 300.0f) e.y = e.y + std::min((200.0f - py) * 0.005f, 1.0f);
        if (e.y < 50.0f) {
            e.y = e.y - 0.5f;
            if (story_flags.flag[53] == 0) {
                stop_weapons(e);
                e.collidable = 0;
                start_talk(387);
            }
        }
    }
    // The order of the tests settles ties: an escape comes before a destroyed core, and the core
    // before the four cannons. An escape pays no bonus.
    if (e.age > 1000 && e.y < -200.0f) {
        e.collidable = 0;
        e.move_kind = Move::StageBossFallsBack;
        e.age = 0;
        e.speed = 0.0f;
        stop_weapons(e);
        wreck_every_root(e);
        // The smoke is set last because stop_weapons would replace it with None on parts that are
        // still whole.
        for (int slot = 4; slot <= 7; ++slot) {
            if (EnemyPart* p = root(e, slot)) p->behaviour = Wreck::LargeSmoke;
        }
        play_se(SE_EXPLOSION);
    } else if (root_destroyed(e, CORE)) {
        e.collidable = 0;
        e.move_kind = Move::StageBossDies;
        e.age = 0;
        stop_weapons(e);
        wreck_every_root(e);
        pay_boss_form_bonus(EFFECT_BOSS_BONUS_BANNER, final_base());
    } else if (roots_destroyed(e, {4, 5, 6, 7})) {
        e.collidable = 0;
        e.move_kind = Move::StageBossSinks;
        e.age = 0;
        if (EnemyPart* p = root(e, 13)) p->behaviour = Behaviour::None;
        pay_boss_form_bonus(EFFECT_BOSS_BONUS_BANNER, final_base());
    }
}

// Kinds 1305 and 1307 on ages 100, 200 and 300: a shake and a burst somewhere on the hull.
void hull_blasts(Enemy& e) {
    if (e.age % 100 != 0 || e.age < 100 || e.age > 300) return;
    wreck_blast(e, 50, 150.0f, -100.0f, 100.0f);
}

void sink_faster(Enemy& e) {
    e.y = e.y + e.speed;
    e.speed = e.speed + 0.01f;
}

// The flash of the boss's end and twenty explosions over its hull.
void final_blast(Enemy& e) {
    start_transition(TRANSITION_FIELD_STEPPED_UNCOVER);
    transition_speed = 0.01f;
    shake = 50;
    play_se(SE_EXPLOSION);
    burst_in(e.x, e.y, -200.0f, 200.0f, -300.0f, 0.0f, 20, 2);
}

// The flash comes at age 500 and the removal at 600, so the hull is still there for 100 frames
// behind the explosions.
bool boss_dies_1305(int i) {
    Enemy& e = enemies[i];
    if (e.age == 50) start_talk(388);
    hull_blasts(e);
    if (e.age > 200 && e.y < 700.0f) sink_faster(e);
    if (e.age == 500) final_blast(e);
    if (e.age >= 600) return remove_enemy(i);
    return true;
}

bool boss_sinks_1306(int i) {
    Enemy& e = enemies[i];
    // The speed has no cap here: from y 100 the boss passes 700 at age 646 and then rests until it
    // is removed at 700.
    if (e.age > 300 && e.y < 700.0f) e.y = e.y + static_cast<float>(e.age - 300) * 0.01f;
    if (e.age == 50) start_talk(386);
    if (e.age == 700) return remove_enemy(i);
    return true;
}

// Ends by height, not by age. Falling from about -200 to 700 takes some 425 frames, which leaves
// time for the three hull blasts before the final one.
bool boss_falls_back_1307(int i) {
    Enemy& e = enemies[i];
    hull_blasts(e);
    if (e.y < 700.0f) {
        sink_faster(e);
        return true;
    }
    final_blast(e);
    return remove_enemy(i);
}

// ---- closing boss (kind 101; 102 after its core) ----

constexpr int CLOSING_CORE = 2;

// One cycle lasts 300 frames: a dive towards y 480 in the first 100, then a glide back to the top
// in the other 200. Entered from age 1199, it runs three cycles, from 1200 to 2099, before the
// last dive.
void closing_roam(Enemy& e) {
    const int phase = e.age % 300;
    if (phase == 0) {
        const float tx = RandFloat(170.0f, 470.0f);
        e.direction = static_cast<float>(fatan2(480.0f - e.y, tx - e.x));
        e.speed = 7.0f;
        // Tilts the body towards the side of the dive: a target 100 pixels to the right adds 0.4
        // to the angle. The glide turns it back to HALF_PI.
        e.angle = e.angle + (tx - e.x) * 0.004f;
    }
    if (phase == 100) {
        const float tx = RandFloat(170.0f, 470.0f);
        // The height of the return alternates by cycle: age 1200 is cycle 4 and gives 40, age 1500
        // is cycle 5 and gives 80.
        const float ty = (e.age / 300) % 2 == 0 ? 40.0f : 80.0f;
        const float dx = tx - e.x;
        const float dy = ty - e.y;
        e.direction = static_cast<float>(fatan2(dy, dx));
        // 0.005 is one 200th, so the glide covers the whole distance in exactly the 200 frames
        // from phase 100 to 299.
        e.speed = 0.005f * std::sqrt(dx * dx + dy * dy);
    }
    if (phase < 100) {
        // Starting at 7, the speed falls to -0.5 by phase 99, so the dive covers about 321 pixels
        // whatever the distance to its target, and backs up slightly at the end.
        e.speed = e.speed - 0.075f;
    } else {
        turn_toward(&e.angle, HALF_PI, 0.0025f);
    }
    move_along_heading(e);
    if (e.age > 2098) {
        // The age jumps to the range in which closing_101 speeds the boss straight down and off
        // the screen.
        e.age = 10000;
        set_behaviour(root(e, CLOSING_CORE), Behaviour::ClosingLastFans, 0);
        e.direction = HALF_PI;
        e.angle = HALF_PI;
        e.speed = 0.0f;
    }
}

// A destroyed mount takes the part it carries down with it.
void wreck_follows(Enemy& e, int mount, int carried) {
    EnemyPart* p = root(e, carried);
    // The state test makes this happen once; later frames leave the smoking part as it is.
    if (root_destroyed(e, mount) && p != nullptr && p->state != -1) {
        p->state = -1;
        p->behaviour = Wreck::SmallSmoke;
    }
}

bool closing_101(int i) {
    Enemy& e = enemies[i];
    if (frame_count % 8 == 0) {
        e.y = e.y + 3.0f;
    } else if (e.age % 8 == 4) {
        e.y = e.y - 3.0f;
    }
    if (e.age < 1000) {
        if (e.speed > -2.0f) e.speed = e.speed - 0.2f;
        move_along_heading(e);
        if (e.age > 170) {
            // 1199 makes the next frame age 1200, a multiple of 300, so roaming opens with a
            // freshly aimed dive and not in the middle of a cycle.
            e.age = 1199;
            set_behaviour(root(e, CLOSING_CORE), Behaviour::ClosingFans, 0);
            e.collidable = 1;
            boss_active = 0;
        }
    } else if (e.age < 5000) {
        closing_roam(e);
    } else if (e.age >= 10000) {
        e.speed = e.speed + 0.1f;
        move_along_heading(e);
        if (e.y > 600.0f) {
            remove_enemy(i);
            start_talk_stage3(397);
            // Returning here keeps wreck_follows from working on an enemy that has been removed.
            return false;
        }
    }
    wreck_follows(e, 0, 3);
    wreck_follows(e, 1, 4);
    return true;
}

// The direction is set straight down on each call while the angle keeps turning, so the boss
// tumbles without leaving its line. The speed is not reset and builds on what it had before.
bool closing_falls_102(int i) {
    Enemy& e = enemies[i];
    e.direction = HALF_PI;
    e.angle = e.angle - 0.01f;
    e.speed = e.speed + 0.05f;
    move_along_heading(e);
    if (e.y > 600.0f) {
        remove_enemy(i);
        start_talk_stage3(396);
        return false;
    }
    return true;
}

}  // namespace

namespace stage3 {

bool move_midboss(int enemy_index, MoveKind move_kind) {
    switch (move_kind.as<Move>()) {
    case Move::MidBoss: return midboss_390(enemy_index);
    case Move::MidBossBlowsUp: return midboss_391(enemy_index);
    default: return midboss_392(enemy_index);
    }
}

// The four forms and the transformation share the climbing sound and keep the enemy alive. The
// three endings return early, without that sound, and report themselves when the enemy is gone.
bool move_stage_boss(int enemy_index, MoveKind move_kind) {
    Enemy& e = enemies[enemy_index];
    switch (move_kind.as<Move>()) {
    case Move::StageBossFormA: boss_form_1300(e); break;
    case Move::StageBossFormB: boss_form_1301(e); break;
    case Move::StageBossFormC: boss_form_1302(e); break;
    case Move::StageBossTransforms: boss_transform_1303(e); break;
    case Move::StageBossFormD: boss_form_1304(e); break;
    case Move::StageBossDies: return boss_dies_1305(enemy_index);
    case Move::StageBossSinks: return boss_sinks_1306(enemy_index);
    default: return boss_falls_back_1307(enemy_index);
    }
    play_se_limited(SE_CLIMB, SE_CLIMB_PERIOD);
    return true;
}

bool move_closing_boss(int enemy_index, MoveKind move_kind) {
    return move_kind == Move::ClosingBoss ? closing_101(enemy_index) : closing_falls_102(enemy_index);
}

}  // namespace stage3
