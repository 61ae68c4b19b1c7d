// Recording stand-ins for the sound-effect device and the music library, and a helper
// that writes sound packs for the tests.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ayame/ayame.h"
#include "platform/sound_device.h"
#include "sound/sound_pack.h"
#include "sound/sound_tables.h"

// ---------------------------------------------------------------------------
// Sound-effect device

struct DeviceCall {
    // Each recorded call names one of these; the entries appear in the order the engine made them.
    enum Op { Create, Stop, SetPosition, Play, SetVolume, ReleaseBuffer, Release } op;
    // Handle given out by Create, or -1 for Release, which concerns the whole device.
    int32_t buffer;
    int64_t value;  // Create: sample bytes; SetPosition: position; Play: flags; SetVolume: volume
    // Compares all three fields, so a test can check a call together with its buffer and value.
    bool operator==(const DeviceCall&) const = default;
};

// Assigning a fresh object resets everything at once, including the counters, so handles start
// again from 100.
struct FakeDeviceState {
    bool present = true;
    int refuse_create_at = -1;  // the n-th CreateSoundBuffer (from 0) fails
    // Counts attempts, refused ones included; refuse_create_at is compared with this number.
    int creates = 0;
    int32_t next_handle = 100;
    std::vector<DeviceCall> calls;
};
// Being inline, this is one object shared by every source file that includes the header.
inline FakeDeviceState fake_device_state;

// The functions are matched to the members of SoundDevice by position, so their order must follow
// that struct.
inline const SoundDevice fake_sound_device = {
    [] { return fake_device_state.present; },
    [](const WaveFormat& format, const uint8_t*, uint32_t bytes) -> int32_t {
        // The number is taken before any check, so a refused attempt uses it up and the next
        // attempt can succeed.
        const int n = fake_device_state.creates++;
        // Data shorter than one sample frame is refused too. A refusal returns before the record
        // is written, so a recorded Create means a buffer exists.
        if (n == fake_device_state.refuse_create_at || !wave_format_playable(format) || bytes < format.block_align)
            return -1;
        const int32_t handle = fake_device_state.next_handle++;
        fake_device_state.calls.push_back({DeviceCall::Create, handle, bytes});
        return handle;
    },
    [](int32_t b) { fake_device_state.calls.push_back({DeviceCall::Stop, b, 0}); },
    [](int32_t b, uint32_t p) { fake_device_state.calls.push_back({DeviceCall::SetPosition, b, p}); },
    [](int32_t b, uint32_t f) { fake_device_state.calls.push_back({DeviceCall::Play, b, f}); },
    [](int32_t b, int32_t v) { fake_device_state.calls.push_back({DeviceCall::SetVolume, b, v}); },
    [](int32_t b) { fake_device_state.calls.push_back({DeviceCall::ReleaseBuffer, b, 0}); },
    [] { fake_device_state.calls.push_back({DeviceCall::Release, -1, 0}); },
};

// Returns copies in call order, so the result stays valid after the record is cleared.
inline std::vector<DeviceCall> calls_of(DeviceCall::Op op) {
    std::vector<DeviceCall> out;
    for (const DeviceCall& c : fake_device_state.calls)
        if (c.op == op) out.push_back(c);
    return out;
}

// ---------------------------------------------------------------------------
// Sound packs

inline WaveFormat pcm_format(uint16_t channels = 1, uint16_t bits = 16, uint32_t rate = 22050) {
    WaveFormat f;
    f.format_tag = WAVE_FORMAT_PCM;
    f.channels = channels;
    f.samples_per_sec = rate;
    // Bytes for one sample across all channels, needed by the next line. The defaults give 1 * 16
    // / 8 = 2, and 22050 * 2 = 44100 bytes per second.
    f.block_align = static_cast<uint16_t>(channels * bits / 8);
    f.avg_bytes_per_sec = rate * f.block_align;
    f.bits_per_sample = bits;
    return f;
}

