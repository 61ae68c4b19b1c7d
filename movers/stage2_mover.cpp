// The second stage's mover: its fliers, gunships, crossing ships, the boss's escorts,
// the wrecks, the mid-boss and the boss with its five forms and two deaths.
#include <algorithm>
#include <cmath>

#include "enemies/damage.h"
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/ids/stage2_ids.h"
#include "enemies/markers.h"
#include "movers/movers.h"
#include "parts/stage2_constants.h"
#include "platform/luna.h"
#include "play/missions/missions.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"
#include "stages/talk/talk.h"

namespace {

using namespace stage2;

constexpr int BOSS_SLOTS = 12;  // the boss's loops run over root slots 0 to 11

// A slot that holds no part counts as lost.
bool lost(const Enemy& e, int slot) { return lost(root(e, slot)); }
// Only the behaviour of the part in a root slot: its timer is kept.
void set_root_behaviour_keep_timer(const Enemy& e, int slot, BehaviourId behaviour) {
    if (EnemyPart* p = root(e, slot)) p->behaviour = behaviour;
}

// ---- Regular enemies -------------------------------------------------------------------

// Kinds 201, 202, 231, 232: an arc that bends while the age is in (from, to), angle along
// the heading; with a brake down to `floor` when it is above 0.
bool curving_flier(int i, float turn, int from, int to, float floor, bool escape) {
    Enemy& e = enemies[i];
    if (floor > 0.0f && e.speed > floor) e.speed = e.speed - 0.1f;
    if (e.age > from && e.age < to) e.direction = e.direction + turn;
    e.angle = e.direction;
    move_along_heading(e);
    if (e.age > 400) return escape ? remove_escaped_enemy(i) : remove_enemy(i);
    return true;
}

// Kinds 233, 234: a tightening spiral that speeds up.
bool spiral_flier(int i, float turn) {
    Enemy& e = enemies[i];
    e.direction = e.direction + turn;
    e.angle = e.direction;
    e.speed = e.speed + 0.05f;
    move_along_heading(e);
    if (e.y > 520.0f) return remove_enemy(i);
    return true;
}

// Kinds 242, 243: rising in an arc, braking early and speeding up later.
bool rising_flier(int i, float turn, float top_speed) {
    Enemy& e = enemies[i];
    if (e.age < 200) e.direction = e.direction + turn;
    e.angle = e.direction;
    move_along_heading(e);
    if (e.age < 120 && e.speed > 1.0f) {
        e.speed = e.speed - 0.1f;
    } else if (e.age > 150 && e.speed < top_speed) {
        e.speed = e.speed + 0.1f;
    }
    if (e.y > 580.0f) return remove_enemy(i);
    return true;
}

// Kinds 240, 241: a dive that sways sideways (side +1 or -1), its picture leaning with it.
bool swaying_diver(int i, float side) {
    Enemy& e = enemies[i];
    e.y = e.y + e.speed;
    const float phase = TWO_PI_F * 0.01f * static_cast<float>(e.age % 100);
    const float sway = fmul(3.0f, fsin(phase));
    e.x = side > 0.0f ? e.x + sway : e.x - sway;
    if (e.age > 100) e.speed = e.speed + 0.1f;
    const float s = static_cast<float>(fsin(phase));
    if (EnemyPart* body = root(e, 0)) {
        if (2.0f * s > 1.0f) {
            body->graphic = Graphic::DiverLeanA;
        } else if (2.0f * s < -1.0f) {
            body->graphic = Graphic::DiverLeanB;
        } else {
            body->graphic = Graphic::Diver;
        }
    }
    if (e.y > 520.0f) return remove_enemy(i);
    return true;
}

// The brake of the gunships: to a stop, then slowly backwards (at most 0.5 per frame).
void brake_and_back(Enemy& e) {
    if (e.speed > 0.0f) {
        e.speed = e.speed - 0.05f;
    } else if (e.speed > -0.5f) {
        e.speed = e.speed - 0.01f;
    }
}

// The enemy becomes a falling wreck: its body smokes.
void wreck(Enemy& e) {
    set_root_behaviour_keep_timer(e, 0, Wreck::LargeSmoke);
    e.move_kind = Move::FallingShip;
    e.speed = 0.0f;
}

// Kinds 210, 212, 213: braking gunships with a sideways drift.
bool braking_gunship(int i, float drift) {
    Enemy& e = enemies[i];
    brake_and_back(e);
    move_along_heading(e);
    e.x = e.x + drift;
    if (e.age > 500) return remove_escaped_enemy(i);
    if (lost(e, 1)) wreck(e);
    return true;
}

// Kind 215: the three-gun ship; each lost gun smokes, and with all three it falls.
bool three_gun_ship(int i) {
    Enemy& e = enemies[i];
    brake_and_back(e);
    move_along_heading(e);
    if (e.age > 100 && e.y < -150.0f) return remove_escaped_enemy(i);
    for (int slot = 1; slot <= 3; ++slot) {
        if (lost(e, slot)) set_root_behaviour_keep_timer(e, slot, Wreck::LargeSmoke);
    }
    if (lost(e, 1) && lost(e, 2) && lost(e, 3)) {
        wreck(e);
        if (const EnemyPart* body = root(e, 0)) {
            for (int k = 0; k < 2; ++k) {
                if (EnemyPart* c = part_at(body->children[k])) c->behaviour = Behaviour::None;
            }
        }
    }
    return true;
}

bool carries_talk(const Enemy& e) {
    const EnemyPart* p = root(e, 1);
    return p != nullptr && p->graphic == Graphic::CrossingShipWithTalk;
}

// Kind 221: the crossing ship, leftwards with a bob; double speed outside the field.
bool crossing_ship(int i) {
    Enemy& e = enemies[i];
    e.direction = e.direction + 0.01f;
    if (e.direction > PI_F) e.direction = e.direction - TWO_PI_F;
    e.x = e.x - e.speed;
    if (e.x > 520.0f) e.x = e.x - e.speed;
    e.y = e.y + fmul(0.2f, fsin(e.direction));
    if (e.x < 0.0f) {
        if (carries_talk(e)) start_talk(203);
        return remove_enemy(i);
    }
    if (lost(e, 1)) wreck(e);
    return true;
}

// Kind 211: the falling wreck of the gunships and ships.
bool falling_wreck(int i) {
    Enemy& e = enemies[i];
    e.speed = e.speed + 0.075f;
    e.y = e.y + e.speed;
    if (e.y > 580.0f) {
        fail_mission();
        if (carries_talk(e)) start_talk(204);
        return remove_enemy(i);
    }
    return true;
}

// Kind 205: the boss's escort brakes, hangs facing the player, then climbs away.
bool escort(int i) {
    Enemy& e = enemies[i];
    if (e.age < 75) {
        turn_toward(&e.direction, -PI_F / 2, 0.015f);
        if (e.speed > 0.5f) e.speed = e.speed - 0.1f;
    }
    dive_and_climb(e);
    if (e.age <= 200 && e.speed < 1.0f) turn_toward(&e.angle, aim_from(e), 0.01f);
    move_along_heading(e);
    if (e.age > 200 && e.y < -100.0f) return remove_escaped_enemy(i);
    return true;
}

// Kind 280 of the mid-boss: roams, and after 900 frames gives up and leaves.
bool mid_boss_roam(int i) {
    Enemy& e = enemies[i];
    roam(e, 0.02f);
    if (e.age > 900) {
        e.age = 0;
        e.move_kind = Move::RoamingLeave;
        e.speed = 2.0f;
        e.direction = e.angle;
        start_talk(213);
        story_flags.flag[36] = 1;
        e.collidable = 0;
        for (int slot = 0; slot <= 2; ++slot) set_root_behaviour_keep_timer(e, slot, Behaviour::None);
    }
    return true;
}

// ---- The boss --------------------------------------------------------------------------

int base_a() { return 30 * (bonus_factor() + players[0].lives + 10); }
int base_c() { return 30 * (bonus_factor() + players[0].lives) + 200; }
int base_b() { return 30 * (players[0].lives + 2 * bonus_factor()) + 500; }

void engine_hum() { play_se_limited(SE_ENGINE_HUM, 180); }

void clear_boss_shapes(const Enemy& e) {
    for (int slot = 0; slot < BOSS_SLOTS; ++slot) {
        if (EnemyPart* p = root(e, slot)) p->shape = HitShape{};
    }
}
// Every root still standing stops what it does.
void silence_standing_roots(const Enemy& e) {
    for (int slot = 0; slot < BOSS_SLOTS; ++slot) {
        EnemyPart* p = root(e, slot);
        if (p != nullptr && p->state != -1) p->behaviour = Behaviour::None;
    }
}
void mark(const Enemy& e, int slot, HitShape shape) {
    if (EnemyPart* p = root(e, slot)) {
        p->shape = shape;
        add_target_marker(p, p->graphic);
    }
}
void set_hit_points(EnemyPart* p, int hp) {
    p->max_hp = hp;
    p->hp = hp;
}
void start_timed(const Enemy& e, int slot, BehaviourId behaviour, int timer) {
    if (EnemyPart* p = root(e, slot)) {
        p->behaviour = behaviour;
        p->timer = timer;
    }
}

// The end of forms 291, 292 (arms swinging on, bonus A) and 293 (bonus C). Only the
// roots still standing fall silent here, so the shared ending silences none.
bool end_form(int i, MoveKind next_kind, bool swing_arms, int base) {
    Enemy& e = enemies[i];
    silence_standing_roots(e);
    if (swing_arms) {
        set_root_behaviour_keep_timer(e, 2, Behaviour::LeftArmSwingAfterForm);
        set_root_behaviour_keep_timer(e, 3, Behaviour::RightArmSwingAfterForm);
    }
    return end_boss_form(i, next_kind, {}, EFFECT_FORM_BONUS_BANNER, base);
}

// Every escort explodes and leaves the list; they all stand behind the boss.
void purge_escorts() {
    size_t k = 0;
    while (k < enemies.size()) {
        if (enemies[k].type != 211) {
            ++k;
            continue;
        }
        const int index = static_cast<int>(k);
        on_enemy_destroyed(index);
        if (enemies[k].core_slot != -1) {
            erase_enemy(index);
        } else {
            ++k;
        }
    }
}

// The final defeat up to the behaviour writes of its form.
void begin_final_defeat(Enemy& e, MoveKind kind) {
    e.age = 0;
    e.move_kind = kind;
    e.collidable = 0;
    if (EnemyPart* turret = root(e, 4)) turret->graphic = Graphic::BossTurretFiring;
}
// ...and from the conversation on.
void finish_final_defeat(int talk_id, bool purge) {
    start_talk(talk_id);
    pay_boss_form_bonus(EFFECT_BOSS_BONUS_BANNER, base_b());
    if (purge) purge_escorts();
}

// Core lost in forms 293 and 296: the death of kind 299.
void core_defeat(int i, bool wreck_root0) {
    Enemy& e = enemies[i];
    begin_final_defeat(e, Move::BossBurst);
    if (wreck_root0) set_root_behaviour_keep_timer(e, 0, Wreck::LargeSmoke);
    silence_standing_roots(e);
    finish_final_defeat(224, true);
}
// Roots 0, 2 and 3 lost in forms 293 and 296: the death of kind 298.
void wing_defeat(int i, bool silence_first) {
    begin_final_defeat(enemies[i], Move::BossFall);
    if (silence_first) {
        set_root_behaviour_keep_timer(enemies[i], 0, Behaviour::None);
        set_root_behaviour_keep_timer(enemies[i], 1, Behaviour::None);
    }
    finish_final_defeat(225, true);
    silence_standing_roots(enemies[i]);
}

// Kind 290: the boss rises past the player.
void boss_rise(Enemy& e) {
    if (e.age < 150) e.y = e.y - 5.0f;
    if (e.age == 150) {
        e.age = 0;
        e.move_kind = Move::BossPods;
        clear_boss_shapes(e);
    }
    engine_hum();
}

// Kind 291: form one, four pods.
void boss_pods(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) {
            set_heading(e, PI_F / 2);
            e.y = -150.0f;
            e.scale = 0.8f;
            e.speed = 0.0f;
        }
        if (e.age < 400) {
            e.y = e.y + 0.5f;
        } else {
            e.age = 1000;
            start_timed(e, 2, Behaviour::LeftArmVolleys, 0);
            start_timed(e, 3, Behaviour::RightArmVolleys, 0);
            e.collidable = 1;
            clear_boss_shapes(e);
            mark(e, 4, HitShape{50, 20, 0});
            for (int k = 0; k < 4; ++k) arm_weak_point(e, 7 + k, HitShape{40, 20, 0}, Behaviour::PodMissile, 20 * k);
            boss_active = 0;
        }
    }
    if (e.age >= 1000) {
        if (story_flags.flag[42] == 0 && talk.active == 0) start_talk(228);
        const int t = e.age - 1000;
        if (t % 800 == 0) {
            const float tx = RandFloat(180.0f, 300.0f);
            e.speed = (tx - e.x) * 0.0025f;
        } else if (t % 800 == 400) {
            const float tx = RandFloat(340.0f, 460.0f);
            e.speed = (tx - e.x) * 0.0025f;
        }
    }
    const int u = e.age < 1000 ? e.age : e.age - 1000;
    e.x = e.x + e.speed;
    e.y = fadd(e.y, fsin(PI_OVER_200 * static_cast<float>(u % 400)));
    if (lost(e, 7) && lost(e, 8) && lost(e, 9) && lost(e, 10)) end_form(i, Move::BossDives, true, base_a());
    engine_hum();
}

