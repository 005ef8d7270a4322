// Xvfb started with -displayfd, so it picks a free display itself and tells us which.
#include "tests/engine/platform/own_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace platform_test {
namespace {

class XServer {
  public:
    XServer() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            failure_ = "no pipe to hear Xvfb's display on";
            return;
        }
        const std::string fd = std::to_string(pipeEnds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x1200x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr,
                                         const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (spawned != 0) {
            close(pipeEnds[0]);
            server_ = -1;
            failure_ = "Xvfb cannot be started (scripts/setup.sh installs it)";
            return;
        }
        // The server writes the display's number and a newline once it accepts clients; an end of
        // the pipe before that is a server that gave up.
        std::string number;
        char c;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeEnds[0]);
        if (number.empty()) {
            failure_ = "Xvfb started but named no display";
            return;
        }
        display_ = ":" + number;
    }
    ~XServer() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }

    const std::string& display() const { return display_; }
    const std::string& failure() const { return failure_; }

  private:
    pid_t server_ = -1;
    std::string display_;
    std::string failure_;
};

}  // namespace

bool useOwnDisplay(std::string& reason) {
    static const XServer server;
    if (server.display().empty()) {
        reason = server.failure();
        return false;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    // A window of a test reaches for no sound device or session bus, and leaves no shader cache
    // in the home folder.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-bus", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    return true;
}

}  // namespace platform_test
