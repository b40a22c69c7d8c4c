#pragma once
#include <functional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// A scrolling list: dragging on its node (a UICollider here) or on a content item carrying a
// DragScrollView moves `content` along one axis; released, it coasts and slows down, and springs
// back when it ends up outside its bounds. The view is the clip rect of a Panel on this node (or the
// collider's area). `content` must be a direct child of this node. Runs in real time. The lobby's
// main views and lists will scroll with it.
class ScrollView : public Component {
 public:
  enum class Movement { Vertical, Horizontal };

  Movement movement = Movement::Vertical;
  Node* content = nullptr;
  float momentumDamping = 6;  // per second: how fast a flick slows down
  float springStrength = 13;  // per second: how fast it returns inside its bounds or centres
  bool restrictWithinBounds = true;
  // The keys' focus ring may move to a button of the content scrolled out of the view, which then
  // scrolls it in (a long list); off for views that snap to pages of their own.
  bool focusScrolls = false;
  std::vector<std::function<void()>> onCenterFinished;
  std::vector<std::function<void()>> onDragFinished;  // the finger left after a drag

  // The visible area and the area the content's widgets cover, in this node's local units.
  Rect ViewRect() const;
  Rect ContentBounds() const;
  // How far the content has to move (local units, along the axis) to sit inside the view.
  Vec2 ConstrainOffset() const;

  // Springs the content so that `target` (a node under it) comes to the middle of the view (kept
  // within bounds when restrictWithinBounds); calls onCenterFinished when it arrives.
  void CenterOn(Node* target);
  // Starts or ends a drag, and drags by a world-unit delta (content items forward theirs here).
  void Press(bool pressed);
  void Drag(Vec2 deltaWorld);

  void OnPress(bool pressed) override { Press(pressed); }
  void OnDrag(Vec2 deltaWorld) override { Drag(deltaWorld); }
  void Update() override;

 private:
  Vec2 Axis() const { return movement == Movement::Vertical ? Vec2{0, 1} : Vec2{1, 0}; }
  Vec2 OffsetFor(const Rect& bounds) const;
  void MoveContent(Vec2 localDelta);

  bool dragging_ = false;
  bool centering_ = false;
  Vec2 centerTarget_;
  Vec2 velocity_;   // local units per second
  Vec2 frameDrag_;  // local units dragged this frame
};

}  // namespace engine
