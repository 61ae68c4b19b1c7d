// Visual effects: explosions, puffs, sparks, blasts, notices, banners and score numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/core/maths.h"

// The effect types, by what is seen. The multiplier notices and the notice band are
// stored as their quiet forms when the settings ask for fewer messages.
enum EffectType : int {
    EFFECT_SMALL_PUFF = 9,
    EFFECT_EXPLOSION = 10,
    EFFECT_ROCKET_TRAIL = 11,
    EFFECT_LARGE_PUFF = 12,
    EFFECT_TRAIL_PUFF = 13,          // the small puffs of a bullet's or a missile's trail
    EFFECT_EXHAUST_PUFF = 14,
    EFFECT_FRAGMENT = 16,            // a spinning fragment
    EFFECT_HIT_SPARK = 19,
    EFFECT_SMALL_ROCKET_BLAST = 20,  // the blast of a rocket, an attack area while it lasts
    EFFECT_LARGE_ROCKET_BLAST = 21,  // the blast of a charged rocket
    EFFECT_LARGE_ENEMY_BLAST = 22,   // a hazard area while it lasts
    EFFECT_ENEMY_BLAST = 23,         // a hazard area while it lasts
    EFFECT_BULLET_SPARKLE = 31,      // the sparkle of a cancelled bullet
    EFFECT_LEVEL2_NOTICE = 41,       // 41 to 47: the notices of multiplier levels 2 to 8
    EFFECT_LEVEL3_NOTICE = 42,
    EFFECT_LEVEL4_NOTICE = 43,
    EFFECT_LEVEL5_NOTICE = 44,
    EFFECT_LEVEL6_NOTICE = 45,
    EFFECT_LEVEL7_NOTICE = 46,
    EFFECT_LEVEL8_NOTICE = 47,
    EFFECT_MISSION_CLEAR_BANNER = 61,
    EFFECT_EXTRA_LIFE_BANNER = 62,
    EFFECT_FORM_BONUS_BANNER = 63,   // a boss form is over: the bonus paid
    EFFECT_BOSS_BONUS_BANNER = 64,   // a boss is beaten: the bonus paid
    EFFECT_MISSION_FAILED_BANNER = 65,
    EFFECT_NOTICE_BAND = 66,
    EFFECT_QUIET_NOTICE_BAND = 67,
    EFFECT_PLAYER_MARKER = 90,       // blinks on the aircraft and beeps
    EFFECT_SMALL_FLAME_CLOUD = 101,  // a drifting cloud of flame, a hazard area while it lasts
    EFFECT_SHRINKING_FLASH = 102,
    EFFECT_LARGE_FLAME_CLOUD = 103,
    EFFECT_QUIET_LEVEL2_NOTICE = 141,  // 141 to 147: the quiet notices, 100 above the others
    EFFECT_QUIET_LEVEL3_NOTICE = 142,
    EFFECT_QUIET_LEVEL4_NOTICE = 143,
    EFFECT_QUIET_LEVEL5_NOTICE = 144,
    EFFECT_QUIET_LEVEL6_NOTICE = 145,
    EFFECT_QUIET_LEVEL7_NOTICE = 146,
    EFFECT_QUIET_LEVEL8_NOTICE = 147,
    EFFECT_SCORE_NUMBER = 1000,      // and above: the score number type - 1000
};

struct Effect {
    int32_t frame = 0;
    int32_t type = 0;
    int32_t param = 0;
    int32_t layer = 0;
    float x = 0, y = 0;
    float angle = 0;
    float alpha = 0;
    float scale = 0;
};

extern std::vector<Effect> effects;

int spawn_effect(int type, const Vec2* pos, float angle, int param);
void update_effects();
void draw_effects(int layer);
