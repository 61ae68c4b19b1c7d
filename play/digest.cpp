// State fingerprint and dump of the in-game scene.
#include "play/digest.h"

#include <cstring>
#include <vector>

#include "enemies/framework.h"
#include "frame/core/mt.h"
#include "platform/luna.h"
#include "play/missions/missions.h"
#include "play/objects/bullets.h"
#include "play/objects/coins.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/objects/weapons.h"
#include "play/stage_table.h"
#include "stages/timeline.h"

namespace {

// FNV-1a, 64 bits, over each field's bytes in turn (never over padding or pointers).
struct Hasher {
    // This start value and the multiplier below are FNV's standard ones for 64 bits; another value
    // for either changes every digest.
    uint64_t h = 0xcbf29ce484222325ull;
    // Each byte is mixed into everything hashed before it, so the order of the calls matters as
    // much as the values. Moving, adding or dropping a field makes new digests incomparable with
    // stored ones.
    void bytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 0x100000001b3ull;
        }
    }
    // Whatever is passed is first converted to int32_t and goes in as four bytes in the host's
    // byte order.
    void i(int32_t v) { bytes(&v, sizeof v); }
    void u(uint32_t v) { bytes(&v, sizeof v); }
    // The exact bits are hashed, with no tolerance: the smallest rounding difference shows, and
    // 0.0 and -0.0 count as different.
    void f(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u(bits);
    }
    void shape(const HitShape& s) {
        f(s.half_width);
        f(s.half_height);
        f(s.radius);
    }
    // clang-format off
    void keys(const KeyRecord& k) {
        i(k.right); i(k.left); i(k.up); i(k.down); i(k.z); i(k.x); i(k.v); i(k.t);
    }
    // clang-format on
};

// clang-format off
void hash_globals(Hasher& d) {
    // Play mode, the panels, the stage title timer and the transition are left out: they
    // differ between a recording and its playback by design, or are moved by drawing.
    d.i(leave_stage); d.i(quit_reason); d.i(frame_count); d.i(timeline_frame); d.i(stage_index);
    d.i(stage_section); d.i(difficulty); d.i(game_mode); d.i(continues);
    d.f(parallax_divisor); d.f(scroll_x); d.i(scroll_y); d.i(scroll_y2); d.i(background_phase);
    for (const Vec2& v : streak_points) { d.f(v.x); d.f(v.y); }
    d.i(streak_count);
    // Taken whole by sizeof, so a flag added to the array enters the digest by itself.
    d.bytes(story_flags.flag, sizeof story_flags.flag);
    d.i(missions_done); d.i(deaths); d.i(section_deaths); d.i(event_count_a); d.i(event_count_b);
    d.i(mult_notice); d.i(shake); d.i(slow_mult_decay); d.i(boss_active); d.i(boss_notice);
    d.i(rankp); d.i(hud_bottom_shift); d.i(hud_top_shift); d.i(hud_panel_slide);
    d.i(mission_limit); d.i(mission_time);  // the bonus is read only after a start sets it
    d.i(mission_panel_slide); d.i(mission_notice);
}

// Runs for every player, active or not: p.active is hashed like the rest and skips nothing, so
// values left in an inactive player count too.
void hash_player(Hasher& d, const PlayerState& p) {
    d.i(p.active); d.i(p.fire_timer); d.i(p.fire_held); d.i(p.bank); d.i(p.rocket_stock); d.i(p.stock_coins);
    d.i(p.total_coins); d.i(p.cancel_count); d.i(p.cancel_shown); d.i(p.mult_timer); d.i(p.mult_reload);
    d.i(p.mult_level); d.i(p.banked_score); d.i(p.score); d.i(p.score_shown); d.i(p.lives); d.i(p.invincible);
    d.i(p.extends); d.i(p.extend_coins); d.i(p.launch_timer); d.i(p.charge); d.i(p.hit_dot_size);
    d.f(p.x); d.f(p.y);
    d.keys(p.keys);  // live_keys only mirror the devices during playback
}

