#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>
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
  // The pixels come from the system as zero pages and stay untouched until drawn into, so a large
  // picture that is mostly empty (the glyph page) takes memory only for the rows in use.
  template <typename T>
  struct Zeroed {
    using value_type = T;
    Zeroed() = default;
    template <typename U>
    explicit Zeroed(const Zeroed<U>&) {}
    T* allocate(size_t n) {
      if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
      throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) noexcept { std::free(p); }
    void construct(T*) noexcept {}  // a new one is zero already
    void construct(T* p, const T& value) noexcept { *p = value; }
    bool operator==(const Zeroed&) const = default;
  };

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t, Zeroed<uint8_t>> pixels_;
};

}  // namespace engine
