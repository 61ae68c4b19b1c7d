// Opening the one SDL2_mixer device that the sound-effect device and the music library
// share inside the program. Whichever comes first opens it; the second joins it with
// the same format (the mixer then only counts the opening), and each closes its own.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

inline bool open_shared_mixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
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