// One dive of form two: brake, back up turning to the target heading, then charge.
void boss_dive(Enemy& e, float target, int next_climb) {
    const int p = e.age % 1000;
    if (p < 200) {
        if (e.speed > -0.5f) e.speed = e.speed - 0.04f;
        move_along_heading(e);
        if (e.speed < 0.0f) {
            turn_toward(&e.direction, target, 0.01f);
            e.angle = e.direction;
        }
    } else {
        if (p == 201) e.speed = -3.0f;
        if (e.speed < 10.0f) e.speed = e.speed + 0.1f;
        move_along_heading(e);
    }
    if (e.y > 680.0f) {
        e.age = next_climb;
        e.x = 320.0f;
        e.y = 630.0f;
        set_heading(e, -PI_F / 2);
    }
}

// One climb back up from below, swaying (side +1 or -1), re-entering at the top.
void boss_climb(Enemy& e, float side, float next_x, int next_dive) {
    e.y = e.y - 1.5f;
    const double sway = fcos(TWO_PI * 0.005f * static_cast<float>(e.age % 200));
    e.x = fadd(e.x, side > 0.0f ? sway : -sway);
    if (e.y < 100.0f) e.y = e.y - 1.0f;
    if (e.y < -150.0f) {
        e.x = next_x;
        e.y = -150.0f;
        e.speed = 5.0f;
        e.age = next_dive;
        set_heading(e, PI_F / 2);
    }
}

