// Headless operation of the game library for tests, benchmarks and tools:
// no window, unpaced frames, scripted input and draw modes that record or skip drawing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/luna.h"

enum class LunaDrawMode {
    Window,    // the real window (default for the program)
    Null,      // every draw call returns at once
    Record,    // draw calls are kept in LunaDrawLog()
    Software,  // drawn into an off-screen 640x480 picture by our own software drawing
               // (clears, lines and blits by SDL's software renderer)
    // drawn as a window on graphics hardware draws (SDL's renderer, every sprite through
    // SDL_RenderGeometry), here by SDL's software renderer into the off-screen picture
    Renderer,
};

// True when an OpenGL renderer string names a software rasteriser (llvmpipe, softpipe,
// swrast and the like): such a window is drawn by our own software drawing instead.
bool LunaIsSoftwareRasterizer(const char* gl_renderer);

// Record mode keeps every call as the game made it (empty rectangles included, before any
// clipping). A texture or surface whose picture is missing records nothing, nor does a
// plane model without a loaded texture.
struct LunaDrawCall {
    enum Kind { Draw, DrawRotate, Blit, Line, Clear, Plane } kind = Draw;
    std::string archive;   // archive and picture name of the texture or surface
    std::string picture;
    LunaRect src;          // Blit: left, top, right, bottom of the source
    LunaRect dst;          // Blit: x, y in left, top; Line: x1, y1, x2, y2
    int angle = 0;
    uint32_t color = 0;
    int blend = 0;
    float u = 0, v = 0;    // Plane: texture offsets; dst holds the screen rectangle
};

struct LunaHeadlessOptions {
    LunaDrawMode draw_mode = LunaDrawMode::Null;
    bool audio = false;  // open SDL's dummy audio driver
};

// Starts the layer without a window: SDL's dummy video driver, unpaced MainLoop. It may be
// called again to start afresh: the draw log, scripted input, quit state, frame count,
// callbacks and recorded settings are reset, and the random generator is seeded from the clock.
void LunaInitHeadless(const LunaHeadlessOptions& options = {});
void LunaShutdownHeadless();
bool LunaIsHeadless();

void LunaSetDrawMode(LunaDrawMode mode);
LunaDrawMode LunaGetDrawMode();
const std::vector<LunaDrawCall>& LunaDrawLog();
void LunaClearDrawLog();

// Scripted keyboard: called once per MainLoop with the number of the frame about to run
// (0 first); fills the set of virtual-key codes held down during that frame. Without a
// script the keys set with LunaSetKeyDown stay as they are.
using LunaInputScript = std::function<void(uint64_t frame, std::vector<int>& keys_down)>;
void LunaSetInputScript(LunaInputScript script);
// Directly held keys (tests): holds or lets go one key of the current set; a script, when
// one is set, rebuilds the set at the next MainLoop.
void LunaSetKeyDown(int virtual_key, bool down);
// Scripted first gamepad; present=false unplugs it.
void LunaSetJoystick(bool present, const JoystickState& state);
// Sends a key-down message to the registered callback, as the window would.
void LunaSendKeyDown(int virtual_key);
// Forces the active flag (tests of the inactive path). A headless MainLoop does not hold
// still while inactive; it only reports the flag through IsApplicationActive.
void LunaSetActive(bool active);
// Ends MainLoop after this many further frames (0 = never).
void LunaQuitAfterFrames(uint64_t frames);
uint64_t LunaFrameCount();

// The window's pacing, given the monotonic clock in ns (called once a frame; tests call
// them with made-up times). LunaFrameDue: when the frame ready at `now` is due, 0 when it
// goes at once (the first frame, or a late one). LunaPresentStillPaces, for a present that
// waits for the display: false once frames come more than 10% faster than the frame rate.
uint64_t LunaFrameDue(uint64_t now);
bool LunaPresentStillPaces(uint64_t now);

