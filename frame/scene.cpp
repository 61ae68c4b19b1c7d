// Start-up, the scene loop and the key hook.
#include "frame/scene.h"

#include <array>
#include <cstdio>
#include <iterator>

#include "frame/core/pictures.h"
#include "frame/core/scene_state.h"
#include "frame/core/settings.h"
#include "frame/dialogs.h"
#include "frontend/ranking.h"
#include "frontend/screens.h"
#include "platform/luna.h"
#include "play/game.h"
#include "play/objects/bullets.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "stages/background_camera.h"

int32_t screenshot_count = 0;

namespace {

Surface* depth_buffer = nullptr;

constexpr const char* APPLICATION_NAME = "　Tovarine -Pellwick-  Ver 1.0b (2007/12/31)　";
constexpr int USE_GRAPHICS_INPUT_AND_MEDIA = 0x13;

// Direct3D 8 texture-stage and render-state numbers.
constexpr int TSS_COLOROP = 1, TSS_COLORARG1 = 2, TSS_COLORARG2 = 3;
constexpr int TSS_ALPHAOP = 4, TSS_ALPHAARG1 = 5, TSS_ALPHAARG2 = 6;
constexpr int TA_DIFFUSE = 1, TA_TEXTURE = 2, TOP_MODULATE = 4;
constexpr int RS_ZENABLE = 7, RS_ZWRITEENABLE = 14, RS_CULLMODE = 22, RS_DITHERENABLE = 26, RS_ALPHABLENDENABLE = 27;
constexpr int CULL_NONE = 1, FILL_SOLID = 3;

using SceneFrame = void (*)();
struct SceneRow {
    int32_t scene;
    SceneFrame frame;
};
// The scenes that run a frame; any other number (the title's quit among them) runs nothing.
// clang-format off
constexpr SceneRow SCENE_ROWS[] = {
    {SCENE_OPENING,  run_opening},
    {SCENE_GAME,     run_game_frame},
    {SCENE_TITLE,    run_title},
    {SCENE_REPLAYS,  run_replay_browser},
    {SCENE_RESULT,   run_stage_result},
    {SCENE_REPORT,   run_report},
    {SCENE_RANKING,  run_ranking_view},
    {SCENE_SETTINGS, run_config_screen},
    {SCENE_ENDING,   run_ending},
};
// clang-format on

constexpr int SCENE_NUMBERS = SCENE_ENDING + 1;

// Runs at compile time for the static_assert below. A number out of range would index outside
// SCENE_FRAMES, and a repeated one would silently replace the earlier row's function.
constexpr bool rows_name_distinct_scenes() {
    for (size_t i = 0; i < std::size(SCENE_ROWS); ++i) {
        if (SCENE_ROWS[i].scene < 0 || SCENE_ROWS[i].scene >= SCENE_NUMBERS) return false;
        for (size_t j = 0; j < i; ++j)
            if (SCENE_ROWS[j].scene == SCENE_ROWS[i].scene) return false;
    }
    return true;
}
static_assert(rows_name_distinct_scenes(), "each scene row names its own scene, within the scene numbers");

// The frame of each scene number, laid out from the rows.
constexpr std::array<SceneFrame, SCENE_NUMBERS> SCENE_FRAMES = [] {
    // The braces start each entry as null, so a scene number without a row stays null and
    // run_scene_frame skips it.
    std::array<SceneFrame, SCENE_NUMBERS> frames{};
    for (const SceneRow& row : SCENE_ROWS) frames[size_t(row.scene)] = row.frame;
    return frames;
}();

// Multiplies texture by vertex colour, for colour and alpha alike, so sprites can be tinted and
// faded through their vertices. With depth testing off, whatever is drawn later lies on top, and
// with culling off a mirrored quad still shows.
void set_graphics_states() {
    SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
    SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    SetRenderState(RS_ALPHABLENDENABLE, 1);
    SetRenderState(RS_ZENABLE, 0);
    SetRenderState(RS_ZWRITEENABLE, 0);
    SetRenderState(RS_CULLMODE, CULL_NONE);
    SetFillMode(FILL_SOLID);
    SetRenderState(RS_DITHERENABLE, 1);
}

}  // namespace

