// Entry functions of the fuzz targets (see fuzz_entries.h).
//
// Every entry leaves the game's state as it found it (the settings, progress and ranking
// records, the current folder; the sound device once fuzz_release has run), so the test
// suite can run them among its other tests. Files go to a scratch folder of the process's own, on /dev/shm where
// there is one (the loads write through fsync, which costs nothing there).
#include "tests/fuzz/fuzz_entries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "frame/core/settings.h"
#include "frame/scene.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "frontend/screens.h"
#include "platform/archive.h"
#include "platform/luna_test.h"
#include "platform/sound_device.h"
#include "play/game.h"
#include "play/objects/play_state.h"
#include "play/objects/player.h"
#include "play/stage_table.h"
#include "sound/sound.h"
#include "sound/sound_pack.h"

namespace {

bool g_sound_open = false;
const SoundDevice* g_device_before = nullptr;

void check(bool ok, const char* what) {
    if (!ok) throw FuzzCheckFailure(what);
}

const std::string& scratch_folder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        std::string pattern = base + "/corvel_fuzz_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back(0);
        if (!::mkdtemp(buf.data())) throw FuzzCheckFailure("cannot make a scratch folder");
        std::string made = buf.data();
        ::mkdir((made + "/system").c_str(), 0755);
        static std::string removed_at_exit;
        removed_at_exit = made;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed_at_exit, ignored);
        });
        return made;
    }();
    return folder;
}

// The scratch folder as the current folder while it lives (the game names its files
// relative to the program's folder).
class InScratchFolder {
public:
    InScratchFolder() : old_(std::filesystem::current_path()) { std::filesystem::current_path(scratch_folder()); }
    ~InScratchFolder() { std::filesystem::current_path(old_); }
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;

private:
    std::filesystem::path old_;
};

// Puts a global record back as it was when the keeper goes.
template <class T>
class Keep {
public:
    explicit Keep(T& value) : value_(value), saved_(value) {}
    ~Keep() { value_ = saved_; }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    T& value_;
    T saved_;
};

void write_file(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    check(f != nullptr, "the scratch file opens");
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    check(std::fclose(f) == 0 && ok, "the scratch file is written");
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    std::fclose(f);
    return bytes;
}

// A record read from `size` bytes holds those bytes, and zeros after them.
bool holds_prefix(const uint8_t* record, size_t record_size, const uint8_t* data, size_t size) {
    const size_t n = std::min(size, record_size);
    return (n == 0 || std::memcmp(record, data, n) == 0) &&
           std::all_of(record + n, record + record_size, [](uint8_t b) { return b == 0; });
}

bool same_config(const ConfigData& a, const ConfigData& b) {
    uint8_t x[CONFIG_FILE_SIZE], y[CONFIG_FILE_SIZE];
    config_to_bytes(a, x);
    config_to_bytes(b, y);
    return std::memcmp(x, y, CONFIG_FILE_SIZE) == 0;
}

bool same_ranking(const RankingData& a, const RankingData& b) {
    uint8_t x[RANKING_FILE_SIZE], y[RANKING_FILE_SIZE];
    ranking_to_bytes(a, x);
    ranking_to_bytes(b, y);
    return std::memcmp(x, y, RANKING_FILE_SIZE) == 0;
}

// Update passes of a loaded replay that the replay entry plays: enough to run the stage
// load, the first formations and the extra-life rule on the file's numbers, few enough
// to keep the corpus replay of the test suite quick.
constexpr int REPLAY_PLAY_PASSES = 300;

// Plays the last stage listed entry 0 holds (the one with the most banked in front of
// it) as the browser starts it, headless and not drawn, for REPLAY_PLAY_PASSES passes or
// until the stage ends.
void play_listed_replay() {
    int stage = STAGE_COUNT - 1;
    while (stage >= 0 && !replay_list[0].present[stage]) --stage;
    if (stage < 0) return;
    Keep<PlayerState> keep_player(players[0]);
    Keep<int32_t> keep_scene(scene), keep_previous(previous_scene), keep_continues(continues);
    Keep<uint8_t> keep_first(scene_first_frame);
    LunaInitHeadless({LunaDrawMode::Null});
    check(begin_replay_playback(0, stage), "replay: a listed stage plays");
    continues = 3;
    scene = SCENE_GAME;
    scene_first_frame = 1;
    for (int pass = 0; pass < REPLAY_PLAY_PASSES && scene == SCENE_GAME; ++pass) {
        MainLoop();
        run_game_frame();
    }
    release_stage_pictures();
    LunaShutdownHeadless();
}

}  // namespace

