// The fixed tables of the sound pack and the music file: which entry each sound-effect
// id loads and with how many copies, and where each music track lies in "cvl5.dat".
// The game and the stand-in data generator both read them from here.
#pragma once

#include <cstdint>

struct SoundEffectEntry {
    const char* name;  // entry name as the game asks for it; the pack holds it upper-cased
    int32_t buffers;   // copies of the sample, so a sound can restart while it still plays
};

constexpr int SE_COUNT = 37;

// The sound-effect ids, by what is heard; each is the index of its row below.
enum SoundEffect : int {
    SE_COIN = 0,             // a coin is collected
    SE_LAUNCH = 1,           // a missile or rocket launches
    SE_NO_ROCKET = 2,        // a rocket asked for with none in stock
    SE_CANNON = 3,           // a cannon shot: a rocket detonates, a battery or the ground fires
    SE_ROCKET_GAINED = 4,    // the coins have bought one more rocket
    SE_CHARGED = 5,          // a charged launch is ready
    SE_PLAYER_SHOT = 6,      // the aircraft's guns
    SE_SHOT_HIT = 7,         // a shot hits a part
    SE_PLAYER_HIT = 8,       // the aircraft is hit
    SE_EXPLOSION = 9,        // a boss, a large enemy or a main part explodes
    SE_SPARE_EXPLOSION = 10, // loaded, but nothing asks for it
    SE_CRAWL = 11,           // the rumble of a crawling machine
    SE_ENGINE_HUM = 12,      // a large machine's engine hum
    SE_FLAME = 13,           // a gout of flame
    SE_SMALL_EXPLOSION = 14, // any other part or a missile explodes
    SE_ENEMY_FIRE = 15,      // an enemy shot or volley
    SE_MACHINE_GUN = 16,     // an enemy machine gun
    SE_HEAVY_LAUNCH = 17,    // a heavy missile leaves its launcher
    SE_GUNSHOT = 18,         // a single heavy gunshot
    SE_REWARD_CHIME = 19,    // an extra life, a star on the result screen
    SE_BONUS = 20,           // a bonus is awarded
    SE_MISSION_FAILED = 21,  // a mission fails
    SE_CHIME = 22,           // a conversation opens, the result screen's comment appears
    SE_PLAYER_ENGINE = 23,   // the aircraft's engine, while it is flown
    SE_CLIMB = 24,           // a machine climbs
    SE_SWOOP = 25,           // a machine swoops down
    SE_WINGS = 26,           // beating wings
    SE_WIND = 27,            // a gust of wind
    SE_STEAM = 28,           // machinery lets off steam
    SE_CRASH = 29,           // a heavy crash
    SE_MACHINERY = 30,       // heavy machinery wakes
    SE_BEEP = 31,            // the target-marker beep
    SE_TOGGLE = 32,          // a menu choice changes; the effect-volume sample
    SE_OPEN = 33,            // a menu or panel opens
    SE_CURSOR = 34,          // the menu cursor moves
    SE_CONFIRM = 35,         // a menu choice is confirmed
    SE_BACK = 36,            // a menu is left or a choice refused
};

