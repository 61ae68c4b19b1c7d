// The last stage's mover: its move kinds, one function each, and the pieces they share.
// The switch on move_kind is in movers/stage5_mover.cpp.
#pragma once

#include "enemies/enemies.h"

namespace stage5_mover {

// max_hp := hp := points.
void give_hp(EnemyPart* p, int points);
// The shapes of roots first..last cleared.
void clear_shapes(Enemy& e, int first, int last);

// The banner (63 for a form, 64 for a death) at (320, 220), every bullet cancelled and
// the bonus 10 x (n x (f / 4 + 1) + base).
void form_bonus(int base);
void death_bonus(int base);
float distance(const Enemy& e, float tx, float ty);

// Regular enemies (true: the enemy stays).
bool reversing_fighter(int i);      // 403
bool backing_gunship(int i);        // 404
bool banking_fighter(int i);        // 405, 406
bool launching_fighter(int i);      // 407
bool diving_fighter(int i);         // 408
bool drifting_craft(int i);         // 430
bool aiming_climber(int i);         // 431, 432
bool wreck_433(int i);
bool straight_faller(int i);        // 440
bool wreck_441(int i);
bool curving_diver(int i);          // 460, 461
// Far, spinning, sinking and circling craft.
bool far_craft(int i);              // 481, 483
bool drifting_far_craft(int i);     // 482
bool spinning_craft(int i);         // 490, 491, 492
bool sinking_craft(int i);          // 495
bool circling_escort(int i);        // 990, 991, 993, 994
// The mid-stage boss.
bool midboss_entry(int i);          // 410, 415
bool midboss_form1(int i);          // 411
bool midboss_form2(int i);          // 412
bool midboss_form3(int i);          // 413
bool midboss_retreat(int i);        // 414
bool midboss_falling(int i);        // 419
bool midboss_wreck(int i);          // 417
// The battleship.
bool battleship(int i);             // 1001
bool battleship_wreck(int i);       // 1099
// The final boss.
bool final_climb(int i);            // 900
bool final_form1(int i);            // 901
bool final_form2(int i);            // 911
bool final_form3(int i);            // 912
bool final_away(int i);             // 913
bool final_last_form(int i);        // 915
bool final_hulk(int i);             // 920
bool final_wreck(int i);            // 921

}  // namespace stage5_mover