int fuzz_config(const uint8_t* data, size_t size) {
    Keep<ConfigData> keep_config(config);
    Keep<SystemData> keep_system(system_data);
    Keep<RankingData> keep_ranking(ranking_data);

    ConfigData read;
    config_from_bytes(data, size, &read);
    uint8_t bytes[CONFIG_FILE_SIZE];
    config_to_bytes(read, bytes);
    check(holds_prefix(bytes, CONFIG_FILE_SIZE, data, size), "config: the record holds the bytes read");
    if (size >= CONFIG_OLD_FILE_SIZE) {
        ConfigData old;
        config_from_old_bytes(data, &old);
        check(old.show_options_dialog == 1, "config: the older form asks for the options dialog");
    }

    InScratchFolder here;
    write_file("config.dat", data, size);
    load_settings();
    for (int16_t volume : {config.bgm_volume, config.se_volume})
        check(volume >= 0 && volume <= 10, "config: volumes are inside 0..10 after loading");
    // The next start reads the same settings from what this one left behind.
    const std::vector<uint8_t> left = read_file("config.dat");
    check(left.size() == size || left.size() == CONFIG_FILE_SIZE, "config: the file is kept or rewritten whole");
    ConfigData next;
    config_from_bytes(left.data(), left.size(), &next);
    clamp_config_volumes(&next);
    if (left.size() != CONFIG_OLD_FILE_SIZE)
        check(same_config(next, config), "config: a second start reads the same settings");
    std::remove("config.dat");
    return 0;
}

int fuzz_system(const uint8_t* data, size_t size) {
    Keep<SystemData> keep_system(system_data);

    SystemData read;
    system_from_bytes(data, size, &read);
    uint8_t bytes[SYSTEM_FILE_SIZE];
    system_to_bytes(read, bytes);
    check(holds_prefix(bytes, SYSTEM_FILE_SIZE, data, size), "system: the record holds the bytes read");

    InScratchFolder here;
    write_file("system/system.dat", data, size);
    system_data = SystemData{};
    system_data.endings_reached = 12345;  // whatever the load does not set would show
    load_system_data();
    system_to_bytes(system_data, bytes);
    check(holds_prefix(bytes, SYSTEM_FILE_SIZE, data, size), "system: the load holds the bytes of the file");
    std::remove("system/system.dat");
    return 0;
}

int fuzz_ranking(const uint8_t* data, size_t size) {
    Keep<RankingData> keep_ranking(ranking_data);

    RankingData defaults;
    ranking_defaults(&defaults);
    RankingData read = defaults;
    ranking_from_bytes(data, size, &read);
    // Byte for byte what the file says over the defaults, but names that point outside
    // the name alphabet, which read as a space.
    uint8_t expected[RANKING_FILE_SIZE], got[RANKING_FILE_SIZE];
    ranking_to_bytes(defaults, expected);
    if (size > 0) std::memcpy(expected, data, std::min(size, RANKING_FILE_SIZE));
    ranking_to_bytes(read, got);
    constexpr size_t NAME_BYTES = sizeof(RankingData::name);
    check(std::memcmp(got + NAME_BYTES, expected + NAME_BYTES, RANKING_FILE_SIZE - NAME_BYTES) == 0,
          "ranking: scores come from the file over the defaults");
    for (size_t at = 0; at < NAME_BYTES; at += 4) {
        int32_t want, have;
        std::memcpy(&want, expected + at, 4);
        std::memcpy(&have, got + at, 4);
        const bool in_alphabet = want >= 0 && want < NAME_ALPHABET_SIZE;
        check(have == (in_alphabet ? want : NAME_INDEX_SPACE), "ranking: names stay inside the name alphabet");
    }

    InScratchFolder here;
    write_file("system/ranking.dat", data, size);
    ranking_data = defaults;
    load_ranking();
    check(same_ranking(ranking_data, read), "ranking: the load reads the file as the reader does");
    std::remove("system/ranking.dat");
    return 0;
}

