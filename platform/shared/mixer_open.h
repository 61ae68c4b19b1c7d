// Opening the one SDL2_mixer device that the sound-effect device and the music library
// share inside the program. Whichever comes first opens it; the second joins it with
// the same format (the mixer then only counts the opening), and each closes its own.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/shared/sound_output.h"

// Asks the audio system whether the machine has a sound output device.
inline bool sound_output_missing() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return no_sound_output(false, 0);
    const bool missing = no_sound_output(true, SDL_GetNumAudioDevices(0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return missing;
}

// Where no device is listed, nothing is opened (which spares the sound library's own
// complaints about the missing device on standard error).
inline bool open_shared_mixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (no_sound_output(true, SDL_GetNumAudioDevices(0))) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetError("no sound output device");
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    int result;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) result = Mix_OpenAudio(frequency, format, channels, 1024);
    else result = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
    if (result != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

inline void close_shared_mixer() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
