/*
 * Fills, copies and saves pictures held as one packed run of RGBA bytes. Colours are split and
 * joined by shifts, so the byte order in memory does not depend on the CPU's endianness. Saving
 * reports failure with a log line and false.
 */
#include "engine/video/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

Image::Image(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
  // The buffer is zeroed on allocation, so a zero fill can leave its memory untouched.
  if (fill != 0) Fill(fill);
}

uint32_t Image::Pixel(int x, int y) const {
  const uint8_t* p = At(x, y);
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Image::Fill(uint32_t rgba) {
  const uint8_t bytes[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], bytes, 4);
}

void Image::Blit(const Image& src, int x, int y) {
  // Clips to this image: a 10-wide source at x = -3 gives x0 = 0 and x1 = 7, read from source
  // column 3.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + src.width_, width_), y1 = std::min(y + src.height_, height_);
  // A negative width would turn into a huge memcpy size; an empty height just skips the loop.
  if (x1 <= x0) return;
  for (int row = y0; row < y1; ++row) {
    std::memcpy(At(x0, row), src.At(x0 - x, row - y), static_cast<size_t>(x1 - x0) * 4);
  }
}

bool Image::WritePng(const std::string& path) const {
  if (Empty()) {
    Log::Info("Image: nothing to write to " + path);
    return false;
  }
  // The surface only borrows our pixels; IMG_SavePNG does not change them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                            Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Info(std::string("Image: cannot wrap pixels: ") + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Info("Image: cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
