/*
 * Keeps a list of timed sights pinned to enemy parts, and draws those sights and the parts' health
 * gauges. Adding puts a marker on the shared list, the update counts it down, beeps and drops it,
 * and drawing only reads the list. Both kinds of drawing walk a part tree from its root, handing
 * each child its parent's position and angle.
 */
#include "enemies/markers.h"

#include "enemies/renderer.h"
#include "frame/core/settings.h"
#include "platform/luna.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"

std::vector<TargetMarker> target_markers;

void add_target_marker(EnemyPart* part, GraphicId graphic) { add_target_marker_timed(part, graphic, 100); }

void add_target_marker_timed(EnemyPart* part, GraphicId graphic, int frames) {
    if (part == nullptr) return;
    target_markers.push_back(TargetMarker{part, graphic, frames});
}

void update_target_markers() {
    for (size_t i = 0; i < target_markers.size();) {
        TargetMarker& m = target_markers[i];
        m.frames_left -= 1;
        // A marker of 100 frames beeps at 96, 80, 64, 48, 32, 16 and 0, so its last beep falls on
        // the frame that removes it.
        if (m.frames_left % 16 == 0) play_se(SE_BEEP);
        if (m.frames_left <= 0) {
            target_markers.erase(target_markers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void draw_part_marker(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    const PartFrame world = part_world(part, enemies[enemy_index].scale, parent_pos, *parent_angle);
    const float x = world.pos.x + scroll_x;
    const float y = world.pos.y;
    Texture* tex = stage_textures.missile_texture;
    if (tex != nullptr && part->state != -1) {
        const LunaRect src{390, 420, 479, 509};
        for (const TargetMarker& m : target_markers) {
            // The countdown in update_target_markers never looks at the part, so a marker whose
            // part has changed graphic goes on beeping until it ends, though it isn't drawn.
            if (m.part != part || m.graphic != part->graphic) continue;
            const int f = m.frames_left;
            if (f < 20) {
                // In its last frames the sight flattens into a wide line: the half sizes are 41 by
                // 38 at f = 19 and 59 by 2 at f = 1.
                const float half_w = static_cast<float>(60 - f);
                const float half_h = static_cast<float>(2 * f);
                tex->Draw(LunaRect{truncated(x - half_w), truncated(y - half_h), truncated(x + half_w),
                                   truncated(y + half_h)},
                          0, src, 0xffffffff, BLEND_ALPHA);
            } else if ((f / 5) % 2 == 0) {
                // Five frames on, five off: f from 20 to 24 gives an even 4 and draws, 25 to 29
                // gives 5 and doesn't.
                tex->Draw(
                    LunaRect{truncated(x - 40.0f), truncated(y - 40.0f), truncated(x + 40.0f), truncated(y + 40.0f)}, 0,
                    src, 0xffffffff, BLEND_ALPHA);
            }
        }
    }
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* child = part_at(part->children[k]);
        // Children must fill their slots from the front, because the first empty one ends the
        // walk.
        if (child == nullptr) break;
        draw_part_marker(enemy_index, child, &world.pos, &world.angle);
    }
}

void draw_target_markers() {
    if (target_markers.empty()) return;
    for (size_t i = 0; i < enemies.size(); ++i) for_each_root(static_cast<int>(i), draw_part_marker);
}

void draw_part_gauges(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    const bool translucent = config.extra_options != 0 && config.translucent_hud != 0;
    const uint32_t frame_alpha = translucent ? 128u : 255u;
    const uint32_t bar_alpha = translucent ? 228u : 255u;
    const PartFrame world = part_world(part, enemies[enemy_index].scale, parent_pos, *parent_angle);
    const float gx = world.pos.x + scroll_x + part->offset2_x;
    const float gy = world.pos.y + part->offset2_y;
    Texture* tex = stage_textures.picture_texture;
    if (tex != nullptr && part->state == 1 && part->gauge_timer > 0) {
        const int t = part->gauge_timer;
        const int cx = ftrunc(gx);
        const int cy = ftrunc(gy) - 30;
        // The full bar is 100 pixels wide, so w is also the percentage: 60 of 150 gives 40 and the
        // middle tint. A max_hp of 0 gives an empty bar instead of a division by zero.
        const int w =
            part->max_hp > 0 ? ftrunc(static_cast<float>(part->hp) / static_cast<float>(part->max_hp) * 100.0f) : 0;
        // Below 20 the timer squeezes the gauge flat: at t = 10 the half heights are 4 and 2
        // instead of 8 and 5.
        const int h = t < 20 ? ftrunc(static_cast<float>(t) * 0.05f * 8.0f) : 8;
        const int h2 = t < 20 ? ftrunc(static_cast<float>(t) * 0.05f * 5.0f) : 5;
        const uint32_t tint = w < 30 ? 0xFF00FFu : w < 70 ? 0xFF96FFu : 0xFFFFFFu;
        auto f = [](int v) { return static_cast<float>(v); };
        tex->Draw(LunaRect{f(cx - 54), f(cy - h), f(cx + 54), f(cy + h)}, 0, LunaRect{320, 235, 427, 264},
                  (frame_alpha << 24) | 0xFFFFFFu, BLEND_ALPHA);
        tex->Draw(LunaRect{f(cx - 50), f(cy - h2), f(cx - 50 + w), f(cy + h2)}, 0, LunaRect{360, 325, 459, 344},
                  (bar_alpha << 24) | tint, BLEND_ALPHA);
    }
    for (int k = 0; k < PART_SLOTS; ++k) {
        EnemyPart* child = part_at(part->children[k]);
        if (child == nullptr) break;
        draw_part_gauges(enemy_index, child, &world.pos, &world.angle);
    }
}

void draw_all_part_gauges() {
    for (size_t i = 0; i < enemies.size(); ++i) for_each_root(static_cast<int>(i), draw_part_gauges);
}
