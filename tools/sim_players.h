// Scripted players of the headless tools and tests: a seeded stream of plausible play and
// a careful player that steers clear of what it sees coming. Each fills the set of keys
// held in one frame from the play state; neither touches the game's random numbers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "enemies/framework.h"
#include "frame/scene.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/panels.h"

// A seeded stream of plausible play: runs of movement, long bursts of fire, rockets held
// for a while (charged now and then), and, when asked, a pause that is resumed again.
struct RandomPlayer {
    std::mt19937 gen;
    bool pauses = false;
    int h = 0, v = 0, move_left = 0;
    bool firing = false;
    int fire_left = 0;
    int rocket_left = 0;
    int resume_wait = 0;

    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }

    void keys(uint64_t frame, std::vector<int>& down) {
        if (pause_active && !scene_first_frame) {  // (before the load it is an earlier run's)
            // Never retry or quit: wait, then resume with X (one press).
            if (resume_wait <= 0) resume_wait = range(30, 90);
            if (--resume_wait == 0) down.push_back('X');
            return;
        }
        if (move_left-- <= 0) {
            h = range(-1, 1);
            v = range(-1, 1);
            move_left = range(5, 40);
        }
        if (fire_left-- <= 0) {
            firing = !firing;
            fire_left = firing ? range(20, 200) : range(5, 60);
        }
        if (rocket_left > 0) {
            --rocket_left;
        } else if (range(0, 119) == 0) {
            rocket_left = range(1, 45);
        }
        if (h < 0) down.push_back(VK_LEFT);
        if (h > 0) down.push_back(VK_RIGHT);
        if (v < 0) down.push_back(VK_UP);
        if (v > 0) down.push_back(VK_DOWN);
        if (firing) down.push_back('Z');
        if (rocket_left > 0) down.push_back('X');
        if (pauses && frame > 300 && range(0, 899) == 0) down.push_back('T');
    }
};

// A seeded player that keeps firing and steers away from what would hit it: each frame it
// tries the nine moves over a short look-ahead against the bullets and missiles on their
// present headings and takes the safest, wandering under the enemies when nothing threatens.
struct CarefulPlayer {
    std::mt19937 gen;
    float goal_x = 320.0f, goal_y = 400.0f;
    int goal_left = 0;
    int32_t target = -1;
    int rocket_left = 0;
    bool opens_high = false;  // keeps to the top of the screen for the stage's first 200 frames

    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }

    static float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

    // Sum of near misses along the path of one move (nearer in time weighs more).
    static float danger(float px, float py, float dx, float dy, float step) {
        constexpr int HORIZON = 24;
        float total = 0.0f;
        auto threat = [&](float x, float y, float dir, float speed, const HitShape& sh, bool still) {
            const float reach = std::max(sh.radius, std::max(sh.half_width, sh.half_height)) + 9.0f;
            const float vx = still ? 0.0f : std::cos(dir) * speed;
            const float vy = still ? 0.0f : std::sin(dir) * speed;
            for (int k = 1; k <= HORIZON; ++k) {
                const float qx = clampf(px + dx * step * k, 120.0f, 520.0f);
                const float qy = clampf(py + dy * step * k, 0.0f, 470.0f);
                const float bx = x + scroll_x + vx * k;
                const float by = y + vy * k;
                const float ex = qx - bx, ey = qy - by;
                const float d2 = ex * ex + ey * ey;
                if (d2 < reach * reach) total += float((HORIZON + 1 - k) * (HORIZON + 1 - k));
            }
        };
        for (const EnemyBullet& b : enemy_bullets) threat(b.x, b.y, b.direction, b.speed, b.shape, b.type == 999);
        for (const EnemyMissile& m : enemy_missiles) threat(m.x, m.y, m.direction, m.speed, m.shape_vs_player, false);
        return total;
    }

    // Where the part `target` (a pool index) is now, when it is still a root of an enemy.
    static bool target_x(int32_t target, float* x) {
        for (const Enemy& e : enemies) {
            for (int32_t r : e.root_parts) {
                if (r < 0) break;
                if (r != target) continue;
                const Vec2 at{e.x, e.y};
                *x = part_world(part_at(r), e.scale, &at, e.angle).pos.x + scroll_x;
                return part_at(r)->state == 1;
            }
        }
        return false;
    }

    // A root that can be hit, the sturdier ones more often.
    int32_t pick_target() {
        std::vector<int32_t> parts;
        for (const Enemy& e : enemies) {
            if (!e.collidable) continue;
            for (int32_t r : e.root_parts) {
                const EnemyPart* part = part_at(r);
                if (!part) break;
                const HitShape& sh = part->shape;
                if (part->state != 1 || (sh.half_width <= 0.0f && sh.radius <= 0.0f)) continue;
                for (int w = 0; w <= part->max_hp / 500; ++w) parts.push_back(r);
            }
        }
        return parts.empty() ? -1 : parts[size_t(range(0, int(parts.size()) - 1))];
    }

    void keys(uint64_t, std::vector<int>& down) {
        const PlayerState& p = players[0];
        // Before the stage has loaded, what it would look at is left from an earlier run.
        if (scene_first_frame) return;
        if (pause_active || continue_active) return;
        if (goal_left-- <= 0) {
            goal_left = range(40, 160);
            goal_x = float(range(150, 490));
            goal_y = float(range(330, 450));
            target = pick_target();
        }
        if (opens_high && frame_count < 200) goal_y = 150.0f;
        float x = 0.0f;
        if (target >= 0 && target_x(target, &x)) {
            goal_x = clampf(x, 130.0f, 510.0f);
        } else if (target >= 0) {
            goal_left = 0;
        }
        const float step = 2.0f;
        float best = 1e30f;
        int bx = 0, by = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const float nx = p.x + float(dx) * step * 6.0f, ny = p.y + float(dy) * step * 6.0f;
                const float wander = std::fabs(nx - goal_x) * 0.02f + std::fabs(ny - goal_y) * 0.02f;
                const float cost = danger(p.x, p.y, float(dx), float(dy), step) + wander;
                if (cost < best) {
                    best = cost;
                    bx = dx;
                    by = dy;
                }
            }
        }
        if (bx < 0) down.push_back(VK_LEFT);
        if (bx > 0) down.push_back(VK_RIGHT);
        if (by < 0) down.push_back(VK_UP);
        if (by > 0) down.push_back(VK_DOWN);
        down.push_back('Z');
        if (rocket_left > 0) {
            --rocket_left;
            down.push_back('X');
        } else if (range(0, 299) == 0) {
            rocket_left = range(1, 40);
        }
    }
};
