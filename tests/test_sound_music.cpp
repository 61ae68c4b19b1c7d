// The music player seen through a recording music library: the first request, the
// 100-frame fade, silence, restarts, play-once ids and the ids that name no track. Then
// the real library: the stand-in tracks, failed loads, and the check every track passes
// before the decoder sees it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fifo_support.h"
#include "frame/core/settings.h"
#include "fresh_start_fixture.h"
#include "platform/luna_test.h"
#include "platform/shared/sound_output.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "test_sound_fakes.h"

namespace {

using C = AyameCall;

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        fake_ayame_state = FakeAyameState{};
        config.sound_off = 0;
        config.bgm_volume = 10;
        ayame = AyameFunctions{};
        ayame.Ayame_CreateInstanceFromFileEx = fake_create_instance;
        reset_music_player();
        music_loaded = true;
    }
    void TearDown() override {
        if (music_instance) music_instance->vtbl->Release(music_instance);
        music_instance = nullptr;
        EXPECT_EQ(fake_ayame_state.alive, 0);
        music_loaded = false;
        ayame = AyameFunctions{};
    }
    // Runs n frames and returns the library calls they made.
    std::vector<AyameCall> frames(int n) {
        fake_ayame_state.calls.clear();
        for (int i = 0; i < n; ++i) update_bgm();
        return fake_ayame_state.calls;
    }
    static AyameCall created(int instance, int entry) {
        return {C::Create, instance, music_tracks[entry].offset, music_tracks[entry].size};
    }
    static AyameCall volume(int instance, float v) { return {C::SetVolume, instance, 0, 0, v}; }
    static AyameCall loop(int instance) { return {C::PlayLoop, instance, -1, 0}; }
    // The volumes of n frames of fading from full.
    static std::vector<AyameCall> fade(int instance, int n) {
        std::vector<AyameCall> out;
        for (int i = 1; i <= n; ++i) out.push_back(volume(instance, 100.0f - static_cast<float>(i)));
        return out;
    }
    static std::vector<AyameCall> join(std::vector<AyameCall> a, const std::vector<AyameCall>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(Music, FirstRequestPlaysAtOnceAndTheSameIdDoesNothing) {
    request_bgm(11);
    EXPECT_EQ(frames(1), (std::vector<AyameCall>{created(1, 11), loop(1), volume(1, 100.0f)}));
    EXPECT_EQ(current_bgm, 11);
    request_bgm(11);
    EXPECT_TRUE(frames(50).empty());
}

TEST_F(Music, ChangeFadesOverOneHundredFramesThenStartsTheNewTrackAtFullVolume) {
    request_bgm(11);
    frames(1);
    request_bgm(13);
    const std::vector<AyameCall> expected =
        join(fade(1, 99), {{C::Release, 1}, created(2, 13), loop(2), volume(2, 100.0f)});
    EXPECT_EQ(frames(100), expected);
    EXPECT_EQ(current_bgm, 13);
    EXPECT_TRUE(frames(10).empty());
}

TEST_F(Music, SilenceFadesToZeroAndKeepsTheInstance) {
    request_bgm(15);
    frames(1);
    request_bgm(0);
    EXPECT_EQ(frames(100), join(fade(1, 99), {volume(1, 0.0f)}));
    EXPECT_EQ(current_bgm, 0);
    EXPECT_NE(music_instance, nullptr);
    EXPECT_TRUE(frames(10).empty());
    // The next track replaces the silent one at once: the fade is already at 0.
    request_bgm(19);
    EXPECT_EQ(frames(1), (std::vector<AyameCall>{{C::Release, 1}, created(2, 19), loop(2), volume(2, 100.0f)}));
}

TEST_F(Music, SilenceThenTheSameIdLetsTheFadeEndAndRestartsTheTrack) {
    request_bgm(21);
    frames(1);
    request_bgm(0);
    EXPECT_EQ(frames(30), fade(1, 30));
    request_bgm(21);
    std::vector<AyameCall> rest;
    for (int i = 31; i <= 99; ++i) rest.push_back(volume(1, 100.0f - static_cast<float>(i)));
    EXPECT_EQ(frames(70), join(rest, {{C::Release, 1}, created(2, 21), loop(2), volume(2, 100.0f)}));
}

TEST_F(Music, OnlyTheLastRequestOfAFrameCounts) {
    request_bgm(11);
    request_bgm(0);
    request_bgm(13);
    EXPECT_EQ(frames(1), (std::vector<AyameCall>{created(1, 13), loop(1), volume(1, 100.0f)}));
    request_bgm(15);
    request_bgm(13);  // taken back in the same frame: nothing changes
    EXPECT_TRUE(frames(5).empty());
}

TEST_F(Music, IdsFromOneThousandPlayOnce) {
    request_bgm(1003);
    EXPECT_EQ(frames(1), (std::vector<AyameCall>{created(1, 3), {C::Play, 1, 0, 0}, volume(1, 100.0f)}));
    EXPECT_TRUE(frames(200).empty());  // never restarted
}

TEST_F(Music, IdsThatNameNoTrackPlayNothingButCountAsCurrent) {
    for (int id : {8, 1010, 25, 1999, 5024 /* entry 24 once */, -3}) {
        SCOPED_TRACE(id);
        request_bgm(id);
        frames(101);
        EXPECT_EQ(current_bgm, id);
        const bool plays = id == 5024;
        EXPECT_EQ(music_instance != nullptr, plays);
        if (music_instance) {
            music_instance->vtbl->Release(music_instance);
            music_instance = nullptr;
        }
    }
    // A library that gives no instance: the id is current and no volume is sent.
    fake_ayame_state.create_fails = true;
    request_bgm(12);
    frames(100);  // the silent id before it still fades out first
    EXPECT_EQ(current_bgm, 12);
    EXPECT_TRUE(frames(5).empty());
}

TEST_F(Music, VolumeFollowsTheFadeAndTheSetting) {
    const float factors[VOLUME_SETTING_COUNT] = {0.0f, 0.3f, 0.5f, 0.6f, 0.65f, 0.7f, 0.75f, 0.85f, 0.9f, 0.95f, 1.0f};
    apply_bgm_volume();  // before any track: no call
    request_bgm(11);
    frames(1);
    for (int setting = 0; setting < VOLUME_SETTING_COUNT; ++setting) {
        config.bgm_volume = static_cast<int16_t>(setting);
        fake_ayame_state.calls.clear();
        apply_bgm_volume();
        EXPECT_EQ(fake_ayame_state.calls, (std::vector<AyameCall>{volume(1, 100.0f * factors[setting])}));
    }
    config.bgm_volume = 0;
    request_bgm(12);
    const auto calls = frames(100);
    for (const AyameCall& c : calls)
        if (c.op == C::SetVolume) {
            EXPECT_EQ(c.volume, 0.0f);
        }
}

TEST_F(Music, SoundOffStopsThePlayerAndItsVolume) {
    request_bgm(11);
    frames(1);
    config.sound_off = 1;
    request_bgm(13);
    EXPECT_TRUE(frames(200).empty());
    apply_bgm_volume();
    EXPECT_TRUE(fake_ayame_state.calls.empty());
}

TEST_F(Music, WithoutTheLibraryRequestsAreIgnored) {
    music_loaded = false;
    request_bgm(11);
    EXPECT_EQ(requested_bgm, 0);
    EXPECT_TRUE(frames(3).empty());
    apply_bgm_volume();
    EXPECT_TRUE(fake_ayame_state.calls.empty());
}

// The real library beside the program, on the stand-in music file, under SDL's silent
// dummy driver: it loads, binds, starts, and decodes every track of the table.
TEST(MusicLibrary, RealLibraryPlaysEveryStandInTrack) {
    const std::string game_dir = CORVEL_GAME_DIR;
    FILE* built = std::fopen((game_dir + "/cvl5.dat").c_str(), "rb");
    ASSERT_NE(built, nullptr) << "the build makes the stand-in music " << game_dir << "/cvl5.dat";
    std::fclose(built);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const KeepCurrentFolder here;
    ASSERT_EQ(chdir(game_dir.c_str()), 0);  // the game runs in the program's folder
    config.sound_off = 0;
    config.bgm_volume = 10;
    load_ayame();
    ASSERT_TRUE(music_loaded);
    testing::internal::CaptureStderr();
    for (int entry = 0; entry < MUSIC_ENTRY_COUNT; ++entry) {
        AyameInstance* i =
            ayame.Ayame_CreateInstanceFromFileEx("cvl5.dat", music_table[entry].offset, music_table[entry].size, 1);
        EXPECT_EQ(i != nullptr, music_table[entry].size != 0) << entry << ": " << ayame.Ayame_GetLastError();
        if (!i) continue;
        EXPECT_TRUE(i->vtbl->PlayLoop(i, -1, 0));
        i->vtbl->SetVolume(i, 50.0f);
        i->vtbl->Release(i);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every stand-in track passes the library's check";
    EXPECT_EQ(ayame.Ayame_CreateInstanceFromFileEx("cvl5.dat", MUSIC_FILE_SIZE - 10, 11, 1), nullptr);
    request_bgm(1011);
    update_bgm();
    EXPECT_NE(music_instance, nullptr);
    unload_ayame();
    EXPECT_FALSE(music_loaded);
}

// The real library with a FIFO named "cvl5.dat" in the game's folder: the track is refused
// at once, saying why, and the music stays off.
TEST(MusicLibrary, AFifoInPlaceOfTheMusicFileIsNotWaitedOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const KeepCurrentFolder here;
    ASSERT_EQ(chdir(CORVEL_GAME_DIR), 0);  // the library beside the program
    config.sound_off = 0;
    config.bgm_volume = 10;
    load_ayame();
    if (!music_loaded) GTEST_SKIP() << "no music library";
    const std::string folder = make_temp_folder();
    ASSERT_EQ(chdir(folder.c_str()), 0);
    make_fifo("cvl5.dat");
    request_bgm(1011);
    expect_no_wait_on_fifo("cvl5.dat", [] { update_bgm(); });
    EXPECT_EQ(music_instance, nullptr);
    EXPECT_NE(std::string(ayame.Ayame_GetLastError()).find("not a regular file"), std::string::npos)
        << ayame.Ayame_GetLastError();
    unload_ayame();
}

// The real library, bound as the game binds it (from the program's folder), then working
// in a folder of the test's own, where each test writes its music file.
class MusicTrackCheck : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(chdir(CORVEL_GAME_DIR), 0);
        config.sound_off = 0;
        config.bgm_volume = 10;
        load_ayame();
        ASSERT_TRUE(music_loaded);
        ASSERT_EQ(chdir(make_temp_folder().c_str()), 0);
    }
    void TearDown() override { unload_ayame(); }

    // Writes "cvl5.dat" with `track` at `offset` (zeros before it, and after it up to
    // `file_size` when that is larger) and loads it through the library. `said` gets what
    // the library wrote on standard error.
    static AyameInstance* load(const std::vector<uint8_t>& track, std::string* said, unsigned offset = 3,
                               uint64_t file_size = 0) {
        FILE* f = std::fopen("cvl5.dat", "wb");
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        EXPECT_EQ(std::fseek(f, static_cast<long>(offset), SEEK_SET), 0);  // the gap stays a hole
        EXPECT_EQ(std::fwrite(track.data(), 1, track.size(), f), track.size());
        std::fclose(f);
        std::filesystem::resize_file("cvl5.dat", std::max<uint64_t>(file_size, offset + track.size() + 1));
        testing::internal::CaptureStderr();
        AyameInstance* i =
            ayame.Ayame_CreateInstanceFromFileEx("cvl5.dat", offset, static_cast<unsigned>(track.size()), 1);
        *said = testing::internal::GetCapturedStderr();
        return i;
    }
    static std::vector<uint8_t> seed(const char* name) {
        std::ifstream in(std::string(CORVEL_FUZZ_CORPUS) + "/music/seed_" + name, std::ios::binary);
        EXPECT_TRUE(in) << name;
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    KeepCurrentFolder here_;
};

std::vector<uint8_t> from_hex(const char* hex) {
    std::vector<uint8_t> out;
    for (const char* p = hex; p[0] && p[1]; ++p) {
        if (*p == ' ') continue;
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
        ++p;
    }
    return out;
}

// A WAV header with no channels at the opening music's offset killed the game with a
// division by zero on the mixer's thread as soon as the track was mixed.
TEST_F(MusicTrackCheck, TheHeaderWithoutChannelsIsRefusedAndTheMixerGoesOn) {
    const std::vector<uint8_t> header = from_hex(
        "52494646 ffffffff 57415645 666d7420 10000000 0100 0000 22560000 00000000 0000 1000 64617461 f0ffffff");
    std::vector<uint8_t> track(music_tracks[3].size, 0x40);
    std::copy(header.begin(), header.end(), track.begin());
    std::string said;
    EXPECT_EQ(load(track, &said, music_tracks[3].offset, MUSIC_FILE_SIZE), nullptr);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("0 channels"), std::string::npos) << said;

    // The game asks for the opening music: nothing plays, and the mixer keeps mixing.
    request_bgm(3);
    testing::internal::CaptureStderr();
    update_bgm();
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(current_bgm, 3);
    EXPECT_EQ(music_instance, nullptr);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(wait_for_mixer_passes(5, 5000));
}

