// Program entry, the single-instance lock, the frame loop and the headless mode.
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/luna_internal.h"

namespace {

constexpr int kLockHeld = -2;  // another copy holds the lock

// A lock file named after a hash of the application name, held with flock for the
// program's life; the system drops it when the process ends, however it ends.
int acquire_instance_lock(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    std::string dir = "/tmp";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        struct stat st{};
        if (*runtime && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && ::access(runtime, W_OK) == 0) dir = runtime;
    }
    char file[64];
    std::snprintf(file, sizeof file, "/corvel-%016llx.lock", static_cast<unsigned long long>(h));
    int fd = ::open((dir + file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;  // no lock to be had: let the program run
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? kLockHeld : -1;
    }
    return fd;
}

void release_instance_lock(int fd) {
    if (fd >= 0) ::close(fd);
}

// ---------------------------------------------------------------------------
// The signals that end the program (SIGINT, SIGTERM, SIGHUP). The handler only notes the
// signal; every loop of the library looks at the note and ends, so the program closes as
// Escape closes it and a file being written is finished first. Only while a message box
// of the desktop blocks the program (nothing is written then) does the signal end it at
// once, and the box's own process goes with it.

constexpr int END_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t end_signal = 0;
volatile sig_atomic_t desktop_box_open = 0;
volatile pid_t box_parent = 0;

void on_end_signal(int sig) {
    if (desktop_box_open) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    if (end_signal == 0) end_signal = sig;
}

// The desktop's message box may run in a process of its own, forked from ours: it is
// told to end with us.
void before_fork() { box_parent = ::getpid(); }
void in_forked_child() {
    if (!desktop_box_open) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != box_parent) ::_exit(1);
}

bool should_stop() { return luna.quit_requested || luna.window_closed || end_signal != 0; }

void dispatch_key_down(const SDL_KeyboardEvent& key) {
    int vk = luna_virtual_key(key.keysym.sym);
    if (vk == 0) return;
    LunaMessageCallback callback = LunaGetMessageCallback(WM_KEYDOWN);
    if (!callback) return;
    int lparam = 1 | (int(key.keysym.scancode & 0xFF) << 16) | (key.repeat ? 1 << 30 : 0);
    callback(vk, lparam);
}

void dispatch_events() {
    SDL_Event e;
    while (!should_stop() && SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: luna.window_closed = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: luna.window_closed = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: luna.has_focus = luna.had_focus = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: luna.has_focus = false; break;
            case SDL_WINDOWEVENT_MINIMIZED: luna.minimized = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: luna.minimized = false; break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: luna.repaint_due = true; break;
            default: break;
            }
            break;
        case SDL_KEYDOWN: dispatch_key_down(e.key); break;
        default:
            luna_handle_video_event(e);
            luna_handle_input_event(e);
            break;
        }
    }
}

void sleep_until(uint64_t ns) {
    const timespec ts{time_t(ns / 1000000000u), long(ns % 1000000000u)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
}

// The time `frames` frames take at the frame rate, in ns.
uint64_t frames_ns(uint64_t frames) {
    const int fps = luna.settings.frame_rate > 0 ? luna.settings.frame_rate : 60;
    return frames * 1000000000u / uint64_t(fps);
}

// Sleeps until the frame's deadline; with vsync pacing, not at all while the present
// keeps waiting for the display.
void pace_frame() {
    const uint64_t now = luna_monotonic_ns();
    if (luna.present_paced) {
        if (LunaPresentStillPaces(now)) return;
        if (luna.renderer) SDL_RenderSetVSync(luna.renderer, 0);
        luna.present_paced = false;
        luna.deadline = 0;
    }
    if (const uint64_t due = LunaFrameDue(now)) sleep_until(due);
}

void reset_state() {
    uint64_t gen = luna.renderer_gen;
    bool sdl_video = luna.sdl_video;
    luna = LunaState{};
    luna.renderer_gen = gen;
    luna.sdl_video = sdl_video;
    luna_close_present_log();
}

}  // namespace

// Deadlines are whole frames from a fixed start, so the rate does not drift however late
// each wake-up is; a loop that fell more than four frames behind starts counting afresh
// instead of rushing to catch up.
uint64_t LunaFrameDue(uint64_t now) {
    if (luna.deadline == 0) {
        luna.deadline = now;
        luna.deadline_frames = 0;
        return 0;
    }
    ++luna.deadline_frames;
    const uint64_t due = luna.deadline + frames_ns(luna.deadline_frames);
    if (now < due) return due;
    if (now - due > frames_ns(4)) {
        luna.deadline = now;
        luna.deadline_frames = 0;
    }
    return 0;
}

// A present that stops waiting for the display (a hidden window, a driver that ignores
// the request) would let the game run free: a second's worth of frames shown in under
// 0.9 s hands the pacing back to the timer.
bool LunaPresentStillPaces(uint64_t now) {
    if (luna.deadline == 0 || frames_ns(luna.deadline_frames) >= 1000000000u) {
        const bool too_fast = luna.deadline != 0 && now - luna.deadline < 900000000u;
        luna.deadline = now;
        luna.deadline_frames = 0;
        if (too_fast) return false;
    }
    ++luna.deadline_frames;
    return true;
}

uint64_t luna_monotonic_ns() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

void luna_pace_frame() {
    if (luna.headless || luna.frame_paced) return;
    luna.frame_paced = true;
    pace_frame();
}

