// The sound-effect device over SDL2_mixer: every buffer is a sample converted once to
// the device's format and owns one mixer channel, so restarting a buffer cuts only its
// own earlier play. Volumes are applied by a per-channel effect, which keeps the whole
// range down to -100 dB (the mixer's own channel volume has only 128 steps).
#include "platform/sound_device.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/shared/mixer_open.h"

// Each field is put together from single bytes, so neither the host's byte order nor the struct's
// padding matters. Bytes 44 AC 00 00 at offset 4 give u16(4) = 0xAC44 and u16(6) = 0, hence 44100
// samples per second. The block must hold all 18 bytes; no value is judged here.
WaveFormat wave_format_from_bytes(const uint8_t b[WAVE_FORMAT_BYTES]) {
    auto u16 = [&](int at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](int at) { return static_cast<uint32_t>(u16(at)) | (static_cast<uint32_t>(u16(at + 2)) << 16); };
    WaveFormat f;
    f.format_tag = u16(0);
    f.channels = u16(2);
    f.samples_per_sec = u32(4);
    f.avg_bytes_per_sec = u32(8);
    f.block_align = u16(12);
    f.bits_per_sample = u16(14);
    f.extra_size = u16(16);
    return f;
}

// The inverse of wave_format_from_bytes. The lambda stores just the low 16 bits of v, so a 32-bit
// field goes out as two halves, low half first: 192000 is 0x2EE00 and becomes 00 EE 02 00.
void wave_format_to_bytes(const WaveFormat& f, uint8_t b[WAVE_FORMAT_BYTES]) {
    auto u16 = [&](int at, uint32_t v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    u16(0, f.format_tag);
    u16(2, f.channels);
    u16(4, f.samples_per_sec);
    u16(6, f.samples_per_sec >> 16);
    u16(8, f.avg_bytes_per_sec);
    u16(10, f.avg_bytes_per_sec >> 16);
    u16(12, f.block_align);
    u16(14, f.bits_per_sample);
    u16(16, f.extra_size);
}

// mixer_create_buffer divides by block_align and samples_per_sec, and a format that passes here
// has neither at zero. The average byte rate and the extra size take no part in the decision.
bool wave_format_playable(const WaveFormat& f) {
    return f.format_tag == WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
           (f.bits_per_sample == 8 || f.bits_per_sample == 16) && f.samples_per_sec >= SOUND_MIN_RATE &&
           f.samples_per_sec <= SOUND_MAX_RATE && f.block_align == f.channels * f.bits_per_sample / 8;
}

// -2000 gives 0.1 and -600 about 0.5. At the floor the formula would still leave 0.00001, so exact
// silence is returned instead; volumes above 0 do not amplify, which keeps the gain within 0..1.
float sound_volume_gain(int32_t volume) {
    if (volume <= SOUND_VOLUME_MIN) return 0.0f;
    if (volume >= SOUND_VOLUME_MAX) return 1.0f;
    return std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
}

namespace {

// While its channel plays, the mixer holds pointers to the chunk, to the samples behind it and,
// through apply_gain, to the buffer itself, so none of them may move or be freed before the
// channel is halted.
struct MixerBuffer {
    bool used = false;
    std::vector<uint8_t> samples;  // in the device's format
    uint32_t source_bytes = 0;     // length of the sample as given, for SetCurrentPosition
    uint32_t position = 0;         // in source bytes
    Mix_Chunk chunk = {};
    // Set by the caller and read by apply_gain on the mixer's thread, hence atomic.
    std::atomic<float> gain{1.0f};
};

struct MixerDevice {
    bool open = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // One sample for every output channel: 4 for 16-bit stereo.
    int frame_bytes = 0;
    int allocated_channels = 0;
    uint64_t total_bytes = 0;  // of every buffer's samples
    // Held by pointer so that a buffer keeps its address when the list grows.
    std::vector<std::unique_ptr<MixerBuffer>> buffers;  // index = handle = mixer channel
};
MixerDevice device;

// The common gate of the operations on a handle: with the device closed, the handle out of range
// or the buffer released it gives null, and they do nothing. A released handle can be given out
// again for another sample.
MixerBuffer* buffer_at(int32_t handle) {
    if (!device.open || handle < 0 || handle >= static_cast<int32_t>(device.buffers.size())) return nullptr;
    MixerBuffer* b = device.buffers[handle].get();
    return b->used ? b : nullptr;
}

// Runs on the mixer's thread on the channel's copy of the samples before they are mixed.
void apply_gain(int, void* stream, int len, void* udata) {
    const float gain = static_cast<MixerBuffer*>(udata)->gain.load(std::memory_order_relaxed);
    if (gain >= 1.0f) return;
    if (device.format == AUDIO_S16SYS) {
        int16_t* s = static_cast<int16_t*>(stream);
        const int n = len / 2;
        // The gain is below 1 here, so the product cannot leave the 16-bit range.
        for (int i = 0; i < n; ++i) s[i] = static_cast<int16_t>(std::lrint(static_cast<float>(s[i]) * gain));
    } else if (device.format == AUDIO_F32SYS) {
        float* s = static_cast<float*>(stream);
        const int n = len / 4;
        for (int i = 0; i < n; ++i) s[i] *= gain;
    } else if (device.format == AUDIO_U8) {
        uint8_t* s = static_cast<uint8_t*>(stream);
        // Silence is 128 in unsigned 8-bit sound, so the distance from 128 is scaled: 228 at gain
        // 0.5 becomes 178.
        for (int i = 0; i < len; ++i)
            s[i] = static_cast<uint8_t>(128 + std::lrint((static_cast<float>(s[i]) - 128.0f) * gain));
    }
}

bool mixer_create() {
    if (device.open) return true;
    if (!open_shared_mixer()) return false;
    // The mixer may already be open for the music, so the format is asked of it rather than
    // assumed.
    Mix_QuerySpec(&device.frequency, &device.format, &device.channels);
    device.frame_bytes = SDL_AUDIO_BITSIZE(device.format) / 8 * device.channels;
    // -1 only asks for the number of channels and changes nothing.
    device.allocated_channels = Mix_AllocateChannels(-1);
    device.open = true;
    return true;
}

int32_t mixer_create_buffer(const WaveFormat& format, const uint8_t* data, uint32_t bytes) {
    if (!device.open || data == nullptr || !wave_format_playable(format)) return -1;
    // A last incomplete frame is dropped: 10 bytes of 4-byte frames count as 2 frames, 8 bytes.
    const uint32_t frames = bytes / format.block_align;
    if (frames == 0) return -1;
    // The sample's size at the device's rate, channels and format, against the limits.
    const uint64_t rate = format.samples_per_sec, device_rate = static_cast<uint64_t>(device.frequency);
    // Rounded up to a whole frame: 100 frames at 48000 become 92 at 44100, or 368 bytes in 16-bit
    // stereo.
    const uint64_t device_bytes = (frames * device_rate + rate - 1) / rate * static_cast<uint64_t>(device.frame_bytes);
    const uint64_t second_bytes = device_rate * static_cast<uint64_t>(device.frame_bytes);
    if (device_bytes > SOUND_MAX_SAMPLE_SECONDS * second_bytes ||
        device.total_bytes + device_bytes > SOUND_MAX_TOTAL_SECONDS * second_bytes)
        return -1;
    const SDL_AudioFormat source_format = format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source_format, static_cast<Uint8>(format.channels),
                          static_cast<int>(format.samples_per_sec), device.format, static_cast<Uint8>(device.channels),
                          device.frequency) < 0)
        return -1;
    const uint32_t source_len = frames * format.block_align;
    // SDL converts in place and needs len_mult times the source's room. The limit also keeps the
    // lengths within the int that SDL takes.
    const uint64_t working_bytes = static_cast<uint64_t>(source_len) * static_cast<uint64_t>(cvt.len_mult);
    if (working_bytes > SOUND_MAX_CONVERSION_BYTES) return -1;
    std::vector<uint8_t> converted(static_cast<size_t>(working_bytes));
    std::memcpy(converted.data(), data, source_len);
    if (cvt.needed) {
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(source_len);
        if (SDL_ConvertAudio(&cvt) != 0) return -1;
        converted.resize(static_cast<size_t>(cvt.len_cvt));
    } else {
        converted.resize(source_len);
    }
    // mixer_play counts in whole device frames, so a partial one at the end is cut off.
    converted.resize(converted.size() / device.frame_bytes * device.frame_bytes);
    if (converted.empty()) return -1;

    // The lowest free slot is reused before the list grows, which keeps the number of mixer
    // channels down.
    int32_t handle = 0;
    while (handle < static_cast<int32_t>(device.buffers.size()) && device.buffers[handle]->used) ++handle;
    if (handle == static_cast<int32_t>(device.buffers.size()))
        device.buffers.push_back(std::make_unique<MixerBuffer>());
    if (handle >= device.allocated_channels) device.allocated_channels = Mix_AllocateChannels(handle + 1);
    // The slot is still marked unused, so a later call can take it.
    if (handle >= device.allocated_channels) return -1;

    MixerBuffer& b = *device.buffers[handle];
    b.used = true;
    converted.shrink_to_fit();  // the conversion's working room goes
    device.total_bytes += converted.size();
    b.samples = std::move(converted);
    b.source_bytes = source_len;
    b.position = 0;
    // Zero tells the mixer that the samples are not its own to free.
    b.chunk.allocated = 0;
    b.chunk.abuf = b.samples.data();
    b.chunk.alen = static_cast<Uint32>(b.samples.size());
    // Chunk and channel both stay at full volume, so that apply_gain alone sets the loudness.
    b.chunk.volume = MIX_MAX_VOLUME;
    b.gain.store(1.0f);
    Mix_Volume(handle, MIX_MAX_VOLUME);
    return handle;
}