// Headers whose fields the decoder would trust, and tracks of no kind it is given, are
// refused with one line saying why; an Ogg stream whose first page is whole goes on to
// the decoder.
TEST_F(MusicTrackCheck, TracksTheDecoderCannotTrustAreRefusedWithOneLine) {
    struct Patch {
        size_t at;
        uint32_t value;
        int bytes;
    };
    struct Case {
        const char* seed;
        std::vector<Patch> patches;
        const char* reason;
    };
    const Case cases[] = {
        {"no_channels.wav", {}, "0 channels"},
        {"mono_16bit.wav", {{22, 9, 2}, {32, 18, 2}}, "9 channels"},
        {"mono_16bit.wav", {{24, 999, 4}}, "999 samples per second"},
        {"mono_16bit.wav", {{24, 192001, 4}}, "192001 samples per second"},
        {"mono_16bit.wav", {{34, 12, 2}}, "12 bits"},
        {"mono_16bit.wav", {{36, 0x61746164u ^ 0x20, 4}}, "without data"},
        {"mono_16bit.wav", {{12, 0x20746d66u ^ 0x20, 4}}, "without a format"},
        {"mono_16bit.wav", {{16, 14, 4}}, "format chunk of 14 bytes"},
        {"mono_16bit.wav", {{40, 1, 4}}, "without one whole sample"},
        {"data_past_the_end.wav", {}, "past the track's end"},
        {"block_align_3.wav", {}, "block alignment of 3"},
        {"adpcm.wav", {}, "encoding 2"},
        {"cut_inside_the_format.wav", {}, "past the track's end"},
        {"ogg_wrong_checksum.ogg", {}, "wrong checksum"},
        {"ogg_cut_inside_the_page.ogg", {}, "cut short"},
        {"vorbis_first_page.ogg", {{5, 0, 1}}, "opens no stream"},
        {"vorbis_first_page.ogg", {}, "the decoder refuses it"},  // only the first page is there
        {"id3_tagged.mp3", {}, "neither a RIFF/WAVE nor an Ogg"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> track = seed(c.seed);
        for (const Patch& p : c.patches)
            for (int k = 0; k < p.bytes; ++k) track[p.at + k] = static_cast<uint8_t>(p.value >> (8 * k));
        std::string said;
        EXPECT_EQ(load(track, &said), nullptr) << c.seed << " " << c.reason;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.seed << ": " << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.seed << ": " << said;
        EXPECT_NE(std::string(ayame.Ayame_GetLastError()).find(c.reason), std::string::npos) << c.seed;
    }
}

// The forms of WAV the mixer plays still play, and are mixed: plain and extensible
// formats, 8 to 32 bits, a chunk of odd size without its pad byte, a RIFF size left
// unknown, and bytes after the data (as the stand-in tracks have). So does a chunk of odd
// size with its pad byte, which the mixer alone misreads.
TEST_F(MusicTrackCheck, EveryFormOfWavTheMixerTakesStillPlays) {
    for (const char* name :
         {"mono_16bit.wav", "mono_16bit_padded.wav", "stereo_8bit.wav", "extensible_float.wav", "mulaw.wav",
          "list_chunk_of_odd_size_unpadded.wav", "riff_size_unknown.wav", "list_chunk_of_odd_size.wav"}) {
        std::string said;
        AyameInstance* i = load(seed(name), &said);
        ASSERT_NE(i, nullptr) << name << ": " << said;
        EXPECT_EQ(said, "") << name;
        EXPECT_TRUE(i->vtbl->PlayLoop(i, -1, 0)) << name;
        EXPECT_TRUE(wait_for_mixer_passes(2, 5000)) << name;
        i->vtbl->Release(i);
    }
}

// A path of a shared library this process has loaded, for a library without the exports.
std::string some_loaded_library() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t at = line.find('/');
        if (at != std::string::npos && line.find("libSDL2_mixer") != std::string::npos) return line.substr(at);
    }
    return {};
}

