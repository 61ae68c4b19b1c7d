/*
 * Gives enemy code one place for repeated effect and sound patterns and for filling in a new enemy
 * bullet; it keeps no state of its own, and the results go to the effects, the enemy bullet list
 * and the sound stamps.
 */
#include "enemies/fire/fx.h"

#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"

void play_se_limited(int id, int frames) {
    if (frame_count - get_se_stamp(id) >= frames) play_se_stamped(id, frame_count);
}

void explosion_fan(const Vec2* pos, float dx, float dy, int n, int delay_step, bool on_top) {
    for (int k = 0; k < n; ++k) {
        const float jx = RandFloat(-dx, dx);
        const float jy = RandFloat(-dy, dy);
        const float a = RandFloat(-PI_F, PI_F);
        const Vec2 at{pos->x + jx, pos->y + jy};
        const int e = spawn_effect(EFFECT_EXPLOSION, &at, a, -1);
        // A negative result is no index into effects. The three random draws are already spent by
        // then, so a failed spawn does not shift the later ones.
        if (e < 0) continue;
        // The negative start frame is the delay: with delay_step 2, k = 3 starts at -6.
        effects[e].frame = -k * delay_step;
        if (on_top) effects[e].layer = 1;
    }
}

void ring_burst(const Vec2* fragments, const Vec2* notice) {
    for (int k = 0; k < 10; ++k) {
        const float a = static_cast<float>(k) * 0.1f * TWO_PI_F;
        spawn_effect(EFFECT_FRAGMENT, fragments, a, -1);
    }
    spawn_effect(EFFECT_NOTICE_BAND, notice, 0.0f, -1);
}

void ring_burst_at(const Vec2* pos) {
    const Vec2 notice{pos->x, pos->y - 30.0f};
    ring_burst(pos, &notice);
}

void add_enemy_bullet(int type, float x, float y, float angle, float direction, float speed, const HitShape& shape) {
    EnemyBullet b;
    b.type = type;
    b.age = 0;
    b.angle = angle;
    b.direction = direction;
    b.speed = speed;
    b.x = x;
    b.y = y;
    b.shape = shape;
    enemy_bullets.push_back(b);
}
