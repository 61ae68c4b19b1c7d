// The sound-pack reader on good, truncated and hostile packs, and the real device's
// acceptance of sample formats.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fifo_support.h"
#include "sound/sound.h"
#include "test_sound_fakes.h"

namespace {

// One raw record, with every length field open to tampering.
struct RawRecord {
    // The default name is upper case while `load` asks for "coin.wav", so a default record is
    // found only because the request is matched in upper case.
    std::string name = "COIN.WAV";
    // One hundred bytes is also the size `load` expects the device to receive by default; a record
    // with other data that should load needs its own `expect_bytes`.
    std::vector<uint8_t> data = std::vector<uint8_t>(100, 7);
    WaveFormat format = pcm_format();
    // Signed and 64 bits wide, so the marker -1 stays distinct from the largest size the file can
    // state, 0xFFFFFFFF.
    int64_t data_size = -1;    // -1: the real length
    // Only the number written to the file changes with this: `raw` writes the same
    // WAVE_FORMAT_BYTES of format whatever is claimed here.
    uint32_t format_size = 18;
    bool name_terminated = true;
};

// Least significant byte first, whatever the host's byte order: 101 becomes 65 00 00 00 in hex.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Lays each record out as data size, name with its zero byte, format size, format block, then
// data. The size fields are written as claimed and the bytes as they are, so a test can make the
// two disagree.
std::vector<uint8_t> raw(const std::vector<RawRecord>& records) {
    std::vector<uint8_t> out;
    for (const RawRecord& r : records) {
        put_u32(out, static_cast<uint32_t>(r.data_size < 0 ? r.data.size() : r.data_size));
        out.insert(out.end(), r.name.begin(), r.name.end());
        // Without this byte the name runs straight into the format size. For the default 18 that
        // is 12 00 00 00 in hex, so a reader that went past its limit would soon meet a zero and
        // take a wrong name.
        if (r.name_terminated) out.push_back(0);
        put_u32(out, r.format_size);
        uint8_t block[WAVE_FORMAT_BYTES];
        wave_format_to_bytes(r.format, block);
        out.insert(out.end(), block, block + WAVE_FORMAT_BYTES);
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    return out;
}

RawRecord named(const std::string& name) {
    RawRecord r;
    r.name = name;
    return r;
}

RawRecord with_format(WaveFormat f) {
    RawRecord r;
    r.format = f;
    return r;
}

class SoundPack : public ::testing::Test {
protected:
    void SetUp() override {
        fake_device_state = FakeDeviceState{};
        // The pointer is switched before `init_sound`, and TearDown switches it back only after
        // `release_sound`, so both run while it names the fake device.
        sound_device = &fake_sound_device;
        folder_ = make_temp_folder();
        init_sound();
        set_sound_pack_path(folder_.c_str());
    }
    void TearDown() override {
        release_sound();
        sound_device = &mixer_sound_device;
    }
    // The slot the load gives, or -1; a good load must hand the device the whole sample.
    int load(const std::vector<uint8_t>& pack, const char* name = "coin.wav", size_t expect_bytes = 100) {
        EXPECT_TRUE(write_bytes(folder_ + "/cvl6.dat", pack));
        // Cleared for each load, so the count of Create calls below belongs to this pack alone and
        // not to an earlier case.
        fake_device_state.calls.clear();
        const int slot = load_sound_from_pack(name, 1);
        if (slot >= 0) {
            const auto creates = calls_of(DeviceCall::Create);
            EXPECT_EQ(creates.size(), 1u);
            if (!creates.empty()) {
                EXPECT_EQ(creates[0].value, static_cast<int64_t>(expect_bytes));
            }
            // The slot is given back here, so many packs can be loaded in one test. The number
            // returned is already free: callers may compare it with -1 but not play it.
            free_sound_slot(slot);
        }
        return slot;
    }
    std::string folder_;
};

TEST_F(SoundPack, FindsTheWantedRecordAndRefusesHostileOnes) {
    WaveFormat bad_tag = pcm_format(), bad_align = pcm_format(), eight_bit = pcm_format(2, 8, 11025);
    bad_tag.format_tag = 2;
    bad_align.block_align = 3;
    RawRecord long_data = named("COIN.WAV"), huge_data = named("COIN.WAV"), short_format = named("COIN.WAV"),
              long_format = named("COIN.WAV"), huge_skip = named("OTHER.WAV"),
              unterminated = named(std::string(128, 'A')), one_byte = named("COIN.WAV");
    // One more than the 100 bytes that follow, the smallest overrun there is.
    long_data.data_size = 101;
    huge_data.data_size = 0xFFFFFFFFu;
    short_format.format_size = 16;
    long_format.format_size = 0xFFFFFFFFu;
    // A skip worked out in 32 bits could wrap round (0xFFFFFFF0 + 0x20 is 0x10) and land back
    // inside the pack, where the good record after this one might then be found.
    huge_skip.data_size = 0xFFFFFFF0u;
    unterminated.name_terminated = false;
    one_byte.data = {1};
    RawRecord too_long = named("COIN.WAV");
    // The size field stays true to the data here, so the length limit is the reason for refusal
    // and not data missing from the file.
    too_long.data.assign(SOUND_MAX_SAMPLE_BYTES + 2, 0);

    struct Case {
        const char* what;
        std::vector<uint8_t> pack;
        bool found;
        // Cases that leave this out ask in lower case for records named in upper case; the request
        // is folded, the names in the pack are not.
        const char* ask = "coin.wav";
    };
    // The name limit is tried from both sides: 127 characters and a zero byte fill 128 bytes and
    // are passed over, while 128 characters leave no room for the zero. Where a broken record
    // stands before a good one, the expected result is still a failure: the search ends there and
    // does not look for the next record.
    const Case cases[] = {
        {"single record", raw({RawRecord{}}), true},
        {"found by skipping others", raw({named("PI.WAV"), named("A5_08260.WAV"), RawRecord{}}), true},
        {"upper-case request", raw({RawRecord{}}), true, "COIN.WAV"},
        {"names compare byte for byte", raw({named("coin.wav")}), false},
        {"a longer name is another", raw({named("COIN.WAV2")}), false},
        {"empty pack", {}, false},
        {"127-character name is read and passed", raw({named(std::string(127, 'N')), RawRecord{}}), true},
        {"name without zero byte in 128 bytes", raw({unterminated, RawRecord{}}), false},
        {"data past the end of the file", raw({long_data}), false},
        {"data size 2^32 - 1", raw({huge_data}), false},
        {"format size 16", raw({short_format}), false},
        {"format size 2^32 - 1", raw({long_format}), false},
        {"skip past the end of the file", raw({huge_skip, RawRecord{}}), false},
        {"8-bit stereo plays", raw({with_format(eight_bit)}), true},
        {"not PCM", raw({with_format(bad_tag)}), false},
        {"three channels", raw({with_format(pcm_format(3))}), false},
        {"24 bits", raw({with_format(pcm_format(1, 24))}), false},
        {"block alignment that does not fit", raw({with_format(bad_align)}), false},
        {"rate 0", raw({with_format(pcm_format(1, 16, 0))}), false},
        {"less than one sample", raw({one_byte}), false},
        {"longer than any sample the device takes", raw({too_long}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(c.pack, c.ask) >= 0, c.found) << c.what;
    }
}

TEST_F(SoundPack, EveryTruncationOfAGoodPackIsRefused) {
    // The wanted record comes last, so every cut damages it or what leads to it. Cut 0 is an empty
    // file, and the longest cut leaves 99 of the 100 data bytes. Loading the whole pack first
    // shows that the cut alone causes each failure.
    const std::vector<uint8_t> whole = raw({named("PI.WAV"), RawRecord{}});
    ASSERT_GE(load(whole), 0);
    for (size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_EQ(load(std::vector<uint8_t>(whole.begin(), whole.begin() + cut)), -1) << "cut at " << cut;
}

TEST_F(SoundPack, MissingPackGivesMinusOne) {
    set_sound_pack_path((folder_ + "/nowhere").c_str());
    EXPECT_EQ(load_sound_from_pack("coin.wav", 1), -1);
}

// A FIFO is not a pack: every effect is left out at once, and the pack is named once.
TEST_F(SoundPack, AFifoInPlaceOfThePackIsNotWaitedOn) {
    const std::string fifo = folder_ + "/cvl6.dat";
    make_fifo(fifo);
    testing::internal::CaptureStderr();
    expect_no_wait_on_fifo(fifo, [&] { load_sound_effects_from(folder_.c_str()); });
    const std::string said = testing::internal::GetCapturedStderr();
    for (int id = 0; id < SE_COUNT; ++id) EXPECT_EQ(se_slots[id], -1) << se_entries[id].name;
    // The whole text is compared, not searched, so a message repeated for each effect would fail
    // here.
    EXPECT_EQ(said, "cannot read " + fifo + " (not a regular file): going on without it, and leaving it as it is\n");
}

TEST_F(SoundPack, TheWriterAndReaderAgree) {
    std::vector<uint8_t> pack;
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6};
    // Stereo at 8 bits gives a block alignment of 2, so the six bytes are three whole frames. The
    // reader is called directly below, without the device, to compare every field it returns.
    append_sound_pack_record(pack, "PI.WAV", pcm_format(2, 8, 8000), data);
    ASSERT_TRUE(write_bytes(folder_ + "/cvl6.dat", pack));
    FILE* f = std::fopen((folder_ + "/cvl6.dat").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    SoundPackSample sample;
    EXPECT_TRUE(read_sound_pack_entry(f, "PI.WAV", &sample));
    std::fclose(f);
    EXPECT_EQ(sample.data, data);
    EXPECT_EQ(sample.format.channels, 2);
    EXPECT_EQ(sample.format.bits_per_sample, 8);
    EXPECT_EQ(sample.format.samples_per_sec, 8000u);
    EXPECT_EQ(sample.format.block_align, 2);
}

// The real device under SDL's silent dummy driver: it opens, takes the stand-in pack's
// samples and the playable formats, and refuses the others.
TEST(SoundDevice, MixerDeviceTakesPlayableSamplesOnly) {
    // Set before the device is opened, because SDL picks its audio driver at that moment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!mixer_sound_device.DirectSoundCreate()) GTEST_SKIP() << "no dummy audio driver";
    const std::vector<uint8_t> data(400, 0x40);
    struct Case {
        WaveFormat format;
        bool takes;
    };
    WaveFormat not_pcm = pcm_format();
    not_pcm.format_tag = 3;
    // The 400 bytes are a whole number of frames in each of these formats (100 at four bytes a
    // frame), so a refusal comes from the format and not from the length.
    const Case cases[] = {
        {pcm_format(1, 16, 22050), true},
        {pcm_format(2, 16, 44100), true},
        {pcm_format(1, 8, 11025), true},
        {pcm_format(2, 8, 48000), true},
        {not_pcm, false},
        {pcm_format(1, 32), false},
        {pcm_format(1, 16, 999), false},
    };
    std::vector<int32_t> made;
    for (const Case& c : cases) {
        const int32_t b = mixer_sound_device.CreateSoundBuffer(c.format, data.data(), 400);
        EXPECT_EQ(b >= 0, c.takes) << c.format.channels << "ch " << c.format.bits_per_sample << "bit "
                                   << c.format.samples_per_sec;
        if (b >= 0) made.push_back(b);
    }
    EXPECT_EQ(mixer_sound_device.CreateSoundBuffer(pcm_format(), data.data(), 1), -1);
    // Each buffer is a mixer channel of its own; restarting one is harmless while it plays.
    for (int32_t b : made) {
        mixer_sound_device.SetVolume(b, -2500);
        // These buffers have not been played yet, so stopping one must be harmless too.
        mixer_sound_device.Stop(b);
        mixer_sound_device.SetCurrentPosition(b, 0);
        mixer_sound_device.Play(b, 0);
        mixer_sound_device.Play(b, 0);
    }
    mixer_sound_device.ReleaseBuffer(made[0]);
    mixer_sound_device.Play(made[0], 0);  // a released handle does nothing
    mixer_sound_device.Release();
    EXPECT_EQ(mixer_sound_device.CreateSoundBuffer(pcm_format(), data.data(), 400), -1);  // closed
}

// What a sample becomes in the device's format is worked out before it is converted: one
// longer than ten seconds is refused (a few kilobytes at 1000 samples per second would
// take gigabytes on the way to the device's rate), and so is one that would take all
// buffers together past two minutes of sound.
TEST(SoundDevice, SamplesPastTheLengthLimitsAreRefusedBeforeConversion) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!mixer_sound_device.DirectSoundCreate()) GTEST_SKIP() << "no dummy audio driver";
    const WaveFormat slow = pcm_format(1, 8, 1000);
    // One byte per sample at 1000 samples per second makes these 8 MB over two hours of sound;
    // 0x80 is the silent level of unsigned 8-bit samples.
    const std::vector<uint8_t> data(8u << 20, 0x80);
    const uint32_t ten_seconds = SOUND_MAX_SAMPLE_SECONDS * 1000;
    const int32_t longest = mixer_sound_device.CreateSoundBuffer(slow, data.data(), ten_seconds);
    EXPECT_GE(longest, 0);
    EXPECT_EQ(mixer_sound_device.CreateSoundBuffer(slow, data.data(), ten_seconds + 1), -1);
    EXPECT_EQ(mixer_sound_device.CreateSoundBuffer(slow, data.data(), static_cast<uint32_t>(data.size())), -1);
    // Four bytes per frame and 1920001 frames at 192000 per second: one frame over ten seconds.
    // The 7680004 bytes still lie inside `data`.
    EXPECT_EQ(mixer_sound_device.CreateSoundBuffer(pcm_format(2, 16, 192000), data.data(), 4 * 1920001), -1);
    // Released so that its ten seconds do not count towards the total tried next.
    mixer_sound_device.ReleaseBuffer(longest);

    // Nine-second samples: thirteen fit in two minutes, the fourteenth does not until
    // one of them goes.
    const uint32_t nine_seconds = 9 * 1000;
    std::vector<int32_t> made;
    for (int i = 0; i < 13; ++i) made.push_back(mixer_sound_device.CreateSoundBuffer(slow, data.data(), nine_seconds));
    for (int32_t b : made) EXPECT_GE(b, 0);
    EXPECT_EQ(mixer_sound_device.CreateSoundBuffer(slow, data.data(), nine_seconds), -1);
    EXPECT_GE(mixer_sound_device.CreateSoundBuffer(pcm_format(), data.data(), 400), 0);  // a short one still fits
    mixer_sound_device.ReleaseBuffer(made[4]);
    EXPECT_GE(mixer_sound_device.CreateSoundBuffer(slow, data.data(), nine_seconds), 0);
    mixer_sound_device.Release();
}

// A pack whose first three records hold 4 MB of sound at 1000 samples per second each:
// those effects stay silent, every other one loads.
TEST(SoundDevice, OverlongEffectsOfAPackAreSilentAndTheRestLoad) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sound_device = &mixer_sound_device;
    init_sound();
    if (!sound_ready) GTEST_SKIP() << "no dummy audio driver";
    const std::string folder = make_temp_folder();
    ASSERT_TRUE(write_full_sound_pack(folder, [](int id, WaveFormat& format, std::vector<uint8_t>& data) {
        if (id >= 3) return;
        format = pcm_format(1, 16, 1000);
        // Two bytes per sample at 1000 per second make this about 2097 seconds, far over the
        // ten-second limit.
        data.assign(4u << 20, 1);
    }));
    load_sound_effects_from(folder.c_str());
    // Compares both ways: an overlong effect that loads fails the test just as a normal one that
    // does not.
    for (int id = 0; id < SE_COUNT; ++id) EXPECT_EQ(se_slots[id] >= 0, id >= 3) << se_entries[id].name;
    release_sound();
}

// The gain is 10 to the power of volume / 2000, so -2000 (-20 dB) gives 0.1 and -5000 gives
// 10^-2.5. At -10000 the formula would still give 0.00001, but the result must be exactly 0 from
// there down.
TEST(SoundDevice, GainOfHundredthsOfADecibel) {
    EXPECT_FLOAT_EQ(sound_volume_gain(0), 1.0f);
    EXPECT_NEAR(sound_volume_gain(-2000), 0.1f, 1e-6f);
    EXPECT_NEAR(sound_volume_gain(-5000), 0.0031623f, 1e-6f);
    EXPECT_FLOAT_EQ(sound_volume_gain(-10000), 0.0f);
    EXPECT_FLOAT_EQ(sound_volume_gain(-20000), 0.0f);
}

// The generated stand-in pack through the real device: every effect loads.
TEST(SoundDevice, StandInPackLoadsEveryEffect) {
    const std::string pack = std::string(CORVEL_GAME_DIR) + "/cvl6.dat";
    // Checked first so that a pack that was not built gives one clear message instead of a failure
    // for each effect.
    FILE* built = std::fopen(pack.c_str(), "rb");
    ASSERT_NE(built, nullptr) << "the build makes the stand-in pack " << pack;
    std::fclose(built);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sound_device = &mixer_sound_device;
    init_sound();
    if (!sound_ready) GTEST_SKIP() << "no dummy audio driver";
    load_sound_effects_from(CORVEL_GAME_DIR);
    for (int id = 0; id < SE_COUNT; ++id) EXPECT_GE(se_slots[id], 0) << se_entries[id].name;
    play_se(0);
    release_sound();
}

}  // namespace