// Without a usable "Ayame.dll" in the program's folder the player says so and stays off.
TEST(MusicLibrary, FailedLoadsShowTheirMessageAndLeaveMusicOff) {
    const KeepCurrentFolder kept;
    let_go_of_music_library();
    LunaInitHeadless();  // messages go to standard error
    const std::string library = some_loaded_library();
    struct Case {
        const char* what;
        std::string copy_from;  // empty: no file at all, or the one the case names
        const char* message;
    };
    const Case cases[] = {
        {"no library", "", "ERROR: Ayame.dllが見つかりません"},
        {"not a library", CORVEL_SOURCE_DIR "/sound/sound_tables.h", "ERROR: Ayame.dllが見つかりません"},
        {"a FIFO", "", "ERROR: Ayame.dllが見つかりません"},
        {"a folder", "", "ERROR: Ayame.dllが見つかりません"},
        {"a library without the exports", library, "ERROR: 関数ロードに失敗"},
    };
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c == &cases[std::size(cases) - 1] && library.empty()) continue;  // no library to copy
        const std::string folder = make_temp_folder();
        if (!c.copy_from.empty()) {
            std::ifstream in(c.copy_from, std::ios::binary);
            std::ofstream out(folder + "/Ayame.dll", std::ios::binary);
            out << in.rdbuf();
        }
        if (c.what == std::string("a FIFO")) make_fifo(folder + "/Ayame.dll");
        if (c.what == std::string("a folder")) {
            ASSERT_EQ(::mkdir((folder + "/Ayame.dll").c_str(), 0755), 0);
        }
        ASSERT_EQ(chdir(folder.c_str()), 0);
        testing::internal::CaptureStderr();
        expect_no_wait_on_fifo("Ayame.dll", [] { load_ayame(); });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_FALSE(music_loaded);
        const int32_t before = requested_bgm;
        request_bgm(11);
        update_bgm();
        EXPECT_EQ(requested_bgm, before);
        EXPECT_EQ(music_instance, nullptr);
    }
    ASSERT_EQ(chdir(here), 0);
    LunaShutdownHeadless();
}

