#include "app/WindowFrames.h"

#include <SDL.h>

WindowFrames::WindowFrames(engine::SdlRenderer& renderer, engine::Input& input)
    : pump_(renderer, input),
      last_(SDL_GetPerformanceCounter()),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

std::optional<double> WindowFrames::Next() {
  if (!pump_.Pump()) return std::nullopt;
  uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - last_) / frequency_;
  last_ = now;
  return seconds;
}

void WindowFrames::Idle(double seconds) {
  int millis = static_cast<int>(seconds * 1000.0);
  if (millis > 0) SDL_WaitEventTimeout(nullptr, millis);
}
