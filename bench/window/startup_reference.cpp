// The floor under the game's first windowed frame: a bare SDL program that opens the window the game
// opens on a first run (the same size, shrunk to the display the same way, the same window flags,
// renderer flags and driver hints), presents one cleared frame and then writes
// {"scene":"Preload"} to the file it is given, as the game's --state-file does after its first
// splash frame. bench/startup.sh times the two the same way and gives the game's figure as a ratio
// to this one. It then waits, pumping events, until it is told to quit (SIGTERM or a window close).
// With --frames it is instead the floor under a window's running cost (bench/pacing.sh): it keeps
// one full-window texture, drawn once, and copies it to the window and presents it at the display's
// refresh rate (paced as the game's frames are), until told to quit; it then prints how many frames
// it presented over how many seconds.
//   bv_startup_reference STATE_FILE [--frames]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "app/FramePacer.h"
#include "bench/window/WindowPicture.h"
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

// One cached full-window texture presented every frame at the display's refresh rate until a quit.
void PresentFrames(SDL_Renderer* renderer, SDL_Window* window) {
  SDL_Texture* picture = WindowPicture(renderer);
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  FramePacer pacer(display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double start = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
  long shown = 0;
  for (bool quit = false; !quit;) {
    const double wait = pacer.Wait(static_cast<double>(SDL_GetPerformanceCounter()) / frequency);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    for (SDL_Event event; SDL_PollEvent(&event);) quit = quit || event.type == SDL_QUIT;
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    ++shown;
  }
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter()) / frequency - start;
  std::printf("frames %ld seconds %.3f\n", shown, seconds);
  SDL_DestroyTexture(picture);
}

}  // namespace

int main(int argc, char** argv) {
  const bool frames = argc == 3 && std::string_view(argv[2]) == "--frames";
  if (argc != 2 && !frames) {
    std::fprintf(stderr, "usage: %s STATE_FILE [--frames]\n", argv[0]);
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
  if (frames) {
    PresentFrames(renderer, window);
  } else {
    for (SDL_Event event;;) {
      if (SDL_WaitEvent(&event) && event.type == SDL_QUIT) break;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
