// The last stage's part scripts: the pieces the behaviours share and the behaviour
// groups, each run from the one switch in parts/stage5_parts.cpp.
#pragma once

#include "parts/part_scripts.h"
#include "parts/stage5_constants.h"
#include "sound/sound.h"

namespace stage5 {

inline const Constants& constants_of(const PartCall& c) { return CONSTANTS[c.difficulty]; }
inline bool every(int timer, int n) { return timer % n == 0; }

// A position with scroll_x added to its x.
Vec2 shifted(Vec2 p);
// is_outside_field on the shifted world position.
bool outside_shifted(const PartCall& c);
// The root part in a slot of the part's enemy; null for an empty slot.
EnemyPart* root_of(const PartCall& c, int slot);
// Marks the part with a target marker of its graphic.
void mark(EnemyPart* part);

// An enemy bullet of the type's shape preset, drawn along its heading.
void bullet(int type, Vec2 at, float heading, float speed);

// A missile of the standard shapes: the box 12 x 10 against attacks, the circle 5 against
// the player.
MissileTemplate standard_missile(MissileKind kind, int hp, int power, float speed);

struct HeavyLaunch {
    MissileTemplate missile;
    float ring_a, ring_b;   // smoke ring radii along and across the heading
    int fan;                // explosions
    float fan_spread;
};
// The heavy launch: the missile, sound 17, the ring of eight puffs and the explosion fan.
void heavy_launch(const HeavyLaunch& h, Vec2 at, float heading);

// The behaviours, one function each (the switch is in parts/stage5_parts.cpp).
// Wreck smoke of this stage.
void smoke_behind(const PartCall& c);     // 14
void smoke_wide(const PartCall& c);       // 15
// Regular enemies.
void gunship_launcher(const PartCall& c); // 200
void gunship_core(const PartCall& c);     // 201
void gunship_twins(const PartCall& c);    // 202
void aimed_sheaf(const PartCall& c);      // 401
void back_missile_fan(const PartCall& c); // 402
void falling_stream(const PartCall& c);   // 405
void turning_shots(const PartCall& c);    // 406
void upper_shots(const PartCall& c);      // 430
void ring_groups(const PartCall& c);      // 431
void side_stream(const PartCall& c);      // 435
void aimed_stream(const PartCall& c);     // 436
void craft_turret(const PartCall& c);     // 960
// The mid-stage boss.
void missile_rain(const PartCall& c);     // 410
void form1_weak_point(const PartCall& c); // 411
void form1_pod(const PartCall& c);        // 412
void form2_weak_point(const PartCall& c); // 414
void form2_pod(const PartCall& c);        // 415
void form3_cross(const PartCall& c);      // 416
void form3_gun(const PartCall& c);        // 417, 418
void side_gun(const PartCall& c);         // 420, 421
// The battleship.
void turret(const PartCall& c);           // 1001
void hull_section(const PartCall& c);     // 1003
void row_gun(const PartCall& c);          // 1004
void arc_turret(const PartCall& c);       // 1010
void burst_launcher(const PartCall& c);   // 1020
void top_row_gun(const PartCall& c);      // 1021
void last_stand(const PartCall& c);       // 1100
// The final boss.
void ellipse_streams(const PartCall& c);  // 901
void widening_triples(const PartCall& c); // 902
void missiles_across(const PartCall& c);  // 903
void form1_weak(const PartCall& c);       // 910
void missile_spray(const PartCall& c);    // 931
void turning_cross(const PartCall& c);    // 932
void aimed_triples(const PartCall& c);    // 933
void last_core(const PartCall& c);        // 951
void last_armour(const PartCall& c);      // 952

// The stored headings of the mid-boss's side guns (420, 421), per difficulty.
extern float side_gun_heading[3][2];

}  // namespace stage5