// Kind 292: form two, the dives.
void boss_dives(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) {
            set_heading(e, PI_F / 2);
            e.speed = 0.0f;
        }
        e.speed = e.speed + 0.05f;
        e.y = e.y - e.speed;
        if (e.y < -200.0f) {
            e.x = 200.0f;
            e.y = -150.0f;
            e.speed = 5.0f;
            e.age = 1000;
            set_root_behaviour_keep_timer(e, 2, Behaviour::LeftArmRings);
            set_root_behaviour_keep_timer(e, 3, Behaviour::RightArmRings);
            set_root_behaviour_keep_timer(e, 0, Behaviour::RestSalvo);
            e.collidable = 1;
            clear_boss_shapes(e);
            mark(e, 0, HitShape{40, 30, 0});
            mark(e, 5, HitShape{40, 60, 0});
            mark(e, 6, HitShape{40, 60, 0});
            boss_active = 0;
        }
    }
    if (e.age >= 1000 && e.age < 2000) {
        boss_dive(e, PI_F / 4, 3000);
    } else if (e.age >= 2000 && e.age < 3000) {
        boss_dive(e, 3 * PI_F / 4, 4000);
    }
    if (e.age >= 3000 && e.age < 4000) {
        boss_climb(e, 1.0f, 440.0f, 2000);
    } else if (e.age >= 4000) {
        boss_climb(e, -1.0f, 200.0f, 1000);
    }
    if (lost(e, 5) && lost(e, 6)) end_form(i, Move::BossSweeps, true, base_a());
    engine_hum();
}