int MainLoop() {
    if (luna.quit_after != 0 && luna.frame_count >= luna.quit_after) luna.quit_requested = true;
    if (should_stop()) return 0;
    if (luna.headless) {
        if (luna.input_script) {
            luna.keys_down.clear();
            luna.input_script(luna.frame_count, luna.keys_down);
        }
    } else {
        luna_pace_frame();  // unless the last frame's Present waited already
        luna.frame_paced = false;
        for (;;) {
            dispatch_events();
            if (should_stop()) return 0;
            if (IsApplicationActive()) break;
            if (luna.repaint_due) luna_repaint_window();  // the next frame would paint it otherwise
            SDL_WaitEventTimeout(nullptr, 100);  // held still until the window is back
            luna.deadline = 0;
        }
    }
    ++luna.frame_count;
    return 1;
}

void RequestQuit() { luna.quit_requested = true; }

void LunaCatchEndSignals() {
    // SDL would turn SIGINT and SIGTERM into a quit event, which a dialog takes for its
    // close box; it leaves alone signals that already have a handler, and with the hint
    // it installs none.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action{};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    for (int s : END_SIGNALS) sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;  // a file being written goes on being written
    for (int s : END_SIGNALS) {
        struct sigaction before{};
        if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;  // as nohup left it
        ::sigaction(s, &action, nullptr);
    }
}

int LunaEndSignal() { return end_signal; }

int LunaEndProgram(int exit_code) {
    const int s = end_signal;
    if (s == 0) return exit_code;
    std::signal(s, SIG_DFL);
    std::raise(s);
    return 128 + s;
}

void LunaSetEndSignal(int sig) { end_signal = sig; }

bool luna_begin_desktop_box() {
    static const bool registered = ::pthread_atfork(before_fork, nullptr, in_forked_child) == 0;
    (void)registered;
    desktop_box_open = 1;
    if (end_signal == 0) return true;
    desktop_box_open = 0;
    return false;
}

void luna_end_desktop_box() { desktop_box_open = 0; }

bool IsApplicationActive() {
    if (luna.forced_active_set) return luna.forced_active;
    if (luna.headless) return true;
    // A window that never had the focus (a bare X server) counts as active.
    return !luna.minimized && (luna.has_focus || !luna.had_focus);
}

int LunaRun(int argc, char** argv, void (*init)(), void (*loop)()) {
    (void)argc;
    (void)argv;
    LunaCatchEndSignals();
    if (::chdir(GetModuleDirectory()) != 0) std::fprintf(stderr, "cannot enter the program folder\n");
    luna_seed_from_clock();
    luna.headless = false;
    luna.mode = LunaDrawMode::Window;
    if (init && end_signal == 0) init();
    if (end_signal != 0) return LunaEndProgram(0);  // the game does not start

    const std::string& name = luna.settings.app_name;
    int lock = acquire_instance_lock(name);
    if (lock == kLockHeld) {
        MessageBoxA(nullptr, "The game is already running.", name.c_str(), MB_OK | MB_ICONERROR);
        return LunaEndProgram(1);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // SDL drops pad input while no window has the keyboard focus, which a window under a
    // bare X server never gets; the game's own active test decides instead.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        MessageBoxA(nullptr, SDL_GetError(), name.c_str(), MB_OK | MB_ICONERROR);
        release_instance_lock(lock);
        return LunaEndProgram(1);
    }
    luna.sdl_video = true;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no pads is fine
    if (!luna_create_window()) {
        MessageBoxA(nullptr, SDL_GetError(), name.c_str(), MB_OK | MB_ICONERROR);
        SDL_Quit();
        release_instance_lock(lock);
        return LunaEndProgram(1);
    }
    luna_input_open();
    if (loop && end_signal == 0) loop();
    luna_input_close();
    luna_free_live_objects();
    luna_destroy_renderer();
    luna_destroy_window();
    SDL_Quit();
    luna.sdl_video = false;
    release_instance_lock(lock);
    return LunaEndProgram(0);
}

// ---------------------------------------------------------------------------
// Headless

void LunaInitHeadless(const LunaHeadlessOptions& options) {
    luna_destroy_renderer();
    reset_state();
    end_signal = 0;
    luna.headless = true;
    if (!luna.sdl_video) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        luna.sdl_video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (options.audio && !SDL_WasInit(SDL_INIT_AUDIO)) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    luna_seed_from_clock();
    LunaSetDrawMode(options.draw_mode);
}

void LunaShutdownHeadless() {
    luna_free_live_objects();
    luna_destroy_renderer();
    reset_state();
}

bool LunaIsHeadless() { return luna.headless; }

void LunaSetInputScript(LunaInputScript script) { luna.input_script = std::move(script); }

void LunaSetKeyDown(int virtual_key, bool down) {
    auto& keys = luna.keys_down;
    keys.erase(std::remove(keys.begin(), keys.end(), virtual_key), keys.end());
    if (down) keys.push_back(virtual_key);
}

void LunaSetJoystick(bool present, const JoystickState& state) {
    luna.script_joystick_present = present;
    luna.script_joystick = present ? state : JoystickState{};
}

void LunaSendKeyDown(int virtual_key) {
    if (LunaMessageCallback callback = LunaGetMessageCallback(WM_KEYDOWN)) callback(virtual_key, 1);
}

void LunaSetActive(bool active) {
    luna.forced_active_set = true;
    luna.forced_active = active;
}

void LunaQuitAfterFrames(uint64_t frames) { luna.quit_after = frames == 0 ? 0 : luna.frame_count + frames; }

uint64_t LunaFrameCount() { return luna.frame_count; }
