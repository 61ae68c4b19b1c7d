// The update patch: a small program of its own that brings an installed game to version
// 1.0b. Placed in the game's folder and run, its dialog writes the new game program
// "corvel", the picture archive "add1.dat" and the read-me "ReadMeVer1.0b.txt" from its
// own resources into the current folder and opens the read-me.
#pragma once

#include "platform/dialog.h"

constexpr int IDD_DIALOG1 = 101;
constexpr int IDC_UPDATE_RUN = 1004;
constexpr int IDC_UPDATE_CANCEL = 1005;
inline constexpr const char* UPDATE_RESOURCE_TYPE = "UPDATA";

// The program entry (the entry arguments are not used): shows IDD_DIALOG1 and returns 0
// when it ends.
int run_updater(HINSTANCE instance, HINSTANCE previous, char* command_line, int show);
INT_PTR updater_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Moves the window to the middle of the desktop, keeping its size, and shows it.
int center_window(HWND window);
// The patch's resources: the dialog, the title picture and the three carried files.
void register_updater_resources();
