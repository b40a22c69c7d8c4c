#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// What the Canvas fills a shape with: one colour, a linear gradient between two points, or a radial
// gradient from a centre out to a radius (canvas coordinates: logical pixels, y down).
class Paint {
 public:
  static Paint Solid(const Color& color);
  static Paint Linear(Vec2 from, const Color& fromColor, Vec2 to, const Color& toColor);
  static Paint Radial(Vec2 center, float radius, const Color& inner, const Color& outer);

  // The colour at canvas point p (straight alpha).
  Color At(Vec2 p) const;

 private:
  enum class Kind { Solid, Linear, Radial };
  Kind kind_ = Kind::Solid;
  Color first_, second_;
  Vec2 from_, axis_;  // axis: to - from for linear gradients
  float radius_ = 1;
};

}  // namespace engine
