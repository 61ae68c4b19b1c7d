// Opening a file from outside for reading, shared by every reader of the game's files and
// by the music library (which is built on its own and links nothing of the platform layer,
// so file_open.cpp is built into both).
//
// It never waits on what it finds under the name: the file is opened without blocking (a
// FIFO or a device would otherwise hold the open, or the first read, forever) and kept only
// when what was opened is a regular file. Only a name under which nothing at all exists is
// missing; anything else that does not open as a regular file (no permission, a folder, a
// FIFO, a link loop, a symbolic link that leads nowhere) is unreadable.
#pragma once

#include <cstdio>

enum class FileOpenStatus { Opened, Missing, Unreadable };

struct FileOpenResult {
    FILE* file = nullptr;  // open for reading when Opened; the caller closes it
    FileOpenStatus status = FileOpenStatus::Missing;
    const char* reason = "";  // why it is missing or unreadable, for a message
};

FileOpenResult open_file_for_reading(const char* path);

// A file from outside opened for writing from its start (made when missing, emptied when
// there) on the same terms: the open never waits, and only a regular file is kept. The
// descriptor, or -1 when there is none; the caller closes it.
int open_file_for_writing(const char* path);