// A failure of the library's own is said in a message box; a start that fails because
// the machine has no sound device leaves the game silent without one.
TEST(MusicStartFailure, OnlyAStartWithoutASoundDeviceShowsNoMessageBox) {
    struct Case {
        MusicStartStep failed;
        bool no_sound_device;
        const char* box;  // null: no box
    };
    const Case cases[] = {
        {MusicStartStep::LoadLibrary, false, "Ayame.dllが見つかりません"},
        {MusicStartStep::LoadLibrary, true, "Ayame.dllが見つかりません"},
        {MusicStartStep::BindExports, false, "関数ロードに失敗"},
        {MusicStartStep::BindExports, true, "関数ロードに失敗"},
        {MusicStartStep::Initialize, false, "ドライバーの初期化に失敗"},
        {MusicStartStep::Initialize, true, nullptr},
    };
    for (const Case& c : cases) {
        const char* box = music_failure_box_text(c.failed, c.no_sound_device);
        SCOPED_TRACE(testing::Message() << "step " << int(c.failed) << ", no device " << c.no_sound_device);
        EXPECT_STREQ(box, c.box);  // two nulls are equal, a null and a text are not
    }
}

// "No sound device" is an audio system that cannot start, or one that lists no output;
// one that cannot list its devices may still have one, so a failed start there is the
// library's own.
TEST(MusicStartFailure, NoSoundDeviceMeansNoAudioSystemOrNoOutputListed) {
    struct Case {
        bool audio_started;
        int output_devices;
        bool none;
    };
    const Case cases[] = {{false, 0, true}, {false, 3, true}, {true, 0, true},
                          {true, 1, false}, {true, 4, false}, {true, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(no_sound_output(c.audio_started, c.output_devices), c.none)
            << "started " << c.audio_started << ", " << c.output_devices << " devices";
}

}  // namespace
