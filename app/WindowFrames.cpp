/*
 * Paces a window's frames: each turn sleeps as long as the pacer asks, then pumps events, then
 * measures the time since the last turn, so the sleep counts towards the frame's length.
 */
#include "app/WindowFrames.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/video/sdl/SdlRenderer.h"

namespace {

// The refresh rate of the display the window is on; 0 when the display does not say.
double RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace

WindowFrames::WindowFrames(engine::SdlRenderer& renderer, engine::Input& input)
    : pump_(&renderer, input),
      last_(SDL_GetPerformanceCounter()),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      pacer_(RefreshRate(renderer.Window())) {}

std::optional<double> WindowFrames::Next() {
  double wait = pacer_.Wait(static_cast<double>(SDL_GetPerformanceCounter()) / frequency_);
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  if (!pump_.Pump()) return std::nullopt;
  uint64_t now = SDL_GetPerformanceCounter();
  // The first frame is measured from the constructor's counter reading.
  double seconds = static_cast<double>(now - last_) / frequency_;
  last_ = now;
  return seconds;
}

void WindowFrames::Idle(double seconds) {
  // Truncated to whole milliseconds: 0.0168 s waits at most 16 ms, and anything under 1 ms returns
  // at once.
  int millis = static_cast<int>(seconds * 1000.0);
  if (millis > 0) SDL_WaitEventTimeout(nullptr, millis);
}
