// Behaviours of the parts of stage index 3 (art set 05): the regular enemies, the
// mid-boss gun and the boss. One implementation; the difficulty picks its constants.
#include "enemies/fire/fx.h"
#include "enemies/fire/missiles.h"
#include "enemies/markers.h"
#include "parts/part_scripts.h"
#include "parts/stage4_constants.h"
#include "platform/luna.h"
#include "play/objects/bullets.h"
#include "play/objects/effects.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "sound/sound.h"

using namespace stage4;

namespace {

// Behaviour 549's target: one per difficulty script, kept from call to call.
Vec2 strike_target[3];

// One call's view of a part: the call data plus the table row for its difficulty. Both members are
// references, so a Shot must not outlive the call it was built in. The accessors read through them
// each time, so a script that writes the part's timer sees the new value at once.
struct Shot {
    const PartCall& call;
    const Tuning& t;

    EnemyPart& part() const { return *call.part; }
    int timer() const { return call.part->timer; }
    float wa() const { return call.world_angle; }
    Enemy& enemy() const { return enemies[call.enemy_index]; }
    bool outside() const { return is_outside_field(&call.world); }
    bool not_collidable() const { return enemy().collidable == 0; }
    // The aim is taken from the part's centre, not from a muzzle. Bullets sent from offset muzzles
    // on this angle fly parallel to the aim instead of converging on the player.
    float aim() const { return angle_to_player(&call.world, 0); }
    // world + rotate((ox, oy)) by the world angle.
    Vec2 muzzle(float ox, float oy) const { return muzzle_point(call, ox, oy); }
};

// Types 103 and 501 use the second hit shape and all other types the first. A new bullet type
// falls into the first unless it is added here.
const HitShape& preset_of(int type) { return bullet_shape_presets[(type == 103 || type == 501) ? 1 : 0]; }

// The heading goes in twice, as the drawn angle and as the direction of flight, so the sprite
// points where it flies.
void bullet(int type, const Vec2& at, float heading, float speed) {
    add_enemy_bullet(type, at.x, at.y, heading, heading, speed, preset_of(type));
}

// A bullet whose drawn angle stays that of the first of its triple.
void bullet_turned(int type, const Vec2& at, float angle, float direction, float speed) {
    add_enemy_bullet(type, at.x, at.y, angle, direction, speed, preset_of(type));
}

// With a radius of 0 the box counts against attacks; with a box of 0 the radius of 5 counts
// against the player. The missile is thus easier to shoot down than to be hit by.
constexpr HitShape MISSILE_VS_ATTACKS{12.0f, 10.0f, 0.0f};
constexpr HitShape MISSILE_VS_PLAYER{0.0f, 0.0f, 5.0f};

// A missile with the standard shapes (a box against attacks, a small circle against the
// player), heading `heading`.
void missile(MissileKind kind, const Vec2& at, float heading, int hp, int power, float speed) {
    // The launch record wants hp, speed, power, while this helper takes hp, power, speed. Keep the
    // two orders apart when editing either.
    launch_missile({kind, hp, speed, power, MISSILE_VS_ATTACKS, MISSILE_VS_PLAYER}, at, heading);
}

// The boss's bombs: circles both ways, falling straight down.
void bomb(MissileKind kind, const Vec2& at, int hp, float speed) {
    // The radius is 40 against attacks and 30 against the player, and the power is fixed at 3.
    // HALF_PI points down the screen because y grows downward.
    launch_missile({kind, hp, speed, 3, HitShape{0.0f, 0.0f, 40.0f}, HitShape{0.0f, 0.0f, 30.0f}}, at, HALF_PI);
}

// n bullets from one point on one heading, speeds first - i x step.
void line(int type, const Vec2& at, float heading, int n, float first, float step) {
    // Each speed is worked out from i rather than by repeated subtraction, so rounding errors
    // don't build up along the line. An n of 0 fires nothing.
    for (int i = 0; i < n; ++i) bullet(type, at, heading, first - static_cast<float>(i) * step);
}

// Opens a part of the boss: a circle of radius 45 and a target marker.
void open_part(EnemyPart& p) {
    // The radius also serves as the "already open" flag: the core and its guards test it for 0
    // before calling here. Without such a test, or an exact timer match, a new marker would be
    // added on each call.
    p.shape.radius = 45.0f;
    add_target_marker(&p, p.graphic);
}

// A null part counts as not destroyed. A script that waits for another part's loss therefore stays
// quiet when that slot is empty.
bool destroyed(const EnemyPart* p) { return p != nullptr && p->state == -1; }

// Behaviour 14: two small puffs 50 above and below the part.
void double_smoke(const Shot& s) {
    if (s.timer() % 15 != 0) return;
    for (float oy : {50.0f, -50.0f}) {
        const Vec2 at = s.muzzle(0.0f, oy);
        // The random draws sit in separate statements to fix their order. As arguments of one call
        // their order would be up to the compiler, and the same random sequence could give
        // different puffs.
        const float jx = RandFloat(-15.0f, 15.0f);
        const float jy = RandFloat(-15.0f, 15.0f);
        const float a = RandFloat(-PI, PI);
        const Vec2 puff{at.x + jx, at.y + jy};
        spawn_effect(EFFECT_SMALL_PUFF, &puff, a, -1);
    }
}

void aimed_lines_501(const Shot& s) {
    if (s.outside() || s.not_collidable()) return;
    const int tm = s.timer();
    // Fires on multiples of 80 above 100 and skips each third one: 160, 320, 400, 560, 640 and so
    // on.
    if (!(tm > 100 && tm % 80 == 0 && tm % 240 != 0)) return;
    for (int j = -1; j <= 1; ++j) {
        const float heading = s.aim() + static_cast<float>(j) * s.t.b501_spacing;
        line(101, s.call.world, heading, s.t.b501_count, s.t.b501_speed, s.t.b501_step);
    }
    if (s.t.b501_extra_lines) {
        line(101, s.call.world, s.aim() + 0.7f, 5, 3.5f, 0.1f);
        line(101, s.call.world, s.aim() - 0.7f, 5, 3.5f, 0.1f);
    }
    play_fire_sound();
}

void missile_pair_502(const Shot& s) {
    if (s.outside() || s.not_collidable()) return;
    const int tm = s.timer();
    const int p = tm % s.t.b502_cycle;
    // A 40-frame window opens each cycle, and the first one or two are lost to the 300-frame wait.
    // EASY first fires at 480, 495 and 510; HARD starts at 400 and fires every 5 frames up to 435.
    if (!(tm > 300 && p < 40 && tm % s.t.b502_every == 0)) return;
    // The sweep grows by 0.05 radians per frame. On EASY, p = 0, 15 and 30 give 0, 0.75 and 1.5,
    // and the two missiles open symmetrically by that much plus 0.1 from the part's heading.
    const float sweep = static_cast<float>(p) * 0.025f * 2.0f;
    missile(Missile::BrakingHomer, s.call.world, sweep + s.wa() + 0.1f, 30, 3, 5.0f);
    missile(Missile::BrakingHomer, s.call.world, s.wa() - sweep - 0.1f, 30, 3, 5.0f);
    play_se(SE_LAUNCH);
}

void fan_and_missile_510(const Shot& s) {
    if (s.outside() || s.call.world.y > s.t.b510_ymax) return;
    const int tm = s.timer();
    // The fan wins when both fall on one frame: on EASY timer 1020 leaves 120 modulo 180 and is
    // also a multiple of 170, and no missile is launched. The test for more than 49 below keeps
    // timer 0, a multiple of everything, from launching one.
    if (tm % s.t.b510_cycle == s.t.b510_at) {
        for (int j = -s.t.b510_half; j <= s.t.b510_half; ++j) {
            bullet(501, s.call.world, s.aim() + static_cast<float>(j) * s.t.b510_spacing, s.t.b510_speed);
        }
        play_fire_sound();
    } else if (tm % s.t.b510_missile_every == 0 && tm > 49) {
        missile(Missile::SlowRocket, s.call.world, s.wa(), 30, 3, 1.0f);
        play_se(SE_LAUNCH);
    }
}

void stream_511(const Shot& s) {
    if (s.outside() || s.call.world.y > s.t.b511_ymax) return;
    const int tm = s.timer();
    if (tm > 50 && tm % 90 > s.t.b511_after && tm % s.t.b511_every == 0) {
        // One random offset per shot, drawn only on firing frames. Moving it above the test would
        // use up random numbers on idle frames and change whatever draws after it.
        const float jitter = RandFloat(-s.t.b511_jitter, s.t.b511_jitter);
        bullet(502, s.muzzle(16.0f, 0.0f), jitter + s.wa(), s.t.b511_speed);
        play_fire_sound();
    }
    // A single chance: if the part is outside the field or below the height limit on frame 250,
    // this pair is not launched later.
    if (tm == 250) {
        missile(Missile::ReversingRocket, s.muzzle(16.0f, -24.0f), s.wa(), 30, 3, -2.0f);
        missile(Missile::ReversingRocket, s.muzzle(16.0f, 24.0f), s.wa(), 30, 3, -2.0f);
        play_se(SE_LAUNCH);
    }
}

void wings_515(const Shot& s) {
    if (s.outside()) return;
    const Tuning& t = s.t;
    const int tm = s.timer();
    const int p = tm % t.b515_cycle;
    if (p <= t.b515_first_end && tm % 5 == 0) {
        for (int j = -t.b515_half; j <= t.b515_half; ++j) {
            const float fj = static_cast<float>(j);
            // The two sides mirror each other: the offset in y, the quarter turn, the step and the
            // 0.4 all change sign together. A change to one line needs the opposite change in the
            // other.
            bullet(101, s.muzzle(fj * 10.0f, -55.0f), s.wa() - HALF_PI + fj * t.b515_step - 0.4f, t.b515_speed);
            bullet(101, s.muzzle(fj * 10.0f, 55.0f), s.wa() + HALF_PI - fj * t.b515_step + 0.4f, t.b515_speed);
        }
        play_se_limited(SE_MACHINE_GUN, 4);
    }
    if (p >= 100 && p <= t.b515_second_end && tm % 5 == 0) {
        // Integer division, so n rises by one every 200 frames, whatever the cycle length. It
        // swings both side fans inward by 0.2 radians each time: the left one starts at -0.52 from
        // the heading, is at -0.12 for n = 2 and has crossed to +0.08 for n = 3.
        const float n = static_cast<float>(tm / 200);
        for (int j = -t.b515_half; j <= t.b515_half; ++j) {
            const float fj = static_cast<float>(j);
            bullet(101, s.muzzle(fj * 10.0f, -55.0f), s.wa() - SIXTH_PI + n * 0.2f + fj * t.b515_step, t.b515_speed);
            bullet(101, s.muzzle(fj * 10.0f, 55.0f), s.wa() + SIXTH_PI - fj * t.b515_step - n * 0.2f, t.b515_speed);
        }
        play_se_limited(SE_MACHINE_GUN, 4);
    }
    if (tm % t.b515_missile_every == t.b515_m1) {
        missile(Missile::SlowRocket, s.muzzle(-20.0f, -60.0f), s.wa(), 30, 3, 1.0f);
        play_se(SE_LAUNCH);
    }
    if (tm % t.b515_missile_every == t.b515_m2) {
        missile(Missile::SlowRocket, s.muzzle(-20.0f, 60.0f), s.wa(), 30, 3, 1.0f);
        play_se(SE_LAUNCH);
    }
}

void missiles_516(const Shot& s) {
    if (s.outside()) return;
    // Holds fire until the part in root slot 1 is lost.
    if (!destroyed(part_at(s.enemy().root_parts[1]))) return;
    const int tm = s.timer();
    // The window is counted in frames from the start of the cycle. EASY with 20 and 4 launches at
    // remainders 0, 4, 8, 12 and 16.
    if (!(tm % s.t.b516_cycle < s.t.b516_window && tm % s.t.b516_every == 0)) return;
    const float speed = RandFloat(1.0f, 4.0f);
    const float aim = s.aim();
    float direction;
    // Picks the side. With a launch every 4 frames the sides alternate; with HARD's every 3 frames
    // this branch is taken on multiples of 24 and the other side gets the rest. The random ranges
    // are mirrored, so both lean the same way relative to the aim.
    if (tm % 8 == 0) {
        const float r = RandFloat(-0.2f, 0.8f);
        direction = r + aim + HALF_PI;
    } else {
        const float r = RandFloat(-0.8f, 0.2f);
        direction = aim - HALF_PI + r;
    }
    missile(Missile::BendThenDash, s.call.world, aim, 30, 3, speed);
    // Relies on the missile just launched being the last in the list, so no other launch may come
    // between these two lines.
    enemy_missiles.back().direction = direction;  // it is drawn along the aim
    play_se(SE_LAUNCH);
}

// 520 forward, 521 backward, 522 to both sides.
void rows_520(const Shot& s) {
    if (s.outside()) return;
    const Tuning& t = s.t;
    if (s.timer() % t.rows_every != 0) return;
    const BehaviourId b = s.part().behaviour;
    if (b == Behaviour::RowsSideways) {
        for (int j = -1; j <= 1; ++j) {
            // Three parallel rows leave the +20 side of the part, and the loop below mirrors them
            // on the -20 side. The muzzle offsets turn with the part.
            line(103, s.muzzle(static_cast<float>(j) * t.rows_spacing, 20.0f), s.wa() + HALF_PI, t.rows_count,
                 t.rows_speed, t.rows_step);
        }
        for (int j = -1; j <= 1; ++j) {
            line(103, s.muzzle(static_cast<float>(j) * t.rows_spacing, -20.0f), s.wa() - HALF_PI, t.rows_count,
                 t.rows_speed, t.rows_step);
        }
    } else {
        const float heading = b == Behaviour::RowsBackward ? s.wa() + PI : s.wa();
        for (int j = -1; j <= 1; ++j) {
            // Here the rows are spaced along screen y, not turned with the part as in the sideways
            // case.
            const Vec2 at{s.call.world.x, s.call.world.y + static_cast<float>(j) * t.rows_spacing};
            line(103, at, heading, t.rows_count, t.rows_speed, t.rows_step);
        }
    }
    play_fire_sound();
}

void missile_pair_525(const Shot& s) {
    if (s.outside()) return;
    // First fires at timer 125, then once per cycle: on EASY at 475, 825 and so on.
    if (s.timer() % s.t.b525_cycle != 125) return;
    missile(Missile::Homing, s.call.world, s.aim() + 0.8f, 30, 4, 2.0f);
    missile(Missile::Homing, s.call.world, s.aim() - 0.8f, 30, 4, 2.0f);
    play_se(SE_CANNON);
}

// The mid-boss gun's rear volley, from its upper and lower muzzles.
void rear_volley(const Shot& s) {
    // The volley has its own 120-frame beat, independent of the pattern in the script that calls
    // it. Timer 0 counts as a beat.
    if (s.timer() % 120 != 0) return;
    const Tuning& t = s.t;
    const Vec2 upper = s.muzzle(-16.0f, -24.0f);
    missile(t.volley_upper_kind, upper, s.wa() + PI, 150, 3, -2.0f);
    for (int k = 0; k < t.volley_extra; ++k) {
        // The extra headings are subtracted for the upper muzzle and added for the lower one,
        // which makes the volley symmetrical about the part's axis. The -2.0 is a start speed
        // against the given heading.
        missile(t.volley_upper_kind, upper, s.wa() + PI - t.volley_upper_minus[k], 150, 3, -2.0f);
    }
    const Vec2 lower = s.muzzle(-16.0f, 24.0f);
    missile(t.volley_lower_kind, lower, s.wa() + PI, 150, 3, -2.0f);
    for (int k = 0; k < t.volley_extra; ++k) {
        missile(t.volley_lower_kind, lower, s.wa() + t.volley_lower_plus[k], 150, 3, -2.0f);
    }
    play_se(SE_LAUNCH);
}

void rings_530(const Shot& s) {
    const Tuning& t = s.t;
    const int tm = s.timer();
    const int p = tm % 250;
    if (p < 40 && tm % t.b530_every == 0) {
        // The turn covers half a circle over the 40-frame window: p = 20 gives a quarter turn. The
        // upper ring adds it and the lower one subtracts it, so they rotate against each other.
        const float turn = static_cast<float>(p) * 0.025f * PI;
        const Vec2 upper = s.muzzle(0.0f, -40.0f);
        for (int i = 0; i < t.b530_count; ++i) {
            bullet(101, upper, turn + static_cast<float>(i) * t.b530_step * TWO_PI + s.wa(), t.b530_speed);
        }
        const Vec2 lower = s.muzzle(0.0f, 40.0f);
        for (int i = 0; i < t.b530_count; ++i) {
            bullet(101, lower, static_cast<float>(i) * t.b530_step * TWO_PI + s.wa() - turn, t.b530_speed);
        }
        play_fire_sound();
    }
    // Outside the ring test on purpose of timing: the volley's beat must be checked on each call,
    // also during the 210 frames in which no rings are fired.
    rear_volley(s);
}

// One pair of 531: speed a on h, then speed b on h + bend.
void pair_531(const Vec2& at, float h, float bend, const Tuning& t) {
    bullet(101, at, h, t.b531_speed_a);
    bullet(101, at, h + bend, t.b531_speed_b);
}

void turning_pairs_531(const Shot& s) {
    const Tuning& t = s.t;
    const int tm = s.timer();
    const int p = tm % 250;
    if (tm % 4 == 0 && p < t.b531_second_end) {
        // u keeps growing through both halves; the turn back comes from its sign. On EASY the
        // upper ring stands at +0.44 radians for p = 28 and at -0.50 for p = 32. The lower ring
        // does the opposite.
        const float u = static_cast<float>(p) * t.b531_turn_rate * t.b531_turn_angle;
        const Vec2 upper = s.muzzle(0.0f, -40.0f);
        const Vec2 lower = s.muzzle(0.0f, 40.0f);
        const bool first = p < t.b531_first_end;
        for (int i = 0; i < t.b531_count; ++i) {
            const float ring = static_cast<float>(i) * t.b531_step * TWO_PI;
            // The second bullet of a pair is bent by +0.05 here and by -0.05 at the lower muzzle,
            // which keeps the two rings mirrored.
            pair_531(upper, first ? u + ring + s.wa() : ring + s.wa() - u, 0.05f, t);
        }
        for (int i = 0; i < t.b531_count; ++i) {
            if (first) {
                pair_531(lower, static_cast<float>(i) * t.b531_lower_step * TWO_PI + s.wa() - u, -0.05f, t);
            } else {
                pair_531(lower, u + static_cast<float>(i) * t.b531_step * TWO_PI + s.wa(), -0.05f, t);
            }
        }
        play_fire_sound();
    }
    rear_volley(s);
}

void missiles_532(const Shot& s) {
    rear_volley(s);
    if (s.timer() % s.t.b532_every != 0) return;
    const Vec2 upper = s.muzzle(-16.0f, -24.0f);
    // The headings are 120 and 60 degrees from the part's own, toward the side of the other
    // muzzle. The lower muzzle uses the same angles negated, so the two pairs start out across
    // each other.
    missile(Missile::BulletCarrier, upper, s.wa() + TWO_THIRDS_PI, 150, 3, 6.0f);
    missile(Missile::BulletCarrier, upper, s.wa() + HALF_PI - SIXTH_PI, 150, 3, 6.0f);
    const Vec2 lower = s.muzzle(-16.0f, 24.0f);
    missile(Missile::BulletCarrier, lower, s.wa() - HALF_PI + SIXTH_PI, 150, 3, 6.0f);
    missile(Missile::BulletCarrier, lower, s.wa() - HALF_PI - SIXTH_PI, 150, 3, 6.0f);
    play_se(SE_LAUNCH);
}

void side_artillery_549(const Shot& s) {
    const Tuning& t = s.t;
    EnemyPart& p = s.part();
    // Skips the timer ahead on the first call so that the first strike comes soon. On EASY it
    // starts at 500, marks at 540, takes the player's position at 590 and fires from 600. This
    // writes the part's own timer, so it must come before the timer is read.
    if (p.timer < t.b549_floor) p.timer = t.b549_floor;
    const int tm = p.timer;
    const int c = t.b549_cycle;
    // All parts that run this behaviour at one difficulty share this target.
    Vec2& target = strike_target[s.call.difficulty];
    if (tm > 100 && tm % c == c - 60) {
        const float a = RandFloat(-PI, PI);
        // The effect gets the address of the target, which has static storage and stays valid
        // after this call. A local copy would not.
        spawn_effect(EFFECT_PLAYER_MARKER, &target, a, -1);
    }
    // The position is taken once, 10 frames before the first shells, and kept for the whole
    // barrage. The shells go for where the player stood, not where the player is now.
    if (tm > 100 && tm % c == c - 10) target = Vec2{players[0].x, players[0].y};
    // Eight salvos, on remainders 0 to 70 in steps of 10, one shell from each side of the 640-wide
    // field. Each height is drawn first because both the start point and the angle to the target
    // need it.
    if (tm > 100 && tm % c < 80 && tm % 10 == 0) {
        const float ry = RandFloat(-50.0f, t.b549_ymax);
        missile(Missile::ArtilleryShell, Vec2{640.0f, ry}, static_cast<float>(fatan2(target.y - ry, target.x - 640.0f)),
                500, 4, -4.0f);
        const float ly = RandFloat(-50.0f, t.b549_ymax);
        missile(Missile::ArtilleryShell, Vec2{0.0f, ly}, static_cast<float>(fatan2(target.y - ly, target.x)), 500, 4,
                -4.0f);
        play_se(SE_LAUNCH);
    }
}

// The turn of 550, 551, 557 and 558: toward the player at 0.004, kept within a quarter
// turn either side of the parent's heading.
void turn_turret(const Shot& s) {
    EnemyPart& p = s.part();
    // The part's angle is relative to its parent, so the parent's heading is taken off the aim
    // first. The pointer is read without a test, so this needs a part that has a parent angle. At
    // 0.004 a quarter turn takes about 393 calls.
    const float target = s.aim() - *s.call.parent_angle;
    turn_toward(&p.angle, target, 0.004f);
    if (p.angle < -HALF_PI) p.angle = -HALF_PI;
    if (p.angle > HALF_PI) p.angle = HALF_PI;
}

// n directions from the turret muzzle, three bullets each, the speed running down by 0.1
// per bullet and carried on to the next direction.
void turret_fan(const Shot& s, int n, float f, float w, float h) {
    const Vec2 at = s.muzzle(80.0f, 0.0f);
    float speed = f;
    // Centres the fan on the barrel. With n = 3, w = 0.8 and h = 0.4 the directions are -0.8, 0
    // and +0.8. An n of 0 skips the loop and still plays the sound.
    const float spread = static_cast<float>(n - 1) * h;
    for (int i = 0; i < n; ++i) {
        const float d = static_cast<float>(i) * w + s.wa() - spread;
        bullet(101, at, d, speed);
        // The speed drops twice per direction, so the next direction starts at the speed the last
        // one ended on: from 3.5 the first three are 3.5, 3.4, 3.3 and the next three 3.3, 3.2,
        // 3.1. The total drop is 0.2 x n, which must stay below f.
        speed = speed - 0.1f;
        bullet(101, at, d, speed);
        speed = speed - 0.1f;
        bullet(101, at, d, speed);
    }
    play_se_limited(SE_ENEMY_FIRE, 5);
}

void turret_550(const Shot& s) {
    turn_turret(s);
    const Tuning& t = s.t;
    const int tm = s.timer();
    // The turret already turns during these first 100 frames and only holds its fire.
    if (tm <= 100) return;
    const int p1 = tm % 1000;
    const bool left = s.part().behaviour == Behaviour::LeftTurret;
    const bool first = (left && t.turret_550_first_inclusive) ? p1 <= 600 : p1 < 600;
    const int d = t.turret_d;
    if (first) {
        const int q = tm % 200;
        if (left) {
            // The fan widens with each shot: on EASY (d = 15) q = 15, 30, 45 and 60 give 1, 2, 3
            // and 4 directions. The right turret does the same 100 frames later, so the two take
            // turns.
            if (q <= t.turret_550_end && q % d == 0) turret_fan(s, q / d, t.turret_f1, t.turret_w1, t.turret_h1);
        } else {
            const bool low_ok = t.turret_551_low_inclusive ? q >= 100 : q > 100;
            if (low_ok && q <= t.turret_551_high && (q - 100) % d == 0) {
                turret_fan(s, (q - 100) / d, t.turret_f1, t.turret_w1, t.turret_h1);
            }
        }
    } else if (p1 >= 700 && p1 <= 800 && (p1 - 700) % d == 0) {
        turret_fan(s, (p1 - 700) / d, t.turret_f2, t.turret_w2, t.turret_h2);
    }
}

void triples_552(const Shot& s) {
    if (s.outside()) return;
    const Tuning& t = s.t;
    const int tm = s.timer();
    // Fires in the first half of each 400-frame stretch. HARD's start of 300 falls in a quiet
    // half, so its first shot comes at 400 as on the other difficulties.
    if (!(tm >= t.b552_start && tm % 400 < 200 && tm % t.b552_every == 0)) return;
    // On EASY a remainder of 40 gives 40 x 0.00625, a quarter turn. The spin is added for one
    // behaviour and subtracted for the other.
    const float spin = static_cast<float>(tm % t.b552_period) * t.b552_turn * TWO_PI;
    const float heading = s.part().behaviour == Behaviour::TriplesClockwise ? spin + s.wa() : s.wa() - spin;
    for (int j = -1; j <= 1; ++j) bullet(103, s.muzzle(static_cast<float>(j) * 15.0f, 20.0f), heading, 2.0f);
    play_se_limited(SE_ENEMY_FIRE, 5);
}

// A cross of triples: for each j, a bullet on d, then two more with the speed stepped by
// dv1 and dv2 and the direction by ds; the drawn angle stays d, the speed carries on.
struct Cross {
    int type;
    Vec2 at;
    float speed;
    // The two speed steps are separate so that a triple can speed up and then slow down, as the
    // core's does, or slow down twice, as the others do.
    float dv1, dv2, ds;
};

// The speed is passed by pointer and left at the third bullet's value, so the next triple
// continues from there: with steps of -0.05 from 2.0 the first sends 2.0, 1.95, 1.90 and the
// second starts at 1.90.
void cross_triple(const Cross& c, float* speed, float d) {
    float direction = d;
    bullet_turned(c.type, c.at, d, direction, *speed);
    *speed = *speed + c.dv1;
    direction = direction + c.ds;
    bullet_turned(c.type, c.at, d, direction, *speed);
    *speed = *speed + c.dv2;
    direction = direction + c.ds;
    bullet_turned(c.type, c.at, d, direction, *speed);
}

// The two halves of a cross cycle: turning one way while p <= first_end, the other way
// while low <= p <= high (d from (p - 200) x rate).
void cross_cycle(const Cross& c, const Shot& s, int p, int first_end, int low, int high, int j0, int j1, float g,
                 float rate, bool first_ok, bool second_ok) {
    // The branches are exclusive and rely on low being above first_end, which holds for all three
    // callers. Frames between the halves fire nothing.
    if (first_ok && p <= first_end) {
        float speed = c.speed;
        Cross back = c;
        // This half turns toward smaller angles, so the bend of each triple is reversed to follow
        // the rotation. A copy is changed because the caller's cross is const.
        back.ds = -c.ds;
        for (int j = j0; j <= j1; ++j) {
            const float d = static_cast<float>(j) * g * TWO_PI + s.wa() - static_cast<float>(p) * rate * TWO_PI;
            cross_triple(back, &speed, d);
        }
        play_fire_sound();
    } else if (second_ok && p >= low && p <= high) {
        float speed = c.speed;
        for (int j = j0; j <= j1; ++j) {
            // Measured from frame 200, so the turn is 0 there and grows with p.
            const float d = (static_cast<float>(p - 200) * rate + static_cast<float>(j) * g) * TWO_PI + s.wa();
            cross_triple(c, &speed, d);
        }
        play_fire_sound();
    }
}

void cross_554(const Shot& s) {
    const Tuning& t = s.t;
    const int tm = s.timer();
    // Has to stand before the firing test below: on HARD the opening frame 300 is not a multiple
    // of 8, and the part would not be opened.
    if (tm == t.b554_open) open_part(s.part());
    if (tm % t.b554_every != 0) return;
    const int p = tm % t.b554_period;
    const Cross c{101, s.call.world, 2.0f, -0.05f, -0.05f, t.b554_step};
    // The first half may start once the part is open, while the second waits for a fixed 500. On
    // HARD this means one first half after 300, then the second half from 501 on.
    cross_cycle(c, s, p, 100, t.b554_second_low, t.b554_second_high, -2, 1, 0.25f, 0.005f, tm > t.b554_open, tm > 500);
}

void rings_555(const Shot& s) {
    if (s.outside()) return;
    const Tuning& t = s.t;
    const int tm = s.timer();
    // Comes after the field test, so the part has to be inside the field on exactly this frame to
    // be opened.
    if (tm == 500) open_part(s.part());
    int k = t.b555_frames;
    // HARD lengthens the burst as the fight goes on: 3 frames out of 20 up to timer 1000, 4 up to
    // 1500, 5 up to 2000 and 6 after that.
    if (t.b555_rising) k = tm <= 1000 ? 3 : tm <= 1500 ? 4 : tm <= 2000 ? 5 : 6;
    if (!(tm > t.b555_after && tm % 20 < k)) return;
    // From one burst to the next the timer moves 20 frames, which turns the three arms by 20/170
    // of a circle, about 42 degrees.
    const float r = static_cast<float>(tm % 170);
    const bool forward = s.part().behaviour == Behaviour::SlowRingsClockwise;
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        const float heading = forward ? (r * ONE_170TH + fi * THIRD) * TWO_PI + s.wa()
                                      : fi * THIRD * TWO_PI + s.wa() - r * ONE_170TH * TWO_PI;
        bullet(103, s.call.world, heading, 2.0f);
    }
    play_fire_sound();
}

