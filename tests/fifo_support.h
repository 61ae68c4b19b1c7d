// A FIFO in place of a file from outside, and a watch that a reader does not wait on it.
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

// Runs read on a thread of its own and expects it back without waiting for a writer on the
// FIFO at fifo. A reader still out after a generous while is taken as waiting: from then
// on the FIFO is opened for writing and closed again now and then (which lets a waiting
// open go on, and gives a waiting read its end of file), so the test fails instead of
// hanging.
inline void expect_no_wait_on_fifo(const std::string& fifo, const std::function<void()>& read) {
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    std::thread reader(std::move(task));
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool waited = false;
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (std::chrono::steady_clock::now() < give_up) continue;
        waited = true;
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    reader.join();
    done.get();
    EXPECT_FALSE(waited) << "the reader waited on the FIFO " << fifo;
}
