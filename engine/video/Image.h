#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory: rows top to bottom, 4 bytes a pixel in R, G, B, A order, straight
// (not premultiplied) alpha. The game's art is painted into these at start-up and packed into atlases.
class Image {
 public:
  Image() = default;
  // A width x height picture filled with `fill` (0xRRGGBBAA; transparent black by default).
  Image(int width, int height, uint32_t fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // The four bytes of pixel (x, y); no bounds check.
  uint8_t* At(int x, int y) { return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4; }
  const uint8_t* At(int x, int y) const { return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4; }
  // Pixel (x, y) as 0xRRGGBBAA (handy in tests).
  uint32_t Pixel(int x, int y) const;
  uint8_t* Data() { return pixels_.data(); }
  const uint8_t* Data() const { return pixels_.data(); }
  int Pitch() const { return width_ * 4; }  // bytes per row
  void Fill(uint32_t rgba);
  // Copies `src` with its top-left corner at (x, y), replacing pixels (no blending); clipped to this image.
  void Blit(const Image& src, int x, int y);
  // Writes a PNG file (screenshots, art previews); false with a log line on failure.
  bool WritePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
