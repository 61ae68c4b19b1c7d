// The music library: decodes a track (Ogg Vorbis or WAV) that lies at a given offset and
// size of a file and plays it through SDL2_mixer's music stream.
//
// The mixer plays one music stream at a time. Instances are therefore players that own
// their decoded track and take the stream when they start; the instance that started
// last is the one heard. An instance that lost the stream, or whose track ended, still
// answers every call, so a caller that fades one track out while it keeps running and
// then replaces it sees the same as with separate players.
#include "platform/ayame/ayame.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ayame/track_check.h"
#include "platform/shared/file_open.h"
#include "platform/shared/mixer_open.h"

#define AYAME_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Player {
    AyameInstance base;  // first, so the instance pointer is the player's
    std::vector<unsigned char> track;
    Mix_Music* music = nullptr;
    float volume = 100.0f;
};

bool started = false;
Player* on_stream = nullptr;  // the player whose track the mixer now plays
std::string last_error;

Player* player_of(AyameInstance* self) { return reinterpret_cast<Player*>(self); }

void send_volume(const Player* p) {
    float v = p->volume;
    if (!(v > 0.0f)) v = 0.0f;
    if (v > 100.0f) v = 100.0f;
    Mix_VolumeMusic(static_cast<int>(std::lround(v * MIX_MAX_VOLUME / 100.0f)));
}

int start(AyameInstance* self, int loops) {
    Player* p = player_of(self);
    if (!started || !p->music) return 0;
    on_stream = p;
    send_volume(p);
    if (Mix_PlayMusic(p->music, loops) != 0) {
        last_error = Mix_GetError();
        on_stream = nullptr;
        return 0;
    }
    return 1;
}

int play(AyameInstance* self, int, int) { return start(self, 0); }

int play_loop(AyameInstance* self, int loop_count, int) { return start(self, loop_count < 0 ? -1 : loop_count + 1); }

void set_volume(AyameInstance* self, float volume) {
    Player* p = player_of(self);
    p->volume = volume;
    if (on_stream == p) send_volume(p);
}

void release(AyameInstance* self) {
    Player* p = player_of(self);
    if (on_stream == p) {
        Mix_HaltMusic();
        on_stream = nullptr;
    }
    if (p->music) Mix_FreeMusic(p->music);
    delete p;
}

const AyameInstanceVtbl player_table = {play, play_loop, set_volume, release};

}  // namespace

AYAME_EXPORT int Ayame_Initialize(void*, void*, void*, void*) {
    if (started) return 1;
    if (!open_shared_mixer()) {
        last_error = SDL_GetError();
        return 0;
    }
    Mix_Init(MIX_INIT_OGG);  // without Ogg support WAV tracks still play
    started = true;
    return 1;
}

AYAME_EXPORT void Ayame_Uninitialize(void) {
    if (!started) return;
    Mix_HaltMusic();
    on_stream = nullptr;
    close_shared_mixer();
    started = false;
}

AYAME_EXPORT AyameInstance* Ayame_CreateInstanceFromFileEx(const char* file, unsigned offset, unsigned size, int) {
    if (!started) {
        last_error = "not initialized";
        return nullptr;
    }
    if (file == nullptr || size == 0) {
        last_error = "empty track";
        return nullptr;
    }
    const FileOpenResult opened = open_file_for_reading(file);
    FILE* f = opened.file;
    if (!f) {
        last_error = std::string("cannot open ") + file + ": " + opened.reason;
        return nullptr;
    }
    std::vector<unsigned char> track;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long file_size = ok ? std::ftell(f) : -1;
    ok = file_size >= 0 &&
         static_cast<unsigned long long>(offset) + size <= static_cast<unsigned long long>(file_size) &&
         std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0;
    if (ok) {
        track.resize(size);
        ok = std::fread(track.data(), 1, size, f) == size;
    }
    std::fclose(f);
    if (!ok) {
        last_error = "track lies outside the file";
        return nullptr;
    }

    std::string refused = ready_track(track);
    Mix_Music* music = nullptr;
    if (refused.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(track.data(), static_cast<int>(track.size()));
        music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music) refused = std::string("the decoder refuses it: ") + Mix_GetError();
    }
    if (!music) {
        // The track stays silent; the game goes on without it.
        std::fprintf(stderr, "Ayame: %s at %u (%u bytes): %s; not played\n", file, offset, size, refused.c_str());
        last_error = refused;
        return nullptr;
    }
    Player* p = new Player;
    p->base.vtbl = &player_table;
    p->track = std::move(track);  // the decoder reads from these bytes while it plays
    p->music = music;
    return &p->base;
}

AYAME_EXPORT const char* Ayame_GetLastError(void) { return last_error.c_str(); }
