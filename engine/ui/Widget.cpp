/*
 * Works out a widget's rectangle, corners and final colour from its own fields and its place in
 * the node tree.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/ui/Panel.h"

namespace engine {

// A 100 x 40 widget with pivot 0.5, 0.5 spans -50..50 by -20..20 around the node's origin.
Rect Widget::LocalRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }

std::array<Vec2, 4> Widget::WorldCorners() const {
  Rect r = LocalRect();
  return {node()->TransformPoint({r.x, r.y}), node()->TransformPoint({r.x + r.w, r.y}),
          node()->TransformPoint({r.x + r.w, r.y + r.h}), node()->TransformPoint({r.x, r.y + r.h})};
}

Color Widget::FinalColor() const {
  Color c = color;
  c.a *= alpha;
  // Stops before the first ancestor that has a Panel, so a widget on that ancestor adds no alpha
  // here.
  for (const Node* n = node()->parent(); n && !n->GetComponent<Panel>(); n = n->parent()) {
    if (const Widget* above = n->GetComponent<Widget>()) c.a *= above->alpha;
  }
  if (const Panel* panel = node()->GetComponentInParent<Panel>()) c.a *= panel->FinalAlpha();
  return c;
}

Panel* Widget::ClipPanel() const { return Panel::ClippingPanelOf(*node()); }

void Widget::MakePixelPerfect(Vec2 nativeSize) {
  width = std::round(nativeSize.x);
  height = std::round(nativeSize.y);
}

}  // namespace engine
