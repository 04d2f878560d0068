// A named pipe for tests of code that must refuse one. Opening a pipe for reading waits until a
// writer comes; should the code under test open it all the same, a watcher opens the writing
// end after a while and closes it again, so that the reader sees the end and the test fails
// instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class NamedPipe {
public:
    explicit NamedPipe(std::string path) : m_Path(std::move(path))
    {
        ::unlink(m_Path.c_str());
        m_Made = ::mkfifo(m_Path.c_str(), 0600) == 0;
        m_Watcher = std::thread([this] { Watch(); });
    }
    ~NamedPipe()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Finished = true;
        }
        m_Changed.notify_all();
        m_Watcher.join();
        ::unlink(m_Path.c_str());
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const std::string& Path() const { return m_Path; }
    bool IsMade() const { return m_Made; }
    // True when someone opened the pipe for reading and had to be let go.
    bool WasOpenedForReading() const { return m_Released; }

private:
    void Watch()
    {
        std::unique_lock lock(m_Mutex);
        if (m_Changed.wait_for(lock, std::chrono::seconds(3), [this] { return m_Finished; }))
            return;
        // Without a reader the writing end does not open; with one, opening and closing it lets
        // the reader go on to the end of the pipe.
        while (!m_Finished) {
            const int fd = ::open(m_Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                m_Released = true;
            }
            m_Changed.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_Finished; });
        }
    }

    std::string m_Path;
    bool m_Made = false;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Finished = false;
    std::atomic<bool> m_Released{false};
    std::thread m_Watcher;
};