// Each list's length goes in before its elements, so that values cannot pass from the end of one
// list to the start of the next unnoticed. The order within a list counts: the same bullets stored
// in another order give another digest.
void hash_lists(Hasher& d) {
    d.u(static_cast<uint32_t>(player_attacks.size()));
    for (const PlayerAttack& a : player_attacks) {
        d.i(a.owner); d.i(a.age); d.i(a.type); d.i(a.damage); d.f(a.angle); d.i(a.erase_on_hit);
        d.f(a.x); d.f(a.y); d.shape(a.shape);
    }
    d.u(static_cast<uint32_t>(player_rockets.size()));
    for (const PlayerRocket& r : player_rockets) {
        d.i(r.owner); d.i(r.type); d.i(r.age); d.f(r.angle); d.f(r.heading); d.f(r.speed); d.i(r.power);
        d.f(r.x); d.f(r.y); d.shape(r.shape);
    }
    d.u(static_cast<uint32_t>(enemy_bullets.size()));
    for (const EnemyBullet& b : enemy_bullets) {
        d.i(b.type); d.i(b.age); d.f(b.angle); d.f(b.direction); d.f(b.speed); d.f(b.x); d.f(b.y); d.shape(b.shape);
    }
    d.u(static_cast<uint32_t>(effects.size()));
    for (const Effect& e : effects) {
        d.i(e.frame); d.i(e.type); d.i(e.param); d.i(e.layer); d.f(e.x); d.f(e.y); d.f(e.angle); d.f(e.alpha);
        d.f(e.scale);
    }
    d.u(static_cast<uint32_t>(coins.size()));
    for (const Coin& c : coins) {
        d.i(c.age); d.i(c.homing); d.i(c.type); d.f(c.angle); d.f(c.speed); d.f(c.x); d.f(c.y);
    }
    d.u(static_cast<uint32_t>(enemies.size()));
    for (const Enemy& e : enemies) {
        d.i(e.type); d.i(e.core_slot); d.i(e.collidable); d.i(e.armoured); d.i(e.counter); d.i(e.age);
        d.i(e.move_kind);
        // Every slot goes in, including those behind the -1 at which play_dump stops.
        for (int32_t r : e.root_parts) d.i(r);
        d.i(e.draw_layer); d.f(e.x); d.f(e.y); d.f(e.speed); d.f(e.direction); d.f(e.angle); d.f(e.scale);
    }
    // The pool needs no length in front; in_use is hashed for each slot instead, so it matters
    // which slots are taken, while leftovers in free ones are passed over.
    for (const EnemyPart& p : part_pool) {
        d.i(p.in_use);
        if (!p.in_use) continue;
        d.i(p.state); d.i(p.graphic); d.i(p.max_hp); d.i(p.hp); d.i(p.timer); d.shape(p.shape); d.f(p.aux);
        d.f(p.angle); d.i(p.behaviour); d.f(p.offset_x); d.f(p.offset_y); d.f(p.offset2_x); d.f(p.offset2_y);
        d.i(p.coins); d.i(p.points); d.i(p.gauge_timer);
        for (int32_t c : p.children) d.i(c);
    }
    d.u(static_cast<uint32_t>(enemy_missiles.size()));
    for (const EnemyMissile& m : enemy_missiles) {
        d.i(m.hp); d.i(m.kind); d.i(m.age); d.f(m.angle); d.f(m.direction); d.f(m.speed); d.i(m.power);
        d.f(m.x); d.f(m.y); d.shape(m.shape_vs_attacks); d.shape(m.shape_vs_player);
    }
    d.u(static_cast<uint32_t>(target_markers.size()));
    for (const TargetMarker& t : target_markers) {
        // Addresses can differ from run to run, so the pointer becomes an index into the pool:
        // part_pool + 3 gives 3, and no part gives -1.
        d.i(t.part ? static_cast<int32_t>(t.part - part_pool) : -1);
        d.i(t.graphic); d.i(t.frames_left);
    }
    // A stage load leaves the last conversation's id, priority, line and page in place; only a
    // running conversation is read by play (the page only by drawing), so only that is hashed.
    d.i(talk.active);
    // This leaves the whole function, so anything hashed further down counts only during a
    // conversation; state that always matters belongs above.
    if (!talk.active) return;
    d.i(talk.id); d.i(talk.priority); d.i(talk.line); d.i(talk.line_frame);
    d.u(static_cast<uint32_t>(talk.lines.size()));
    for (const TalkLine& l : talk.lines) {
        d.i(l.speaking_left); d.i(l.speaking_right); d.i(l.text_left); d.i(l.text_right); d.i(l.face_left);
        d.i(l.face_right); d.i(l.window_left); d.i(l.window_right); d.i(l.duration);
    }
}
// clang-format on