void mixer_stop(int32_t handle) {
    if (buffer_at(handle)) Mix_HaltChannel(handle);
}

// Counts from the next start; a playing buffer goes on undisturbed. Playing never moves the
// position, so a stopped buffer starts again from the place last set.
void mixer_set_current_position(int32_t handle, uint32_t position) {
    if (MixerBuffer* b = buffer_at(handle)) b->position = position < b->source_bytes ? position : b->source_bytes;
}

void mixer_play(int32_t handle, uint32_t flags) {
    MixerBuffer* b = buffer_at(handle);
    if (!b || Mix_Playing(handle)) return;
    // The same share of the converted sample as of the source, on a whole device frame.
    const uint64_t total_frames = b->samples.size() / device.frame_bytes;
    // An 8-bit mono sample of 22050 bytes at 22050 becomes 44100 frames at 44100; position 11025
    // then starts at frame 22050. source_bytes is at least one frame, so the division holds. A
    // position at the very end starts nothing.
    const uint64_t start_frame = total_frames * b->position / b->source_bytes;
    if (start_frame >= total_frames) return;
    b->chunk.abuf = b->samples.data() + start_frame * device.frame_bytes;
    b->chunk.alen = static_cast<Uint32>((total_frames - start_frame) * device.frame_bytes);
    // A channel drops its effects whenever it stops, so the volume goes back on at each start.
    Mix_RegisterEffect(handle, apply_gain, nullptr, b);
    Mix_PlayChannel(handle, &b->chunk, (flags & SOUND_PLAY_LOOPING) ? -1 : 0);
}

