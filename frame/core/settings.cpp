// Settings ("config.dat"), progress ("system\system.dat") and the folders the game writes
// into.
#include "frame/core/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "frame/core/record_io.h"
#include "platform/luna.h"

ConfigData config = {};
SystemData system_data = {};

namespace {

constexpr const char* CONFIG_PATH = "config.dat";
constexpr const char* SYSTEM_PATH = "system\\system.dat";
constexpr int16_t MAX_VOLUME = 10;

// C is deduced as const when writing and as non-const when reading, so one list of offsets serves
// both directions.
template <class C, class V>
void config_layout(C& c, V&& field) {
    field(0, c.full_screen);
    field(1, c.full_color_screen);
    field(2, c.full_color_texture);
    field(3, c.sound_off);
    field(4, c.spare);
    field(5, c.show_options_dialog);
    field(6, c.show_talks);
    field(7, c.reserved7);
    field(8, c.bgm_volume);
    field(10, c.se_volume);
    field(12, c.reserved12);
    field(20, c.pad_map);
    field(48, c.reserved48);
    field(84, c.extra_options);
    field(85, c.translucent_coins);
    field(86, c.suppress_messages);
    field(87, c.translucent_hud);
    field(88, c.hit_area_display);
}
// These checks tie each array's size to the offset that follows it: 20 + 28 = 48, then 48 + 36 =
// 84. Resizing an array without moving the later fields stops the build.
static_assert(20 + sizeof(ConfigData::pad_map) == 48);
static_assert(48 + sizeof(ConfigData::reserved48) == CONFIG_OLD_FILE_SIZE);
static_assert(88 + sizeof(ConfigData::hit_area_display) == CONFIG_FILE_SIZE);

template <class S, class V>
void system_layout(S& s, V&& field) {
    field(0, s.ending_seen);
    field(30, s.ending_seen_round);
    field(60, s.reserved60);
    field(160, s.stage_cleared);
    field(220, s.endings_reached);
}
static_assert(30 + sizeof(SystemData::ending_seen_round) == 60);
static_assert(60 + sizeof(SystemData::reserved60) == 160);
static_assert(160 + sizeof(SystemData::stage_cleared) == 220);
static_assert(220 + sizeof(SystemData::endings_reached) == SYSTEM_FILE_SIZE);

}  // namespace

void make_game_folders() {
    static constexpr const char* FOLDERS[3] = {"replay", "screen", "system"};
    for (const char* folder : FOLDERS) {
        char path[1024];
        std::snprintf(path, sizeof path, "%s\\%s", GetModuleDirectory(), folder);
        // The result is ignored, since the call also fails when the folder already exists.
        CreateDirectoryA(LunaPath(path).c_str(), nullptr);
    }
}

void load_config() {
    uint8_t bytes[CONFIG_FILE_SIZE] = {};
    size_t got = 0;
    const RecordRead read = read_record_file(CONFIG_PATH, bytes, CONFIG_FILE_SIZE, &got);
    if (read != RecordRead::Read) {
        // The defaults must be in the global before save_config, which writes whatever the global
        // holds.
        config_defaults(&config);
        if (read == RecordRead::Missing) save_config();
        return;
    }
    // Asked for 92 bytes, a file gives exactly 84 only when it is 84 bytes long.
    if (got == CONFIG_OLD_FILE_SIZE) {
        // Only this path and the missing-file path write back; a file in the current layout is
        // loaded without being rewritten.
        config_from_old_bytes(bytes, &config);
        clamp_config_volumes(&config);
        save_config();
        return;
    }
    // Other lengths are accepted too. A 10-byte file supplies everything up to bgm_volume, and the
    // fields after it become zero.
    config_from_bytes(bytes, got, &config);
    clamp_config_volumes(&config);
}

void config_defaults(ConfigData* c) {
    *c = ConfigData{};
    c->full_screen = 1;
    c->full_color_screen = 1;
    c->full_color_texture = 1;
    c->show_options_dialog = 1;
    c->show_talks = 1;
    c->bgm_volume = MAX_VOLUME;
    c->se_volume = MAX_VOLUME;
    // Entries follow the pad_map order, in which 0 is Z, 1 is X and 6 is T.
    static constexpr int32_t DEFAULT_PAD_MAP[7] = {0, 1, 0, 0, 0, 0, 7};
    std::copy(std::begin(DEFAULT_PAD_MAP), std::end(DEFAULT_PAD_MAP), c->pad_map);
}