inline constexpr SoundEffectEntry se_entries[SE_COUNT] = {
    {"coin.wav", 2},                 //  0
    {"sen_mi_misairu.wav", 2},       //  1
    {"A5_08260.wav", 1},             //  2
    {"sen_ge_taihou01.wav", 2},      //  3 a rocket detonates
    {"A5_05166.wav", 1},             //  4
    {"A5_01029.wav", 1},             //  5
    {"gun25.wav", 2},                //  6
    {"gunshot5.wav", 2},             //  7 a shot hits a part
    {"bom06.wav", 1},                //  8
    {"sen_ge_bom05.wav", 1},         //  9 explosion
    {"bom13_b.wav", 1},              // 10
    {"train.wav", 2},                // 11
    {"sen_mi_barukan.wav", 2},       // 12
    {"fire.wav", 2},                 // 13
    {"bom35.wav", 2},                // 14 explosion
    {"bullet-bys1.wav", 2},          // 15
    {"mg.wav", 2},                   // 16
    {"sen_ge_hasai02.wav", 1},       // 17
    {"gunshot4.wav", 3},             // 18
    {"decide2.wav", 1},              // 19
    {"decide12.wav", 1},             // 20 a bonus is awarded
    {"error2.wav", 1},               // 21 a mission fails
    {"decide1.wav", 1},              // 22 conversation chime
    {"masingun.wav", 2},             // 23
    {"nori_ge_baiku_run012.wav", 2}, // 24
    {"A5_11346S.wav", 3},            // 25
    {"ani_ge_tori_wing02.wav", 1},   // 26
    {"wind4.wav", 1},                // 27
    {"meka_ge_jouki01.wav", 1},      // 28
    {"dosya.wav", 1},                // 29
    {"sen_mi_robo_bato01.wav", 1},   // 30
    {"pi.wav", 2},                   // 31 target-marker beep
    {"A5_08247.wav", 1},             // 32 effect-volume preview
    {"page.wav", 2},                 // 33
    {"kaizan-switch15.wav", 2},      // 34
    {"decide2.wav", 2},              // 35 menu confirm (same entry as 19, a slot of its own)
    {"chu1.wav", 2},                 // 36 menu refuse
};

struct MusicEntry {
    uint32_t offset;  // bytes from the start of "cvl5.dat"
    uint32_t size;    // bytes; 0 for an empty entry
};

constexpr int MUSIC_ENTRY_COUNT = 25;

// The music ids, each the entry it plays (0: silence). Entries 8 to 10 are empty and
// entry 24 is a track that nothing asks for; they have no name.
enum MusicTrack : int {
    BGM_SILENCE = 0,
    BGM_TITLE = 1,              // the title menu and the replay browser
    BGM_STAGE_CLEARED = 2,      // played once on the result of a cleared stage
    BGM_OPENING = 3,
    BGM_RANKING = 4,
    BGM_STAGE_LOST = 5,         // played once on the result of a lost stage
    BGM_ENDING = 6,
    BGM_STAFF_ROLL = 7,
    BGM_STAGE1 = 11,
    BGM_STAGE1_BOSS = 12,
    BGM_STAGE2 = 13,
    BGM_STAGE2_BOSS = 14,
    BGM_STAGE3 = 15,
    BGM_STAGE3_BOSS = 16,
    BGM_STAGE5 = 17,            // the fifth stage's own music, after its mid-boss
    BGM_STAGE5_BOSS = 18,
    BGM_STAGE4 = 19,
    BGM_STAGE4_BOSS = 20,
    BGM_STAGE5_START = 21,      // the fifth stage starts with it, until the mid-boss comes
    BGM_STAGE5_LAST_ENEMY = 22, // the enemy after the final boss, on the story route
    BGM_STAGE5_MIDBOSS = 23,
};

// The tracks lie one after another, each followed by one byte that belongs to none.
// clang-format off
inline constexpr MusicEntry music_tracks[MUSIC_ENTRY_COUNT] = {
    {0, 0},               {0, 2137819},         {2137820, 182952},    {2320773, 763708},
    {3084482, 957917},    {4042400, 111147},    {4153548, 1080879},   {5234428, 684696},
    {5919125, 0},         {5919125, 0},         {5919125, 0},         {5919125, 4270894},
    {10190020, 3517712},  {13707733, 7406266},  {21114000, 3315830},  {24429831, 5744211},
    {30174043, 4036771},  {34210815, 3112899},  {37323715, 4776481},  {42100197, 4669824},
    {46770022, 4214040},  {50984063, 1475551},  {52459615, 5993474},  {58453090, 4334633},
    {62787724, 2017030},
};
// clang-format on

// Length of "cvl5.dat": the end of the last track and the byte after it.
constexpr uint32_t MUSIC_FILE_SIZE = 62787724u + 2017030u + 1u;
