// The start-up options dialog and the game-information dialog, driven without a display:
// each modal dialog runs a script of clicks and keys, then closes as its close box would.
#include <gtest/gtest.h>

#include <functional>

#include "frame/core/settings.h"
#include "frame/dialogs.h"
#include "frame_test_support.h"
#include "platform/luna.h"
#include "platform/luna_test.h"

namespace {

// The dialog's window with the fixed frame: 115 x 265 dialog units at 1.75 x 1.5 pixels.
constexpr int FULL_WIDTH = 201 + 6, FULL_HEIGHT = 398 + 28;
constexpr int SCREEN_WIDTH = 1024, SCREEN_HEIGHT = 768;  // without a display

class StartUpDialogs : public FrameScratchFolder {
protected:
    void SetUp() override {
        FrameScratchFolder::SetUp();
        LunaInitHeadless();
        register_dialog_resources();
        config_defaults(&config);
        std::filesystem::remove("config.dat");
    }
    void TearDown() override {
        LunaSetDialogScript(nullptr);
        LunaShutdownHeadless();
        FrameScratchFolder::TearDown();
    }

    // Runs the options dialog with the script given for each dialog id; returns its result.
    static INT_PTR run(std::function<void(HWND)> options, std::function<void(HWND)> info = nullptr) {
        LunaSetDialogScript([&](HWND dialog, int id) {
            if (id == IDD_OPTIONS && options) options(dialog);
            if (id == IDD_GAME_INFO && info) info(dialog);
        });
        return DialogBoxParamA(GetInstanceHandle(), IDD_OPTIONS, nullptr, options_dialog_proc, 0);
    }

    static RECT rect_of(HWND dialog) {
        RECT r;
        EXPECT_TRUE(GetWindowRect(dialog, &r));
        return r;
    }
    static void expect_centred(HWND dialog, int width, int height) {
        RECT r = rect_of(dialog);
        EXPECT_EQ(r.right - r.left, width);
        EXPECT_EQ(r.bottom - r.top, height);
        EXPECT_EQ(r.left, (SCREEN_WIDTH - width) / 2);
        EXPECT_EQ(r.top, (SCREEN_HEIGHT - height) / 2);
    }
    static ConfigData stored_config() {
        const std::vector<uint8_t> bytes = read_file("config.dat");
        EXPECT_EQ(bytes.size(), CONFIG_FILE_SIZE);
        ConfigData c;
        config_from_bytes(bytes.data(), bytes.size(), &c);
        return c;
    }
};

TEST_F(StartUpDialogs, ExtraOptionsShowOrHideTheLowerPartAndRecentre) {
    for (uint8_t extra : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(extra));
        config.extra_options = extra;
        config.translucent_hud = 1;
        run([&](HWND d) {
            const int first = extra ? FULL_HEIGHT : FULL_HEIGHT - OPTIONS_SHRINK_PIXELS;
            expect_centred(d, FULL_WIDTH, first);
            EXPECT_EQ(IsDlgButtonChecked(d, IDC_EXTRA_OPTIONS), extra ? BST_CHECKED : BST_UNCHECKED);
            LunaDialogClick(d, IDC_EXTRA_OPTIONS);
            expect_centred(d, FULL_WIDTH, extra ? FULL_HEIGHT - OPTIONS_SHRINK_PIXELS : FULL_HEIGHT);
            EXPECT_EQ(options_working_copy.extra_options, extra ? 0 : 1);
            EXPECT_EQ(IsDlgButtonChecked(d, IDC_TRANSLUCENT_HUD), BST_CHECKED);  // hidden, kept
            LunaDialogClick(d, IDC_EXTRA_OPTIONS);
            expect_centred(d, FULL_WIDTH, first);
        });
    }
    EXPECT_FALSE(exists("config.dat"));
}

// Enter presses the start button, which stores the working copy, hidden options included.
TEST_F(StartUpDialogs, StartStoresTheWorkingCopy) {
    config.extra_options = 1;
    ConfigData before = config;
    INT_PTR result = run([](HWND d) {
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_FULL_SCREEN_MODE), BST_CHECKED);  // the defaults: full screen
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_HIT_AREA_NEVER), BST_CHECKED);
        LunaDialogClick(d, IDC_WINDOW_MODE);
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_FULL_SCREEN_MODE), BST_UNCHECKED);
        LunaDialogClick(d, IDC_FULL_COLOR_SCREEN);
        LunaDialogClick(d, IDC_DO_NOT_SHOW);
        LunaDialogClick(d, IDC_TRANSLUCENT_COINS);
        LunaDialogClick(d, IDC_SUPPRESS_MESSAGES);
        LunaDialogClick(d, IDC_HIT_AREA_ALWAYS);
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_HIT_AREA_NEVER), BST_UNCHECKED);
        LunaDialogClick(d, IDC_HIT_AREA_SLOW);
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_HIT_AREA_ALWAYS), BST_UNCHECKED);
        LunaDialogClick(d, IDC_EXTRA_OPTIONS);  // hides the options above; they are stored all the same
        EXPECT_FALSE(exists("config.dat"));
        LunaDialogKey(d, VK_ESCAPE);  // does nothing
        EXPECT_NE(GetDlgItem(d, IDC_START), nullptr);
        LunaDialogKey(d, VK_RETURN);
    });
    EXPECT_EQ(result, 0);
    ConfigData stored = stored_config();
    for (const ConfigData* c : {&config, &stored}) {
        EXPECT_EQ(c->full_screen, 0);
        EXPECT_EQ(c->full_color_screen, 0);
        EXPECT_EQ(c->full_color_texture, 1);
        EXPECT_EQ(c->show_options_dialog, 0);
        EXPECT_EQ(c->extra_options, 0);
        EXPECT_EQ(c->translucent_coins, 1);
        EXPECT_EQ(c->suppress_messages, 1);
        EXPECT_EQ(c->translucent_hud, 0);
        EXPECT_EQ(c->hit_area_display, 1);
        EXPECT_EQ(c->bgm_volume, before.bgm_volume);  // what the dialog does not edit stays
        EXPECT_EQ(c->pad_map[6], before.pad_map[6]);
    }
}

