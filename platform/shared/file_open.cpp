#include "platform/shared/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// True when the file opened without waiting as fd is a regular file, which from now on
// waits for its data as usual; otherwise *reason says why it is not kept.
bool keep_if_regular(int fd, const char** reason) {
    struct stat st{};
    int flags = 0;
    if (::fstat(fd, &st) != 0) *reason = std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) *reason = std::strerror(EISDIR);
    else if (!S_ISREG(st.st_mode)) *reason = "not a regular file";
    else if ((flags = ::fcntl(fd, F_GETFL)) < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        *reason = std::strerror(errno);
    else return true;
    return false;
}

}  // namespace

FileOpenResult open_file_for_reading(const char* path) {
    FileOpenResult r;
    if (path == nullptr || *path == '\0') {
        r.reason = std::strerror(ENOENT);
        return r;
    }
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link{};
        if (error == ENOENT && ::lstat(path, &link) == 0) {
            r.status = FileOpenStatus::Unreadable;  // the name is taken, by a link to nothing
            r.reason = "a symbolic link that leads nowhere";
        } else {
            r.status = error == ENOENT ? FileOpenStatus::Missing : FileOpenStatus::Unreadable;
            r.reason = std::strerror(error);
        }
        return r;
    }
    r.status = FileOpenStatus::Unreadable;
    if (!keep_if_regular(fd, &r.reason) || (r.file = ::fdopen(fd, "rb")) == nullptr) {
        if (*r.reason == '\0') r.reason = std::strerror(errno);
        ::close(fd);
        return r;
    }
    r.status = FileOpenStatus::Opened;
    return r;
}

int open_file_for_writing(const char* path) {
    if (path == nullptr || *path == '\0') return -1;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const char* reason = "";
    if (!keep_if_regular(fd, &reason)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
