/*
 * Reads and writes whole record files while keeping a set of full paths whose latest read failed.
 * Each read adds its path to the set or removes it, and a write looks there first and gives up on
 * a match. The guard therefore works only when a file is read before it is written.
 */
#include "frame/core/record_io.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "platform/luna.h"

namespace {

// The files of this run that could not be read (the same name in another folder is
// another file).
std::set<std::string>& unreadable_files() {
    // Never deleted, so the set stays usable while other static objects are being destroyed at
    // exit.
    static auto* files = new std::set<std::string>;
    return *files;
}

}  // namespace

RecordRead read_record_file(const char* path, uint8_t* buffer, size_t max_size, size_t* read_size) {
    *read_size = 0;
    const std::string host_path = LunaPath(path);
    const FileOpenResult opened = LunaOpenForReading(host_path);
    RecordRead result = RecordRead::Missing;
    if (opened.status == FileOpenStatus::Opened) {
        *read_size = std::fread(buffer, 1, max_size, opened.file);
        const bool failed = std::ferror(opened.file) != 0;
        // Copied before fclose, which may change errno.
        const int error = errno;
        std::fclose(opened.file);
        result = RecordRead::Read;
        if (failed) {
            *read_size = 0;
            LunaSayUnreadable(host_path, std::strerror(error));
            result = RecordRead::Unreadable;
        }
    } else if (opened.status == FileOpenStatus::Unreadable) {
        result = RecordRead::Unreadable;
    }
    if (result == RecordRead::Unreadable) unreadable_files().insert(LunaFullPath(host_path));
    else unreadable_files().erase(LunaFullPath(host_path));
    return result;
}

bool write_record_file(const char* path, const uint8_t* data, size_t size) {
    const std::string host_path = LunaPath(path);
    if (unreadable_files().count(LunaFullPath(host_path)) != 0) return false;
    return LunaWriteFileAtomic(host_path.c_str(), data, size);
}
