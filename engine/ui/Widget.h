#pragma once
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawOrder.h"

namespace engine {

class Panel;

// The base of everything the UI draws: a rectangle of `width` x `height` local units placed on its
// node by `pivot` (0,0 lower left .. 1,1 upper right), with a colour and an alpha. The drawer reads
// the world corners, the final colour, the clip panel and the draw order; drawing is not done here.
class Widget : public Component {
 public:
  float width = 100;
  float height = 100;
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  float alpha = 1;  // multiplies color.a, and the alpha of the widgets below it up to their panel
  int depth = 0;    // within the panel: higher is drawn on top

  Vec2 Size() const { return {width, height}; }
  void SetSize(Vec2 size) {
    width = size.x;
    height = size.y;
  }
  // The widget's rectangle in its node's local units.
  Rect LocalRect() const;
  // The corners in world units, counter-clockwise from the lower left (node rotation and scale applied).
  std::array<Vec2, 4> WorldCorners() const;
  // color x alpha x the alpha of every widget above it up to its panel (a widget fades its children
  // with it) x the alpha of every Panel on this node and above it.
  Color FinalColor() const;
  // The nearest Panel on this node or above it that clips, or nullptr.
  Panel* ClipPanel() const;
  DrawOrder Order() const { return DrawOrder::Of(*node(), depth); }
  // Snaps the size to the art's native size in pixels (the atlas knows it; the caller passes it).
  virtual void MakePixelPerfect(Vec2 nativeSize);
};

}  // namespace engine
