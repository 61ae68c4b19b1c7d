// The game library: program entry, window and frame loop, pictures from archives,
// drawing, input, random numbers and the few system services the game asks for.
// Backed by SDL2 (platform/*.cpp); nothing outside platform/ includes SDL.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/shared/file_open.h"

// ---------------------------------------------------------------------------
// Geometry
struct LunaRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};
struct LunaVector3 {
    float x = 0, y = 0, z = 0;
};

// Blend modes passed to the drawing operations.
enum : int {
    BLEND_NONE = 0,
    BLEND_ALPHA = 1,
    BLEND_ADD = 2,
};

// ---------------------------------------------------------------------------
// Reference-counted objects. Loads never fail: a missing picture gives an object
// that draws nothing.
// The library keeps a list of the objects alive and frees whatever is left when it shuts
// down (the end of LunaRun, LunaShutdownHeadless), so the game need not release the
// objects it keeps for the program's whole life.
class LunaObject {
public:
    void AddRef() { ++refs_; }
    void Release();
protected:
    LunaObject();
    virtual ~LunaObject();
private:
    friend void luna_free_live_objects();
    int refs_ = 1;
};

class Texture : public LunaObject {
public:
    // Source rectangle in pixels of the stored image stretched onto dst (screen pixels).
    // dst with left > right or top > bottom draws mirrored; an empty one draws nothing.
    void Draw(const LunaRect& dst, float z, const LunaRect& src, uint32_t color, int blend);
    // As Draw, the quad turned about the centre of dst by a 16-bit angle (65536 a full
    // turn, positive clockwise on screen).
    void DrawRotate(const LunaRect& dst, float z, const LunaRect& src, int angle, uint32_t color, int blend);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    bool Loaded() const { return handle_ != nullptr; }

    // platform internals
    Texture(std::string name, void* handle, int w, int h)
        : name_(std::move(name)), handle_(handle), width_(w), height_(h) {}
    void* handle() const { return handle_; }
protected:
    ~Texture() override;
private:
    std::string name_;
    void* handle_;
    int width_, height_;
};

class Surface : public LunaObject {
public:
    // 1:1 copy of the rectangle (left, top)-(right, bottom) of the surface to the screen
    // at (x, y), without blending, clipped on both sides.
    void Blit(int x, int y, int left, int top, int right, int bottom);
    void SetAsDepthBuffer() {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }

    Surface(std::string name, void* handle, int w, int h)
        : name_(std::move(name)), handle_(handle), width_(w), height_(h) {}
    void* handle() const { return handle_; }
protected:
    ~Surface() override;
private:
    std::string name_;
    void* handle_;
    int width_, height_;
};

// The one orthographic camera: SetOrtho(w, h) maps w x h camera units onto the
// 640x480 screen, +y up, looking along +z.
class Camera : public LunaObject {
public:
    void SetOrtho(float width, float height, float near_z, float far_z);
    void LookAt(const LunaVector3& eye, const LunaVector3& target, const LunaVector3* up);
    void Update() {}
    void Apply();
    float width = 320, height = 240, near_z = 1, far_z = 1000;
    LunaVector3 eye;
};

// A textured plane in camera space, facing the camera.
// Rotate turns it counter-clockwise on the screen for a positive angle (+y is up);
// the texture repeats, and the texture offsets shift the texture coordinates.
class Model : public LunaObject {
public:
    void SetTexture(int stage, Texture* texture, int mesh, int material);
    // Planes are drawn unlit, their texels as they stand: there is no lighting to set.
    void SetLightingMode(int mode, int mesh) {
        (void)mode;
        (void)mesh;
    }
    // Drawing needs no shaders built beforehand: each plane is drawn as a textured quad.
    void BuildShaders(int mesh) { (void)mesh; }
    void ResetTransform();
    void SetPosition(float x, float y, float z);
    void Rotate(int angle);  // about the view axis, 16-bit angle
    void SetTextureOffsetU(float u, int mesh = -1);
    void SetTextureOffsetV(float v, int mesh = -1);
    // The setters above take effect at once and Render reads them: nothing to bring up to date.
    void UpdateTransform(int flags) { (void)flags; }
    void Render();

    Model(float w, float h, float uv_scale = 1) : width_(w), height_(h), uv_scale_(uv_scale) {}
    float width_, height_, uv_scale_;
    float x_ = 0, y_ = 0, z_ = 0, u_ = 0, v_ = 0;
    int angle_ = 0;
    Texture* texture_ = nullptr;
protected:
    ~Model() override;
};

Texture* CreateTextureFromArchive(const char* archive, const char* name, int alpha_flag, void* reserved);
Surface* CreateSurfaceFromArchive(const char* archive, const char* name, int kind, void* reserved);
Surface* CreateDepthBuffer(int width, int height, void* reserved);
Camera* CreateCamera();
Model* CreatePlaneModel(float width, float height, int div_x, int div_y, float uv_scale, void* reserved);

