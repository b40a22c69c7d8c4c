#pragma once
#include <string>

namespace engine {

// How the SDL renderer opens its window.
struct SdlRendererOptions {
  std::string title;        // the window's title bar, given by the application
  bool fullscreen = false;  // desktop fullscreen instead of a window
  bool vsync = true;
  bool software = false;  // SDL's software renderer (tests, benchmarks, machines without a GPU)
  // The window's size in screen points before it is shrunk to fit the display (portrait 9:16).
  int windowWidth = 450;
  int windowHeight = 800;
};

}  // namespace engine
