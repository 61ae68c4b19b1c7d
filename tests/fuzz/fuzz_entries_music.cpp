// Entry of the music target (see fuzz_music in fuzz_entries.h). The library is loaded
// once, from the program's folder as the game loads it, and stays bound from one input to
// the next (fuzz_release_music lets it go).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/luna.h"
#include "platform/sound_device.h"
#include "sound/music.h"
#include "tests/fuzz/fuzz_entries.h"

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

// What the library writes on standard error while it lives, taken into a scratch file
// (a refused track says one line, and the fuzzer refuses nearly every input).
class CapturedStderr {
public:
    explicit CapturedStderr(const std::string& path) : path_(path) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (saved_ < 0 || file < 0 || ::dup2(file, 2) < 0) throw FuzzCheckFailure("music: standard error is taken");
        ::close(file);
    }
    ~CapturedStderr() { put_back(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    std::string text() {
        put_back();
        const std::vector<uint8_t> said = fuzz_read_file(path_);
        std::remove(path_.c_str());
        return std::string(said.begin(), said.end());
    }

private:
    void put_back() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::string path_;
    int saved_ = -1;
};

}  // namespace

int fuzz_music(const uint8_t* data, size_t size) {
    if (!bind_music_library()) throw FuzzCheckFailure("music: the library beside the program loads");
    std::vector<uint8_t> file(TRACK_OFFSET + size + 1, 0x5A);
    if (size > 0) std::memcpy(file.data() + TRACK_OFFSET, data, size);
    const std::string path = fuzz_scratch_folder() + "/cvl5.dat";
    fuzz_write_file(path, file.data(), file.size());

    CapturedStderr said(fuzz_scratch_folder() + "/stderr.txt");
    AyameInstance* track =
        ayame.Ayame_CreateInstanceFromFileEx(path.c_str(), TRACK_OFFSET, static_cast<unsigned>(size), 1);
    const std::string lines = said.text();
    const bool one_line =
        lines.rfind("Ayame: ", 0) == 0 && std::count(lines.begin(), lines.end(), '\n') == 1 && lines.back() == '\n';
    if (track ? !lines.empty() : size > 0 && !one_line)
        throw FuzzCheckFailure("music: a refused track says one line on standard error, a loaded one none");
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