void mixer_set_volume(int32_t handle, int32_t volume) {
    if (MixerBuffer* b = buffer_at(handle)) b->gain.store(sound_volume_gain(volume), std::memory_order_relaxed);
}

// The channel is halted before the samples are freed, since the mixer's thread may be reading
// them. The slot stays in the list for the next buffer.
void mixer_release_buffer(int32_t handle) {
    MixerBuffer* b = buffer_at(handle);
    if (!b) return;
    Mix_HaltChannel(handle);
    b->used = false;
    device.total_bytes -= b->samples.size();
    b->samples.clear();
    b->samples.shrink_to_fit();
    b->chunk = {};
}

// Buffers go first, while the mixer is still open to halt their channels. Resetting the record
// turns later calls on old handles into no-ops and lets mixer_create open the device anew.
void mixer_release() {
    if (!device.open) return;
    for (int32_t i = 0; i < static_cast<int32_t>(device.buffers.size()); ++i) mixer_release_buffer(i);
    device.buffers.clear();
    close_shared_mixer();
    device = MixerDevice{};
}

// Never reset: a wait compares it with the value at its own start.
std::atomic<int> mixer_passes{0};

void count_pass(void*, Uint8*, int) { mixer_passes.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

// The mixer has a single post-mix hook, which this takes over for the wait and leaves empty
// afterwards.
bool wait_for_mixer_passes(int passes, int timeout_ms) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
    const int start = mixer_passes.load();
    Mix_SetPostMix(count_pass, nullptr);
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(timeout_ms);
    while (mixer_passes.load() - start < passes && SDL_GetTicks64() < until) SDL_Delay(1);
    Mix_SetPostMix(nullptr, nullptr);
    return mixer_passes.load() - start >= passes;
}

bool sound_output_device_missing() { return sound_output_missing(); }

// Filled by position, so the order must follow SoundDevice's fields. Stop and ReleaseBuffer have
// the same signature, as do SetCurrentPosition and Play, so the compiler would not notice a swap.
const SoundDevice mixer_sound_device = {
    mixer_create, mixer_create_buffer, mixer_stop,           mixer_set_current_position,
    mixer_play,   mixer_set_volume,    mixer_release_buffer, mixer_release,
};
