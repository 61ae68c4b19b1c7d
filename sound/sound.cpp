// Sound effects: 37 effects from the sound pack "cvl6.dat", each in one to three static
// buffers played in rotation, at most one start per effect per frame.
#include "sound/sound.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/core/settings.h"
#include "platform/luna.h"
#include "platform/sound_device.h"
#include "sound/sound_pack.h"

// Maps effect ids through se_slots to entries of sound_slots, whose buffers are handles given out
// by sound_device. init_sound comes first, then load_sound_effects fills the slots and sets their
// volumes. After that play_se starts effects, and reset_se_frame_flags has to run each frame to
// let them start again. When the device or an effect fails to load, the calls for it quietly do
// nothing. release_sound gives everything back.
SoundSlot sound_slots[SOUND_SLOT_COUNT];
bool sound_ready = false;
const SoundDevice* sound_device = &mixer_sound_device;
std::string sound_pack_path;
// -1 means no slot is loaded; the slot functions refuse it, so a missing effect is silent.
int32_t se_slots[SE_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
uint8_t se_ready[SE_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                              1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
int32_t se_stamps[SE_COUNT] = {};
const float volume_factors[VOLUME_SETTING_COUNT] = {0.0f,  0.3f,  0.5f, 0.6f,  0.65f, 0.7f,
                                                    0.75f, 0.85f, 0.9f, 0.95f, 1.0f};

namespace {
std::string program_directory;

bool valid_id(int id) { return id >= 0 && id < SE_COUNT; }
bool valid_slot(int slot) { return slot >= 0 && slot < SOUND_SLOT_COUNT; }
}  // namespace

float volume_factor(int setting) {
    if (setting < 0) setting = 0;
    if (setting > VOLUME_SETTING_COUNT - 1) setting = VOLUME_SETTING_COUNT - 1;
    return volume_factors[setting];
}

int se_volume_step_db(int setting) {
    // Setting 10 gives 0 dB, setting 2 gives 25 - 50 = -25, and setting 4 gives about -17.5, cut
    // towards zero to -17. Setting 0 still gives -50 dB, not the -100 dB floor.
    const float scaled = volume_factor(setting) * 50.0f;
    return static_cast<int>(scaled - 50.0f);
}

// ---------------------------------------------------------------------------
// Engine

bool init_direct_sound() {
    // On failure sound_ready stays false, which turns loading, playing, volume changes and freeing
    // into no-ops.
    if (!sound_device->DirectSoundCreate()) {
        sound_ready = false;
        return false;
    }
    for (SoundSlot& slot : sound_slots)
        for (int32_t& buffer : slot.buffers) buffer = -1;
    sound_ready = true;
    return true;
}

void set_sound_pack_path(const char* directory) {
    sound_pack_path = directory ? directory : "";
    // A separator is added only to a non-empty folder; a null or empty one leaves the bare file
    // name, looked up in the current directory.
    if (!sound_pack_path.empty() && sound_pack_path.back() != '/' && sound_pack_path.back() != '\\')
        sound_pack_path += '/';
    sound_pack_path += "cvl6.dat";
}

namespace {
void release_buffers(SoundSlot& slot, int count) {
    for (int i = 0; i < count; ++i) {
        if (slot.buffers[i] < 0) continue;
        sound_device->Stop(slot.buffers[i]);
        sound_device->ReleaseBuffer(slot.buffers[i]);
        // The handle is forgotten at once, so a second pass over the slot skips it instead of
        // releasing it twice.
        slot.buffers[i] = -1;
    }
}
}  // namespace

// Returns the slot index, or -1 on any failure. The slot is marked used last, so a failed load
// leaves it free for the next one.
int load_sound_from_pack(const char* name, int count) {
    if (!sound_ready || name == nullptr || count < 1 || count > SOUND_MAX_DUPLICATES) return -1;
    if (std::strlen(name) > static_cast<size_t>(SOUND_MAX_NAME)) return -1;
    int slot_index = -1;
    for (int i = 0; i < SOUND_SLOT_COUNT; ++i) {
        if (!sound_slots[i].used) {
            slot_index = i;
            break;
        }
    }
    if (slot_index < 0) return -1;

    FILE* file = LunaOpenForReading(sound_pack_path).file;
    if (!file) return -1;
    std::string wanted = name;
    // The pack is searched with the name in capitals. The cast matters because toupper is
    // undefined for negative char values.
    for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SoundPackSample sample;
    const bool found = read_sound_pack_entry(file, wanted.c_str(), &sample);
    std::fclose(file);
    if (!found) return -1;

    SoundSlot& slot = sound_slots[slot_index];
    for (int i = 0; i < count; ++i) {
        const int32_t buffer = sound_device->CreateSoundBuffer(sample.format, sample.data.data(),
                                                               static_cast<uint32_t>(sample.data.size()));
        if (buffer < 0) {
            // Buffers 0 to i - 1 already exist at this point and are given back; an effect is
            // loaded with all its buffers or not at all.
            release_buffers(slot, i);
            return -1;
        }
        slot.buffers[i] = buffer;
        slot.volumes[i] = 0;
    }
    slot.used = true;
    slot.duplicate_count = count;
    slot.next_duplicate = 0;
    return slot_index;
}

void set_sound_volume(int slot_index, int delta_db, int which) {
    if (!sound_ready || !valid_slot(slot_index) || !sound_slots[slot_index].used) return;
    SoundSlot& slot = sound_slots[slot_index];
    auto change = [&](int i) {
        // The change is relative to the buffer's present volume and counted in hundredths: -25 dB
        // adds -2500. Repeated calls add up until the limits stop them.
        int32_t v = slot.volumes[i] + delta_db * 100;
        if (v < SOUND_VOLUME_MIN) v = SOUND_VOLUME_MIN;
        if (v > SOUND_VOLUME_MAX) v = SOUND_VOLUME_MAX;
        slot.volumes[i] = v;
        sound_device->SetVolume(slot.buffers[i], v);
    };
    // A negative index means all buffers of the slot.
    if (which >= 0) {
        if (which < slot.duplicate_count) change(which);
    } else {
        for (int i = 0; i < slot.duplicate_count; ++i) change(i);
    }
}

void play_sound_slot(int slot_index, int which) {
    if (!sound_ready || !valid_slot(slot_index) || !sound_slots[slot_index].used) return;
    SoundSlot& slot = sound_slots[slot_index];
    int b;
    if (which >= 0) {
        if (which >= slot.duplicate_count) return;
        b = which;
    } else {
        // With three buffers the turns go 0, 1, 2, 0, so a quick repeat leaves the earlier start
        // sounding. Naming a buffer does not move the rotation.
        b = slot.next_duplicate;
        slot.next_duplicate += 1;
        if (slot.next_duplicate >= slot.duplicate_count) slot.next_duplicate = 0;
    }
    // The buffer may still be playing from its last turn, so it is stopped and rewound to sound
    // from the beginning.
    sound_device->Stop(slot.buffers[b]);
    sound_device->SetCurrentPosition(slot.buffers[b], 0);
    sound_device->Play(slot.buffers[b], 0);
}

void free_sound_slot(int slot_index) {
    if (!sound_ready || !valid_slot(slot_index) || !sound_slots[slot_index].used) return;
    SoundSlot& slot = sound_slots[slot_index];
    release_buffers(slot, slot.duplicate_count);
    slot = SoundSlot{};
}

void release_direct_sound() {
    if (!sound_ready) return;
    // Buffers belong to the device and must go before it is released.
    for (SoundSlot& slot : sound_slots) {
        if (slot.used) release_buffers(slot, slot.duplicate_count);
        slot = SoundSlot{};
    }
    sound_device->Release();
    sound_ready = false;
}

// ---------------------------------------------------------------------------
// Game side

void init_sound() {
    // The device needs no window here, only the folder the pack lies in.
    const char* directory = GetModuleDirectory();
    program_directory = directory ? directory : "";
    init_direct_sound();
    // Slots are wiped without releasing their buffers, so a previous session has to be closed with
    // release_sound before this runs again.
    for (SoundSlot& slot : sound_slots) slot = SoundSlot{};
    for (int id = 0; id < SE_COUNT; ++id) {
        se_slots[id] = -1;
        se_ready[id] = 1;
        se_stamps[id] = 0;
    }
}

namespace {
void set_effect_volume(int id) {
    const int slot_index = se_slots[id];
    if (slot_index < 0) return;
    SoundSlot& slot = sound_slots[slot_index];
    if (!slot.used) return;
    // Back to 0 dB first, because set_sound_volume adds to the present value: applying setting 2
    // twice would otherwise give -50 dB instead of -25.
    for (int i = 0; i < slot.duplicate_count; ++i) {
        slot.volumes[i] = 0;
        sound_device->SetVolume(slot.buffers[i], 0);
    }
    set_sound_volume(slot_index, se_volume_step_db(config.se_volume), -1);
}
}  // namespace

void load_sound_effects() { load_sound_effects_from(program_directory.c_str()); }

void load_sound_effects_from(const char* directory) {
    set_sound_pack_path(directory);
    for (int id = 0; id < SE_COUNT; ++id)
        se_slots[id] = load_sound_from_pack(se_entries[id].name, se_entries[id].buffers);
    for (int id = 0; id < SE_COUNT; ++id) set_effect_volume(id);
}

void play_se(int id) {
    if (!valid_id(id) || se_ready[id] != 1) return;
    play_sound_slot(se_slots[id], -1);
    // Cleared even when the effect has no slot; later calls in the same frame return at the check
    // above.
    se_ready[id] = 0;
}

void play_se_stamped(int id, int stamp) {
    // The flag is tested before play_se clears it, so a refused repeat in the same frame keeps the
    // first stamp.
    if (!valid_id(id) || se_ready[id] != 1) return;
    play_se(id);
    se_stamps[id] = stamp;
}

// An invalid id gives 0, the same as an effect with no stamp.
int get_se_stamp(int id) { return valid_id(id) ? se_stamps[id] : 0; }

void clear_se_stamps() {
    for (int32_t& stamp : se_stamps) stamp = 0;
}

void reset_se_frame_flags() {
    for (uint8_t& ready : se_ready) ready = 1;
}

void apply_se_volume(int id) {
    if (config.sound_off || !valid_id(id) || !sound_ready) return;
    set_effect_volume(id);
}

void apply_se_volume_all() {
    if (config.sound_off) return;
    for (int id = 0; id < SE_COUNT; ++id) apply_se_volume(id);
}

void release_sound() {
    for (int id = 0; id < SE_COUNT; ++id) {
        // Slots are freed while sound_ready is still set; after release_direct_sound this call
        // would return at once.
        free_sound_slot(se_slots[id]);
        se_slots[id] = -1;
    }
    release_direct_sound();
}
