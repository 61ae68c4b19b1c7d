// The bosses' behaviours in the part scripts of stage index 2: the phase bosses of
// formations 39 and 50 and the fortress boss of formation 40.
#include <cstdlib>

#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/markers.h"
#include "parts/part_scripts.h"
#include "parts/stage3_behaviours.h"
#include "platform/luna.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "sound/sound.h"

namespace stage3 {

namespace {

constexpr HitShape BOX_12_10{12, 10, 0};
constexpr HitShape CIRCLE_5{0, 0, 5};
constexpr MissileTemplate RACK_310{Missile::Torpedo, 30, 10.0f, 3, {25, 12, 0}, {0, 0, 8}};
constexpr MissileTemplate PAIR_310{Missile::Torpedo, 30, 13.0f, 3, {25, 12, 0}, {0, 0, 8}};
constexpr MissileTemplate HEAVY_380{Missile::RingMine, 200, 3.0f, 4, {0, 0, 35}, {0, 0, 25}};
constexpr MissileTemplate STREAM_393{Missile::Zigzag, 50, -4.0f, 3, BOX_12_10, CIRCLE_5};
constexpr MissileTemplate PAIR_391{Missile::CurlAnticlockwise, 50, 6.0f, 3, BOX_12_10, CIRCLE_5};

constexpr float ONE_SIXTH = 1.0f / 6.0f;
constexpr float ONE_TWELFTH = 1.0f / 12.0f;
constexpr float THIRD_PI = PI_F / 3.0f;
constexpr float SIXTH_PI = PI_F / 6.0f;

// Headings held between calls, one set per difficulty's script: the two sweeps of 1330
// (H1, H2) and the HARD hexagon volley of 1310 (H3).
struct HeldAims {
    // Each heading is written on the first frame of its sweep and read on later ones, because the
    // aim must stay fixed while the sweep turns around it. The hexagon value is written only on
    // difficulty 2.
    float sweep_1 = 0, sweep_2 = 0, hexagon = 0;
};
// Indexed by call.difficulty, so that must be 0, 1 or 2. Parts running the same behaviour on one
// difficulty share the entry, and the last to take an aim sets it for both.
HeldAims held[3];

// ---- formation 39 and 50 bosses ----

void ellipse_gun(const PartCall& call) {
    const Tuning& c = tuning(call);
    if (outside(call) || not_collidable(call)) return;
    const int t = call.part->timer;
    // Either period may trigger a burst. A frame that is a multiple of both still gives only one.
    if (t < 200 || (t % c.burst_period_a != 0 && t % c.burst_period_b != 0)) return;
    // The tuning picks between the scroll-shifted aim and the plain one. Both start from the
    // part's world position.
    const float a = c.burst_scrolled ? scrolled_aim_from(call.world) : aim(call.world);
    ellipse_burst(call.world, a, c.burst);
    play_se(SE_CANNON);
}

void burning_wreck(const PartCall& call) {
    shake(call, 2.0f, frame_count);
    wreck_puff(call, EFFECT_LARGE_PUFF, 40.0f);
}

// An aimed fan of 2K + 1 bullets, the middle one fastest.
void wide_fan(const PartCall& call) {
    const Tuning& c = tuning(call);
    const float a = scrolled_aim_from(call.world);
    for (int k = -c.fan_half; k <= c.fan_half; ++k) {
        // Speed drops by 0.25 per step from the middle: 3.5 at k = 0, 3.0 at k = 2 or -2. It would
        // reach zero at k = 14, so fan_half has to stay below that.
        const float speed = 3.5f - static_cast<float>(std::abs(k)) * 0.25f;
        shot(101, call.world, static_cast<float>(k) * c.fan_spread + a, speed);
    }
    play_fire_sound();
}

void aimed_ring(const PartCall& call) {
    // The volley repeats every 300 frames. Each case returns on a frame that does not fire, so the
    // sound after the switch plays only with a volley.
    const int r = call.part->timer % 300;
    switch (call.difficulty) {
    case 0:
        if (r != 110) return;
        for (int i = 0; i < 12; ++i) {
            // Twelve muzzles 30 degrees apart on a circle of radius 80, placed without regard to
            // the part's own angle. Each bullet aims from its own muzzle, so the ring closes in on
            // the player instead of spreading.
            const Vec2 q = muzzle_at(call, 80.0f, 0.0f, static_cast<float>(i) * ONE_TWELFTH * TWO_PI);
            shot(101, q, scrolled_aim_from(q), 3.0f);
        }
        break;
    case 1:
        if (r != 110 && r != 130) return;
        for (int i = 0; i < 20; ++i) {
            // The same ring with twenty muzzles, 0.05 of a turn or 18 degrees apart.
            const Vec2 q = muzzle_at(call, 80.0f, 0.0f, static_cast<float>(i) * 0.05f * TWO_PI);
            shot(101, q, scrolled_aim_from(q), 3.5f);
        }
        break;
    default: {
        if (r != 90 && r != 110 && r != 130) return;
        const float a = scrolled_aim_from(call.world);
        // Here the circle is laid out from the aim: k = 0 is the muzzle nearest the player at 3.8,
        // and speed falls by 0.2 per 30 degree step to 2.6 at k = -6 and k = 6, which meet on the
        // far side.
        for (int k = -6; k <= 6; ++k) {
            const Vec2 q = muzzle_at(call, 80.0f, 0.0f, static_cast<float>(k) * ONE_SIXTH * PI + a);
            shot(101, q, scrolled_aim_from(q), 3.8f - static_cast<float>(std::abs(k)) * 0.2f);
        }
        break;
    }
    }
    play_se(SE_ENEMY_FIRE);
}

// The new parts on a revived wreck are marked, and grow a circle, on their 200th frame.
void mark_at_200(const PartCall& call) {
    // The equality makes this happen once. Callers run it ahead of their own early returns, since
    // a call missed on frame 200 would leave the part unmarked and its radius unchanged.
    if (call.part->timer != 200) return;
    add_target_marker(call.part, call.part->graphic);
    call.part->shape.radius = 40.0f;
}

void wreck_stream(const PartCall& call) {
    const Tuning& c = tuning(call);
    mark_at_200(call);
    // Turning comes before the outside test, so the part keeps following the player while its fire
    // is held back.
    turn_to_player_scrolled(call, c.turn_1311);
    if (outside(call)) return;
    const int t = call.part->timer;
    const int r = t % c.stream_1311_cycle;
    // The stream opens at the start of each cycle and stays open for stream_1311_window frames,
    // but not before frame stream_1311_from.
    if (t < c.stream_1311_from || r >= c.stream_1311_window || t % c.stream_1311_every != 0) return;
    // Later bullets of a stream are faster, 3.0 at r = 0 and 4.0 at r = 25, so they gain on those
    // ahead.
    const float speed = static_cast<float>(r) * 0.04f + 3.0f;
    float h = call.world_angle;
    // With zero jitter no random number is drawn, so this script then leaves the random sequence
    // as it was.
    if (c.stream_1311_jitter > 0.0f) {
        const float j = RandFloat(-c.stream_1311_jitter, c.stream_1311_jitter);
        h = j + call.world_angle;
    }
    shot(103, call.world, h, speed);
    play_fire_sound();
}

void wreck_launcher(const PartCall& call) {
    const Tuning& c = tuning(call);
    mark_at_200(call);
    turn_to_player_scrolled(call, c.turn_1312);
    if (outside(call)) return;
    const int t = call.part->timer;
    // Fires at remainder 60 of the period, so a period of 60 or less would never fire. Frames
    // before 200 are skipped even when the remainder matches.
    if (t < 200 || t % c.launcher_1312_period != 60) return;
    heavy_launch(call, c.launcher_1312_speed);
    // The extra ten bullets leave from 30 pixels ahead, the same muzzle the heavy missile uses.
    if (call.difficulty == 2) scatter_ten(muzzle_point(call, 30.0f, 0.0f), call.world_angle);
}

void wreck_fan(const PartCall& call) {
    const Tuning& c = tuning(call);
    mark_at_200(call);
    // Uses the launcher's turning step, turn_1312; changing that value affects both wrecks.
    turn_to_player_scrolled(call, c.turn_1312);
    if (outside(call)) return;
    const int t = call.part->timer;
    const int r = t % c.fan_1313_cycle;
    if (t <= c.fan_1313_after || r < 110 || r > c.fan_1313_until || t % 5 != 0) return;
    for (int k = -1; k <= 1; ++k) {
        // h is both the muzzle heading and the flight direction, so each of the three bullets
        // starts 40 pixels out along its own line.
        const float h = static_cast<float>(k) * c.fan_1313_spacing + call.world_angle;
        shot(101, muzzle_at(call, 40.0f, 0.0f, h), h, 3.5f);
    }
    machine_gun_after_fire(2);
}

void star_1320(const PartCall& call) {
    const Star& star = tuning(call).star_1320;
    shake(call, 2.0f, frame_count);
    const int t = call.part->timer;
    // Within the first window + 1 frames of a period, the star fires on even timer values only.
    if (t > 100 && t % star.period <= star.window && t % 2 == 0) rotating_star(call, star, star.speed);
}

void twin_racks(const PartCall& call) {
    const int period = tuning(call).racks_period;
    shake(call, 2.0f, frame_count);
    if (outside(call) || not_collidable(call)) return;
    const int t = call.part->timer;
    if (t < 100 || t % 5 != 0) return;
    const float wa = call.world_angle;
    // With a period of 200, remainders 0 to 20 use the right rack and 100 to 120 the left. The
    // second test also matches 0 to 20, so this branch must come first to keep the racks apart.
    if (t % period <= 20) {
        // The rack offsets are added straight to the world position and do not turn with the part.
        const Vec2 at{call.world.x + 80.0f, call.world.y - 50.0f};
        const float r = RandFloat(0.8f, 2.6f);
        launch_missile(RACK_310, at, r + wa + PI);
        play_se(SE_CANNON);
    } else if (t % (period / 2) <= 20) {
        const Vec2 at{call.world.x - 80.0f, call.world.y - 50.0f};
        // Subtracting r here, where the other rack adds it, mirrors the spread about the heading
        // wa + PI.
        const float r = RandFloat(0.8f, 2.6f);
        launch_missile(RACK_310, at, wa - r + PI);
        play_se(SE_CANNON);
    }
}

void sweeps_and_heavies(const PartCall& call) {
    const Tuning& c = tuning(call);
    HeldAims& h = held[call.difficulty];
    shake(call, 2.0f, frame_count);
    const int t = call.part->timer;
    if (t == 400) {
        add_target_marker(call.part, call.part->graphic);
        call.part->shape.radius = 50.0f;
    }
    // The gate selects every second or every fifth frame. A sweep takes its aim only on a gated
    // frame with r at 0 or 200, so the cycle length must let those frames pass the gate; otherwise
    // an older held aim is used.
    const bool gate = t > c.sweep_after && (c.sweep_every_other ? t % 2 == 0 : t % 5 == 0);
    const int r = t % c.sweep_cycle;
    if (gate && r <= 50) {
        if (r == 0) h.sweep_1 = scrolled_aim_from(call.world);
        for (int k = -1; k <= 1; ++k) {
            // The factor r * 0.02 runs from 0 to 1 over the 50 frames, so the heading goes from
            // sweep_1 - sweep_h to that plus sweep_2h. At r = 25 half of sweep_2h has been added.
            const float heading = static_cast<float>(r) * 0.02f * c.sweep_2h + h.sweep_1 - c.sweep_h -
                                  static_cast<float>(k) * c.sweep_spacing;
            shot(101, call.world, heading, static_cast<float>(k) * 0.5f + 3.5f);
        }
        play_fire_sound();
    }
    if (gate && r >= 200 && r <= 250) {
        if (r == 200) h.sweep_2 = scrolled_aim_from(call.world);
        for (int k = -1; k <= 1; ++k) {
            // The second sweep turns the other way: it starts at sweep_2 + sweep_g and has lost
            // the whole of sweep_2g by r = 250.
            const float heading = h.sweep_2 - static_cast<float>(r - 200) * 0.02f * c.sweep_2g +
                                  static_cast<float>(k) * c.sweep_spacing + c.sweep_g;
            shot(101, call.world, heading, static_cast<float>(k) * 0.5f + 3.5f);
        }
        play_fire_sound();
    }
    if (t > c.heavy_after && t % c.heavy_every == 0) {
        const float x = RandFloat(220.0f, 420.0f);
        // The direction alternates from launch to launch. With heavy_every at 100, frame 600 gives
        // 6, even, so QUARTER_PI; frame 700 gives 7 and THREE_QUARTER_PI.
        const float direction = (t / c.heavy_every) % 2 == 0 ? QUARTER_PI : THREE_QUARTER_PI;
        launch_missile(HEAVY_380, Vec2{x, -100.0f}, direction);
        // Overrides the angle of the missile just launched, taken as the last in the list, so
        // nothing may add another missile between these two lines.
        enemy_missiles.back().angle = 0.0f;
    }
}

// Each of the first four child slots must hold a part in state -1. An empty slot, or no part in
// root slot 2, counts as not destroyed, which keeps the fans of pairs_and_fans waiting until their
// time limit.
bool pods_of_root_2_destroyed(const PartCall& call) {
    const EnemyPart* core = part_at(owner(call).root_parts[2]);
    if (core == nullptr) return false;
    for (int k = 0; k < 4; ++k) {
        const EnemyPart* pod = part_at(core->children[k]);
        if (pod == nullptr || pod->state != -1) return false;
    }
    return true;
}

void pairs_and_fans(const PartCall& call) {
    const Tuning& c = tuning(call);
    const int t = call.part->timer;
    const float wa = call.world_angle;
    // The shake runs on the part's own timer here, not on frame_count as in the other bosses'
    // scripts.
    shake(call, 2.0f, t);
    if (t >= 200 && t % c.pairs_cycle <= 40 && t % c.pairs_every == 0) {
        // One random angle serves both missiles, added for one and subtracted for the other, so
        // the pair leaves symmetrically about wa + PI.
        const float s = RandFloat(c.pairs_low, 2.6f);
        launch_missile(PAIR_310, call.world, s + wa + PI);
        launch_missile(PAIR_310, call.world, wa - s + PI);
        play_se(SE_CANNON);
    }
    // The fans begin after frame 1000, or sooner once the four pods are gone. The missile pairs
    // above do not wait for this.
    if (t <= 1000 && !pods_of_root_2_destroyed(call)) return;
    const Vec2 points[2] = {muzzle_point(call, -50.0f, -60.0f), muzzle_point(call, -50.0f, 60.0f)};
    const int f = t % c.fans_cycle;
    if (f == 10 || (c.fans_twice && f == 40)) {
        for (const Vec2& p : points) {
            const float a = scrolled_aim_from(p);
            // The upper bound is left out, giving an even number of bullets. With wide_half = 2, k
            // runs from -2 to 1, and a wide_offset of half a step would put them at -1.5, -0.5,
            // 0.5 and 1.5 steps, with a gap on the aim itself.
            for (int k = -c.wide_half; k < c.wide_half; ++k) {
                shot(101, p, static_cast<float>(k) * c.wide_step + a + c.wide_offset, c.wide_speed);
            }
        }
        play_fire_sound();
    }
    if (f == 30) {
        for (const Vec2& p : points) {
            const float a = scrolled_aim_from(p);
            // Both ends are included, so the count is odd and the middle bullet flies straight
            // along the aim.
            for (int k = -c.narrow_half; k <= c.narrow_half; ++k) {
                shot(101, p, static_cast<float>(k) * c.narrow_step + a, c.narrow_speed);
            }
        }
        play_fire_sound();
    }
}

// ---- formation 40, the fortress ----

void missile_stream(const PartCall& call) {
    const Tuning& c = tuning(call);
    shake(call, 2.0f, frame_count);
    const int t = call.part->timer;
    // Launches fall in remainders 0 to 100 of every 300 frames, then pause.
    if (t % 300 > 100 || t % c.stream_1301_every != 0) return;
    const float r = RandFloat(-c.stream_1301_jitter, c.stream_1301_jitter);
    launch_missile(STREAM_393, call.world, scrolled_aim_from(call.world) + r);
    play_se(c.stream_1301_sound);
}

void gun_pod(const PartCall& call) {
    const Tuning& c = tuning(call);
    const int t = call.part->timer;
    const float wa = call.world_angle;
    if (t % 300 < c.pods_window && t % 4 == 0 && t > 100) {
        const float r = RandFloat(-c.pods_jitter, c.pods_jitter);
        shot(101, call.world, r + wa, c.pods_speed);
        machine_gun_after_fire(4);
    }
    // Remainder 50 also matches frame 50 itself, which t > 100 rules out, so the first ring comes
    // at frame 650.
    if (t % 600 == 50 && t > 100) {
        for (int k = c.pods_ring_low; k <= c.pods_ring_high; ++k) {
            const float h = static_cast<float>(k) * c.pods_ring_factor * PI + wa;
            // Speeds are drawn per bullet between 1.2 and 3.2, so the ring breaks up as it flies.
            const float r = RandFloat(0.0f, 2.0f);
            shot(101, call.world, h, r + 1.2f);
        }
        machine_gun_after_fire(4);
    }
}

// The tuning is a parameter because cannon_1304 passes HARD_TUNING directly, while cannon_1303
// looks it up from the call.
void ring_cannon(const PartCall& call, const Tuning& c) {
    const int t = call.part->timer;
    const int r = t % 300;
    if (r == 100 || r == 200) {
        for (int i = 0; i < c.cannon_n; ++i) {
            // Reads the part's angle now rather than call.world_angle, so a turn made earlier in
            // the same frame already counts.
            const float h = static_cast<float>(i) * c.cannon_factor * TWO_PI + call.part->angle + parent_angle(call);
            // Every fourth bullet, i = 0, 4, 8 and so on, takes the fast speed, which makes points
            // stand out from the ring.
            shot(390, call.world, h, i % 4 == 0 ? c.cannon_fast : c.cannon_slow);
        }
        machine_gun_after_fire(4);
    }
    const bool window = (r >= 100 && r <= 100 + c.cannon_window) || (r >= 200 && r <= 200 + c.cannon_window);
    if (window && t % c.cannon_missile_every == 0) drifting_missile(call.world);
}

void cannon_1303(const PartCall& call) {
    if (not_collidable(call)) return;
    ring_cannon(call, tuning(call));
}

void cannon_1304(const PartCall& call) {
    if (call.difficulty != 2) {
        cannon_1303(call);
        return;
    }
    // The turn has to come before ring_cannon, which reads the part's angle. This path, unlike
    // cannon_1303, makes no collidable test, so it fires regardless of that state.
    turn_to_player_scrolled(call, 0.01f);
    ring_cannon(call, HARD_TUNING);
}

// Base headings k x f x pi + wa + shift, k from -half to half - 1, each with two
// companions d to either side.
void triple_star(const PartCall& call, const TripleStar& star) {
    // Gives 6 * half bullets in all. Leaving out k = half avoids a doubled heading when f is 1 /
    // half: with half = 6 the bases run from -pi to 5/6 pi, a full circle.
    for (int k = -star.half; k < star.half; ++k) {
        const float h = static_cast<float>(k) * star.f * PI + call.world_angle + star.shift;
        shot(101, call.world, h, star.speed);
        shot(101, call.world, h + star.d, star.speed);
        shot(101, call.world, h - star.d, star.speed);
    }
}

void stars_1306(const PartCall& call) {
    const Tuning& c = tuning(call);
    shake(call, 2.0f, frame_count);
    const int t = call.part->timer;
    const int r = t % 500;
    // Frames 301 to 499 have r above 200, so the first stars can come only at frame 500.
    if (t <= 300 || r >= 200) return;
    if (r % c.star_a_1306.every == c.star_a_1306.phase) {
        triple_star(call, c.star_a_1306);
        machine_gun_after_fire(4);
    }
    if (r % c.star_b_1306.every == c.star_b_1306.phase) {
        triple_star(call, c.star_b_1306);
        machine_gun_after_fire(4);
    }
}

// Three lines of bullets aimed at the player, their starts `spacing` apart across the aim
// and 20 pixels behind the part.
void triple_lines(const PartCall& call, float spacing, int count, float speed, float drop) {
    const float a = scrolled_aim_from(call.world);
    for (int s = -1; s <= 1; ++s) {
        // Turning the offset by the aim plus a quarter turn puts its x across the line of fire and
        // its y of 20 directly behind the part.
        const Vec2 q = muzzle_at(call, spacing * static_cast<float>(s), 20.0f, a + HALF_PI);
        // All bullets of a line share start and heading and differ only in speed. The values
        // lines_1309 passes give 4.0, 3.8, 3.6, 3.4 and 3.2, so the line stretches as it flies.
        for (int j = 0; j < count; ++j) shot(103, q, a, speed - static_cast<float>(j) * drop);
    }
    play_fire_sound();
}

void lines_1307(const PartCall& call) {
    const Tuning& c = tuning(call);
    if (outside(call)) return;
    const int t = call.part->timer;
    if (t % 500 > c.lines_window) return;
    if (t % c.lines_period == 0) triple_lines(call, c.lines_spacing, c.lines_count, c.lines_speed, c.lines_drop);
    // Missiles come on consecutive frames from the start of each period, one per frame;
    // lines_missiles = 0 gives none.
    if (t % c.lines_period < c.lines_missiles) drifting_missile(call.world);
}

void falling_wreck(const PartCall& call) {
    Enemy& e = owner(call);
    // Moves the whole enemy, not just this part. The step shrinks with the timer, 2.0 at frame 10
    // and 0 at frame 50, so the fall slows to a stop.
    e.y = e.y + static_cast<float>(50 - call.part->timer) * 0.05f;
    wreck_puff(call, EFFECT_LARGE_PUFF, 25.0f);
    // Hands the part over to the smoking behaviour, so the step above, negative past frame 50,
    // does not go on pushing the enemy back up.
    if (call.part->timer > 50) call.part->behaviour = Wreck::LargeSmoke;
}

void lines_1309(const PartCall& call) {
    const int period = tuning(call).lines_1309_period;
    // Must come before the modulo below, which would divide by zero.
    if (period == 0) return;  // EASY has no such case
    if (outside(call)) return;
    const int t = call.part->timer;
    // Frames 501 to 599 have remainders above 400, so the earliest volley is at frame 600.
    if (t > 500 && t % 600 < 400 && t % period == 0) triple_lines(call, 10.0f, 5, 4.0f, 0.2f);
}

// Six 104s and six 103s round the part, all with the large circle.
void hexagon(const PartCall& call, const Hexagon& hex, bool hard_b) {
    const float wa = call.world_angle;
    for (int i = 0; i < 6; ++i) {
        // The six starts sit 60 degrees apart at distance o1, but the bullets all fly along wa.
        // Without jitter they stay parallel and the hexagon keeps its shape.
        const Vec2 at = muzzle_at(call, hex.o1, 0.0f, static_cast<float>(i) * ONE_SIXTH * TWO_PI);
        float h = wa;
        if (hex.jitter > 0.0f) {
            const float j = RandFloat(-hex.jitter, hex.jitter);
            h = j + wa;
        }
        shot_preset(104, at, h, hex.speed_104, 2);
    }
    const int r = call.part->timer % 600;
    HeldAims& held_aim = held[call.difficulty];
    // The aim is taken at r = 0 and held for the whole volley. hexagon_gun first gets here with r
    // at 0 on frame 600, so the value is fresh before any later step reads it.
    if (hard_b && r == 0) held_aim.hexagon = scrolled_aim_from(call.world);
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = muzzle_at(call, hex.o2, 0.0f, static_cast<float>(i) * ONE_SIXTH * TWO_PI);
        float h = wa;
        if (hard_b) {
            // Sweeps from 30 degrees before the held aim at r = 0, through it at r = 25, to 30
            // degrees past it at r = 50.
            h = static_cast<float>(r) * 0.02f * THIRD_PI + held_aim.hexagon - SIXTH_PI;
        } else if (hex.jitter > 0.0f) {
            const float j = RandFloat(-hex.jitter, hex.jitter);
            h = j + wa;
        }
        shot_preset(103, at, h, hex.speed_103, 2);
    }
    play_se_limited(SE_MACHINE_GUN, 2);
}

void hexagon_gun(const PartCall& call) {
    const Tuning& c = tuning(call);
    EnemyPart& p = *call.part;
    shake(call, 2.0f, frame_count);
    const int t = p.timer;
    const int r = t % 600;
    // The parent's angle is taken off because p.angle is relative to the parent, and the result is
    // only used as a target for p.angle.
    const float aim = scrolled_aim_from(call.world) - parent_angle(call);
    if (t == 500) {
        add_target_marker(&p, p.graphic);
        p.shape = HitShape{0, 0, 50};
        boss_active = 0;
    }
    const bool missile_window = r <= 50 || (r >= 200 && r <= 230) || (r >= 400 && r <= 430);
    if (t >= 500 && missile_window && t % 10 == 0) drifting_missile(Vec2{call.world.x, call.world.y - 100.0f});
    if (t <= 500) return;
    // Between volleys the gun swings to one side of the player, so that the sweep starting at r =
    // 0 passes across.
    if (r >= 500) turn_toward(&p.angle, aim - c.hex_offset, 0.05f);
    if (r <= 50) {
        if (t % 5 == 0) {
            hexagon(call, c.hex_b, call.difficulty == 2);
        } else {
            // Every fifth frame fires and the others turn. From r = 0 to 50 that is 11 volleys and
            // 40 steps of hex_sweep.
            p.angle = p.angle + c.hex_sweep;
        }
    }
    // Prepares the return sweep from the other side of the player; from r = 200 the angle then
    // goes back by the same 40 steps.
    if (r >= 100 && r < 200) turn_toward(&p.angle, aim + c.hex_offset, 0.05f);
    if (r >= 200 && r <= 250) {
        if (t % 5 == 0) {
            hexagon(call, c.hex_c, false);
        } else {
            p.angle = p.angle - c.hex_sweep;
        }
    }
    if (r >= 400 && r <= 450 && t % 5 == 0) {
        hexagon(call, c.hex_d, false);
    } else if (r >= 300 && r <= 450) {
        // Slow tracking from r = 300. From r = 400 each fifth frame fires instead of turning.
        turn_toward(&p.angle, aim, 0.01f);
    }
}

void flame_thrower(const PartCall& call) {
    const Tuning& c = tuning(call);
    shake(call, 2.0f, frame_count);
    turn_to_player_scrolled(call, c.flame_374_turn);
    const int t = call.part->timer;
    if (t % 120 <= c.flame_374_after || t % 4 != 0) return;
    const Vec2 at = muzzle_point(call, 50.0f, 0.0f);
    const float wa = call.world_angle;
    spawn_effect(EFFECT_LARGE_FLAME_CLOUD, &at, wa, -1);
    spawn_effect(EFFECT_LARGE_FLAME_CLOUD, &at, wa + 0.1f, -1);
    spawn_effect(EFFECT_LARGE_FLAME_CLOUD, &at, wa - 0.1f, -1);
    play_se_limited(SE_FLAME, 4);
}

void pairs_and_stars(const PartCall& call) {
    const Tuning& c = tuning(call);
    shake(call, 2.0f, frame_count);
    if (outside(call) || not_collidable(call)) return;
    const int t = call.part->timer;
    const float wa = call.world_angle;
    if (t % 300 <= 100 && t % c.pairs_375_every == 0) {
        MissileTemplate pair = PAIR_391;
        // The kind switches between two consecutive ids every pairs_375_kinds frames. With 50,
        // frames 0 to 49 add 0 and 50 to 99 add 1. The template is copied first because the shared
        // one is constant.
        pair.kind = id(Missile::CurlAnticlockwise) + (t % (2 * c.pairs_375_kinds)) / c.pairs_375_kinds;
        const float s = RandFloat(0.0f, 3.0f);
        launch_missile(pair, call.world, s + wa + PI);
        launch_missile(pair, call.world, wa - s + PI);
        play_se(SE_CANNON);
    }
    // The stars wait until the part in root slot 13 is in state -1; the missile pairs above run
    // before that too.
    if (!root_state_is(call, 13, -1)) return;
    const int r = t % 500;
    if (r <= c.star_a_375_until && r % c.star_a_375.every == c.star_a_375.phase) {
        triple_star(call, c.star_a_375);
        play_fire_sound();
    }
    if (r <= c.star_b_375_until && r % c.star_b_375.every == c.star_b_375.phase) {
        triple_star(call, c.star_b_375);
        play_fire_sound();
    }
}

}  // namespace

