// Music player: the tracks of "cvl5.dat" through the music library "Ayame.dll", loaded at
// run time. Callers ask for a track number; once per frame the player fades the running
// track out over 100 frames and then starts the new one at full volume.
#include "sound/music.h"

#include <cstdio>

#include "frame/core/settings.h"
#include "platform/luna.h"
#include "platform/sound_device.h"
#include "sound/sound.h"

// Keeps a wanted and a running track number and lets the frame step bring the second to the first.
// request_bgm records the wish; update_bgm lowers bgm_fade, swaps the instance once the fade has
// run out and passes the volume on. Both do nothing until load_ayame has set music_loaded, and
// unload_ayame clears that flag again. Number 0 stands for silence.
AyameFunctions ayame;
void* ayame_library = nullptr;
MusicEntry music_table[MUSIC_ENTRY_COUNT] = {};
bool music_loaded = false;
AyameInstance* music_instance = nullptr;
int32_t current_bgm = 0;
int32_t requested_bgm = 0;
float bgm_fade = 0.0f;

namespace {

void show_error(void* owner, const char* text) { MessageBoxA(owner, text, "ERROR", MB_OK | MB_ICONERROR); }

void set_instance_volume() {
    // The fade times the setting's factor: a fade of 50 at setting 2 (0.5) gives 25.
    if (music_instance) music_instance->vtbl->SetVolume(music_instance, bgm_fade * volume_factor(config.bgm_volume));
}

// The entry of a music id, or null when it names no track (outside the table, or empty).
const MusicEntry* track_of(int32_t id) {
    // The remainder drops the play-once offset, so 1003 and 3 both mean entry 3; -3 stays negative
    // and is refused.
    const int32_t entry = id % BGM_ONCE;
    if (entry < 0 || entry >= MUSIC_ENTRY_COUNT) return nullptr;
    if (music_table[entry].size == 0) return nullptr;
    return &music_table[entry];
}

void start_track(int32_t id) {
    const MusicEntry* track = track_of(id);
    if (!track) return;
    music_instance = ayame.Ayame_CreateInstanceFromFileEx("cvl5.dat", track->offset, track->size, 1);
    if (!music_instance) return;
    if (id >= BGM_ONCE) music_instance->vtbl->Play(music_instance, 0, 0);
    else music_instance->vtbl->PlayLoop(music_instance, -1, 0);
}

}  // namespace

void reset_music_player() {
    music_instance = nullptr;
    requested_bgm = 0;
    current_bgm = 0;
    bgm_fade = 0.0f;
    for (int i = 0; i < MUSIC_ENTRY_COUNT; ++i) music_table[i] = music_tracks[i];
}

const char* music_failure_box_text(MusicStartStep failed, bool no_sound_device) {
    switch (failed) {
    case MusicStartStep::LoadLibrary: return "Ayame.dllが見つかりません";
    case MusicStartStep::BindExports: return "関数ロードに失敗";
    case MusicStartStep::Initialize: return no_sound_device ? nullptr : "ドライバーの初期化に失敗";
    }
    return nullptr;
}

void load_ayame() {
    music_loaded = false;
    ayame_library = LoadLibraryA("Ayame.dll");
    if (!ayame_library) {
        show_error(nullptr, music_failure_box_text(MusicStartStep::LoadLibrary, false));
        return;
    }
    ayame.Ayame_Initialize = reinterpret_cast<AyameInitializeFn>(GetProcAddress(ayame_library, "Ayame_Initialize"));
    ayame.Ayame_Uninitialize =
        reinterpret_cast<AyameUninitializeFn>(GetProcAddress(ayame_library, "Ayame_Uninitialize"));
    ayame.Ayame_CreateInstanceFromFileEx = reinterpret_cast<AyameCreateInstanceFromFileExFn>(
        GetProcAddress(ayame_library, "Ayame_CreateInstanceFromFileEx"));
    ayame.Ayame_GetLastError =
        reinterpret_cast<AyameGetLastErrorFn>(GetProcAddress(ayame_library, "Ayame_GetLastError"));
    // One missing export refuses the whole library. The pointers are wiped too, so that none is
    // left pointing into unloaded code.
    if (!ayame.Ayame_Initialize || !ayame.Ayame_Uninitialize || !ayame.Ayame_CreateInstanceFromFileEx ||
        !ayame.Ayame_GetLastError) {
        FreeLibrary(ayame_library);
        ayame_library = nullptr;
        ayame = AyameFunctions{};
        show_error(nullptr, music_failure_box_text(MusicStartStep::BindExports, false));
        return;
    }
    void* window = GetWindowHandle();
    if (ayame.Ayame_Initialize(window, nullptr, nullptr, nullptr)) {
        music_loaded = true;
    } else if (const char* text = music_failure_box_text(MusicStartStep::Initialize, sound_output_device_missing())) {
        show_error(window, text);
    } else {
        std::fprintf(stderr, "no sound device: the game plays without sound\n");
    }
    reset_music_player();
    Log("　■Initialize　Ayame.dll\n");
}

void request_bgm(int id) {
    if (music_loaded) requested_bgm = id;
}

void update_bgm() {
    if (!music_loaded || config.sound_off) return;
    // Idle when the wanted track plays at full fade, or when silence is both wanted and reached.
    // Going back to the old track during a fade does not stop it: at 60 the fade still runs down,
    // then that track starts afresh.
    if (requested_bgm == current_bgm && (bgm_fade >= BGM_FADE_FULL || requested_bgm == 0)) return;
    bgm_fade = bgm_fade - 1.0f;
    // From 100 the hundredth call reaches 0 and switches. From silence the fade is already 0, so a
    // new track starts in the same call.
    if (!(bgm_fade > 0.0f)) {
        if (requested_bgm == 0) {
            // The old track keeps running at volume 0 until the next one replaces it.
            current_bgm = 0;
            bgm_fade = 0.0f;
        } else {
            // Set before the start is tried, so a track that cannot be opened stays silent instead
            // of being retried every frame.
            current_bgm = requested_bgm;
            bgm_fade = BGM_FADE_FULL;
            // start_track overwrites the pointer or leaves it alone, so the old instance has to be
            // released and cleared first.
            if (music_instance) {
                music_instance->vtbl->Release(music_instance);
                music_instance = nullptr;
            }
            start_track(requested_bgm);
        }
    }
    set_instance_volume();
}

// Needed when the setting changes during a track, because update_bgm returns early at full fade
// and would not pass it on.
void apply_bgm_volume() {
    if (config.sound_off) return;
    set_instance_volume();
}

void unload_ayame() {
    if (!music_loaded) return;
    // The instance goes first, then the library's own shutdown, then the module: Release and
    // Ayame_Uninitialize both run code inside it.
    if (music_instance) {
        music_instance->vtbl->Release(music_instance);
        music_instance = nullptr;
    }
    ayame.Ayame_Uninitialize();
    FreeLibrary(ayame_library);
    ayame_library = nullptr;
    ayame = AyameFunctions{};
    music_loaded = false;
}