void gun_block_557(const Shot& s) {
    turn_turret(s);
    const Tuning& t = s.t;
    const int tm = s.timer();
    // The second behaviour fires half a cycle later: on EASY one fires at remainder 0 and the
    // other at 40, so a pair of them alternates.
    const int c = s.part().behaviour == Behaviour::GunBlockOnBeat ? 0 : t.b557_cycle / 2;
    if (!(tm > 0 && tm % t.b557_cycle == c)) return;
    for (int j = -t.b557_half; j <= t.b557_half; ++j) {
        // Each line holds six bullets and leaves from 80 ahead of the part: with 3.5 the speeds
        // run down to 3.0. HARD sends five such lines side by side, the others three.
        line(101, s.muzzle(80.0f, static_cast<float>(j) * t.b557_spacing), s.wa(), 6, t.b557_speed, 0.1f);
    }
    play_fire_sound();
}

void bombs_560(const Shot& s) {
    const Tuning& t = s.t;
    const int tm = s.timer();
    if (!(tm > 300 && tm % t.b560_every == 0)) return;
    float x;
    if (t.b560_anywhere) {
        x = RandFloat(160.0f, 480.0f);
    } else if (tm % (2 * t.b560_every) == 0) {
        x = RandFloat(120.0f, 270.0f);
    } else {
        x = RandFloat(370.0f, 520.0f);
    }
    // The bomb starts above the top edge with a speed of 0.
    bomb(Missile::Bomb, Vec2{x, -80.0f}, 200, 0.0f);
}

