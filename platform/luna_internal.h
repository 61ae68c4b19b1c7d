// Shared state of the game library's SDL back end (platform/ only).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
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
    // Bytes of the decoded pictures' total that the texture and the pixels hold (see
    // LunaPictureBudget); a texture lost with its renderer holds its share until the
    // picture is decoded anew or freed.
    int64_t texture_bytes = 0;
    int64_t pixel_bytes = 0;
};

// Larger pictures than this are refused before decoding: the size in a damaged or
// hostile file must not make us allocate gigabytes.
constexpr int kMaxPictureSide = 4096;

// Nor is a picture file read that is longer than one of that size can be: each of its rows
// of 16-bit RGBA pixels (the widest a PNG has) with the row's filter byte, stored without
// compression, and a sixteenth more for the chunks and blocks around them.
constexpr size_t kMaxPictureFileBytes = size_t(kMaxPictureSide) * (size_t(kMaxPictureSide) * 8 + 1) / 16 * 17;

// The bytes of a picture in an archive; nullopt when it is missing, or longer than
// kMaxPictureFileBytes (then nothing of it is read).
std::optional<std::vector<uint8_t>> luna_read_picture_file(const std::string& archive, const std::string& name);

// The log of presented frames (CORVEL_PRESENT_LOG) closed; the next present opens it anew.
void luna_close_present_log();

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
    bool soft_to_window = false;       // soft_surface goes to the window's surface at Present
    SDL_Surface* window_view = nullptr;   // soft_surface's pixels in the window surface's format
    bool present_paced = false;        // the present waits for the display's 60 Hz refresh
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
    bool repaint_due = false;  // the display asked for the window to be painted again
    bool forced_active_set = false, forced_active = true;
    uint64_t frame_count = 0;
    uint64_t quit_after = 0;
    // Pacing: frame n after the start (monotonic ns, 0: start afresh) is due at
    // deadline + n seconds / frame rate; with vsync pacing, the start of the frames checked.
    uint64_t deadline = 0;
    uint64_t deadline_frames = 0;
    bool frame_paced = true;  // this frame has waited for its deadline (the first needs not)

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
// Shows the last presented frame again, laid out for the window's size now.
void luna_repaint_window();

void luna_input_open();
void luna_input_close();
void luna_handle_input_event(const SDL_Event& e);
int luna_virtual_key(SDL_Keycode key);

// Waits for the frame's deadline, once a frame: Present waits just before showing the
// frame, so that frames reach the screen evenly however long each took to draw; MainLoop
// waits for a frame that presented nothing. Nothing headless.
void luna_pace_frame();
// The monotonic clock in nanoseconds (frame deadlines, the present log).
uint64_t luna_monotonic_ns();

bool luna_has_display();
// Around a message box shown on the desktop, which holds the program until it is
// dismissed: while it is shown an end signal ends the program at once. False (and no
// box may be shown) when an end signal has already arrived.
bool luna_begin_desktop_box();
void luna_end_desktop_box();
// A message box of our own dialogs, centred on the game window (or, before there is one,
// on the screen), an OK button under the text; it returns once it is dismissed or an end
// signal arrives. False when it cannot be shown (no display).
bool luna_show_message_box(const char* caption, const char* text);
// Where a w x h window goes to be centred on the area (x, y, aw, ah).
LunaScreenRect luna_centred_over(const LunaScreenRect& area, int w, int h);
// Deletes every texture, surface, camera and model still alive, whatever its count.
void luna_free_live_objects();
void luna_seed_from_clock();
