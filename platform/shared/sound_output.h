// Whether the machine has a sound output device, decided from what the audio system
// reports (shared by the sound-effect device, the music library and their tests).
#pragma once

// No sound output device to open: the audio system cannot start at all, or it starts and
// lists no output device. A driver that cannot list its devices (a negative count) is
// taken to have one.
inline bool no_sound_output(bool audio_started, int output_devices) { return !audio_started || output_devices == 0; }