void config_to_bytes(const ConfigData& c, uint8_t out[CONFIG_FILE_SIZE]) { config_layout(c, LayoutWriter{out}); }

void config_from_bytes(const uint8_t* data, size_t size, ConfigData* c) {
    uint8_t bytes[CONFIG_FILE_SIZE] = {};
    // The size test keeps memcpy from being called with a null pointer for empty input, and the
    // minimum drops bytes beyond the record.
    if (size > 0) std::memcpy(bytes, data, std::min(size, CONFIG_FILE_SIZE));
    config_layout(*c, LayoutReader{bytes});
}

void config_from_old_bytes(const uint8_t data[CONFIG_OLD_FILE_SIZE], ConfigData* c) {
    ConfigData old;
    // The old form is read through the current layout, so its fields sit at the same offsets;
    // those from offset 84 on come out as zero.
    config_from_bytes(data, CONFIG_OLD_FILE_SIZE, &old);
    *c = ConfigData{};
    c->full_screen = old.full_screen;
    c->full_color_screen = old.full_color_screen;
    c->full_color_texture = old.full_color_texture;
    c->sound_off = old.sound_off;
    c->spare = old.spare;
    c->show_talks = old.show_talks;
    c->bgm_volume = old.bgm_volume;
    c->se_volume = old.se_volume;
    // Entries 2 to 5 are not taken over and stay zero from the reset above.
    c->pad_map[0] = old.pad_map[0];  // Z
    c->pad_map[1] = old.pad_map[1];  // X
    c->pad_map[6] = old.pad_map[6];  // T
    c->show_options_dialog = 1;
}

void clamp_config_volumes(ConfigData* c) {
    // The file can hold any 16-bit value: 300 becomes 10 and -1 becomes 0. The explicit type is
    // needed because the literal 0 is an int, which would not match the other arguments.
    c->bgm_volume = std::clamp<int16_t>(c->bgm_volume, 0, MAX_VOLUME);
    c->se_volume = std::clamp<int16_t>(c->se_volume, 0, MAX_VOLUME);
}

void system_to_bytes(const SystemData& s, uint8_t out[SYSTEM_FILE_SIZE]) { system_layout(s, LayoutWriter{out}); }

void system_from_bytes(const uint8_t* data, size_t size, SystemData* s) {
    uint8_t bytes[SYSTEM_FILE_SIZE] = {};
    if (size > 0) std::memcpy(bytes, data, std::min(size, SYSTEM_FILE_SIZE));
    system_layout(*s, LayoutReader{bytes});
}

void save_config() {
    // No initial value is needed, because the layout fills all 92 bytes without a gap.
    uint8_t bytes[CONFIG_FILE_SIZE];
    config_to_bytes(config, bytes);
    // A failed or refused write is not reported; the settings in memory stay as they are.
    write_record_file(CONFIG_PATH, bytes, CONFIG_FILE_SIZE);
}

void load_system_data() {
    uint8_t bytes[SYSTEM_FILE_SIZE] = {};
    size_t got = 0;
    const RecordRead read = read_record_file(SYSTEM_PATH, bytes, SYSTEM_FILE_SIZE, &got);
    if (read == RecordRead::Read) {
        system_from_bytes(bytes, got, &system_data);
        return;
    }
    // Clears earlier progress before the save below, which writes this global. An unreadable file
    // also ends with empty progress in memory, but nothing is written.
    system_data = SystemData{};
    if (read == RecordRead::Missing) save_system_data();
}

void save_system_data() {
    uint8_t bytes[SYSTEM_FILE_SIZE];
    // The fields cover all 224 bytes, the last four being endings_reached at offset 220.
    system_to_bytes(system_data, bytes);
    write_record_file(SYSTEM_PATH, bytes, SYSTEM_FILE_SIZE);
}
