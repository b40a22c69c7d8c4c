/*
 * Routes the frame's pointer events to the components of the node under the pointer. HitTest picks
 * the collider with the highest draw order across the active and the lasting scene, and
 * BeforeUpdate turns downs, moves and ups into OnPress, OnDrag and OnClick on that collider's
 * node. Handlers may tear down the very node being served, so hovered_ and pressed_ are rechecked
 * after each round of calls, and Forget clears them.
 */
#include "engine/input/UIEventSystem.h"

#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/UICollider.h"

namespace engine {

namespace {

// `order` is room for each hit's order; the best one's is swapped into `bestOrder`, so that neither
// allocates once they have grown.
void CollectHits(const Node& n, Vec2 world, UICollider*& best, DrawOrder& bestOrder, DrawOrder& order) {
  // An inactive or destroyed node hides its whole subtree from the pointer.
  if (!n.activeInHierarchy() || n.IsDestroyed()) return;
  for (auto& c : n.components()) {
    auto* col = dynamic_cast<UICollider*>(c.get());
    if (!col || !col->isActiveAndEnabled() || !col->Contains(world)) continue;
    col->Order(order);
    // On equal order the earlier find stays, so the active scene, which is searched first, wins
    // over the lasting one.
    if (!best || bestOrder < order) {
      best = col;
      std::swap(bestOrder, order);
    }
  }
  for (auto& child : n.children()) CollectHits(*child, world, best, bestOrder, order);
}

// Calls `f` on each live component the node had when the event started; a handler may deactivate or
// destroy the node, after which the rest get nothing.
template <class F>
void SendToNode(UICollider*& target, F&& f) {
  // `target` is a reference, usually to pressed_, so a Forget during a handler shows up here as a
  // changed pointer. The loop tests that before it touches the node again, and the size taken at
  // the start leaves out components added meanwhile.
  UICollider* expected = target;
  Node* node = target->node();
  size_t n = node->components().size();
  for (size_t i = 0; i < n && target == expected && i < node->components().size(); ++i) {
    Component* c = node->components()[i].get();
    if (c->isActiveAndEnabled()) f(*c);
  }
}

}  // namespace

UIEventSystem* UIEventSystem::Router(World& world) {
  if (Scene* active = world.ActiveScene()) {
    if (UIEventSystem* s = active->FindSystem<UIEventSystem>()) return s;
  }
  return world.LastingScene().FindSystem<UIEventSystem>();
}

UICollider* UIEventSystem::HitTest(Vec2 world) const {
  World& w = scene().world();
  UICollider* best = nullptr;
  if (Scene* active = w.ActiveScene()) CollectHits(*active->Root(), world, best, bestOrder_, order_);
  CollectHits(*w.LastingScene().Root(), world, best, bestOrder_, order_);
  return best;
}

bool UIEventSystem::IsPointerOverUI(Vec2 world) const { return HitTest(world) != nullptr; }

Node* UIEventSystem::Hovered() const { return hovered_ ? hovered_->node() : nullptr; }

Node* UIEventSystem::Pressed() const { return pressed_ ? pressed_->node() : nullptr; }

void UIEventSystem::Forget(const UICollider* collider) {
  if (hovered_ == collider) hovered_ = nullptr;
  if (pressed_ == collider) pressed_ = nullptr;
}

void UIEventSystem::Tap(UICollider* target) {
  UICollider* tapped = target;
  SendToNode(tapped, [](Component& c) { c.OnPress(true); });
  if (tapped == target) SendToNode(tapped, [](Component& c) { c.OnPress(false); });
  if (tapped == target && !target->IsDestroyed()) SendToNode(tapped, [](Component& c) { c.OnClick(); });
}

void UIEventSystem::BeforeUpdate() {
  World& w = scene().world();
  // Both scenes may have such a system; only the chosen one goes on, so each event is delivered
  // once.
  if (Router(w) != this) return;
  for (const PointerEvent& e : w.input().FrameEvents()) {
    Vec2 last = pointer_;
    pointer_ = e.world;
    hovered_ = HitTest(e.world);
    if (pressed_ && pressed_->IsDestroyed()) pressed_ = nullptr;
    switch (e.type) {
      case PointerEvent::Type::Down:
        // The press captures this collider: drags and the release go to it even when the pointer
        // has left it. A press on empty space leaves null, and the moves and release that follow
        // do nothing.
        pressed_ = hovered_;
        pressStart_ = e.world;
        dragged_ = false;
        if (pressed_) SendToNode(pressed_, [](Component& c) { c.OnPress(true); });
        break;
      case PointerEvent::Type::Move:
        if (!pressed_) break;
        // Once set, this holds until the next press, so moving beyond the threshold and back again
        // does not count as a click.
        if (Vec2::Distance(e.world, pressStart_) > clickThreshold) dragged_ = true;
        SendToNode(pressed_, [d = e.world - last](Component& c) { c.OnDrag(d); });
        break;
      case PointerEvent::Type::Up: {
        if (!pressed_) break;
        if (Vec2::Distance(e.world, pressStart_) > clickThreshold) dragged_ = true;
        UICollider* released = pressed_;
        SendToNode(pressed_, [](Component& c) { c.OnPress(false); });
        // The OnPress(false) handlers may have removed the collider. Comparing pressed_ first
        // makes sure `released` is not dereferenced after a Forget. A click also needs the pointer
        // to be over the same collider still.
        if (pressed_ == released && !dragged_ && hovered_ == released && !released->IsDestroyed()) {
          SendToNode(pressed_, [](Component& c) { c.OnClick(); });
        }
        pressed_ = nullptr;
        break;
      }
    }
  }
}

}  // namespace engine
