#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawOrder.h"

namespace engine {

// The area of a node that the pointer can hit. The topmost collider under the pointer (by the draw
// order of the widget on its node, or by its own depth when there is none) gets OnPress, OnDrag and
// OnClick, sent to every component of its node. Enabling the first one sets up UI event routing.
class UICollider : public Component {
 public:
  Vec2 size;      // local units; zero = the rectangle of the widget on this node
  Vec2 offset;    // centre of the area from the node's origin, local units
  int depth = 0;  // used only when no widget shares the node

  // The hit area in local units.
  Rect LocalRect() const;
  // Whether a world point is on this collider and not clipped away by any clipping panel above it.
  bool Contains(Vec2 world) const;
  DrawOrder Order() const;
  void Order(DrawOrder& into) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