// The two-way test of forms 293 and 296 once the weak points at roots 2 and 3 are gone:
// the wing defeat when root 0 is lost too. False when neither ending applies.
bool wings_lost(const Enemy& e) { return lost(e, 2) && lost(e, 3); }
Move last_stand_kind(const Enemy& e) { return lost(e, 4) ? Move::BossCoreAlone : Move::BossCoreWithPods; }

// Kind 293: form three, the sweeps.
bool boss_sweeps(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) {
            const float dx = 700.0f - e.x;
            const float dy = 100.0f - e.y;
            e.direction = static_cast<float>(fatan2(dy, dx));
            e.speed = 0.005f * std::sqrt(dx * dx + dy * dy);
        }
        turn_toward(&e.angle, 0.0f, 0.005f);
        move_along_heading(e);
        if (e.age == 200) {
            set_heading(e, PI_F);
            e.age = 1000;
            e.speed = 2.0f;
            e.x = 720.0f;
            e.y = 100.0f;
            set_root_behaviour_keep_timer(e, 1, Behaviour::SweepCore);
            e.collidable = 1;
            clear_boss_shapes(e);
            mark(e, 1, HitShape{50, 30, 40});
            mark(e, 2, HitShape{30, 40, 0});
            mark(e, 3, HitShape{30, 40, 0});
            play_se(SE_WINGS);
        }
    }
    if (e.age >= 1000 && e.age < 2000) {
        e.speed = e.speed + 0.03f;
        move_along_heading(e);
        if (e.x < -200.0f) {
            e.age = 2000;
            set_heading(e, 0.0f);
            e.speed = 2.0f;
            e.x = -120.0f;
            e.y = e.y > 340.0f ? 100.0f : players[0].y;
            play_se(SE_WINGS);
        }
    }
    if (e.age >= 2000 && e.age < 3000) {
        e.speed = e.speed + 0.03f;
        move_along_heading(e);
        if (e.x > 720.0f) {
            e.move_kind = Move::BossHover;
            e.age = 0;
            e.x = 320.0f;
            e.y = -200.0f;
            e.speed = 8.0f;
            set_heading(e, PI_F / 2);
        }
    }
    engine_hum();
    if (lost(e, 1)) {
        core_defeat(i, false);
    } else if (wings_lost(e)) {
        if (lost(e, 0)) {
            wing_defeat(i, false);
        } else {
            end_form(i, last_stand_kind(e), false, base_c());
        }
    }
    return true;
}