void load_settings() {
    // The folders are made before the loaders run, so the loaders find them in place.
    make_game_folders();
    load_config();
    load_ranking();
    load_system_data();
    bullet_shape_presets[0] = {5.0f, 3.0f, 0.0f};
    bullet_shape_presets[1] = {0.0f, 0.0f, 5.0f};
    bullet_shape_presets[2] = {0.0f, 0.0f, 12.0f};
}

// The order carries the settings through: config is loaded first because it decides whether the
// dialog appears and what it shows, the dialog's resources are registered next, and the colour and
// screen flags are read after the dialog has had its chance to change them.
void init_game() {
    load_settings();
    register_dialog_resources();
    if (config.show_options_dialog != 0)
        DialogBoxParamA(GetInstanceHandle(), IDD_OPTIONS, nullptr, options_dialog_proc, 0);
    SetApplicationName(APPLICATION_NAME);
    SetScreenSize(640, 480);
    SetFrameRate(60);
    SetWindowMode(1);
    SetShowCursor(0);
    AddMessageCallback(WM_KEYDOWN, on_key_down);
    SetUseFlags(USE_GRAPHICS_INPUT_AND_MEDIA);
    SetBootLogOnWindow(0);
    if (config.full_color_screen != 0) UseFullColorScreen();
    if (config.full_color_texture != 0) UseFullColorTexture();
    // The toggle starts from the mode chosen by SetWindowMode(1), so it belongs after that call
    // and may run once at most.
    if (config.full_screen != 0) ToggleScreenMode();
}

// Sets the opening as the current scene and marks its first frame, then loads what lives for the
// whole loop. scene_loop_shutdown is the counterpart, so an object created here needs its release
// there.
void scene_loop_setup() {
    scene = SCENE_OPENING;
    previous_scene = SCENE_QUIT;
    scene_first_frame = 1;
    load_ayame();
    init_sound();
    load_sound_effects();
    // The depth buffer has the same 640 by 480 size that init_game gives the screen.
    depth_buffer = CreateDepthBuffer(640, 480, nullptr);
    depth_buffer->SetAsDepthBuffer();
    black_texture = CreateTextureFromArchive("cvl1.dat", "black", 0, nullptr);
    side_surface = CreateSurfaceFromArchive("cvl2.dat", "side", 1, nullptr);
    create_background_camera();
    set_graphics_states();
}

void run_scene_frame() {
    // An unknown scene number leaves the frame empty without ending the loop; MainLoop alone
    // decides that in run_scene_loop.
    if (scene < 0 || scene >= static_cast<int32_t>(SCENE_FRAMES.size())) return;
    const SceneFrame frame = SCENE_FRAMES[size_t(scene)];
    if (frame != nullptr) frame();
}

void scene_loop_shutdown() {
    release_screen_pictures();
    release_sound();
    // After Escape this is the second call, since on_key_down has already made one, so
    // release_background_camera has to stay harmless when repeated.
    release_background_camera();
    // Our library keeps no list of what it handed out, so the objects that live for the
    // whole loop go back here, where the library would free them.
    release(side_surface);
    release(black_texture);
    release(depth_buffer);
}

void run_scene_loop() {
    scene_loop_setup();
    while (MainLoop() != 0) run_scene_frame();
    scene_loop_shutdown();
}

// Pads to three digits by hand: 7 gives screen007.bmp, 42 gives screen042.bmp, and 1000 simply
// grows to screen1000.bmp. A buffer that is too small gets a cut but terminated name.
void format_screenshot_name(int count, char* out, size_t size) {
    if (count < 10) {
        std::snprintf(out, size, "screen\\screen00%d.bmp", count);
    } else if (count < 100) {
        std::snprintf(out, size, "screen\\screen0%d.bmp", count);
    } else {
        std::snprintf(out, size, "screen\\screen%d.bmp", count);
    }
}

int on_key_down(int key_code, int lparam) {
    (void)lparam;
    if (key_code == VK_ESCAPE) {
        release_background_camera();
        RequestQuit();
    } else if (key_code == VK_SPACE) {
        // The longest name an int can produce is about 30 characters, so 64 bytes leave room.
        char name[64];
        format_screenshot_name(screenshot_count, name, sizeof name);
        SaveScreenshotBMP(LunaPath(name).c_str());  // a failed write is passed over
        // The count goes up even when the save failed, so a number can be missing from the
        // sequence.
        screenshot_count += 1;
    }
    return 0;
}
