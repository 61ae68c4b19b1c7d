// A FIFO in place of a file from outside, and a watch that its user does not wait on it.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

inline void make_fifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; }

// Runs use on a thread of its own and expects it back without waiting for the other end of
// the FIFO at fifo. A user still out after a generous while is taken as waiting: from then
// on the FIFO is held open for reading (which lets a waiting open for writing go on, its
// writes landing in the pipe) and opened for writing and closed again now and then (which
// lets a waiting open for reading go on, and gives a waiting read its end of file), so the
// test fails instead of hanging.
inline void expect_no_wait_on_fifo(const std::string& fifo, const std::function<void()>& use) {
    std::packaged_task<void()> task(use);
    std::future<void> done = task.get_future();
    std::thread user(std::move(task));
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool waited = false;
    int held = -1;
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (std::chrono::steady_clock::now() < give_up) continue;
        waited = true;
        if (held < 0) held = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    user.join();
    if (held >= 0) ::close(held);
    done.get();
    EXPECT_FALSE(waited) << "the reader or writer waited on the FIFO " << fifo;
}