// Kind 296: form four, the hover while escorts come in.
bool boss_hover(int i) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        e.speed = e.speed - 0.1f;
        e.y = e.y + e.speed;
        if (e.age > 10 && e.speed <= 1.5f) {
            e.age = 1000;
            boss_active = 0;
        }
    }
    if (e.age >= 1000) {
        const int t = e.age - 1000;
        e.x = e.x + fmul(0.5f, fsin(TWO_PI_OVER_700 * static_cast<float>(t % 700)));
        e.y = e.y - fmul(1.5f, fcos(PI_OVER_200 * static_cast<float>(t % 400)));
        if (e.age > 1600 && !lost(e, 0)) {
            // Time-out: the weak points count as lost, without explosions.
            if (EnemyPart* p = root(e, 2)) p->state = -1;
            if (EnemyPart* p = root(e, 3)) p->state = -1;
            set_root_behaviour_keep_timer(e, 1, Behaviour::None);
        } else if (e.age == 1601) {
            start_timed(e, 0, Behaviour::LastSalvo, 0);
            start_timed(e, 1, Behaviour::TwinStreams, 0);
        }
    }
    engine_hum();
    if (lost(e, 1)) {
        core_defeat(i, true);
    } else if (wings_lost(e)) {
        if (lost(e, 0)) {
            wing_defeat(i, true);
        } else {
            e.age = 0;
            e.move_kind = last_stand_kind(e);
            e.collidable = 0;
            boss_active = 1;
            cancel_all_bullets();
            silence_standing_roots(e);
        }
    }
    return true;
}