int fuzz_sound_pack(const uint8_t* data, size_t size) {
    // The record search, for every name the game asks for and the pack's first one.
    std::vector<std::string> names;
    for (const SoundEffectEntry& e : se_entries) {
        std::string name = e.name;
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    if (size > 4) {
        const char* first = reinterpret_cast<const char*>(data + 4);
        names.emplace_back(first, strnlen(first, std::min<size_t>(size - 4, SOUND_PACK_NAME_BYTES)));
    }
    FILE* pack = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::tmpfile();
    check(pack != nullptr, "sound pack: the input opens as a file");
    for (const std::string& name : names) {
        SoundPackSample sample;
        if (read_sound_pack_entry(pack, name.c_str(), &sample))
            check(sample.data.size() + 27 + name.size() <= size, "sound pack: a sample lies inside the pack");
    }
    std::fclose(pack);

    // The game's load of all its effects into the real device, played once each. The
    // device stays open from one input to the next (closing it waits for the mixer).
    write_file(scratch_folder() + "/cvl6.dat", data, size);
    if (!g_sound_open) {
        g_device_before = sound_device;
        sound_device = &mixer_sound_device;
        g_sound_open = true;
    }
    init_sound();
    load_sound_effects_from(scratch_folder().c_str());
    for (int id = 0; id < SE_COUNT; ++id) play_se(id);
    reset_se_frame_flags();
    apply_se_volume_all();
    for (int32_t& slot : se_slots) {
        free_sound_slot(slot);
        slot = -1;
    }
    return 0;
}

int fuzz_replay(const uint8_t* data, size_t size) {
    Keep<ReplayHeader> keep_header(replay_header);
    Keep<std::vector<ReplayHeader>> keep_list(replay_list);
    Keep<std::vector<std::string>> keep_paths(replay_paths);
    Keep<ReplaySession> keep_session(replay_session);
    Keep<StoryFlags> keep_flags(story_flags);
    Keep<int32_t> keep_difficulty(difficulty), keep_game_mode(game_mode), keep_play_mode(play_mode),
        keep_stage(stage_index), keep_banked(players[0].banked_score);
    const uint32_t rand_state = RandState();

    ReplayHeader header;
    ReplaySession session;
    const bool valid = parse_replay(data, size, &header, &session);
    if (valid) {
        size_t words = 0;
        for (int i = 0; i < REPLAY_SEGMENTS; ++i) {
            check(session.inputs[i].size() == size_t(header.word_count[i]),
                  "replay: each segment has its counted words");
            words += session.inputs[i].size();
        }
        const size_t used = REPLAY_HEADER_SIZE + 2 * words;
        check(used <= size, "replay: the words lie inside the file");
        // Written again, the header and the words come back byte for byte.
        const std::vector<uint8_t> again = encode_replay(header, session, std::tm{});
        check(again.size() >= used && std::memcmp(again.data(), data, used) == 0,
              "replay: written again it is the same");
    }

    // The same bytes as a file of the browser's folder and as the demonstration.
    InScratchFolder here;
    ::mkdir("replay", 0755);
    write_file("replay/corvel000.rpl", data, size);
    write_file("demo.rpl", data, size);
    scan_replays();
    check(replay_list.size() == (valid ? 1u : 0u), "replay: the browser lists exactly the valid files");
    if (valid) {
        check(load_replay(0), "replay: a listed file loads");
        for (int i = 0; i < REPLAY_SEGMENTS; ++i)
            check(replay_session.inputs[i] == session.inputs[i], "replay: the load reads the words the parser reads");
        play_listed_replay();
    }
    ReplayHeader read_header;
    ReplaySession read_session;
    check(read_replay_file("replay\\corvel000.rpl", &read_header, &read_session) == valid,
          "replay: the file reader accepts what the parser accepts");
    load_demo_replay();
    std::remove("replay/corvel000.rpl");
    std::remove("demo.rpl");
    SetRandState(rand_state);
    return 0;
}

int fuzz_archive(const uint8_t* data, size_t size) {
    const std::string path = scratch_folder() + "/archive.dat";
    write_file(path, data, size);
    const std::vector<std::string> listed = list_archive(path);
    std::vector<std::string> names = listed;
    for (const char* name : {"black", "side", ""}) names.push_back(name);
    for (const std::string& name : names) {
        const auto in_memory = find_archive_entry(data, size, name);
        const auto from_file = read_archive_entry(path, name);
        check(in_memory == from_file, "archive: the memory and file readers agree");
        const auto head = read_archive_entry(path, name, 64);
        check(head.has_value() == from_file.has_value(), "archive: a short read finds what a whole one finds");
        if (head) {
            check(head->size() == std::min<size_t>(64, from_file->size()) &&
                      std::equal(head->begin(), head->end(), from_file->begin()),
                  "archive: a short read is the start of the picture");
            int w = 0, h = 0;
            if (png_dimensions(head->data(), head->size(), &w, &h))
                check(w > 0 && h > 0, "archive: sizes are positive");
        }
    }
    for (const std::string& name : listed)
        check(find_archive_entry(data, size, name).has_value(), "archive: listed names are found");
    std::remove(path.c_str());
    list_archive(path);  // forgets the index kept for the path
    return 0;
}

int fuzz_png(const uint8_t* data, size_t size) {
    const std::string path = scratch_folder() + "/picture.dat";
    const std::vector<uint8_t> png(data, data + size);
    check(write_archive(path, {{"pic", png}}), "png: the archive is written");
    int png_w = 0, png_h = 0;
    const bool has_size = png_dimensions(data, size, &png_w, &png_h);

    LunaInitHeadless({LunaDrawMode::Software});
    for (int alpha : {0, 1}) {
        Texture* t = CreateTextureFromArchive(path.c_str(), "pic", alpha, nullptr);
        if (t->Loaded()) {
            check(has_size && t->Width() == png_w && t->Height() == png_h,
                  "png: a decoded picture has its header's size");
            check(t->Width() <= 4096 && t->Height() <= 4096, "png: oversized pictures are refused");
            const LunaRect whole{0, 0, float(t->Width()), float(t->Height())};
            t->Draw({10, 10, 90, 90}, 0, whole, 0xFFFFFFFF, BLEND_ALPHA);
            t->DrawRotate({100, 100, 180, 160}, 0, {-2, -2, whole.right + 2, whole.bottom + 2}, 9000, 0x80FF8040,
                          BLEND_ADD);
            Model* plane = CreatePlaneModel(50, 40, 1, 1, 2, nullptr);
            plane->SetTexture(0, t, 0, 0);
            plane->SetPosition(0, 0, 100);
            plane->SetTextureOffsetU(0.3f);
            plane->Render();
            plane->Release();
        }
        t->Release();
    }
    Surface* s = CreateSurfaceFromArchive(path.c_str(), "pic", 1, nullptr);
    s->Blit(-3, 5, 0, 0, s->Width() + 1, s->Height());
    s->Release();
    Present();
    LunaSetDrawMode(LunaDrawMode::Null);
    Texture* sized = CreateTextureFromArchive(path.c_str(), "pic", 1, nullptr);
    check(sized->Loaded() == has_size && sized->Width() == png_w, "png: without pixels the size comes from the header");
    sized->Release();
    LunaShutdownHeadless();

    std::remove(path.c_str());
    list_archive(path);
    return 0;
}

void fuzz_release() {
    fuzz_release_music();
    if (!g_sound_open) return;
    release_sound();
    sound_device = g_device_before;
    g_sound_open = false;
}

const std::string& fuzz_scratch_folder() { return scratch_folder(); }

void fuzz_write_file(const std::string& path, const uint8_t* data, size_t size) { write_file(path, data, size); }

std::vector<uint8_t> fuzz_read_file(const std::string& path) { return read_file(path); }

const std::vector<FuzzTarget>& fuzz_targets() {
    static const std::vector<FuzzTarget> targets = {
        {"config", fuzz_config},   {"system", fuzz_system}, {"ranking", fuzz_ranking}, {"sound_pack", fuzz_sound_pack},
        {"archive", fuzz_archive}, {"png", fuzz_png},       {"replay", fuzz_replay},   {"music", fuzz_music},
    };
    return targets;
}