// The four guards of the last form: root slots 9 and 10 and the core's children 4 and 5.
bool last_guards_destroyed(const Enemy& e) {
    // All four must be present and lost; one empty slot keeps the result false.
    return destroyed(part_at(e.root_parts[9])) && destroyed(part_at(e.root_parts[10])) &&
           destroyed(root_child(e, stage4::CORE_SLOT, 4)) && destroyed(root_child(e, stage4::CORE_SLOT, 5));
}

void core_561(const Shot& s) {
    const Tuning& t = s.t;
    EnemyPart& part = s.part();
    const int tm = s.timer();
    int period = t.b561_periods[3];
    // Runs from the last bound down so that the smallest bound still ahead wins. At timer 800 on
    // NORMALY the period goes 30, 50, 80 and ends at 100; counting upward it would end at 50.
    for (int k = 2; k >= 0; --k) {
        if (tm <= t.b561_bounds[k]) period = t.b561_periods[k];
    }
    if (tm > 300 && tm % period == 0) {
        float tx;
        if (tm % (2 * period) == 0) {
            tx = RandFloat(120.0f, 320.0f);
        } else {
            tx = RandFloat(320.0f, 520.0f);
        }
        const Vec2 at{s.call.world.x, s.call.world.y - 50.0f};
        // The speed carries the sideways throw: 1/40 of the distance to the chosen x, with its
        // sign. From x = 320 to 120 it is -5.0.
        bomb(Missile::LobbedBomb, at, 400, (tx - s.call.world.x) * 0.025f);
        play_se(SE_LAUNCH);
    }
    const Enemy& e = s.enemy();
    const bool guards_gone = last_guards_destroyed(e);
    // Opens on time, or sooner if the guards fall first. The radius test makes it happen once,
    // since the other condition stays true on later frames.
    if (part.shape.radius == 0.0f && (tm >= t.b561_open || guards_gone)) open_part(part);
    if (!guards_gone) return;
    if (tm % t.b561_every != 0) return;
    // The speed steps cancel out, so a triple flies at 3.0, 3.05 and 3.0 and the next starts at
    // 3.0 again. The cross is centred 150 above the core.
    const Cross c{101, Vec2{s.call.world.x, s.call.world.y - 150.0f}, 3.0f, 0.05f, -0.05f, 0.02f};
    cross_cycle(c, s, tm % 500, 150, 200, 350, -2, 1, 0.25f, t.b561_turn, tm > 500, tm > 500);
}

