#include <cmath>

#include "frame/transition.h"
#include "movers/movers.h"
#include "enemies/play_links.h"
#include "platform/luna.h"
#include "play/play_state.h"
#include "sound/sound.h"

void move_along_heading(Enemy& e) {
    e.x = e.x + fmul(e.speed, fcos(e.direction));
    e.y = e.y + fmul(e.speed, fsin(e.direction));
}

bool remove_enemy(int enemy_index) {
    free_enemy_parts(enemy_index);
    erase_enemy(enemy_index);
    return false;
}

bool remove_escaped_enemy(int enemy_index) {
    fail_mission();
    return remove_enemy(enemy_index);
}

bool remove_finished_boss(int enemy_index) {
    remove_enemy(enemy_index);
    play_se(9);
    shake = 50;
    start_transition(23);
    transition_speed = 0.01f;
    return false;
}

bool fall_as_wreck(int enemy_index) {
    Enemy& e = enemies[enemy_index];
    e.y = e.y + static_cast<float>(e.age) * 0.05f;
    if (e.y >= 520.0f) return remove_enemy(enemy_index);
    return true;
}

void roam_entry(Enemy& e) {
    if (e.speed > -1.0f) e.speed = e.speed - 0.1f;
    move_along_heading(e);
    if (e.age > 148) e.move_kind = 280;
}

void roam(Enemy& e, float turn_rate) {
    if (e.age % 150 == 0) {
        const float tx = RandFloat(200.0f, 440.0f);
        float ty;
        if (e.age % 300 == 0) {
            ty = RandFloat(50.0f, 150.0f);
        } else {
            ty = RandFloat(140.0f, 240.0f);
        }
        const float dx = tx - e.x;
        const float dy = ty - e.y;
        e.direction = static_cast<float>(fatan2(dy, dx));
        e.speed = std::sqrt(dx * dx + dy * dy) * 0.01f;
        if (e.speed < 1.0f) e.speed = 1.0f;
    }
    if (e.age % 150 > 100) e.speed = e.speed - 0.05f;
    const Vec2 pos{e.x, e.y};
    turn_toward(&e.angle, angle_to_player(&pos, 0), turn_rate);
    move_along_heading(e);
}
