// Starts tests/support/http_test_server.py on 127.0.0.1 for the length of a test fixture.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace webtest {

// The server runs as a child process whose standard input is a pipe from here: closing it
// stops the server, and so does the end of this process. No server, no port: Port() is 0.
class LocalHttpServer {
public:
    // `extraArguments` go to the server after the others, e.g. {"--cert-copy", path}.
    explicit LocalHttpServer(bool tls = false, std::vector<std::string> extraArguments = {})
    {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0)
            return;
        if (pipe2(output, O_CLOEXEC) != 0) {
            close(input[0]);
            close(input[1]);
            return;
        }
        std::string script = LOGANALYSER_SOURCE_DIR "/tests/support/http_test_server.py";
        std::vector<char*> argv = {const_cast<char*>("python3"), script.data()};
        if (tls)
            argv.push_back(const_cast<char*>("--tls"));
        for (std::string& argument : extraArguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        // The system's interpreter (scripts/setup installs it) starts fastest; else the PATH's.
        bool started = access(kSystemPython, X_OK) == 0
                           ? posix_spawn(&m_Pid, kSystemPython, &actions, nullptr, argv.data(), environ) == 0
                           : posix_spawnp(&m_Pid, "python3", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        m_Input = input[1];
        if (started)
            m_FirstLine = ReadLine(output[0]);
        else
            m_Pid = 0;
        close(output[0]);
        if (!m_FirstLine.empty() && m_FirstLine.find_first_not_of("0123456789") == std::string::npos)
            m_Port = std::stoi(m_FirstLine);
    }

    ~LocalHttpServer()
    {
        if (m_Input >= 0)
            close(m_Input);
        if (m_Pid <= 0)
            return;
        for (int i = 0; i < 300; ++i) {
            if (waitpid(m_Pid, nullptr, WNOHANG) == m_Pid)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return m_Port; }
    // Why there is no port: what the server said instead, or that it did not start.
    std::string Trouble() const
    {
        return m_FirstLine.empty() ? "python3 could not start the test server" : "test server said: " + m_FirstLine;
    }
    std::u16string Url(const std::string& path, bool tls = false) const
    {
        std::string url = (tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_Port) + path;
        return std::u16string(url.begin(), url.end());
    }

private:
    static constexpr const char* kSystemPython = "/usr/bin/python3";

    // The first line of the server's output, waiting at most ten seconds.
    static std::string ReadLine(int fd)
    {
        std::string line;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0)
                continue;
            char c;
            if (read(fd, &c, 1) != 1 || c == '\n')
                break;
            line.push_back(c);
        }
        return line;
    }

    pid_t m_Pid = 0;
    int m_Input = -1;
    int m_Port = 0;
    std::string m_FirstLine;
};

}  // namespace webtest