void guard_cross_562(const Shot& s) {
    const Tuning& t = s.t;
    EnemyPart& part = s.part();
    const int child = part.behaviour == Behaviour::CrossBehindFirstGuard ? 0 : 1;
    // The guard stays closed and quiet until its own child of the core, 0 or 1, is lost.
    if (!destroyed(root_child(s.enemy(), stage4::CORE_SLOT, child))) return;
    if (part.shape.radius == 0.0f) open_part(part);
    const int tm = s.timer();
    if (tm % t.b562_every != 0) return;
    const Cross c{101, s.call.world, t.b562_speed, -t.b562_dv, -t.b562_dv, t.b562_ds};
    cross_cycle(c, s, tm % 500, 100, 200, 300, t.b562_j_low, t.b562_j_high, t.b562_g, t.b562_turn, tm > 500, tm > 500);
}

void stage4_behaviour(const PartCall& call) {
    // A true result ends the call here, so the part runs none of the scripts below on that frame.
    if (run_wreck_smoke(call)) return;
    // The difficulty indexes the table without a range check; it must be 0, 1 or 2, as the entry
    // points at the end pass it.
    const Shot s{call, TUNING[call.difficulty]};
    switch (call.part->behaviour.as<Behaviour>()) {
    case Behaviour::DoubleSmoke: double_smoke(s); return;
    case Behaviour::AimedLines: aimed_lines_501(s); return;
    case Behaviour::SweepingMissilePair: missile_pair_502(s); return;
    case Behaviour::FanAndMissile: fan_and_missile_510(s); return;
    case Behaviour::JitteredStream: stream_511(s); return;
    case Behaviour::SideWings: wings_515(s); return;
    case Behaviour::MissilesAfterWings: missiles_516(s); return;
    case Behaviour::RowsForward:
    case Behaviour::RowsBackward:
    case Behaviour::RowsSideways: rows_520(s); return;
    case Behaviour::FlankingMissilePair: missile_pair_525(s); return;
    case Behaviour::MidBossGunRings:
    case Behaviour::MidBossGunPairs:
    case Behaviour::MidBossGunMissiles:
        // The field and collidable tests are made here once for all three guns. The three scripts
        // and the rear volley don't repeat them, so a new caller would have to.
        if (s.outside() || s.not_collidable()) return;
        if (call.part->behaviour == Behaviour::MidBossGunRings) {
            rings_530(s);
        } else if (call.part->behaviour == Behaviour::MidBossGunPairs) {
            turning_pairs_531(s);
        } else {
            missiles_532(s);
        }
        return;
    case Behaviour::SideArtillery: side_artillery_549(s); return;
    case Behaviour::LeftTurret:
    case Behaviour::RightTurret: turret_550(s); return;
    case Behaviour::TriplesClockwise:
    case Behaviour::TriplesCounterclockwise: triples_552(s); return;
    case Behaviour::CrossOfTriples: cross_554(s); return;
    case Behaviour::SlowRingsClockwise:
    case Behaviour::SlowRingsCounterclockwise: rings_555(s); return;
    case Behaviour::GunBlockOnBeat:
    case Behaviour::GunBlockOffBeat: gun_block_557(s); return;
    case Behaviour::BombsFromAbove: bombs_560(s); return;
    case Behaviour::LobbedBombsAndCrosses: core_561(s); return;
    case Behaviour::CrossBehindFirstGuard:
    case Behaviour::CrossBehindSecondGuard: guard_cross_562(s); return;
    // A behaviour with no case here does nothing.
    default: return;
    }
}

}  // namespace

