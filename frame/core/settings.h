// Settings ("config.dat") and progress ("system\system.dat").
#pragma once

#include <cstddef>
#include <cstdint>

// In-memory form of "config.dat"; the file layout is written field by field
// (see config_to_bytes / config_from_bytes).
struct ConfigData {
    uint8_t full_screen = 0;
    uint8_t full_color_screen = 0;
    uint8_t full_color_texture = 0;
    uint8_t sound_off = 0;
    uint8_t spare = 0;
    uint8_t show_options_dialog = 0;
    uint8_t show_talks = 0;
    uint8_t reserved7 = 0;
    int16_t bgm_volume = 0;
    int16_t se_volume = 0;
    uint8_t reserved12[8] = {};
    int32_t pad_map[7] = {};
    uint8_t reserved48[36] = {};
    uint8_t extra_options = 0;
    uint8_t translucent_coins = 0;
    uint8_t suppress_messages = 0;
    uint8_t translucent_hud = 0;
    int32_t hit_area_display = 0;
};
constexpr size_t CONFIG_FILE_SIZE = 92;
constexpr size_t CONFIG_OLD_FILE_SIZE = 84;

struct SystemData {
    uint8_t ending_seen[30] = {};
    uint8_t ending_seen_round[30] = {};
    uint8_t reserved60[100] = {};
    uint8_t stage_cleared[60] = {};
    int32_t endings_reached = 0;
};
constexpr size_t SYSTEM_FILE_SIZE = 224;

extern ConfigData config;
extern SystemData system_data;

void config_defaults(ConfigData* c);
void config_to_bytes(const ConfigData& c, uint8_t out[CONFIG_FILE_SIZE]);
// Reads up to size bytes into a zeroed record (a short buffer fills only the front).
void config_from_bytes(const uint8_t* data, size_t size, ConfigData* c);
// The older 84-byte form: takes over the screen, sound, talk and Z/X/T pad settings into
// a zeroed record and asks for the options dialog again.
void config_from_old_bytes(const uint8_t data[CONFIG_OLD_FILE_SIZE], ConfigData* c);
// Keeps both volume steps inside 0..10 (they index an 11-entry table).
void clamp_config_volumes(ConfigData* c);
void system_to_bytes(const SystemData& s, uint8_t out[SYSTEM_FILE_SIZE]);
void system_from_bytes(const uint8_t* data, size_t size, SystemData* s);

// The "replay", "screen" and "system" folders beside the program, made where missing.
void make_game_folders();
// Reads "system\config.dat": a missing file gives the defaults, written at once; an
// 84-byte file of the old layout is converted and written back; one that cannot be read
// gives the defaults in memory only.
void load_config();
void save_config();
void load_system_data();
void save_system_data();
