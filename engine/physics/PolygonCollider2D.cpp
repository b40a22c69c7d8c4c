/*
 * Converts the outline to body-space metres, refuses it unless every corner turns the same way,
 * then cuts it into convex fixtures within Box2D's vertex limit.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// +1 for a strictly convex counter-clockwise outline, -1 clockwise, 0 otherwise.
int ConvexWinding(const std::vector<b2Vec2>& v) {
  int sign = 0;
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    float cross = b2Cross(v[(i + 1) % n] - v[i], v[(i + 2) % n] - v[(i + 1) % n]);
    // A repeated point or a collinear corner gives a near-zero cross product and rejects the whole
    // outline.
    if (std::fabs(cross) < b2_epsilon) return 0;
    int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return 0;
    sign = s;
  }
  return sign;
}

}  // namespace

void PolygonCollider2D::CreateFixtures(b2Body& body, b2FixtureDef& def, const ShapeFrame& frame) {
  std::vector<b2Vec2> v;
  v.reserve(points_.size());
  for (Vec2 p : points_) v.push_back(PhysicsWorld::ToMeters(frame.ToBody(p + offset())));
  // Either winding passes, since Set builds its own counter-clockwise hull.
  if (v.size() < 3 || ConvexWinding(v) == 0) {
    Log::Debug("physics: polygon collider on '" + node()->name +
               "' needs 3 or more points in a convex outline; it has no shape");
    return;
  }
  // A fan of pieces sharing the first vertex, each with up to 8 vertices.
  b2PolygonShape piece;
  def.shape = &piece;
  b2Vec2 chunk[b2_maxPolygonVertices];
  // Neighbouring pieces share an edge from vertex 0, so start advances by 6 though up to 7
  // vertices are taken: 10 points give 0-7, then 0, 7, 8, 9.
  for (size_t start = 1; start + 1 < v.size(); start += b2_maxPolygonVertices - 2) {
    size_t count = std::min<size_t>(b2_maxPolygonVertices - 1, v.size() - start);
    chunk[0] = v[0];
    for (size_t i = 0; i < count; ++i) chunk[i + 1] = v[start + i];
    piece.Set(chunk, static_cast<int32>(count + 1));
    // CreateFixture clones the shape, so piece can be refilled on the next pass.
    AddFixture(body.CreateFixture(&def));
  }
}

}  // namespace engine