// A fresh folder of its own under the test temporary directory (the run's own folder,
// removed when the run ends).
inline std::string make_temp_folder() {
    std::string pattern = testing::TempDir() + "sound_test_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp replaces the X characters in place and needs a writable, null-terminated string.
    buf.push_back(0);
    const char* made = mkdtemp(buf.data());
    return made ? std::string(made) : std::string("/tmp");
}

inline bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a failed write, and so that an
    // error while flushing counts as a failure.
    return std::fclose(f) == 0 && ok;
}

// Writes folder/cvl6.dat holding every entry the game asks for, each a few samples long,
// or as `change` makes the format and data of the entry of an effect id.
using PackRecordChange = std::function<void(int id, WaveFormat& format, std::vector<uint8_t>& data)>;
inline bool write_full_sound_pack(const std::string& folder, const PackRecordChange& change = {}) {
    std::vector<uint8_t> pack;
    std::set<std::string> done;
    for (int id = 0; id < SE_COUNT; ++id) {
        std::string name = se_entries[id].name;
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Effects that share a name get one record, so `change` runs only for the lowest id with
        // that name.
        if (!done.insert(name).second) continue;
        WaveFormat format = pcm_format();
        // 64 bytes make 32 samples in the default format of 16-bit mono.
        std::vector<uint8_t> data(64, 1);
        if (change) change(id, format, data);
        append_sound_pack_record(pack, name, format, data);
    }
    return write_bytes(folder + "/cvl6.dat", pack);
}

// ---------------------------------------------------------------------------
// Music library

struct AyameCall {
    enum Op { Create, Play, PlayLoop, SetVolume, Release } op;
    int instance;      // number of the instance (from 1, in creation order)
    int64_t a = 0;     // Create: offset; Play / PlayLoop: first argument
    int64_t b = 0;     // Create: size; Play / PlayLoop: second argument
    float volume = 0;  // SetVolume
    bool operator==(const AyameCall&) const = default;
};

struct FakeInstance {
    // Must stay the first member: the library's pointer to it is cast back to the whole
    // FakeInstance.
    AyameInstance base;
    int number;
};

struct FakeAyameState {
    bool create_fails = false;
    int created = 0;
    // Instances created and not yet released; anything above 0 at the end of a test is a leak.
    int alive = 0;
    std::vector<AyameCall> calls;
};
inline FakeAyameState fake_ayame_state;

inline int number_of(AyameInstance* i) { return reinterpret_cast<FakeInstance*>(i)->number; }

// Matched to the library's function table by position, as with the sound device above.
inline const AyameInstanceVtbl fake_instance_table = {
    [](AyameInstance* i, int a, int b) {
        fake_ayame_state.calls.push_back({AyameCall::Play, number_of(i), a, b});
        return 1;
    },
    [](AyameInstance* i, int a, int b) {
        fake_ayame_state.calls.push_back({AyameCall::PlayLoop, number_of(i), a, b});
        return 1;
    },
    [](AyameInstance* i, float v) { fake_ayame_state.calls.push_back({AyameCall::SetVolume, number_of(i), 0, 0, v}); },
    [](AyameInstance* i) {
        // Recorded before the delete, because the number is read from the instance itself.
        fake_ayame_state.calls.push_back({AyameCall::Release, number_of(i)});
        --fake_ayame_state.alive;
        // Deleted through the type it was allocated as, so the pointer must be cast back first.
        delete reinterpret_cast<FakeInstance*>(i);
    },
};

// The file name and the last argument are ignored; only offset and size are recorded. The caller
// owns the instance until it calls Release through the table.
inline AyameInstance* fake_create_instance(const char*, unsigned offset, unsigned size, int) {
    // A failed creation leaves no trace: no number is used, nothing is recorded and alive stays
    // the same.
    if (fake_ayame_state.create_fails) return nullptr;
    FakeInstance* i = new FakeInstance{{&fake_instance_table}, ++fake_ayame_state.created};
    ++fake_ayame_state.alive;
    fake_ayame_state.calls.push_back({AyameCall::Create, i->number, offset, size});
    return &i->base;
}
