#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/video/Image.h"
#include "engine/video/Paint.h"
#include "engine/video/Shape.h"

namespace engine {

// Paints anti-aliased shapes into an Image; all of the game's art is drawn with it at start-up.
// Coordinates are logical pixels (origin top-left, y down); `scale` output pixels per logical pixel
// lets the same painter code produce crisp hi-DPI art. Edges are anti-aliased from the shapes' signed
// distances (about one output pixel of smooth coverage). Colours blend "over" with straight alpha.
class Canvas {
 public:
  // Paints into `target`, which must outlive the canvas.
  explicit Canvas(Image& target, float scale = 1);

  float Scale() const { return scale_; }
  void Clear(const Color& color = Color::Clear());
  void Fill(const Shape& shape, const Paint& paint);
  // An outline `width` logical pixels wide, centred on the shape's edge.
  void Stroke(const Shape& shape, float width, const Paint& paint);
  // A soft glow or drop shadow: the shape blurred by `blur` logical pixels (about one standard
  // deviation), moved by `offset`, in `color`. Paint it before the shape itself.
  void Glow(const Shape& shape, float blur, const Color& color, Vec2 offset = {});
  // Composites `image` (same pixel density as the target) with its top-left at `topLeft`, times `alpha`.
  void Draw(const Image& image, Vec2 topLeft, float alpha = 1);

 private:
  template <typename CoverageFn>
  void Cover(const Rect& bounds, const Paint& paint, CoverageFn coverage);

  Image& target_;
  float scale_;
};

}  // namespace engine
