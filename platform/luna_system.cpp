// Random numbers, angles, files, message boxes, run-time libraries and the recorded settings.
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <set>
#include <vector>

#include "platform/luna_internal.h"

extern char** environ;

LunaState luna;

// ---------------------------------------------------------------------------
// Objects

namespace {
// Kept apart from LunaState, which is reset wholesale; never destroyed, so an object
// let go of during the program's exit still finds it.
std::set<LunaObject*>& live_objects() {
    static auto* live = new std::set<LunaObject*>;
    return *live;
}
}  // namespace

LunaObject::LunaObject() { live_objects().insert(this); }
LunaObject::~LunaObject() { live_objects().erase(this); }

void LunaObject::Release() {
    if (--refs_ == 0) delete this;
}

void luna_free_live_objects() {
    std::set<LunaObject*>& live = live_objects();
    // Models first: each lets go of its texture, which may then be freed with it.
    std::vector<LunaObject*> models;
    for (LunaObject* object : live)
        if (dynamic_cast<Model*>(object)) models.push_back(object);
    for (LunaObject* model : models) delete model;
    while (!live.empty()) delete *live.begin();
}

size_t LunaLiveObjectCount() { return live_objects().size(); }

// ---------------------------------------------------------------------------
// Random numbers

namespace {
uint32_t g_rand_state = 1;
uint64_t g_rand_draws = 0;
int g_fail_atomic_step = 0;
int g_fail_atomic_count = 0;
LunaShellOpenHook g_shell_open_hook;
}  // namespace

int RandRaw() {
    g_rand_state = g_rand_state * 214013u + 2531011u;
    ++g_rand_draws;
    return int((g_rand_state >> 16) & 0x7FFF);
}

int RandInt(int lo, int hi) {
    int r1 = RandRaw();
    int r2 = RandRaw();
    int64_t range = int64_t(hi) - int64_t(lo) + 1;
    if (range == 0) return lo;  // the library would divide by zero here
    return int(int64_t(lo) + int64_t(r1 * r2) % range);
}

float RandFloat(float lo, float hi) {
    float r = float(RandRaw());
    return ((r * 3.0518509e-05f) * (hi - lo)) + lo;
}

void SeedRandom(uint32_t seed) { g_rand_state = seed; }
uint32_t RandState() { return g_rand_state; }
void SetRandState(uint32_t state) { g_rand_state = state; }
uint64_t RandDrawCount() { return g_rand_draws; }

void luna_seed_from_clock() { SeedRandom(uint32_t(std::time(nullptr))); }

namespace {
// Truncation toward zero of a float of any size; values beyond 64 bits (or NaN) give 0.
int64_t trunc_to_int64(float v) {
    if (!(std::fabs(v) < 9.2e18f)) return 0;
    return int64_t(v);
}
}  // namespace

int RadianToAngle(float radians) {
    float scaled = radians * 10430.378f;
    return int(trunc_to_int64(scaled) & 0xFFFF);
}

int DegreeToAngle(float degrees) {
    float scaled = degrees * 65536.0f / 360.0f;
    return int(trunc_to_int64(scaled));
}

float AngleToRadian(int angle) { return float(angle & 0xFFFF) * 9.5873802e-05f; }

// ---------------------------------------------------------------------------
// Recorded settings

