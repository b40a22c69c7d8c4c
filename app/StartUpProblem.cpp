/*
 * Prints the message before any box opens, so it can be read while the box waits.
 */
#include "app/StartUpProblem.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/ProductSettings.h"

void StartUpProblem::Tell(const std::string& message, bool window) {
  std::fprintf(stderr, "brickvolley: %s\n", message.c_str());
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* noBox = std::getenv(ProductSettings::NoMessageBoxVariable);
  // A display variable set but empty counts as none: DISPLAY="" without WAYLAND_DISPLAY returns
  // here.
  if (!window || (noBox && std::string_view(noBox) == "1") || ((!x11 || !*x11) && (!wayland || !*wayland))) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ProductSettings::WindowTitle, message.c_str(), nullptr);
}
