/*
 * Rasterizes shapes into an image with straight alpha. Fill, Stroke and Glow each turn a shape's
 * signed distance into a coverage function and a bounding rectangle; Cover evaluates that function
 * pixel by pixel and sends covered pixels to BlendOver with the paint's colour at that point. Draw
 * blends image pixels through BlendOver directly, while Clear overwrites the whole target.
 */
#include "engine/video/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Source-over with straight alpha: src colour `c` at coverage `cov` onto the pixel at `dst`.
void BlendOver(uint8_t* dst, const Color& c, float cov) {
  float sa = std::clamp(c.a * cov, 0.0f, 1.0f);
  if (sa <= 0) return;
  float da = dst[3] / 255.0f;
  float outA = sa + da * (1 - sa);
  // Dividing by outA keeps the stored colour unmultiplied. It is above 0 because sa is;
  // half-opaque paint on an opaque pixel gives take = keep = 0.5.
  float keep = da * (1 - sa) / outA, take = sa / outA;
  dst[0] = ToByte(c.r * take + dst[0] / 255.0f * keep);
  dst[1] = ToByte(c.g * take + dst[1] / 255.0f * keep);
  dst[2] = ToByte(c.b * take + dst[2] / 255.0f * keep);
  dst[3] = ToByte(outA);
}

}  // namespace

// A scale of zero or less becomes 1, since Cover divides by it.
Canvas::Canvas(Image& target, float scale) : target_(target), scale_(scale > 0 ? scale : 1) {}

void Canvas::Clear(const Color& color) {
  target_.Fill((uint32_t{ToByte(color.r)} << 24) | (uint32_t{ToByte(color.g)} << 16) |
               (uint32_t{ToByte(color.b)} << 8) | ToByte(color.a));
}

template <typename CoverageFn>
void Canvas::Cover(const Rect& bounds, const Paint& paint, CoverageFn coverage) {
  // One extra output pixel all round holds the anti-aliased fringe.
  int x0 = std::max(0, static_cast<int>(std::floor(bounds.x * scale_)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(bounds.y * scale_)) - 1);
  int x1 = std::min(target_.Width(), static_cast<int>(std::ceil((bounds.x + bounds.w) * scale_)) + 1);
  int y1 = std::min(target_.Height(), static_cast<int>(std::ceil((bounds.y + bounds.h) * scale_)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Samples at the pixel's centre in logical units: at scale 2, column 3 is sampled at x =
      // 1.75.
      Vec2 p{(x + 0.5f) / scale_, (y + 0.5f) / scale_};
      float cov = coverage(p);
      if (cov > 0) BlendOver(target_.At(x, y), paint.At(p), cov);
    }
  }
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  // Distances are negative inside and scaled to output pixels: coverage is 0.5 on the edge, 1 half
  // a pixel inside and 0 half a pixel outside.
  Cover(shape.Bounds(), paint, [&](Vec2 p) { return std::clamp(0.5f - shape.Distance(p) * scale_, 0.0f, 1.0f); });
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint) {
  Rect b = shape.Bounds();
  float half = width / 2;
  Rect grown{b.x - half, b.y - half, b.w + width, b.h + width};
  Cover(grown, paint, [&](Vec2 p) {
    // This is the signed distance to the outline band, negative within half the width on either
    // side of the edge.
    float d = std::abs(shape.Distance(p)) - half;
    return std::clamp(0.5f - d * scale_, 0.0f, 1.0f);
  });
}

void Canvas::Glow(const Shape& shape, float blur, const Color& color, Vec2 offset) {
  // The lower limit of half an output pixel keeps k finite when blur is 0.
  float sigma = std::max(blur, 0.5f / scale_);
  Rect b = shape.Bounds();
  // At three sigma from a straight edge the coverage is only about 0.1 %, so little is lost by
  // stopping there.
  float reach = sigma * 3;
  Rect grown{b.x + offset.x - reach, b.y + offset.y - reach, b.w + reach * 2, b.h + reach * 2};
  // An edge blurred by a Gaussian: coverage falls off as the complementary error function.
  float k = 1.0f / (sigma * std::sqrt(2.0f));
  Cover(grown, Paint::Solid(color), [&](Vec2 p) { return 0.5f * std::erfc(shape.Distance(p - offset) * k); });
}

void Canvas::Draw(const Image& image, Vec2 topLeft, float alpha) {
  // Rounds to a whole output pixel, so the image is copied one to one without resampling.
  int ox = static_cast<int>(std::lround(topLeft.x * scale_));
  int oy = static_cast<int>(std::lround(topLeft.y * scale_));
  int x0 = std::max(0, ox), y0 = std::max(0, oy);
  int x1 = std::min(target_.Width(), ox + image.Width()), y1 = std::min(target_.Height(), oy + image.Height());
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* s = image.At(x - ox, y - oy);
      if (s[3] == 0) continue;
      BlendOver(target_.At(x, y), Color(s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f), alpha);
    }
  }
}

}  // namespace engine
