// Keyboard by Windows virtual-key code, and the first gamepad.
#include <algorithm>

#include "platform/luna_internal.h"

namespace {

// Turns SDL's keyboard and first usable gamepad into the virtual-key codes and joystick state the
// game polls. One device at most is held open, in globals that the device events keep current: a
// removal closes it and looks for another. GetJoystickState and GetKeyState read the live device,
// or the scripted input in luna when headless. One key table serves both directions, from SDL key
// to code for luna_virtual_key and from code to SDL keys for GetKeyState.
struct KeyName {
    int vk;
    SDL_Keycode key;
};
// Keys besides letters, digits and F1..F12; one code may have two keys.
constexpr KeyName kKeys[] = {
    {8, SDLK_BACKSPACE},  {9, SDLK_TAB},         {13, SDLK_RETURN},     {13, SDLK_KP_ENTER},     {16, SDLK_LSHIFT},
    {16, SDLK_RSHIFT},    {17, SDLK_LCTRL},      {17, SDLK_RCTRL},      {18, SDLK_LALT},         {18, SDLK_RALT},
    {19, SDLK_PAUSE},     {27, SDLK_ESCAPE},     {32, SDLK_SPACE},      {33, SDLK_PAGEUP},       {34, SDLK_PAGEDOWN},
    {35, SDLK_END},       {36, SDLK_HOME},       {37, SDLK_LEFT},       {38, SDLK_UP},           {39, SDLK_RIGHT},
    {40, SDLK_DOWN},      {45, SDLK_INSERT},     {46, SDLK_DELETE},     {96, SDLK_KP_0},         {97, SDLK_KP_1},
    {98, SDLK_KP_2},      {99, SDLK_KP_3},       {100, SDLK_KP_4},      {101, SDLK_KP_5},        {102, SDLK_KP_6},
    {103, SDLK_KP_7},     {104, SDLK_KP_8},      {105, SDLK_KP_9},      {106, SDLK_KP_MULTIPLY}, {107, SDLK_KP_PLUS},
    {109, SDLK_KP_MINUS}, {110, SDLK_KP_PERIOD}, {111, SDLK_KP_DIVIDE},
};

// At most one of g_controller and g_joystick is non-null; readers test the controller first.
SDL_GameController* g_controller = nullptr;
SDL_Joystick* g_joystick = nullptr;  // raw fall-back for devices without a controller mapping
SDL_JoystickID g_pad_id = -1;

bool joystick_ready() { return SDL_WasInit(SDL_INIT_JOYSTICK) != 0; }

// Does nothing while a pad is open, so it may be called on every device event. A device whose
// controller open fails is still tried as a raw joystick before the next index.
void open_first_pad() {
    if (g_controller || g_joystick || !joystick_ready()) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) && (g_controller = SDL_GameControllerOpen(i))) {
            // The instance id is kept, not the index i, because removal events name the device by
            // instance id.
            g_pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_controller));
            return;
        }
        if ((g_joystick = SDL_JoystickOpen(i))) {
            g_pad_id = SDL_JoystickInstanceID(g_joystick);
            return;
        }
    }
}

// Clearing the pointers matters as much as closing: open_first_pad refuses to work while either is
// set. The id -1 matches no connected device.
void close_pad() {
    if (g_controller) SDL_GameControllerClose(g_controller);
    if (g_joystick) SDL_JoystickClose(g_joystick);
    g_controller = nullptr;
    g_joystick = nullptr;
    g_pad_id = -1;
}

// SDL's -32768..32767 onto the library's -65535..65535.
int scale_axis(Sint16 v) { return v < 0 ? int(int64_t(v) * 65535 / 32768) : int(int64_t(v) * 65535 / 32767); }

// The direction pad overrides the stick on its axes.
void apply_dpad(JoystickState* s, bool up, bool down, bool left, bool right) {
    // Later tests win: with left and right both held, x ends at 65535, and likewise down beats up.
    if (left) s->x = -65535;
    if (right) s->x = 65535;
    if (up) s->y = -65535;
    if (down) s->y = 65535;
}

// Buttons in the order a DirectInput driver reports an XInput pad, so the default map
// (Z on 0, X on 1, T on 7) lands on A, B and Start.
// clang-format off
constexpr SDL_GameControllerButton kButtonOrder[16] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,     SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_MISC1,
};
// clang-format on

