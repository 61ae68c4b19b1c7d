// Coins.
#include "play/objects/coins.h"

#include <cmath>

#include "frame/core/settings.h"
#include "platform/luna.h"
#include "play/objects/draw_util.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"

// Drops coins in fans, moves them under gravity or towards the first player, and draws them, all
// through this one list. Positions leave out scroll_x: the update subtracts it from the player and
// the walls, and the drawing adds it back. A coin falls until it comes near the player, then
// homes; this code removes it only once it is below y 580.
std::vector<Coin> coins;

void drop_coins(int type, const Vec2* pos, float angle, int count) {
    if (type != COIN_TYPE || count <= 0) return;
    // One fan is added per ten coins, and the last takes what is left: 20 coins go as 11 and 9, 25
    // as 8, 8 and 9.
    const int groups = (count - 1) / 10 + 1;
    int per_group = count / groups;
    if (count % 2 == 0) per_group += 1;
    int remaining = count;
    for (int i = 1; i <= groups; ++i) {
        const int n = (i == groups) ? remaining : per_group;
        remaining -= n;
        if (n <= 0) continue;
        const float speed = 2.0f + 0.3f * static_cast<float>(i - 1);
        // The fan is centred for an odd n; an even n leans one step to the negative side, so 6
        // coins run from -0.6 to +0.4.
        const float first = angle - 0.2f * static_cast<float>(n / 2);
        for (int j = 0; j < n; ++j) {
            Coin c;
            c.type = COIN_TYPE;
            c.homing = 0;
            c.speed = speed;
            c.angle = first + 0.2f * static_cast<float>(j);
            c.x = pos->x;
            c.y = pos->y;
            c.age = RandInt(0, 100);
            coins.push_back(c);
        }
    }
}

void update_coins() {
    const PlayerState& pl = players[0];
    const float px = pl.x - scroll_x;
    const float py = pl.y;
    const float left_wall = 120.0f - scroll_x;
    const float right_wall = 520.0f - scroll_x;
    for (size_t i = 0; i < coins.size();) {
        Coin& c = coins[i];
        if (c.type == COIN_TYPE) {
            if (c.homing == 1 && pl.lives != 0) {
                c.angle = static_cast<float>(fatan2(py - c.y, px - c.x));
                // Age was zeroed when homing began, so it doubles as the speed: 0 on the first
                // frame, one more each frame, up to 12.
                c.speed = static_cast<float>(c.age);
                if (c.speed > 12.0f) c.speed = 12.0f;
                c.x = c.x + fmul(c.speed, fcos(c.angle));
                c.y = c.y + fmul(c.speed, fsin(c.angle));
            } else {
                const float vx = fmul(c.speed, fcos(c.angle));
                const float vy = fmul(c.speed, fsin(c.angle)) + 0.05f;
                c.angle = static_cast<float>(fatan2(vy, vx));
                c.speed = std::sqrt(vx * vx + vy * vy);
                c.x = c.x + fmul(c.speed, fcos(c.angle));
                c.y = c.y + fmul(c.speed, fsin(c.angle));
                const bool z_down = pl.keys.z > 1;
                if (pl.lives > 0 && !z_down && c.age > 10 && std::fabs(px - c.x) < 100.0f &&
                    std::fabs(py - c.y) < 100.0f) {
                    c.homing = 1;
                    c.age = 0;
                }
            }
            if (c.x < left_wall) {
                c.x = left_wall;
                // Mirrors the horizontal part of the motion and keeps the vertical: 0.5 becomes
                // about 2.64.
                c.angle = PI_F - c.angle;
                wrap_angle(&c.angle);
            }
            if (c.x > right_wall) {
                c.x = right_wall;
                c.angle = PI_F - c.angle;
                wrap_angle(&c.angle);
            }
        }
        c.age += 1;
        if (c.y > 580.0f) {
            // The next coin moves into slot i, so i must not advance.
            coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void draw_coins() {
    Texture* sheet = stage_textures.picture_texture;
    // Falling coins are drawn smaller the more there are: 17 for few, 15 at 60, 12 from 150 on.
    float h = 17.0f - static_cast<float>(coins.size()) * 0.033333335f;
    if (h < 12.0f) h = 12.0f;
    const bool translucent = config.extra_options && config.translucent_coins;
    for (const Coin& c : coins) {
        if (c.type != COIN_TYPE) continue;
        const int cell = 40 * ((c.age / 3) % 7);
        const bool falling = fsin(c.angle) > 0.0;
        const float half = falling ? h : 20.0f;
        uint32_t a = 255;
        if (translucent) {
            if (c.homing) a = 128;
            else if (falling) a = 192;
        }
        const float cx = scroll_x + c.x;
        draw_cell(sheet, cx - half, c.y - half, cx + half, c.y + half, float(cell), 170, float(cell + 39), 209,
                  (a << 24) | 0xFFFFFFu);
    }
}
