/*
 * Checks a link, then either logs it or hands it to xdg-open. True means the link was accepted,
 * not that a browser appeared: headless runs and sessions without a display return it too.
 */
#include "engine/platform/OpenUrl.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::atomic<bool> headlessSetting{false};

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Runs xdg-open in a grandchild so that nothing is left to reap and no signal handler changes.
void StartBrowser(const std::string& url) {
  char program[] = "xdg-open";
  // Copied before the fork, as execvp wants writable strings and a forked child should not
  // allocate.
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child = fork();
  if (child < 0) {
    Log::Info("OpenUrl: cannot start xdg-open");
    return;
  }
  if (child == 0) {
    if (fork() == 0) {
      execvp(program, argv);
      // _exit skips the exit handlers and stream buffers copied from the game.
      _exit(127);
    }
    // The child ends at once, so the wait below is short and the system adopts the grandchild.
    _exit(0);
  }
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool OpenUrl::IsAcceptable(const std::string& url) {
  std::string_view text(url);
  size_t schemeLength = text.starts_with("https://") ? 8 : text.starts_with("http://") ? 7 : 0;
  if (schemeLength == 0 || text.size() == schemeLength) return false;
  for (char c : text) {
    // The cast keeps bytes from 0x80 up from comparing as negative, so UTF-8 passes.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool OpenUrl::Open(const std::string& url) {
  if (!IsAcceptable(url)) {
    Log::Debug("OpenUrl: refused a link that is not a plain http(s) URL");
    return false;
  }
  if (headlessSetting.load(std::memory_order_relaxed) || !HasDisplay()) {
    Log::Debug("OpenUrl: " + url);
    return true;
  }
  StartBrowser(url);
  return true;
}

void OpenUrl::SetHeadless(bool headless) { headlessSetting.store(headless, std::memory_order_relaxed); }

}  // namespace engine
