// The part scripts of stage index 2, split over two files: the regular enemies
// (stage3_parts.cpp) and the bosses (stage3_boss_parts.cpp). What both halves share.
#pragma once

#include "parts/part_scripts.h"
#include "parts/stage3_constants.h"

namespace stage3 {

const Tuning& tuning(const PartCall& call);
float parent_angle(const PartCall& call);

// angle_to_player from p shifted by scroll_x (the bullet still starts at p).
float scrolled_aim_from(const Vec2& p);
// The muzzle W + rot(ox, oy; heading).
Vec2 muzzle_at(const PartCall& call, float ox, float oy, float heading);
// One bullet heading `direction` (also its angle), with the shape its type carries:
// 101 and 390 the box, 102 and 103 the small circle, 104 the large one.
void shot(int type, const Vec2& at, float direction, float speed);
// The same with a given shape preset.
void shot_preset(int type, const Vec2& at, float direction, float speed, int preset);
// The machine gun, once the enemy fire sound has been quiet for n frames: the gate
// reads the fire sound's stamp, and the stamp written is the machine gun's.
void machine_gun_after_fire(int n);
// The part twitches sideways by s every five frames of clock c, out of step between
// the two parities of enemy index.
void shake(const PartCall& call, float s, int c);
// The part's own angle turns toward the player (scrolled aim) by at most step.
void turn_to_player_scrolled(const PartCall& call, float step);
// Collidable test: true when the behaviour does nothing this frame.
bool not_collidable(const PartCall& call);
// The part in root slot k of the part's enemy has this state (an empty slot never has).
bool root_state_is(const PartCall& call, int slot, int state);

// Shared patterns.
// Bullets of type 102 from `from` that reach an ellipse around the point 200 pixels
// along heading a.
void ellipse_burst(const Vec2& from, float a, const Ellipse& e);
// The rotating star of n bullets from W + rot(-10, 0).
void rotating_star(const PartCall& call, const Star& star, float speed);
// The missile of kind 390 that drifts on a random heading.
void drifting_missile(const Vec2& at);
// Ten type-103 bullets on random headings around wa (HARD launchers).
void scatter_ten(const Vec2& at, float wa);
// The missile of kind 104 at W + rot(30, 0) heading wa, then sound 1.
void heavy_launch(const PartCall& call, float speed);

// Cases of the bosses (stage3_boss_parts.cpp); true when the behaviour was one of them.
bool run_boss_behaviour(const PartCall& call);

}  // namespace stage3