TEST_F(StartUpDialogs, ClosingStoresNothing) {
    const ConfigData before = config;
    run([](HWND d) {
        LunaDialogClick(d, IDC_WINDOW_MODE);
        LunaDialogClick(d, IDC_DO_NOT_SHOW);
        LunaDialogCloseBox(d);
    });
    EXPECT_FALSE(exists("config.dat"));
    EXPECT_EQ(config.full_screen, before.full_screen);
    EXPECT_EQ(config.show_options_dialog, before.show_options_dialog);
    run(nullptr);  // the toolkit's own close when nothing is done
    EXPECT_FALSE(exists("config.dat"));
}

TEST_F(StartUpDialogs, InformationDialogDisablesTheOptionsDialogWhileOpen) {
    int info_runs = 0;
    HWND options = nullptr;
    auto info = [&](HWND d) {
        ++info_runs;
        if (info_runs > 1) {
            LunaDialogCloseBox(d);
            return;
        }
        EXPECT_EQ(info_dialog_open, 1);
        EXPECT_EQ(info_dialog_handle, d);
        EXPECT_FALSE(IsWindowEnabled(options));
        RECT r;
        GetWindowRect(d, &r);
        EXPECT_EQ(r.left, (SCREEN_WIDTH - (r.right - r.left)) / 2);
        // Clicking the options dialog brings this one back to the front; its buttons are dead.
        LunaDialogActivate(options);
        EXPECT_EQ(GetActiveWindow(), d);
        LunaDialogClick(options, IDC_START);
        EXPECT_FALSE(exists("config.dat"));
        options_dialog_proc(options, WM_COMMAND, IDC_GAME_INFO, 0);  // one at a time
        EXPECT_EQ(info_runs, 1);
        // The picture at (10, 10) of the client area.
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        ASSERT_TRUE(LunaDialogPaint(d, pixels, &w, &h));
        ASSERT_GT(w, 100);
        ASSERT_GT(h, 260);
        const uint32_t face = 0xFFD4D0C8u;
        EXPECT_EQ(pixels[size_t(9) * size_t(w) + 9], face);
        EXPECT_NE(pixels[size_t(10) * size_t(w) + 10], face);
        EXPECT_NE(pixels[size_t(259) * size_t(w) + 99], face);
        EXPECT_EQ(pixels[size_t(260) * size_t(w) + 99], face);
        LunaDialogClick(d, IDC_INFO_OK);
    };
    run(
        [&](HWND d) {
            options = d;
            LunaDialogClick(d, IDC_GAME_INFO);
            EXPECT_EQ(info_runs, 1);
            EXPECT_TRUE(IsWindowEnabled(d));
            EXPECT_EQ(info_dialog_open, 0);
            EXPECT_EQ(info_dialog_handle, nullptr);
            LunaDialogClick(d, IDC_GAME_INFO);  // as often as wanted; the close box closes it too
            EXPECT_EQ(info_runs, 2);
            EXPECT_TRUE(IsWindowEnabled(d));
            EXPECT_EQ(info_dialog_open, 0);
        },
        info);
    EXPECT_FALSE(exists("config.dat"));
}

// The captions are written with the Japanese font when one is found and with the pixel
// font otherwise: either way the start button shows dark text on its face.
TEST_F(StartUpDialogs, CaptionsAreWrittenWithOrWithoutAFontFile) {
    for (const char* font : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(font ? "pixel font" : "font file");
        LunaDialogUseFont(font);
        run([](HWND d) {
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            ASSERT_TRUE(LunaDialogPaint(d, pixels, &w, &h));
            ASSERT_EQ(w, FULL_WIDTH - 6);
            ASSERT_EQ(h, FULL_HEIGHT - 28 - OPTIONS_SHRINK_PIXELS);  // no extra options
            // The start button: 62, 120, 45, 14 dialog units; its caption sits in the middle.
            int dark = 0;
            for (int y = 184; y < 198; ++y)
                for (int x = 120; x < 176; ++x)
                    if ((pixels[size_t(y) * size_t(w) + size_t(x)] & 0xFF) < 0x60) ++dark;
            EXPECT_GT(dark, 10);
        });
    }
    LunaDialogUseFont(nullptr);
}

}  // namespace
