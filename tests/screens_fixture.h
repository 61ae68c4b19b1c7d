// The opening and the settings screen run through the scene loop in a scratch folder:
// white stand-in pictures, recorded drawing, scripted keys and gamepad, a recording
// sound device with a full sound pack and a recording music library. Also story flags
// set from a list of their numbers, for the screens that read them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "frame/core/settings.h"
#include "frame/scene.h"
#include "frame_test_support.h"
#include "fresh_start_fixture.h"
#include "platform/luna_test.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "test_sound_fakes.h"

// Story flags with the listed numbers set.
struct Flags {
    uint8_t f[100] = {};
    Flags(std::initializer_list<int> set) {
        for (int n : set) f[n] = 1;
    }
};

class ScreensFixture : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        write_white_archives(screen_pictures());
        start_fresh_program(LunaHeadlessOptions{LunaDrawMode::Record, false});
        LunaSetJoystick(false, JoystickState{});
        config_defaults(&config);
        fake_device_state = FakeDeviceState{};
        sound_device = &fake_sound_device;
        scene_loop_setup();
        ASSERT_TRUE(write_full_sound_pack(dir_.string()));
        load_sound_effects_from(dir_.string().c_str());
        fake_ayame_state = FakeAyameState{};
        ayame = AyameFunctions{};
        ayame.Ayame_CreateInstanceFromFileEx = fake_create_instance;
        reset_music_player();
        music_loaded = true;
        keys_.clear();
        LunaSetInputScript([this](uint64_t, std::vector<int>& down) { down.assign(keys_.begin(), keys_.end()); });
    }
    void TearDown() override {
        LunaSetInputScript({});
        LunaSetJoystick(false, JoystickState{});
        if (music_instance) music_instance->vtbl->Release(music_instance);
        music_instance = nullptr;
        music_loaded = false;
        ayame = AyameFunctions{};
        scene_loop_shutdown();
        sound_device = &mixer_sound_device;
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }

    // What the scene loop, the opening and the settings screen load.
    static std::vector<StandinPicture> screen_pictures() {
        static const std::set<std::string> names = {"logo_title", "logo_velka", "logo_lumora", "bgp_op01", "bgp_op02",
                                                    "bgp_op03",   "bgp_op04",   "bgp_op05",    "bgp_op06", "bgp_op07",
                                                    "op",         "op2",        "title3"};
        std::vector<StandinPicture> front;
        standin_pictures_frontend(front);
        std::vector<StandinPicture> out;
        standin_pictures_frame(out);
        for (const StandinPicture& p : front)
            if (names.count(p.name)) out.push_back(p);
        standin_pictures_screens(out);
        return out;
    }

    // One frame; its drawing alone is left in the draw log.
    static void frame() {
        LunaClearDrawLog();
        ASSERT_NE(MainLoop(), 0);
        run_scene_frame();
    }
    // Runs frames until done() holds after a frame; the number of frames run, or -1.
    static int run_until(const std::function<bool()>& done, int limit = 4000) {
        for (int frames = 1; frames <= limit; ++frames) {
            LunaClearDrawLog();
            if (MainLoop() == 0) return -1;
            run_scene_frame();
            if (done()) return frames;
        }
        return -1;
    }
    // Keys held for one frame, then released for one.
    void tap(int key) {
        keys_ = {key};
        frame();
        keys_.clear();
        frame();
    }

    // The recorded calls of this frame that draw from the picture, in order.
    static std::vector<LunaDrawCall> calls_from(const char* picture) {
        std::vector<LunaDrawCall> out;
        for (const LunaDrawCall& c : LunaDrawLog())
            if (c.picture == picture) out.push_back(c);
        return out;
    }
    // The first such call whose source rectangle starts at (left, top); fails when none.
    static LunaDrawCall call_from(const char* picture, float left, float top) {
        for (const LunaDrawCall& c : calls_from(picture))
            if (c.src.left == left && c.src.top == top) return c;
        ADD_FAILURE() << "no draw from " << picture << " at " << left << "," << top;
        return {};
    }

    std::set<int> keys_;
};

inline bool operator==(const LunaRect& a, const LunaRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const LunaRect& r) {
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