void read_controller(JoystickState* s) {
    SDL_GameController* c = g_controller;
    s->x = scale_axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
    s->y = scale_axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    for (int i = 0; i < 16; ++i) s->buttons[i] = SDL_GameControllerGetButton(c, kButtonOrder[i]) ? 0x80 : 0;
    // 11 to 14 are the places of up, down, left and right in kButtonOrder; reordering that table
    // means changing these too. The directions therefore show both as buttons and on the axes.
    apply_dpad(s, s->buttons[11], s->buttons[12], s->buttons[13], s->buttons[14]);
}

void read_joystick(JoystickState* s) {
    SDL_Joystick* j = g_joystick;
    s->x = SDL_JoystickNumAxes(j) > 0 ? scale_axis(SDL_JoystickGetAxis(j, 0)) : 0;
    s->y = SDL_JoystickNumAxes(j) > 1 ? scale_axis(SDL_JoystickGetAxis(j, 1)) : 0;
    // Capped at the size of the buttons array; buttons the device lacks keep the zero they were
    // initialised with.
    int buttons = std::min(SDL_JoystickNumButtons(j), 16);
    for (int i = 0; i < buttons; ++i) s->buttons[i] = SDL_JoystickGetButton(j, i) ? 0x80 : 0;
    if (SDL_JoystickNumHats(j) > 0) {
        Uint8 hat = SDL_JoystickGetHat(j, 0);
        // A hat is a bit mask, so a diagonal sets two directions at once.
        apply_dpad(s, hat & SDL_HAT_UP, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT);
    }
}

}  // namespace

// Letters, digits and F1 to F12 are computed from their consecutive keycodes, so SDLK_F5 gives 112
// + 4 = 116. Other keys come from kKeys, and 0 means no code.
int luna_virtual_key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + int(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + int(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + int(key - SDLK_F1);
    for (const KeyName& k : kKeys)
        if (k.key == key) return k.vk;
    return 0;
}

void luna_input_open() { open_first_pad(); }
void luna_input_close() { close_pad(); }

void luna_handle_input_event(const SDL_Event& e) {
    if (e.type == SDL_JOYDEVICEADDED) {
        open_first_pad();
    } else if (e.type == SDL_JOYDEVICEREMOVED && e.jdevice.which == g_pad_id) {
        // Must come before the reopening, which returns early while a pad is held.
        close_pad();
        open_first_pad();
    }
}

void UpdateInput() {
    if (!luna.headless && joystick_ready()) SDL_JoystickUpdate();
}

bool GetJoystickState(int pad, JoystickState* state) {
    JoystickState s;
    bool present = false;
    if (pad == 0) {
        if (luna.headless) {
            present = luna.script_joystick_present;
            if (present) s = luna.script_joystick;
        } else if (g_controller) {
            read_controller(&s);
            present = true;
        } else if (g_joystick) {
            read_joystick(&s);
            present = true;
        }
    }
    // Written even when no pad is present, as a centred stick with nothing held; a null state just
    // asks whether the pad exists.
    if (state) *state = s;
    return present;
}

int16_t GetKeyState(int virtual_key) {
    // As a signed 16-bit value this is -128, so the sign test for a held key succeeds.
    constexpr int16_t kDown = int16_t(0xFF80);
    if (luna.headless) {
        const auto& keys = luna.keys_down;
        return std::find(keys.begin(), keys.end(), virtual_key) != keys.end() ? kDown : 0;
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    auto down = [&](SDL_Keycode key) {
        // The state array is indexed by physical key, so the keycode is first mapped through the
        // current layout; a key the layout lacks counts as up.
        SDL_Scancode sc = SDL_GetScancodeFromKey(key);
        return sc > SDL_SCANCODE_UNKNOWN && int(sc) < count && state[sc];
    };
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        SDL_Keycode key = SDLK_a + (virtual_key - 'A');
        if (SDL_GetScancodeFromKey(key) == SDL_SCANCODE_UNKNOWN)  // layout without that letter: its US place
            return state[SDL_SCANCODE_A + (virtual_key - 'A')] ? kDown : 0;
        return down(key) ? kDown : 0;
    }
    if (virtual_key >= '0' && virtual_key <= '9') return down(SDLK_0 + (virtual_key - '0')) ? kDown : 0;
    if (virtual_key >= 112 && virtual_key <= 123) return down(SDLK_F1 + (virtual_key - 112)) ? kDown : 0;
    // The search goes on past a matching key that is up, since a code may have two: 13 is down for
    // Return or keypad Enter.
    for (const KeyName& k : kKeys)
        if (k.vk == virtual_key && down(k.key)) return kDown;
    return 0;
}
