#include "platform/shared/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    struct stat st{};
    int flags = 0;
    if (::fstat(fd, &st) != 0) {
        r.reason = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        r.reason = std::strerror(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        r.reason = "not a regular file";
    } else if ((flags = ::fcntl(fd, F_GETFL)) < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        r.reason = std::strerror(errno);
    } else if ((r.file = ::fdopen(fd, "rb")) == nullptr) {
        r.reason = std::strerror(errno);
    }
    if (r.file == nullptr) {
        ::close(fd);
        return r;
    }
    r.status = FileOpenStatus::Opened;
    r.reason = "";
    return r;
}
