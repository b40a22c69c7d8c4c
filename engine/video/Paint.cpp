/*
 * Gives a fill's colour at a point: the factories store the colours and geometry, and At turns the
 * point into a 0..1 blend factor.
 */
#include "engine/video/Paint.h"

#include <algorithm>

namespace engine {

Paint Paint::Solid(const Color& color) {
  Paint p;
  p.first_ = color;
  return p;
}

Paint Paint::Linear(Vec2 from, const Color& fromColor, Vec2 to, const Color& toColor) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.first_ = fromColor;
  p.second_ = toColor;
  p.from_ = from;
  p.axis_ = to - from;
  return p;
}

Paint Paint::Radial(Vec2 center, float radius, const Color& inner, const Color& outer) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.first_ = inner;
  p.second_ = outer;
  p.from_ = center;
  // Keeps the division in At away from zero.
  p.radius_ = std::max(radius, 1e-3f);
  return p;
}

Color Paint::At(Vec2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return first_;
    case Kind::Linear: {
      float len2 = Vec2::Dot(axis_, axis_);
      // Projects p on the axis: from (0,0) to (10,0), point (5,7) gives 50/100 = 0.5. Coinciding
      // ends give the first colour.
      float t = len2 > 0 ? Vec2::Dot(p - from_, axis_) / len2 : 0.0f;
      return Color::Lerp(first_, second_, std::clamp(t, 0.0f, 1.0f));
    }
    case Kind::Radial:
      return Color::Lerp(first_, second_, std::clamp((p - from_).Magnitude() / radius_, 0.0f, 1.0f));
  }
  return first_;
}

}  // namespace engine
