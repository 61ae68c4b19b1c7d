// The effect engine seen through a recording device: loading, the once-per-frame latch,
// the copy rotation, stamps, volume steps and the silent path without a device.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "frame/core/settings.h"
#include "sound/sound.h"
#include "test_sound_fakes.h"

namespace {

// Runs the real effect engine on top of the recording device and judges it by the device calls it
// makes and by its slot tables. Each test gets a cleared device record and a folder of its own.
// Most call start_engine(), which initialises, writes a pack, loads it and then empties the
// record, so that only calls made by the test itself are seen. The once-per-frame latch lasts
// until reset_se_frame_flags(), which tests call to stand for the next frame.
class SoundEffects : public ::testing::Test {
protected:
    // The fake state is replaced whole, which also resets the handle counter and any refusal or
    // missing device set by an earlier test.
    void SetUp() override {
        fake_device_state = FakeDeviceState{};
        sound_device = &fake_sound_device;
        config.sound_off = 0;
        config.se_volume = 10;
        folder_ = make_temp_folder();
    }
    void TearDown() override {
        // The engine must let go of its buffers while the fake is still installed; after the swap
        // the release would go to the real device with handles it never made.
        release_sound();
        sound_device = &mixer_sound_device;
    }
    void write_full_pack() { ASSERT_TRUE(write_full_sound_pack(folder_)); }
    void start_engine() {
        init_sound();
        // The pack has to be on disk before the load on the next line reads it.
        write_full_pack();
        load_sound_effects_from(folder_.c_str());
        fake_device_state.calls.clear();
    }
    // The buffers restarted, in order; each restart must be Stop, rewind, Play once.
    std::vector<int32_t> restarts() {
        std::vector<int32_t> out;
        const auto& c = fake_device_state.calls;
        for (size_t i = 0; i < c.size(); ++i) {
            if (c[i].op != DeviceCall::Play) continue;
            EXPECT_GE(i, 2u);
            // The two calls just before a Play must be for the same buffer, so a restart mixed
            // with calls for another copy fails here.
            EXPECT_EQ(c[i - 2], (DeviceCall{DeviceCall::Stop, c[i].buffer, 0}));
            EXPECT_EQ(c[i - 1], (DeviceCall{DeviceCall::SetPosition, c[i].buffer, 0}));
            // Zero flags mean a single play, without looping.
            EXPECT_EQ(c[i].value, 0);
            out.push_back(c[i].buffer);
        }
        return out;
    }
    std::string folder_;
};

TEST_F(SoundEffects, LoadsEveryEffectWithItsCopiesIntoSlotsOfItsOwn) {
    init_sound();
    write_full_pack();
    load_sound_effects_from(folder_.c_str());
    std::set<int> slots;
    int buffers = 0;
    for (int id = 0; id < SE_COUNT; ++id) {
        ASSERT_GE(se_slots[id], 0) << se_entries[id].name;
        slots.insert(se_slots[id]);
        const SoundSlot& s = sound_slots[se_slots[id]];
        EXPECT_TRUE(s.used);
        EXPECT_EQ(s.duplicate_count, se_entries[id].buffers) << id;
        EXPECT_EQ(s.next_duplicate, 0);
        buffers += s.duplicate_count;
    }
    EXPECT_EQ(slots.size(), static_cast<size_t>(SE_COUNT));  // 19 and 35 share an entry, not a slot
    EXPECT_EQ(se_slots[0], 0);                               // load order takes the lowest free slot
    // The fake records a Create only when it succeeds, so this is one live buffer for each copy of
    // each effect.
    EXPECT_EQ(calls_of(DeviceCall::Create).size(), static_cast<size_t>(buffers));

    // Released by hand so that the calls can be counted; TearDown releases again, so a second
    // release must do no harm.
    release_sound();
    EXPECT_EQ(calls_of(DeviceCall::ReleaseBuffer).size(), static_cast<size_t>(buffers));
    EXPECT_EQ(calls_of(DeviceCall::Release).size(), 1u);
    for (int id = 0; id < SE_COUNT; ++id) EXPECT_EQ(se_slots[id], -1);
}

TEST_F(SoundEffects, StartsAnEffectOncePerFrame) {
    start_engine();
    const int32_t first = sound_slots[se_slots[0]].buffers[0];
    play_se(0);
    play_se(0);
    play_se(0);
    // Three plays in one frame give one restart, on the first copy.
    EXPECT_EQ(restarts(), std::vector<int32_t>{first});
    fake_device_state.calls.clear();
    play_se(1);  // other effects keep their own latch
    EXPECT_EQ(restarts().size(), 1u);

    reset_se_frame_flags();
    fake_device_state.calls.clear();
    play_se(0);
    play_se(0);
    EXPECT_EQ(restarts().size(), 1u);
}

TEST_F(SoundEffects, RotatesThroughTheCopiesSoTheThirdPlayCutsTheFirst) {
    start_engine();
    struct Case {
        int id;
        std::vector<int> order;
    };
    // Each order lists the copies expected for successive plays. With two copies the third play
    // returns to copy 0 and cuts the first sound.
    const Case cases[] = {
        {22, {0, 0, 0}},           // one buffer
        {0, {0, 1, 0, 1}},         // two
        {18, {0, 1, 2, 0, 1}},     // three
    };
    for (const Case& c : cases) {
        fake_device_state.calls.clear();
        const SoundSlot& slot = sound_slots[se_slots[c.id]];
        std::vector<int32_t> expected;
        for (int b : c.order) {
            expected.push_back(slot.buffers[b]);
            play_se(c.id);
            // Without this the latch would swallow every play after the first, and the rotation
            // would not move.
            reset_se_frame_flags();
        }
        EXPECT_EQ(restarts(), expected) << "effect " << c.id;
    }
}

TEST_F(SoundEffects, StampChangesOnlyWhenTheSoundReallyStarts) {
    start_engine();
    clear_se_stamps();
    // The unstamped play takes the latch, so the stamped call that follows in the same frame makes
    // no sound and must leave the stamp at 0.
    play_se(7);
    play_se_stamped(7, 50);  // already sounded this frame
    EXPECT_EQ(get_se_stamp(7), 0);
    reset_se_frame_flags();
    play_se_stamped(7, 60);
    play_se_stamped(7, 61);
    EXPECT_EQ(get_se_stamp(7), 60);
    // Only the first play and the one stamped 60 reached the device.
    EXPECT_EQ(restarts().size(), 2u);
    clear_se_stamps();
    EXPECT_EQ(get_se_stamp(7), 0);
}

TEST_F(SoundEffects, VolumeStepsOfTheElevenSettings) {
    // Decibels for settings 0 to 10. The buffers hold hundredths of a decibel, so -50 here is
    // compared as -5000 below.
    const int expected_db[VOLUME_SETTING_COUNT] = {-50, -35, -25, -19, -17, -15, -12, -7, -5, -2, 0};
    start_engine();
    for (int setting = 0; setting < VOLUME_SETTING_COUNT; ++setting) {
        EXPECT_EQ(se_volume_step_db(setting), expected_db[setting]) << setting;
        config.se_volume = static_cast<int16_t>(setting);
        fake_device_state.calls.clear();
        apply_se_volume_all();
        // Every buffer of every effect ends at the step, counted from full volume.
        std::map<int32_t, int64_t> last;
        // An effect's volume may be set more than once in a pass, so only the last value for each
        // buffer counts. Steps must not add up between settings: going from setting 0 to 1 has to
        // end at -3500, not at -8500.
        for (const DeviceCall& c : calls_of(DeviceCall::SetVolume)) last[c.buffer] = c.value;
        ASSERT_FALSE(last.empty());
        for (const auto& [buffer, volume] : last) EXPECT_EQ(volume, expected_db[setting] * 100) << setting;
        for (int id = 0; id < SE_COUNT; ++id)
            for (int b = 0; b < sound_slots[se_slots[id]].duplicate_count; ++b)
                EXPECT_EQ(sound_slots[se_slots[id]].volumes[b], expected_db[setting] * 100);
    }
    // A damaged settings file cannot index past the table.
    EXPECT_EQ(se_volume_step_db(-3), -50);
    EXPECT_EQ(se_volume_step_db(200), 0);
}

TEST_F(SoundEffects, VolumeChangesAreClampedAndSoundOffKeepsTheLoadVolume) {
    config.se_volume = 0;
    start_engine();
    const int slot = se_slots[32];
    // Both requests overshoot the range, one at each end, and the stored volume must stop at the
    // limit.
    set_sound_volume(slot, -80, -1);
    EXPECT_EQ(sound_slots[slot].volumes[0], SOUND_VOLUME_MIN);
    set_sound_volume(slot, 500, 0);
    EXPECT_EQ(sound_slots[slot].volumes[0], SOUND_VOLUME_MAX);

    config.sound_off = 1;
    // The setting changes from 0 to 10, so there would be something to apply; with sound off no
    // device call may follow.
    config.se_volume = 10;
    fake_device_state.calls.clear();
    apply_se_volume(32);
    apply_se_volume_all();
    EXPECT_TRUE(fake_device_state.calls.empty());
    play_se(32);  // effects still play
    EXPECT_EQ(restarts().size(), 1u);
}

TEST_F(SoundEffects, RefusedLoadsLeaveTheirSlotFreeAndReleaseWhatTheyMade) {
    init_sound();
    write_full_pack();
    // These loads skip load_sound_effects_from, so the test has to name the pack's folder itself.
    set_sound_pack_path(folder_.c_str());
    // Copy counts of 0 and 11 are refused before any buffer is made, as the empty call list below
    // shows.
    EXPECT_EQ(load_sound_from_pack("coin.wav", 0), -1);
    EXPECT_EQ(load_sound_from_pack("coin.wav", 11), -1);
    EXPECT_EQ(load_sound_from_pack("a_name_of_thirty_one_characters", 1), -1);
    EXPECT_EQ(load_sound_from_pack("missing.wav", 1), -1);
    EXPECT_TRUE(fake_device_state.calls.empty());

    // The refusal is set by attempt number counted from now, so two copies succeed and the third
    // fails. Both finished copies must then be released.
    fake_device_state.refuse_create_at = fake_device_state.creates + 2;  // the third copy fails
    EXPECT_EQ(load_sound_from_pack("gunshot4.wav", 3), -1);
    EXPECT_EQ(calls_of(DeviceCall::Create).size(), 2u);
    EXPECT_EQ(calls_of(DeviceCall::ReleaseBuffer).size(), 2u);
    EXPECT_FALSE(sound_slots[0].used);
    // The refused attempt has been used up, so the same load now works and gets slot 0, which
    // shows that the failure left it free.
    EXPECT_EQ(load_sound_from_pack("gunshot4.wav", 3), 0);

    // Once all 70 slots are taken, a load finds none.
    for (int i = 1; i < SOUND_SLOT_COUNT; ++i) ASSERT_EQ(load_sound_from_pack("pi.wav", 1), i);
    EXPECT_EQ(load_sound_from_pack("pi.wav", 1), -1);
    // These slots were loaded by name and not by effect id, so they are freed here by number.
    for (int i = 0; i < SOUND_SLOT_COUNT; ++i) free_sound_slot(i);
}

TEST_F(SoundEffects, WithoutADeviceEverythingIsSilentAndNothingFails) {
    // Must come before start_engine(), which is where the engine asks for the device.
    fake_device_state.present = false;
    start_engine();
    EXPECT_FALSE(sound_ready);
    for (int id = 0; id < SE_COUNT; ++id) EXPECT_EQ(se_slots[id], -1);
    play_se(0);
    play_se_stamped(7, 5);
    apply_se_volume_all();
    // Ids just outside the table, at both ends, must be ignored.
    play_se(-1);
    play_se(SE_COUNT);
    release_sound();
    // Not even the final Release may be sent to a device that was never opened.
    EXPECT_TRUE(fake_device_state.calls.empty());
}

}  // namespace
