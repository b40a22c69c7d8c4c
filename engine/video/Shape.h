#pragma once
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

// A filled outline the Canvas paints: a circle, rounded rectangle, polygon or thick line, described by
// its signed distance (negative inside). Coordinates are the canvas's: logical pixels, origin at the
// image's top-left corner, y down.
class Shape {
 public:
  static Shape Circle(Vec2 center, float radius);
  // `rect` has its x, y at the top-left corner here (canvas space is y down).
  static Shape RoundRect(const Rect& rect, float cornerRadius);
  // Any simple polygon (either winding); `rounding` grows it by that many pixels with round corners.
  static Shape Polygon(std::vector<Vec2> points, float rounding = 0);
  // A line from a to b, `width` thick, with round caps.
  static Shape Line(Vec2 a, Vec2 b, float width);

  // Signed distance from p to the outline in logical pixels: negative inside, positive outside.
  float Distance(Vec2 p) const;
  // The smallest rectangle (x, y top-left) that holds the shape.
  Rect Bounds() const;

 private:
  enum class Kind { Circle, RoundRect, Polygon, Line };
  Kind kind_ = Kind::Circle;
  Vec2 a_, b_;        // circle centre / rect centre / line ends
  float radius_ = 0;  // circle radius, corner radius, polygon rounding, half the line width
  std::vector<Vec2> points_;
};

}  // namespace engine