// Form five, kind 294: the core alone (root 0 joins in above EASY).
void arm_core_alone(Enemy& e) {
    start_timed(e, 1, Behaviour::LoneCore, 0);
    if (difficulty >= 1) start_timed(e, 0, Behaviour::LastSalvo, 0);
    e.collidable = 1;
    clear_boss_shapes(e);
    if (EnemyPart* core = root(e, 1)) {
        core->shape = HitShape{50, 30, 40};
        set_hit_points(core, 4200);
        add_target_marker(core, core->graphic);
    }
    boss_active = 0;
}

// Form five, kind 295: the core with the turret and the pods revived.
void arm_core_with_pods(Enemy& e) {
    start_timed(e, 1, Behaviour::GuardedCore, 0);
    start_timed(e, 4, Behaviour::LastTurret, 0);
    for (int k = 0; k < 4; ++k) start_timed(e, 7 + k, Behaviour::RevivedPod, 20 * k);
    e.collidable = 1;
    if (EnemyPart* core = root(e, 1)) {
        core->shape = HitShape{50, 30, 40};
        set_hit_points(core, 3600);
        add_target_marker_timed(core, core->graphic, 200);
    }
    if (EnemyPart* turret = root(e, 4)) {
        turret->shape = HitShape{50, 20, 0};
        set_hit_points(turret, 1800);
        add_target_marker_timed(turret, turret->graphic, 200);
    }
    for (int slot = 7; slot <= 10; ++slot) {
        EnemyPart* pod = root(e, slot);
        if (pod == nullptr) continue;
        pod->state = 1;
        pod->shape = HitShape{40, 20, 0};
        pod->hp = pod->max_hp;
        pod->graphic = Graphic::BossRevivedPod;
        add_target_marker_timed(pod, pod->graphic, 200);
    }
    start_talk(223);
    boss_active = 0;
}

// Kinds 294 and 295: form five, the core's last stand.
bool boss_last_stand(int i, MoveKind kind) {
    Enemy& e = enemies[i];
    if (e.age < 1000) {
        if (e.age == 1) e.speed = 0.0f;
        e.speed = e.speed + 0.05f;
        e.y = e.y - e.speed;
        turn_toward(&e.angle, PI_F / 2, 0.005f);
        if (e.y < -200.0f) {
            set_heading(e, PI_F / 2);
            e.x = 200.0f;
            e.y = -150.0f;
            e.speed = 5.0f;
            e.age = 1000;
            if (kind == Move::BossCoreAlone) {
                arm_core_alone(e);
            } else {
                arm_core_with_pods(e);
            }
        }
    }
    if (e.age >= 1000) {
        const int t = e.age - 1000;
        if (e.age < 1200) e.y = e.y + 1.0f;
        e.x = e.x + fmul(0.75f, fsin(TWO_PI_OVER_900 * static_cast<float>(t % 900)));
        e.y = e.y + fmul(0.75f, fsin(PI_OVER_200 * static_cast<float>(t % 400)));
        turn_toward(&e.angle, aim_from(e), 0.005f);
        e.angle = std::clamp(e.angle, FACE_DOWN_MIN, FACE_DOWN_MAX);
        if (e.age > 3000 && deaths < 2 && story_flags.flag[41] == 0 && talk.active == 0) start_talk(227);
    }
    if (lost(e, 1)) {
        begin_final_defeat(e, Move::BossBurst);
        silence_standing_roots(e);
        set_root_behaviour_keep_timer(e, 2, Behaviour::LeftArmSwingAfterForm);
        set_root_behaviour_keep_timer(e, 3, Behaviour::RightArmSwingAfterForm);
        finish_final_defeat(kind == Move::BossCoreAlone ? 224 : 226, false);
    }
    engine_hum();
    return true;
}

