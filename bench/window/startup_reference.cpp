// The floor under the game's first windowed frame: a bare SDL program that opens the window the game
// opens on a first run (the same size, shrunk to the display the same way, the same window flags,
// renderer flags and driver hints), presents one cleared frame and then writes
// {"scene":"Preload"} to the file it is given, as the game's --state-file does after its first
// splash frame. bench/startup.sh times the two the same way and gives the game's figure as a ratio
// to this one. It then waits, pumping events, until it is told to quit (SIGTERM or a window close).
//   bv_startup_reference STATE_FILE
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/LogicalScreen.h"
#include "engine/video/sdl/SdlRendererOptions.h"

namespace {

bool WriteShown(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << "{\"scene\":\"Preload\"}\n";
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s STATE_FILE\n", argv[0]);
    return 2;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  const engine::SdlRendererOptions options;
  int width = options.windowWidth, height = options.windowHeight;
  SDL_Rect usable;
  if (SDL_GetNumVideoDisplays() > 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const float fit = std::min({1.0f, usable.h * 0.9f / height, usable.w * 0.9f / width});
    width = std::max(1, static_cast<int>(width * fit));
    height = std::max(1, static_cast<int>(height * fit));
  }
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = driver && std::string_view(driver) == "software";
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (software ? 0 : SDL_WINDOW_OPENGL);
  SDL_Window* window = SDL_CreateWindow("Brick Volley", SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                        SDL_WINDOWPOS_CENTERED_DISPLAY(0), width, height, flags);
  Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, rendererFlags) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, engine::LogicalScreen::kWidth, engine::LogicalScreen::kHeight);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (!WriteShown(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    SDL_Quit();
    return 1;
  }
  for (SDL_Event event;;) {
    if (SDL_WaitEvent(&event) && event.type == SDL_QUIT) break;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
