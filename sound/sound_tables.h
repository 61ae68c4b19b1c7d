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

// The tracks lie one after another, each followed by one byte that belongs to none.
inline constexpr MusicEntry music_tracks[MUSIC_ENTRY_COUNT] = {
    {0, 0},               {0, 2137819},         {2137820, 182952},    {2320773, 763708},
    {3084482, 957917},    {4042400, 111147},    {4153548, 1080879},   {5234428, 684696},
    {5919125, 0},         {5919125, 0},         {5919125, 0},         {5919125, 4270894},
    {10190020, 3517712},  {13707733, 7406266},  {21114000, 3315830},  {24429831, 5744211},
    {30174043, 4036771},  {34210815, 3112899},  {37323715, 4776481},  {42100197, 4669824},
    {46770022, 4214040},  {50984063, 1475551},  {52459615, 5993474},  {58453090, 4334633},
    {62787724, 2017030},
};

// Length of "cvl5.dat": the end of the last track and the byte after it.
constexpr uint32_t MUSIC_FILE_SIZE = 62787724u + 2017030u + 1u;