// Kind 298: the wingless boss falls away, still facing the player.
bool boss_fall(int i) {
    Enemy& e = enemies[i];
    if (e.age > 200 && e.y < 700.0f) e.y = e.y + static_cast<float>(e.age - 200) * 0.04f;
    turn_toward(&e.angle, aim_from(e), 0.003f);
    if (e.age == 400) return remove_finished_boss(i);
    return true;
}

// Kind 299: the core destroyed, the boss bursts apart.
bool boss_burst(int i) {
    Enemy& e = enemies[i];
    if (e.age == 1) burst_over(e, 10);
    if (e.age % 50 == 0 && e.age >= 100 && e.age <= 200) wreck_blast(e, 30, 100.0f, -100.0f, 100.0f);
    e.y = e.y + 1.0f;
    if (e.age == 300) {
        burst_over(e, 30);
        return remove_finished_boss(i);
    }
    return true;
}

}  // namespace

bool update_stage2_enemy(int enemy_index, MoveKind move_kind) {
    const int i = enemy_index;
    switch (move_kind.as<Move>()) {
    case Move::FallingWreck: return fall_as_wreck(i);
    case Move::CurvingFlierRight: return curving_flier(i, 0.012f, -1, 300, 0.0f, true);
    case Move::CurvingFlierLeft: return curving_flier(i, -0.012f, -1, 300, 0.0f, true);
    case Move::BrakingFlierLeft: return curving_flier(i, -0.025f, 50, 300, 4.0f, false);
    case Move::BrakingFlierRight: return curving_flier(i, 0.025f, 50, 300, 4.0f, false);
    case Move::SpiralFlierLeft: return spiral_flier(i, -0.02f);
    case Move::SpiralFlierRight: return spiral_flier(i, 0.02f);
    case Move::SwayingDiverRight: return swaying_diver(i, 1.0f);
    case Move::SwayingDiverLeft: return swaying_diver(i, -1.0f);
    case Move::RisingFlierRight: return rising_flier(i, 0.02f, 6.0f);
    case Move::RisingFlierLeft: return rising_flier(i, -0.02f, 8.0f);
    case Move::BrakingGunship: return braking_gunship(i, 0.0f);
    case Move::DriftingGunshipRight: return braking_gunship(i, 0.5f);
    case Move::DriftingGunshipLeft: return braking_gunship(i, -0.5f);
    case Move::ThreeGunShip: return three_gun_ship(i);
    case Move::CrossingShip: return crossing_ship(i);
    case Move::FallingShip: return falling_wreck(i);
    case Move::Escort: return escort(i);
    case Move::RoamingEntry: roam_entry(enemies[i]); return true;
    case Move::Roaming: return mid_boss_roam(i);
    case Move::RoamingLeave: return roam_leave(i);
    case Move::BossRise: boss_rise(enemies[i]); return true;
    case Move::BossPods: boss_pods(i); return true;
    case Move::BossDives: boss_dives(i); return true;
    case Move::BossSweeps: return boss_sweeps(i);
    case Move::BossCoreAlone:
    case Move::BossCoreWithPods: return boss_last_stand(i, move_kind);
    case Move::BossHover: return boss_hover(i);
    case Move::BossFall: return boss_fall(i);
    case Move::BossBurst: return boss_burst(i);
    default:  // a kind without a case moves the enemy along its heading
        move_along_heading(enemies[i]);
        return true;
    }
}
