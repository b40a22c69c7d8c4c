/*
 * Works out a panel's effective alpha and its clipping area in world space. Both are computed from
 * the node tree on each call, so moved or reparented nodes need no update here.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

float Panel::FinalAlpha() const {
  float a = alpha;
  for (const Node* n = node()->parent(); n; n = n->parent()) {
    if (const Panel* p = n->GetComponent<Panel>()) a *= p->alpha;
  }
  return a;
}

Rect Panel::WorldClipRect() const {
  const Rect& r = clipRect;
  // All four corners are transformed because the node may be rotated; the result is the upright
  // box around them.
  Vec2 c[4] = {node()->TransformPoint({r.x, r.y}), node()->TransformPoint({r.x + r.w, r.y}),
               node()->TransformPoint({r.x + r.w, r.y + r.h}), node()->TransformPoint({r.x, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 Panel::WorldSoftness() const {
  Vec2 s = node()->lossyScale();
  // A mirrored node has a negative scale, but the softness must stay a width.
  return {softness.x * std::abs(s.x), softness.y * std::abs(s.y)};
}

bool Panel::IsVisible(Vec2 world) const { return !clipping || WorldClipRect().Contains(world); }

// The search includes the node itself and passes over panels that do not clip.
Panel* Panel::ClippingPanelOf(const Node& node) {
  for (const Node* n = &node; n; n = n->parent()) {
    Panel* p = n->GetComponent<Panel>();
    if (p && p->clipping) return p;
  }
  return nullptr;
}

}  // namespace engine
