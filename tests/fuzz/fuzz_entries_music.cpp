// Entry of the music target (see fuzz_music in fuzz_entries.h). The library is loaded
// once, from the program's folder as the game loads it, and stays bound from one input to
// the next (fuzz_release_music lets it go).
#include "tests/fuzz/fuzz_entries.h"

#include <cstdio>
#include <filesystem>

#include "platform/luna.h"
#include "platform/sound_device.h"
#include "sound/music.h"

namespace {

bool g_loaded_here = false;

// The track lies inside a larger file, behind some bytes and followed by one, as the
// tracks of "cvl5.dat" do.
constexpr unsigned TRACK_OFFSET = 3;

bool bind_music_library() {
    if (!music_loaded) {
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(GetModuleDirectory());
        load_ayame();
        std::filesystem::current_path(here);
        g_loaded_here = music_loaded;
    }
    return music_loaded;
}

}  // namespace

int fuzz_music(const uint8_t* data, size_t size) {
    if (!bind_music_library()) throw FuzzCheckFailure("music: the library beside the program loads");
    std::vector<uint8_t> file(TRACK_OFFSET, 0x5A);
    file.insert(file.end(), data, data + size);
    file.push_back(0x5A);
    const std::string path = fuzz_scratch_folder() + "/cvl5.dat";
    fuzz_write_file(path, file.data(), file.size());

    AyameInstance* track =
        ayame.Ayame_CreateInstanceFromFileEx(path.c_str(), TRACK_OFFSET, static_cast<unsigned>(size), 1);
    if (track) {
        if (size == 0) throw FuzzCheckFailure("music: an empty track gives no instance");
        if (!track->vtbl->PlayLoop(track, -1, 0)) throw FuzzCheckFailure("music: a track that loads plays");
        track->vtbl->SetVolume(track, 50.0f);
        wait_for_mixer_passes(3, 2000);  // the decoder reads the track on the mixer's thread
        track->vtbl->Release(track);
    }
    std::remove(path.c_str());
    return 0;
}

void fuzz_release_music() {
    if (!g_loaded_here) return;
    unload_ayame();
    g_loaded_here = false;
}