void SetApplicationName(const char* name) { luna.settings.app_name = name ? name : ""; }
void SetScreenSize(int width, int height) {
    luna.settings.screen_width = width;
    luna.settings.screen_height = height;
}
void SetFrameRate(int fps) { luna.settings.frame_rate = fps; }
void SetWindowMode(int windowed) {
    luna.settings.windowed = windowed;
    luna.fullscreen = windowed == 0;
    luna_apply_fullscreen();
}
void SetShowCursor(int show) {
    luna.settings.show_cursor = show;
    if (luna.window) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
void AddMessageCallback(int message, LunaMessageCallback callback) { luna.callbacks[message] = callback; }
void SetUseFlags(int flags) { luna.settings.use_flags = flags; }
void SetBootLogOnWindow(int on) { luna.settings.boot_log = on; }
void UseFullColorScreen() { luna.settings.full_color_screen = true; }
void UseFullColorTexture() { luna.settings.full_color_texture = true; }
void ToggleScreenMode() {
    ++luna.settings.screen_mode_toggles;
    luna.fullscreen = !luna.fullscreen;
    luna_apply_fullscreen();
}
void SetTextureStageState(int stage, int type, int value) {
    luna.settings.texture_stage_states.push_back({stage, type, value});
}
void SetRenderState(int state, int value) { luna.settings.render_states.push_back({state, value}); }
void SetFillMode(int mode) { luna.settings.fill_mode = mode; }

void* GetInstanceHandle() {
    static int token;
    return &token;
}
void* GetWindowHandle() {
    static int token;
    return luna.window ? static_cast<void*>(luna.window) : static_cast<void*>(&token);
}

const LunaSettingsRecord& LunaSettings() { return luna.settings; }
LunaMessageCallback LunaGetMessageCallback(int message) {
    auto it = luna.callbacks.find(message);
    return it == luna.callbacks.end() ? nullptr : it->second;
}

void Log(const char* format, ...) { (void)format; }

// ---------------------------------------------------------------------------
// System services

bool luna_has_display() {
    if (luna.headless) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        if (wanted && (std::strcmp(wanted, "dummy") == 0 || std::strcmp(wanted, "offscreen") == 0)) return false;
        return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    }
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

// Without a display the message goes to standard error and the call returns at once;
// once the program is ending (an end signal) nothing is shown.
int MessageBoxA(void* owner, const char* text_in, const char* caption_in, unsigned flags) {
    (void)owner;
    // Copies first: the text may be SDL's last error, which showing the box overwrites.
    const std::string text_kept = text_in ? text_in : "", caption_kept = caption_in ? caption_in : "";
    const char* text = text_kept.c_str();
    const char* caption = caption_kept.c_str();
    if (LunaEndSignal() != 0) return 1;
    if (luna_has_display()) {
        if (luna_show_message_box(caption, text)) return 1;
        // The desktop's own box where ours cannot be shown, placed where the desktop puts it.
        Uint32 kind = (flags & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        if (!luna_begin_desktop_box()) return 1;
        int shown = SDL_ShowSimpleMessageBox(kind, caption, text, nullptr);
        luna_end_desktop_box();
        if (shown == 0) return 1;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return 1;
}

void LunaSetShellOpenHook(LunaShellOpenHook hook) { g_shell_open_hook = std::move(hook); }

intptr_t ShellExecuteA(void* owner, const char* verb, const char* file, const char* parameters, const char* directory,
                       int show) {
    (void)owner;
    (void)verb;
    (void)parameters;
    (void)directory;
    (void)show;
    if (!file || !*file) return 2;
    std::string path = LunaPath(file);
    if (g_shell_open_hook) {
        g_shell_open_hook(path);
        return 33;
    }
    // The viewer outlives us; its exit status is nobody's business, so it is not waited for.
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return 2;
    return 33;
}

void* LoadLibraryA(const char* name) {
    if (!name || !*name) return nullptr;
    std::string path = LunaPath(name);
    const bool bare = path.find('/') == std::string::npos;
    // The file is opened as every file from outside is, and loaded through what was
    // opened: a name that is no regular file (a FIFO would hold the loader forever) loads
    // nothing from here.
    if (bare) path = "./" + path;
    void* lib = nullptr;
    const FileOpenResult file = open_file_for_reading(path.c_str());
    if (file.file) {
        lib = dlopen(("/proc/self/fd/" + std::to_string(fileno(file.file))).c_str(), RTLD_NOW | RTLD_LOCAL);
        std::fclose(file.file);
    }
    // A bare name not loaded from the current folder is looked for where the system keeps
    // its libraries (and answered by one already loaded under that name).
    if (!lib && bare) lib = dlopen(path.substr(2).c_str(), RTLD_NOW | RTLD_LOCAL);
    return lib;
}

void* GetProcAddress(void* library, const char* name) {
    if (!library || !name) return nullptr;
    return dlsym(library, name);
}

void FreeLibrary(void* library) {
    if (library) dlclose(library);
}

bool CreateDirectoryA(const char* path, void* security) {
    (void)security;
    if (!path || LunaEndSignal() != 0) return false;
    return ::mkdir(LunaPath(path).c_str(), 0755) == 0;
}

std::string LunaPath(const char* path) {
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::string LunaFullPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char here[4096];
    return ::getcwd(here, sizeof here) != nullptr ? std::string(here) + "/" + path : path;
}

FileOpenResult LunaOpenForReading(const std::string& path) {
    FileOpenResult r = open_file_for_reading(path.c_str());
    if (r.status == FileOpenStatus::Unreadable) LunaSayUnreadable(path, r.reason);
    return r;
}

void LunaSayUnreadable(const std::string& path, const char* reason) {
    static auto* said = new std::set<std::string>;
    if (!said->insert(LunaFullPath(path)).second) return;
    std::fprintf(stderr, "cannot read %s (%s): going on without it, and leaving it as it is\n", path.c_str(),
                 reason && *reason ? reason : "unknown reason");
}

void LunaFailNextAtomicWrite(int step, int count) {
    g_fail_atomic_step = count > 0 ? step : 0;
    g_fail_atomic_count = step != 0 ? count : 0;
}

namespace {

// Moves the finished temporary file to its name; without `replace` only while the name
// is free (a file, folder or link of that name stays as it is).
bool move_into_place(const char* from, const char* to, bool replace) {
    if (replace) return std::rename(from, to) == 0;
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link fails as well when the name is taken.
    if (::link(from, to) != 0) return false;
    ::unlink(from);
    return true;
}

bool write_through_temporary(const char* path, const void* data, size_t size, unsigned mode, bool replace) {
    if (!path || (!data && size > 0)) return false;
    // An end signal lets a write under way finish (its handler only notes it) but keeps
    // the next one from starting.
    if (LunaEndSignal() != 0) return false;
    int fail = 0;
    if (g_fail_atomic_count > 0) {
        fail = g_fail_atomic_step;
        if (--g_fail_atomic_count == 0) g_fail_atomic_step = 0;
    }
    std::string final_path = LunaPath(path);
    std::string temp_path = final_path + ".tmp";
    // A stale temporary file would keep its own permissions: start from none.
    ::unlink(temp_path.c_str());
    int fd = fail == 1 ? -1 : ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode & 07777));
    FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        if (fd >= 0) {
            ::close(fd);
            std::remove(temp_path.c_str());
        }
        return false;
    }
    bool ok = fail != 2 && (size == 0 || std::fwrite(data, 1, size, f) == size);
    ok = ok && fail != 3 && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    ok = (std::fclose(f) == 0 && fail != 4) && ok;
    ok = ok && fail != 5 && move_into_place(temp_path.c_str(), final_path.c_str(), replace);
    if (!ok) std::remove(temp_path.c_str());
    return ok;
}

}  // namespace

bool LunaWriteFileAtomic(const char* path, const void* data, size_t size, unsigned mode) {
    return write_through_temporary(path, data, size, mode, true);
}

bool LunaWriteNewFileAtomic(const char* path, const void* data, size_t size, unsigned mode) {
    return write_through_temporary(path, data, size, mode, false);
}

long LunaFileSize(FILE* file) {
    if (!file) return -1;
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return size;
}

const char* GetModuleDirectory() {
    static std::string dir;
    if (dir.empty()) {
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        std::string exe = n > 0 ? std::string(buf, size_t(n)) : std::string(".");
        size_t slash = exe.rfind('/');
        dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : exe.substr(0, slash));
    }
    return dir.c_str();
}