// True means the behaviour belongs to this set, even if it did nothing this frame, so the caller
// can tell it from a behaviour to be handled elsewhere.
bool run_boss_behaviour(const PartCall& call) {
    switch (call.part->behaviour.as<Behaviour>()) {
    case Behaviour::EllipseGun: ellipse_gun(call); return true;
    case Behaviour::BossShaking: shake(call, 2.0f, frame_count); return true;
    case Behaviour::FlameThrower: flame_thrower(call); return true;
    case Behaviour::PairsAndStars: pairs_and_stars(call); return true;
    case Behaviour::BurningWreck: burning_wreck(call); return true;
    case Behaviour::ClosingFans:
        if (call.part->timer % 300 < 60 && call.part->timer % tuning(call).fan_390_every == 1) wide_fan(call);
        return true;
    case Behaviour::AimedRing: aimed_ring(call); return true;
    case Behaviour::ClosingLastFans: {
        const int t = call.part->timer;
        // Difficulty 0 fires seven fans, at frames 1, 16 and so on to 91, and then no more. The
        // others fire ten, at remainders 1 to 91, in every 300 frames.
        const bool fires = call.difficulty == 0 ? t < 100 && t % 15 == 1 : t % 300 < 100 && t % 10 == 1;
        if (fires) wide_fan(call);
        return true;
    }
    case Behaviour::MissileStream: missile_stream(call); return true;
    case Behaviour::GunPod: gun_pod(call); return true;
    case Behaviour::RingCannon: cannon_1303(call); return true;
    case Behaviour::TurningRingCannon: cannon_1304(call); return true;
    case Behaviour::TripleStars: stars_1306(call); return true;
    case Behaviour::TripleLines: lines_1307(call); return true;
    case Behaviour::FallingWreck: falling_wreck(call); return true;
    case Behaviour::TransformedTripleLines: lines_1309(call); return true;
    case Behaviour::HexagonGun: hexagon_gun(call); return true;
    case Behaviour::RevivedStream: wreck_stream(call); return true;
    case Behaviour::RevivedLauncher: wreck_launcher(call); return true;
    case Behaviour::RevivedFan: wreck_fan(call); return true;
    case Behaviour::CoreStar: star_1320(call); return true;
    case Behaviour::TwinRacks: twin_racks(call); return true;
    case Behaviour::SweepsAndHeavies: sweeps_and_heavies(call); return true;
    case Behaviour::PairsAndFans: pairs_and_fans(call); return true;
    default: return false;
    }
}

}  // namespace stage3

// Puts all held headings back to zero, so that no aim from an earlier run carries over.
void reset_stage3_part_statics() {
    for (stage3::HeldAims& h : stage3::held) h = stage3::HeldAims{};
}

// Appends nine floats, three per difficulty from 0 to 2, and leaves what out already holds. Code
// that reads them by position depends on this order.
void append_stage3_part_statics(std::vector<float>& out) {
    for (const stage3::HeldAims& h : stage3::held) out.insert(out.end(), {h.sweep_1, h.sweep_2, h.hexagon});
}
