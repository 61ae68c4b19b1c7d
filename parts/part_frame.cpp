/*
 * Walks an enemy's part tree for one frame and holds the helpers its behaviours use to aim, smoke
 * and fire. A script passes itself to run_part_script, which calls it again for each child with
 * this node's world position and angle as the parent frame. The behaviour then gets a PartCall,
 * and the helpers work from that. Missiles end up in the shared enemy_missiles list.
 */
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "parts/part_scripts.h"
#include "platform/luna.h"
#include "play/objects/effects.h"

void run_part_script(PartScript self, PartBehaviour behaviour, int diff, int enemy_index, EnemyPart* part,
                     const Vec2* parent_pos, const float* parent_angle) {
    const PartFrame world = part_world(part, enemies[enemy_index].scale, parent_pos, *parent_angle);
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* child = part_at(part->children[k]);
        // The list must have no gaps: children after the first empty slot are not run.
        if (child == nullptr) break;
        self(enemy_index, child, &world.pos, &world.angle);
    }
    // Counting comes before the behaviour, so a timer that starts at 0 reads 1 on its first call.
    part->timer += 1;
    if (part->gauge_timer > 0) part->gauge_timer -= 1;
    const PartCall call{
        (diff == 0 || diff == 1) ? diff : 2, enemy_index, part, world.pos, world.angle, parent_pos, parent_angle};
    behaviour(call);
}

bool is_outside_field(const Vec2* position) {
    return position->x < 90.0f || position->x > 550.0f || position->y < -30.0f || position->y > 510.0f;
}

bool outside(const PartCall& call) { return is_outside_field(&call.world); }

Enemy& owner(const PartCall& call) { return enemies[call.enemy_index]; }

float aim(const Vec2& from) { return angle_to_player(&from, 0); }

void wreck_puff(const PartCall& call, int effect_type, float jitter) {
    if (call.part->timer % 15 != 0) return;
    // Drawing in separate statements fixes the order of the random numbers.
    const float jx = RandFloat(-jitter, jitter);
    const float jy = RandFloat(-jitter, jitter);
    const float a = RandFloat(-PI_F, PI_F);
    const Vec2 at{call.world.x + jx, call.world.y + jy};
    spawn_effect(effect_type, &at, a, -1);
}

void turn_to_player_from(const PartCall& c, Vec2 from, float step) {
    // A part's angle is relative to its parent, so the parent's is subtracted: aim 1.5 under a
    // parent at 0.5 gives a target of 1.0.
    turn_toward(&c.part->angle, aim(from) - *c.parent_angle, step);
}

bool run_wreck_smoke(const PartCall& call) {
    switch (call.part->behaviour.as<Wreck>()) {
    case Wreck::LargeSmoke: wreck_puff(call, EFFECT_LARGE_PUFF, 25.0f); return true;
    case Wreck::SmallSmoke: wreck_puff(call, EFFECT_SMALL_PUFF, 15.0f); return true;
    // False tells the caller that the behaviour is still to be handled.
    default: return false;
    }
}

void play_fire_sound() { play_se_limited(SE_ENEMY_FIRE, 4); }

void play_machine_gun_sound() { play_se_limited(SE_MACHINE_GUN, 4); }

Vec2 muzzle_point(const PartCall& call, float ox, float oy) {
    Vec2 v{ox, oy};
    rotate_vector(&v, call.world_angle);
    return Vec2{call.world.x + v.x, call.world.y + v.y};
}

void launch_missile(const MissileTemplate& form, const Vec2& at, float heading) {
    launch_missile(form, at, heading, heading);
}

void launch_missile(const MissileTemplate& form, const Vec2& at, float angle, float direction, int age) {
    EnemyMissile m;
    m.hp = form.hp;
    m.kind = form.kind;
    m.age = age;
    m.angle = angle;
    m.direction = direction;
    m.speed = form.speed;
    m.power = form.power;
    m.x = at.x;
    m.y = at.y;
    m.shape_vs_attacks = form.vs_attacks;
    m.shape_vs_player = form.vs_player;
    enemy_missiles.push_back(m);
}
