/*
 * Describes shapes by signed distance: negative inside, zero on the edge, positive outside. The
 * factories store each kind's geometry in the same few fields, whose meaning depends on the kind,
 * so Distance and Bounds must read them the way the factory wrote them.
 */
#include "engine/video/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Shape Shape::Circle(Vec2 center, float radius) {
  Shape s;
  s.kind_ = Kind::Circle;
  s.a_ = center;
  s.radius_ = radius;
  return s;
}

Shape Shape::RoundRect(const Rect& rect, float cornerRadius) {
  Shape s;
  s.kind_ = Kind::RoundRect;
  s.a_ = rect.Center();
  // Half extents, measured from the centre in a_.
  s.b_ = {rect.w / 2, rect.h / 2};
  // A corner cannot exceed half the shorter side: radius 8 on a 20x10 rectangle becomes 5.
  s.radius_ = std::clamp(cornerRadius, 0.0f, std::min(s.b_.x, s.b_.y));
  return s;
}

Shape Shape::Polygon(std::vector<Vec2> points, float rounding) {
  Shape s;
  s.kind_ = Kind::Polygon;
  s.points_ = std::move(points);
  s.radius_ = std::max(rounding, 0.0f);
  return s;
}

Shape Shape::Line(Vec2 a, Vec2 b, float width) {
  Shape s;
  s.kind_ = Kind::Line;
  s.a_ = a;
  s.b_ = b;
  s.radius_ = width / 2;
  return s;
}

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 e = b - a, w = p - a;
  float len2 = Vec2::Dot(e, e);
  // Clamping keeps the nearest point on the segment, which gives lines round ends; a zero-length
  // segment acts as a point.
  float t = len2 > 0 ? std::clamp(Vec2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
  return (w - e * t).Magnitude();
}

}  // namespace

float Shape::Distance(Vec2 p) const {
  switch (kind_) {
    case Kind::Circle:
      return (p - a_).Magnitude() - radius_;
    case Kind::RoundRect: {
      // Folds p into one quadrant, relative to the corner circle's centre. With half extents 10
      // and 5, radius 2 and p 13 right of centre, qx = 5 and qy = -3, so the distance is 5 - 2 =
      // 3.
      float qx = std::abs(p.x - a_.x) - b_.x + radius_, qy = std::abs(p.y - a_.y) - b_.y + radius_;
      float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
      return outside + std::min(std::max(qx, qy), 0.0f) - radius_;
    }
    case Kind::Line:
      return SegmentDistance(p, a_, b_) - radius_;
    case Kind::Polygon: {
      if (points_.size() < 3) return std::numeric_limits<float>::max();
      float best = std::numeric_limits<float>::max();
      bool inside = false;
      // j trails i and starts at the last point, so the closing edge is tested too. The crossing
      // test divides only when the edge's ends differ in y.
      for (size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
        Vec2 vi = points_[i], vj = points_[j];
        best = std::min(best, SegmentDistance(p, vi, vj));
        // Even-odd crossing test along +x.
        if ((vi.y > p.y) != (vj.y > p.y) && p.x < (vj.x - vi.x) * (p.y - vi.y) / (vj.y - vi.y) + vi.x) {
          inside = !inside;
        }
      }
      // Subtracting the radius grows the outline outward and rounds its corners, so Bounds widens
      // by the same amount.
      return (inside ? -best : best) - radius_;
    }
  }
  return std::numeric_limits<float>::max();
}

Rect Shape::Bounds() const {
  switch (kind_) {
    case Kind::Circle:
      return {a_.x - radius_, a_.y - radius_, radius_ * 2, radius_ * 2};
    case Kind::RoundRect:
      // The corner radius lies within the rectangle, so it adds nothing here.
      return {a_.x - b_.x, a_.y - b_.y, b_.x * 2, b_.y * 2};
    case Kind::Line: {
      float x0 = std::min(a_.x, b_.x), y0 = std::min(a_.y, b_.y);
      return {x0 - radius_, y0 - radius_, std::abs(a_.x - b_.x) + radius_ * 2, std::abs(a_.y - b_.y) + radius_ * 2};
    }
    case Kind::Polygon: {
      if (points_.empty()) return {};
      Vec2 lo = points_[0], hi = points_[0];
      for (Vec2 p : points_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      return {lo.x - radius_, lo.y - radius_, hi.x - lo.x + radius_ * 2, hi.y - lo.y + radius_ * 2};
    }
  }
  return {};
}

}  // namespace engine
