#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// Groups the widgets below it: its alpha multiplies into all of them, its depth orders them against
// other panels, and when `clipping` is on they are cut to `clipRect` with a soft edge.
class Panel : public Component {
 public:
  float alpha = 1;
  int depth = 0;
  bool clipping = false;
  Rect clipRect{-50, -50, 100, 100};  // in this node's local units
  Vec2 softness;                      // width of the faded edge inside the clip rect, local units

  // alpha x the alpha of every Panel above this one.
  float FinalAlpha() const;
  // The clip rect in world units: the bounds of its transformed corners (panels are not rotated in
  // practice, so this is exact for them).
  Rect WorldClipRect() const;
  // The soft edge in world units.
  Vec2 WorldSoftness() const;
  // Whether a world point is inside the clip rect (always true when not clipping).
  bool IsVisible(Vec2 world) const;

  // The nearest Panel on `node` or above it that clips, or nullptr.
  static Panel* ClippingPanelOf(const Node& node);
};

}  // namespace engine
