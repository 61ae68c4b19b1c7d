// The sound-effect device: static buffers that each hold one whole sample, in the
// manner of DirectSound, mixed by SDL2_mixer (one mixer channel per buffer).
//
// The operations are gathered in one table so that the game reaches them through a
// pointer that tests can aim at a recording device of their own.
#pragma once

#include <cstdint>

// The pack's description of a sample, field for field a WAVEFORMATEX (18 bytes on disk).
struct WaveFormat {
    uint16_t format_tag = 0;  // 1 = PCM, the only kind the device plays
    uint16_t channels = 0;
    uint32_t samples_per_sec = 0;
    uint32_t avg_bytes_per_sec = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0;
    uint16_t extra_size = 0;
};
constexpr uint32_t WAVE_FORMAT_BYTES = 18;
constexpr uint16_t WAVE_FORMAT_PCM = 1;

// Reads / writes the 18-byte little-endian block.
WaveFormat wave_format_from_bytes(const uint8_t bytes[WAVE_FORMAT_BYTES]);
void wave_format_to_bytes(const WaveFormat& format, uint8_t bytes[WAVE_FORMAT_BYTES]);

// True for the formats the device can play: PCM, 1 or 2 channels, 8 or 16 bits,
// 1000..192000 samples per second, block alignment channels x bits / 8.
bool wave_format_playable(const WaveFormat& format);
constexpr uint32_t SOUND_MIN_RATE = 1000;
constexpr uint32_t SOUND_MAX_RATE = 192000;

// What the samples may become in the device's format, worked out from their length, rate
// and channels before anything is converted: one sample at most SOUND_MAX_SAMPLE_SECONDS
// long, all buffers together at most SOUND_MAX_TOTAL_SECONDS (the stand-in effects last
// 1.2 s at most, 21 s with all their copies). A sample past either is refused.
constexpr uint32_t SOUND_MAX_SAMPLE_SECONDS = 10;
constexpr uint32_t SOUND_MAX_TOTAL_SECONDS = 120;
// The most bytes a playable sample within that length has (two 16-bit channels at the
// highest rate), so a reader can refuse a longer one before reading it.
constexpr uint32_t SOUND_MAX_SAMPLE_BYTES = SOUND_MAX_SAMPLE_SECONDS * SOUND_MAX_RATE * 4;
// The working memory of one conversion, which runs in place in a buffer some times larger
// than the sample before and after it: a 10-second sample at 192000 samples per second
// takes 31 MB on the way into a stereo device, 123 MB into an 8-channel one.
constexpr uint64_t SOUND_MAX_CONVERSION_BYTES = 128ull << 20;

// Volumes are in hundredths of a decibel: 0 full, -10000 silent.
constexpr int32_t SOUND_VOLUME_MAX = 0;
constexpr int32_t SOUND_VOLUME_MIN = -10000;
constexpr uint32_t SOUND_PLAY_LOOPING = 1;

struct SoundDevice {
    // Opens the device; false when there is none (the game then runs silent).
    bool (*DirectSoundCreate)();
    // A static buffer holding the whole sample, converted once to the device's format.
    // Returns the buffer's handle (>= 0), or -1 for a format the device cannot play,
    // no sample data, a sample past the limits above, or no device.
    int32_t (*CreateSoundBuffer)(const WaveFormat& format, const uint8_t* data, uint32_t bytes);
    void (*Stop)(int32_t buffer);
    // Byte offset of the sample where the next Play starts.
    void (*SetCurrentPosition)(int32_t buffer, uint32_t position);
    // Starts the buffer from its current position, once or (SOUND_PLAY_LOOPING) looping;
    // a buffer that already plays keeps playing.
    void (*Play)(int32_t buffer, uint32_t flags);
    void (*SetVolume)(int32_t buffer, int32_t volume);
    void (*ReleaseBuffer)(int32_t buffer);
    // Releases every remaining buffer and closes the device.
    void (*Release)();
};

// True when the machine has no sound output device at all (see no_sound_output): the game
// then plays silent.
bool sound_output_device_missing();

// The real device over SDL2_mixer.
extern const SoundDevice mixer_sound_device;

// Gain of a volume in hundredths of a decibel: 10^(volume / 2000), 0 at -10000 and below.
float sound_volume_gain(int32_t volume);

// Waits until the mixer has mixed `passes` more buffers of its output, so that what was
// started has really been decoded (tests and fuzz targets). False when no mixer is open or
// the passes took longer than `timeout_ms`.
bool wait_for_mixer_passes(int passes, int timeout_ms);
