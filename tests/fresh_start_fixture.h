// The whole test program runs in one process, its tests one after another in any order,
// so a test finds the game's long-lived records and the headless library as the tests
// before it left them. These put back what the program finds when it starts.
#pragma once

#include <dlfcn.h>

#include <filesystem>

#include "frame/scene.h"
#include "frontend/config_screen.h"
#include "frontend/report.h"
#include "frontend/screens.h"
#include "platform/luna_test.h"
#include "play/objects/play_state.h"
#include "sound/music.h"
#include "stages/background_camera.h"

// The records that hold library objects, emptied. A test that shut the library down has
// freed what they point to; objects still alive are left to the next shutdown.
inline void forget_library_objects() {
    black_texture = nullptr;
    side_surface = nullptr;
    background_camera = nullptr;
    stage_textures = StageTextures{};
}

// The front-end screens' records as at start-up. The game keeps them for the whole run
// (the title's cursor, the browser's selection and list position ...), so a screen would
// otherwise come back where an earlier test left it.
inline void reset_screen_records() {
    opening_record = OpeningRecord{};
    title_record = TitleRecord{};
    title_spin = 0;
    result_record = ResultRecord{};
    result_para = ResultPara{};
    ranking_view = RankingViewRecord{};
    browser = BrowserRecord{};
    ending_record = EndingRecord{};
    config_screen = ConfigScreenRecord{};
}

// The headless library started afresh (no key held, no input script, an empty draw
// log) over records as the program starts with them.
inline void start_fresh_program(const LunaHeadlessOptions& options = {}) {
    forget_library_objects();
    reset_screen_records();
    stage_index = 0;
    LunaInitHeadless(options);
}

// The music library let go of. The scene loop loads it at every start and, as the game
// does, never frees it; while loaded it answers every later load by its name, even from a
// folder without the file. Each reference still held is dropped until it is unloaded.
inline void let_go_of_music_library() {
    for (int held = 0; held < 1000; ++held) {
        void* library = dlopen("Ayame.dll", RTLD_NOW | RTLD_NOLOAD);
        if (!library) break;
        if (auto stop = reinterpret_cast<void (*)()>(dlsym(library, "Ayame_Uninitialize"))) stop();
        dlclose(library);
        if (dlclose(library) != 0) break;
    }
    music_instance = nullptr;
    music_loaded = false;
    ayame = AyameFunctions{};
    ayame_library = nullptr;
}

// Puts the current folder back when the scope ends, however the test leaves it.
struct KeepCurrentFolder {
    std::filesystem::path folder = std::filesystem::current_path();
    ~KeepCurrentFolder() {
        std::error_code ignored;
        std::filesystem::current_path(folder, ignored);
    }
};