// Where the 640x480 picture goes in a window whose drawable area is out_w x out_h pixels:
// scaled by the largest whole factor that fits and centred, black bars around it. Only a
// window smaller than the picture shrinks it, to the largest size that fits with its shape
// kept. Both ways of showing a frame (our own drawing copied to the window's surface, and
// SDL's renderer) lay the picture out with it, from the window's size at each present.
struct LunaScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const LunaScreenRect&) const = default;
};
LunaScreenRect LunaPictureLayout(int out_w, int out_h);

// Pixels of the last presented frame in the software and renderer modes, 640x480 ARGB8888 (tests).
bool LunaReadFrame(std::vector<uint32_t>& pixels);
// Software drawing blends four pixels at a time even where the processor could take
// eight (tests hold both ways to the same picture); LunaInitHeadless sets it back.
void LunaSetSoftwareNarrowVectors(bool narrow);

// What the configuration calls were given (the setters only record their values).
struct LunaSettingsRecord {
    std::string app_name;
    int screen_width = 640, screen_height = 480, frame_rate = 60;
    int windowed = 1, show_cursor = 1, use_flags = 0, boot_log = 0;
    bool full_color_screen = false, full_color_texture = false;
    int screen_mode_toggles = 0;
    std::vector<std::array<int, 3>> texture_stage_states;  // stage, type, value in call order
    std::vector<std::array<int, 2>> render_states;         // state, value in call order
    int fill_mode = 0;
};
const LunaSettingsRecord& LunaSettings();
// The callback registered for a window message, or null.
LunaMessageCallback LunaGetMessageCallback(int message);

// Makes the next `count` calls of LunaWriteFileAtomic or LunaWriteNewFileAtomic fail at
// one step (tests of the failure path): 1 opening the temporary file, 2 writing,
// 3 syncing, 4 closing, 5 renaming; step 0 clears it.
void LunaFailNextAtomicWrite(int step, int count = 1);

// As if the end signal had arrived (0: none has); LunaInitHeadless clears it.
void LunaSetEndSignal(int signal);

// Textures, surfaces, cameras and models alive (tests of the shutdown).
size_t LunaLiveObjectCount();

// Decoded pictures, GPU textures and software pixels alike at four bytes a pixel, share
// one total of LunaPictureBudget() bytes: a picture that would take them past it is not
// loaded (it draws nothing, as a missing one would) and one line says so on stderr. A
// picture freed gives its share back. LunaPictureBytes() is what they hold now.
int64_t LunaPictureBudget();
int64_t LunaPictureBytes();

// Dialogs without a display: DialogBoxParamA builds the dialog, sends WM_INITDIALOG, calls
// the script (when one is set) with the dialog and its resource id, and then closes the
// dialog as its close box would unless it has ended or an end signal has arrived. A
// dialog opened from inside a script runs the script again, for its own id.
using LunaDialogScript = std::function<void(HWND dialog, int resource_id)>;
void LunaSetDialogScript(LunaDialogScript script);
// Input as the user gives it, on any open dialog (the window's own events go the same
// way): a click on a control (nothing on a disabled control or dialog; a check box
// toggles, a radio button takes the mark from its neighbours, then WM_COMMAND), a key
// (VK_RETURN presses the focused push button or the default one, VK_SPACE clicks the
// focused control, VK_TAB moves the focus, VK_ESCAPE does nothing), the close box
// (WM_CLOSE unless the dialog is disabled) and a click that activates the dialog
// (WM_ACTIVATE).
void LunaDialogClick(HWND dialog, int control_id);
void LunaDialogKey(HWND dialog, int virtual_key);
void LunaDialogCloseBox(HWND dialog);
void LunaDialogActivate(HWND dialog);
// Paints the dialog as its window shows it: client area pixels, ARGB8888, row by row.
bool LunaDialogPaint(HWND dialog, std::vector<uint32_t>& pixels, int* width, int* height);
// The font the dialogs write with: null finds the Japanese font again, "" uses the
// built-in pixel font, anything else is a font file.
void LunaDialogUseFont(const char* path);

// ShellExecuteA hands the file to this instead of starting a viewer (null: start one).
using LunaShellOpenHook = std::function<void(const std::string& file)>;
void LunaSetShellOpenHook(LunaShellOpenHook hook);
