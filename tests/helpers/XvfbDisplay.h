#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/helpers/ChildProcess.h"

// An X display for tests that draw through SDL's x11 driver. When DISPLAY is set, that display is
// used as it is; otherwise a virtual frame buffer server (Xvfb) is started on a free display number,
// DISPLAY points at it for the object's life, and the server is stopped again at the end. The server
// also dies with the test process should the test crash.
class XvfbDisplay {
 public:
  static constexpr const char* kScreen = "1280x1400x24";

  // Whether Xvfb can be found on the PATH.
  static bool Installed() { return !FindXvfb().empty(); }

  XvfbDisplay() {
    // A game that cannot start says why on standard error, where the tests read it, and shows no
    // message box that would wait for a click.
    setenv("BRICKVOLLEY_NO_MESSAGE_BOX", "1", 1);
    if (std::getenv("DISPLAY")) return;
    std::string xvfb = FindXvfb();
    if (xvfb.empty()) return;
    // Start from a number of our own so that parallel runs seldom race for the same one.
    int first = 200 + static_cast<int>(getpid() % 500);
    for (int n = first; n < first + 20 && pid_ <= 0; ++n) {
      if (InUse(n)) continue;
      if (Launch(xvfb, n)) setenv("DISPLAY", (":" + std::to_string(n)).c_str(), 1);
    }
  }
  ~XvfbDisplay() {
    if (pid_ <= 0) return;
    Stop();
    unsetenv("DISPLAY");
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // A display is there to draw on (the one found in DISPLAY, or our own server, answering).
  bool Ready() const { return pid_ > 0 || std::getenv("DISPLAY"); }

 private:
  static std::string FindXvfb() { return ProgramOnPath("Xvfb").string(); }
  static std::string SocketPath(int n) { return "/tmp/.X11-unix/X" + std::to_string(n); }
  static bool InUse(int n) {
    std::error_code ignored;
    return std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock", ignored) ||
           std::filesystem::exists(SocketPath(n), ignored);
  }
  // Whether the server on display `n` accepts a connection on its local socket.
  static bool Answers(int n) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = SocketPath(n);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
  }

  // Starts Xvfb on display `n` and waits until it answers; false (and no server) when it gave up,
  // e.g. because another run took the number first.
  bool Launch(const std::string& xvfb, int n) {
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, 1);
      dup2(devNull, 2);
      std::string display = ":" + std::to_string(n);
      execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", kScreen, "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    pid_ = pid;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {  // it stopped on its own: the number was taken
        pid_ = -1;
        return false;
      }
      if (Answers(n)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop();
    return false;
  }
  void Stop() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
};
