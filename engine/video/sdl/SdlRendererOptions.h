#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/WindowPlacement.h"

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
  // Where the window stood last time: it opens there (with its size and fullscreen, unless
  // `fullscreen` asks for it anyway) when enough of it lands on a display, else centred on the
  // primary display at the size above.
  std::optional<WindowPlacement> placement;
  // Called once the window is open, before its renderer starts (which can take a while: a GL driver
  // is loaded), with the paint scale the window's pixels should give; so the art can be painted
  // meanwhile. The scale is what PaintScale() gives afterwards unless the renderer's output turns
  // out another size than the window's pixels.
  std::function<void(float paintScale)> windowOpened;
};

}  // namespace engine