// ---------------------------------------------------------------------------
// Frame and window
void SetApplicationName(const char* name);
void SetScreenSize(int width, int height);
void SetFrameRate(int fps);
void SetWindowMode(int windowed);
void SetShowCursor(int show);
using LunaMessageCallback = int (*)(int wparam, int lparam);
void AddMessageCallback(int message, LunaMessageCallback callback);
void SetUseFlags(int flags);
void SetBootLogOnWindow(int on);
void UseFullColorScreen();
void UseFullColorTexture();
void ToggleScreenMode();
void* GetInstanceHandle();
void* GetWindowHandle();
const char* GetModuleDirectory();

void SetTextureStageState(int stage, int type, int value);
void SetRenderState(int state, int value);
void SetFillMode(int mode);

// Dispatches events, holds still while inactive, paces to the frame rate.
// Returns 0 once the window has closed (or a quit was requested).
int MainLoop();
void RequestQuit();
bool IsApplicationActive();

bool BeginScene();
void EndScene();
void Present();
void ClearScreen(uint32_t color);
void Begin2DPrimitives(int blend);
void DrawLine2D(float x1, float y1, float x2, float y2, uint32_t color);
void End2DPrimitives();

// Writes the last presented frame as a 640x480 BMP. False when it cannot be written.
bool SaveScreenshotBMP(const char* path);

// The library's log; no log file is set, so it writes nothing.
void Log(const char* format, ...);

// ---------------------------------------------------------------------------
// Input
struct JoystickState {
    int x = 0, y = 0;           // -65535..65535
    uint8_t buttons[16] = {};   // non-zero while held
};
void UpdateInput();
bool GetJoystickState(int pad, JoystickState* state);  // false when the pad does not exist
int16_t GetKeyState(int virtual_key);                  // negative while the key is down

// clang-format off
enum : int {
    VK_ESCAPE = 27, VK_SPACE = 32, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_RETURN = 13, VK_TAB = 9,
};
// clang-format on
constexpr int WM_KEYDOWN = 256;

// ---------------------------------------------------------------------------
// Random numbers: state := state * 214013 + 2531011, draws (state >> 16) & 0x7FFF.
int RandRaw();
int RandInt(int lo, int hi);
float RandFloat(float lo, float hi);
void SeedRandom(uint32_t seed);
uint32_t RandState();
void SetRandState(uint32_t state);
uint64_t RandDrawCount();  // draws since program start (for tests and digests)

int RadianToAngle(float radians);
int DegreeToAngle(float degrees);
float AngleToRadian(int angle);

// ---------------------------------------------------------------------------
// System services
enum : unsigned { MB_OK = 0, MB_ICONERROR = 0x10 };
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned flags);
// Opens a file with the user's viewer for it (the shell verb "open"; xdg-open, started
// without a shell). Returns a value above 32 when the viewer was started; a missing
// xdg-open is passed over and gives 2.
constexpr int SW_SHOWNORMAL = 1;
intptr_t ShellExecuteA(void* owner, const char* verb, const char* file, const char* parameters, const char* directory,
                       int show);
void* LoadLibraryA(const char* name);
void* GetProcAddress(void* library, const char* name);
void FreeLibrary(void* library);
bool CreateDirectoryA(const char* path, void* security);

// Game paths are written with '\'; this maps them to the host's separator.
std::string LunaPath(const char* path);
// The path from the root (a relative one taken from the current folder), for telling files
// of the same name in different folders apart.
std::string LunaFullPath(const std::string& path);
// Opens a file from outside for reading (a host path: map a game path with LunaPath first)
// through open_file_for_reading: never blocking, a regular file only, and missing only when
// nothing at all has the name. A file that is there but cannot be opened is said on
// standard error (LunaSayUnreadable).
FileOpenResult LunaOpenForReading(const std::string& path);
// Says on standard error that the file cannot be read and why, once a run for each file.
void LunaSayUnreadable(const std::string& path, const char* reason);
// Writes the whole buffer to a temporary name beside path and renames it over path,
// so a failure never leaves a half-written file. False when nothing was written.
// The file is created with the permission bits mode less the umask.
bool LunaWriteFileAtomic(const char* path, const void* data, size_t size, unsigned mode = 0666);
// The same for a file that must not exist yet: false, and nothing changed, when path
// already names anything (a file, a folder, a dangling link).
bool LunaWriteNewFileAtomic(const char* path, const void* data, size_t size, unsigned mode = 0666);
long LunaFileSize(FILE* file);

// ---------------------------------------------------------------------------
// Program entry: catches the end signals (below), makes the program's folder the current
// directory, calls init, refuses a second copy, opens the window and calls loop. Returns
// the exit code; a program an end signal ended ends by that signal once it has closed.
int LunaRun(int argc, char** argv, void (*init)(), void (*loop)());

// End signals: SIGINT, SIGTERM and SIGHUP (one left ignored, as by nohup, stays so).
// Once caught, such a signal ends the program wherever it is, as Escape does and writing
// nothing: MainLoop reports the end, every dialog's loop ends without its close box, a
// dialog or message box not yet shown is not shown, a message box shown on the desktop
// ends the program at once, and a file write or a new folder not yet begun is refused
// (one under way is finished). LunaRun catches them itself; a program made of dialogs
// alone calls LunaCatchEndSignals first and ends with LunaEndProgram.
void LunaCatchEndSignals();
// The end signal that arrived, 0 while none did.
int LunaEndSignal();
// Returns exit_code, or ends the program by the end signal that arrived.
int LunaEndProgram(int exit_code);