// The values some part scripts keep from call to call (held headings, strike targets,
// side-gun headings), every stage's in stage order.
std::vector<float> kept_script_values() {
    // Gathered afresh at each call, for the digest as exact bits and for the dump as rounded text.
    std::vector<float> v;
    append_stage_script_values(v);
    return v;
}

}  // namespace

// Equal digests mean that two runs agree in all the fields hashed here, short of a chance
// collision. The digest tells only that something differs; play_digest_fields and play_dump help
// to find what.
uint64_t play_digest() {
    Hasher d;
    hash_globals(d);
    for (const PlayerState& p : players) hash_player(d, p);
    hash_lists(d);
    for (float v : kept_script_values()) d.f(v);
    // The state of both random generators belongs in it: a run that drew one number more is told
    // apart at once, even before the draw has changed anything on the screen.
    d.u(RandState());
    d.i(mt_rng.next_index);
    d.bytes(mt_rng.state, sizeof mt_rng.state);
    return d.h;
}

// A one-line summary of the first player, the generators and the list sizes. Equal text does not
// prove equal digests: contents of the lists are not shown, and x = 100.0001 and x = 100.0002 both
// print as 100.000.
std::string play_digest_fields() {
    const PlayerState& p = players[0];
    char buf[512];
    // The score is printed as a sum, so 5000 banked and 200 running read 5200. The digest takes
    // the two apart and also notices points that moved between them.
    std::snprintf(buf, sizeof buf,
                  "score=%d lives=%d x=%.3f y=%.3f rand=%08x mt=%d attacks=%zu rockets=%zu bullets=%zu effects=%zu "
                  "coins=%zu enemies=%zu missiles=%zu markers=%zu",
                  p.banked_score + p.score, p.lives, static_cast<double>(p.x), static_cast<double>(p.y), RandState(),
                  mt_rng.next_index, player_attacks.size(), player_rockets.size(), enemy_bullets.size(), effects.size(),
                  coins.size(), enemies.size(), enemy_missiles.size(), target_markers.size());
    return buf;
}

// Writes one line of state, one of kept script values and one for each enemy; the other lists are
// left out. The stream stays open and belongs to the caller.
void play_dump(FILE* out) {
    const PlayerState& p = players[0];
    std::fprintf(out,
                 "state frame=%d section=%d timeline=%d score=%d lives=%d mult_level=%d mult_timer=%d "
                 "rankp=%d deaths=%d mission_time=%d\n",
                 frame_count, stage_section, timeline_frame, p.banked_score + p.score, p.lives, p.mult_level,
                 p.mult_timer, rankp, deaths, mission_time);
    std::fprintf(out, "kept");
    for (float v : kept_script_values()) std::fprintf(out, " %.4f", static_cast<double>(v));
    std::fprintf(out, "\n");
    for (size_t i = 0; i < enemies.size(); ++i) {
        const Enemy& e = enemies[i];
        std::fprintf(out, "enemy %zu type=%d move=%d age=%d x=%.3f y=%.3f speed=%.4f dir=%.4f angle=%.4f core=%d", i,
                     e.type, e.move_kind.n, e.age, static_cast<double>(e.x), static_cast<double>(e.y),
                     static_cast<double>(e.speed), static_cast<double>(e.direction), static_cast<double>(e.angle),
                     e.core_slot);
        // The list of roots ends at the first -1 or after 20 entries: 4, 9, -1 prints root0 and
        // root1 only.
        for (int k = 0; k < 20 && e.root_parts[k] != -1; ++k) {
            const int idx = e.root_parts[k];
            // Checked before part_pool is indexed; a number outside the pool ends this enemy's
            // list, and its line is still finished.
            if (idx < 0 || idx >= PART_POOL_SIZE) break;
            std::fprintf(out, " root%d=%d:g%d:s%d", k, idx, part_pool[idx].graphic.n, part_pool[idx].state);
        }
        std::fprintf(out, "\n");
    }
}
