#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner (y grows upwards, as in the game's world).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
  static constexpr Rect FromCenter(Vec2 c, Vec2 size) { return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}; }
  // The overlap of two rectangles (zero size when they do not meet).
  static constexpr Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    float x1 = (a.x + a.w) < (b.x + b.w) ? (a.x + a.w) : (b.x + b.w);
    float y1 = (a.y + a.h) < (b.y + b.h) ? (a.y + a.h) : (b.y + b.h);
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
  }
};

}  // namespace engine
