/*
 * Moves a content node along one axis by drag, momentum or spring. Press() and Drag() record the
 * finger's movement, and Update() turns it into a velocity that carries the content on after
 * release. CenterOn() replaces that with a spring towards a fixed target, which a new press
 * cancels. Limits come from OffsetFor(), the correction that would bring a given box back into the
 * view.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
constexpr float kArrived = 0.5f;  // local units: close enough to stop a spring

// The corners of every widget on active nodes from `n` down, in `view`'s local units, grow the box.
void GrowBounds(const Node& n, const Node& view, float& x0, float& y0, float& x1, float& y1, bool& any) {
  if (!n.activeInHierarchy()) return;
  for (auto& c : n.components()) {
    const auto* w = dynamic_cast<const Widget*>(c.get());
    if (!w) continue;
    for (Vec2 corner : w->WorldCorners()) {
      Vec2 p = view.InverseTransformPoint(corner);
      // The first corner replaces the starting box, so the content's own origin counts only when
      // there are no widgets.
      if (!any) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        any = true;
      }
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  }
  for (auto& child : n.children()) GrowBounds(*child, view, x0, y0, x1, y1, any);
}

}  // namespace

Rect ScrollView::ViewRect() const {
  if (const Panel* p = GetComponent<Panel>(); p && p->clipping) return p->clipRect;
  if (const UICollider* c = GetComponent<UICollider>()) return c->LocalRect();
  return {};
}

// Walked without gathering the widgets first: a drag asks this every frame, over lists of hundreds.
Rect ScrollView::ContentBounds() const {
  if (!content) return {};
  Vec2 origin = content->localPosition();
  float x0 = origin.x, y0 = origin.y, x1 = origin.x, y1 = origin.y;
  bool any = false;
  GrowBounds(*content, *node(), x0, y0, x1, y1, any);
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScrollView::OffsetFor(const Rect& b) const {
  Rect v = ViewRect();
  if (movement == Movement::Vertical) {
    // Shorter content sits at the top; longer content may not leave a gap at either end.
    if (b.h <= v.h || b.y + b.h < v.y + v.h) return {0, (v.y + v.h) - (b.y + b.h)};
    if (b.y > v.y) return {0, v.y - b.y};
    return {};
  }
  if (b.w <= v.w || b.x > v.x) return {v.x - b.x, 0};
  if (b.x + b.w < v.x + v.w) return {(v.x + v.w) - (b.x + b.w), 0};
  return {};
}

Vec2 ScrollView::ConstrainOffset() const { return OffsetFor(ContentBounds()); }

void ScrollView::MoveContent(Vec2 localDelta) {
  if (content) content->SetLocalPosition(content->localPosition() + localDelta);
}

void ScrollView::CenterOn(Node* target) {
  if (!content || !target) return;
  Vec2 axis = Axis();
  Vec2 local = node()->InverseTransformPoint(target->position());
  Vec2 shift = axis * Vec2::Dot(ViewRect().Center() - local, axis);
  if (restrictWithinBounds) {
    Rect b = ContentBounds();
    // The box is tested as if already shifted, so the target lies within bounds from the start.
    b.x += shift.x;
    b.y += shift.y;
    shift += OffsetFor(b);
  }
  centerTarget_ = content->localPosition() + shift;
  centering_ = true;
  velocity_ = {};
}

void ScrollView::Press(bool pressed) {
  const bool released = dragging_ && !pressed;
  dragging_ = pressed;
  frameDrag_ = {};
  if (pressed) {
    velocity_ = {};
    centering_ = false;
  }
  if (released) {
    // Iterates over a copy, so a callback may change the list.
    auto callbacks = onDragFinished;
    for (auto& fn : callbacks) fn();
  }
}

void ScrollView::Drag(Vec2 deltaWorld) {
  if (!dragging_) return;
  Vec2 scale = node()->lossyScale();
  Vec2 local{scale.x != 0 ? deltaWorld.x / scale.x : 0, scale.y != 0 ? deltaWorld.y / scale.y : 0};
  Vec2 axis = Axis();
  Vec2 along = axis * Vec2::Dot(local, axis);
  // Past the ends the content follows the finger at half speed, like a rubber band.
  Vec2 out = ConstrainOffset();
  // `out` points back into bounds, so a negative product means the drag leads further out.
  if (restrictWithinBounds && Vec2::Dot(out, along) < 0) along *= 0.5f;
  MoveContent(along);
  frameDrag_ += along;
}

void ScrollView::Update() {
  float dt = static_cast<float>(world().clock().UnscaledDeltaTime());
  if (dt <= 0 || !content) return;
  if (dragging_) {
    // Averages the old velocity with this frame's: 10 units in 0.02 s after rest give 250, then
    // 375 if repeated, nearing 500.
    velocity_ = velocity_ * 0.5f + frameDrag_ * (0.5f / dt);
    frameDrag_ = {};
    return;
  }
  // The exponential makes the spring independent of frame rate; at strength 13 and 1/60 s it
  // covers about a fifth of the remaining way.
  float spring = 1 - std::exp(-springStrength * dt);
  if (centering_) {
    Vec2 left = centerTarget_ - content->localPosition();
    if (left.Magnitude() <= kArrived) {
      content->SetLocalPosition(centerTarget_);
      centering_ = false;
      auto callbacks = onCenterFinished;
      for (auto& fn : callbacks) fn();
    } else {
      MoveContent(left * spring);
    }
    return;
  }
  MoveContent(velocity_ * dt);
  velocity_ *= std::exp(-momentumDamping * dt);
  if (velocity_.Magnitude() < 1) velocity_ = {};
  if (!restrictWithinBounds) return;
  Vec2 out = ConstrainOffset();
  if (out == Vec2{}) return;
  // Leftover momentum would work against the spring.
  velocity_ = {};
  MoveContent(out.Magnitude() <= kArrived ? out : out * spring);
}

}  // namespace engine
