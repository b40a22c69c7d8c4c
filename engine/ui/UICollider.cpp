/*
 * Tests whether a point hits a node's area, gives the draw order used to rank it, and ties the
 * collider to pointer routing. OnEnable requests the scene's UIEventSystem, and OnDisable makes
 * the event systems forget this collider.
 */
#include "engine/ui/UICollider.h"

#include "engine/input/UIEventSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

Rect UICollider::LocalRect() const {
  // The widget's rectangle stands in only when both sizes are zero; with no widget either, the
  // area has no extent.
  if (size.x == 0 && size.y == 0) {
    if (const Widget* w = GetComponent<Widget>()) {
      Rect r = w->LocalRect();
      return {r.x + offset.x, r.y + offset.y, r.w, r.h};
    }
  }
  return Rect::FromCenter(offset, size);
}

bool UICollider::Contains(Vec2 world) const {
  if (!LocalRect().Contains(node()->InverseTransformPoint(world))) return false;
  // Climbs from this node to the root; a single Panel that reports the point as not visible
  // rejects the hit.
  for (const Node* n = node(); n; n = n->parent()) {
    const Panel* p = n->GetComponent<Panel>();
    if (p && !p->IsVisible(world)) return false;
  }
  return true;
}

DrawOrder UICollider::Order() const {
  DrawOrder order;
  Order(order);
  return order;
}

void UICollider::Order(DrawOrder& into) const {
  const Widget* w = GetComponent<Widget>();
  DrawOrder::Of(*node(), w ? w->depth : depth, into);
}

void UICollider::OnEnable() { scene().GetSystem<UIEventSystem>(); }

void UICollider::OnDisable() {
  // Whichever scene routes the pointer must drop this collider before it can go away.
  World& w = world();
  for (Scene* s : {w.ActiveScene(), &w.LastingScene()}) {
    if (!s) continue;
    if (UIEventSystem* events = s->FindSystem<UIEventSystem>()) events->Forget(this);
  }
}

}  // namespace engine
