// Shared state of the game library's SDL back end (platform/ only).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_test.h"

// What Texture::handle() and Surface::handle() point at. The SDL texture belongs to the
// renderer of generation `gen`; a picture drawn after the renderer changed is decoded anew.
struct LunaPicture {
    std::string archive;  // as the game named it
    std::string name;
    int alpha_flag = 1;
    bool surface = false;
    SDL_Texture* texture = nullptr;
    uint64_t gen = 0;
    bool decode_failed = false;
    // Software renderer: a texture's decoded ARGB pixels, drawn by our own rasteriser
    // (they belong to no renderer, so they outlive a change of renderer).
    SDL_Surface* pixels = nullptr;
    bool pixels_failed = false;
};

struct LunaState {
    // configuration recorded from the setters
    LunaSettingsRecord settings;
    bool fullscreen = false;
    std::map<int, LunaMessageCallback> callbacks;

    // mode
    bool headless = false;
    bool sdl_video = false;       // SDL video subsystem started by us
    LunaDrawMode mode = LunaDrawMode::Window;

    // video
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;     // window renderer: the 640x480 picture drawn into
    SDL_Texture* presented = nullptr;  // window renderer: copy of the last presented frame
    SDL_Surface* soft_surface = nullptr;  // software renderer's picture (headless or fallback)
    bool soft = false;                 // renderer draws into soft_surface
    bool soft_narrow = false;          // our rasteriser blends four pixels at a time, never eight (tests)
    uint64_t renderer_gen = 1;
    std::vector<uint32_t> last_frame;  // software: last presented frame
    int line_blend = BLEND_ALPHA;
    std::vector<LunaDrawCall> draw_log;

    // camera applied for the plane models
    float camera_w = 320, camera_h = 240, camera_near = 0, camera_far = 1e30f;
    float eye_x = 0, eye_y = 0, eye_z = 0;

    // loop
    bool quit_requested = false;
    bool window_closed = false;
    bool has_focus = false, had_focus = false, minimized = false;
    bool forced_active_set = false, forced_active = true;
    uint64_t frame_count = 0;
    uint64_t quit_after = 0;
    uint64_t deadline = 0;

    // scripted input (headless)
    LunaInputScript input_script;
    std::vector<int> keys_down;
    bool script_joystick_present = false;
    JoystickState script_joystick;
};

extern LunaState luna;

// True while draws produce pixels (a renderer exists and the mode draws).
bool luna_drawing_pixels();
bool luna_recording();
// SDL texture of a picture for the current renderer, decoding it when needed; null if none.
SDL_Texture* luna_picture_texture(LunaPicture* picture);
// Decoded pixels of a picture (software renderer), decoding it when needed; null if none.
SDL_Surface* luna_picture_pixels(LunaPicture* picture);
void luna_destroy_renderer();
bool luna_create_soft_renderer();
bool luna_create_window();
void luna_destroy_window();
void luna_apply_fullscreen();
void luna_handle_video_event(const SDL_Event& e);

void luna_input_open();
void luna_input_close();
void luna_handle_input_event(const SDL_Event& e);
int luna_virtual_key(SDL_Keycode key);

bool luna_has_display();
// Deletes every texture, surface, camera and model still alive, whatever its count.
void luna_free_live_objects();
void luna_seed_from_clock();
