// The lobby that scripts/lobby runs, on loopback, for the tests of online
// play: started in the foreground with ports of its own, stopped with the
// test.
#ifndef TESTS_ONLINE_LOBBY_H
#define TESTS_ONLINE_LOBBY_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/free_port.h"
#include "xharness.h"

namespace lobby {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Lobby runs scripts/lobby as a child process on two free ports, with its files in a temporary
// directory. The constructor blocks until the script's first line arrives or the wait fails, so a
// test checks missing() before building one and ready() before using its ports. The destructor
// stops the script and what it started.
inline const char* const kHost = "lobby.test";

inline bool installed(const char* tool)
{
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// scripts/lobby in the foreground, until the test ends.
class Lobby {
public:
    explicit Lobby(const char* host = kHost) : port_(free_port()), turn_port_(free_port())
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            // A process group of its own, so the destructor can signal the script and its children
            // at once without hitting the test.
            setpgid(0, 0);
            dup2(out[1], 1);
            const int log = open((dir_.path() + "/servers.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, 2);
            close(out[0]);
            const std::string script = BARCOS_SOURCE_DIR "/scripts/lobby";
            const std::string p = std::to_string(port_), t = std::to_string(turn_port_);
            const std::string d = dir_.path() + "/lobby";
            execl(script.c_str(), script.c_str(), "--host", host, "--address", "127.0.0.1", "--port",
                  p.c_str(), "--turn-port", t.c_str(), "--dir", d.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit skips the exit handlers and buffers inherited
            // from the test.
            _exit(127);
        }
        // With the parent's write end closed, a child that dies early gives end of file instead of
        // a wait of 30 s.
        close(out[1]);
        // Its "ready" line, within 30 s.
        const auto end = Clock::now() + 30s;
        std::string text;
        while (Clock::now() < end && text.find('\n') == std::string::npos) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char c[256];
            const ssize_t n = read(out[0], c, sizeof c);
            if (n <= 0)
                break;
            text.append(c, static_cast<std::size_t>(n));
        }
        close(out[0]);
        // False as well after a timeout, a failed fork or any other first line.
        ready_ = text.rfind("lobby: ready", 0) == 0;
    }
    ~Lobby()
    {
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            // Up to 2 s (100 times 20 ms) to end cleanly. The SIGKILL after it reaches group
            // members that outlive the script; if the script was already reaped here, the last
            // waitpid just fails.
            for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                usleep(20000);
            ::kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }
    std::uint16_t port() const { return port_; }
    std::uint16_t turn_port() const { return turn_port_; }
    std::string ca() const { return dir_.path() + "/lobby/lobby.crt"; }
    std::string log() const { return xharness::read_file(dir_.path() + "/servers.log"); }

private:
    // Destroyed only after the destructor's body has stopped the servers that use it.
    xharness::TempDir dir_{"barcos-lobby"};
    std::uint16_t port_, turn_port_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// Why the lobby cannot run here, or "".
inline std::string missing()
{
    for (const char* tool : {"prosody", "turnserver", "openssl"})
        if (!installed(tool))
            return std::string(tool) + " is not installed (scripts/setup installs it)";
    return "";
}

} // namespace lobby

#endif