void reset_stage4_part_statics() {
    // The target is used for the marker before it is first set in a run, so a leftover from an
    // earlier run would show. Any new value kept between calls belongs in this reset and in the
    // list below.
    for (Vec2& t : strike_target) t = Vec2{};
}

void append_stage4_part_statics(std::vector<float>& out) {
    // Adds six floats, x then y for EASY, NORMALY and HARD. Whoever reads them depends on this
    // order.
    for (const Vec2& t : strike_target) out.insert(out.end(), {t.x, t.y});
}

void run_part_script_stage4_easy(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    // The number after the behaviour function is the difficulty, and it has to match the row order
    // of TUNING. The three entry points differ in it and in passing their own address.
    run_part_script(run_part_script_stage4_easy, stage4_behaviour, 0, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage4_normal(int enemy_index, EnemyPart* part, const Vec2* parent_pos,
                                   const float* parent_angle) {
    run_part_script(run_part_script_stage4_normal, stage4_behaviour, 1, enemy_index, part, parent_pos, parent_angle);
}
void run_part_script_stage4_hard(int enemy_index, EnemyPart* part, const Vec2* parent_pos, const float* parent_angle) {
    run_part_script(run_part_script_stage4_hard, stage4_behaviour, 2, enemy_index, part, parent_pos, parent_angle);
}
