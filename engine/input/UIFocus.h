#pragma once
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Sprite;
class UICollider;

// Keyboard and game-pad use of the UI: one focused button at a time among the buttons the pointer
// could press now (active and enabled buttons and toggles that are topmost at their own centre, so
// those under an open panel's backdrop are out of reach). The focus moves by direction or in reading
// order, a press taps the focused button as the pointer would, and a ring (the sprite on this node)
// stands around it while the player uses keys or a pad; the pointer's use hides it.
class UIFocus : public Component {
 public:
  float margin = 10;  // the ring stands this far outside the button (world units)

  // The buttons that can take the focus now, in reading order (top to bottom, rows left to right).
  std::vector<UICollider*> Focusable() const;
  // The focused button while it can still take the focus, else nullptr.
  UICollider* Focused() const;
  // Moves the focus to the nearest button in `direction` (world axes); with nothing focused yet,
  // focuses the main one: the largest (the first of those in reading order). Shows the ring. False
  // when there is nothing to move to.
  bool Move(Vec2 direction);
  // Moves the focus to the next button in reading order (the previous one with `backwards`), round
  // the end. Shows the ring.
  bool Next(bool backwards = false);
  // Taps the focused button and keeps the ring; with nothing focused, focuses the main button
  // instead, so that a first press shows where the focus is before it presses anything. Whether a
  // button was tapped.
  bool Press();
  // Taps `target` when the pointer could press it now (a key or a pad's button with a button of
  // its own); whether it did. The focus stays where it is.
  bool TapIfReachable(UICollider* target);
  bool RingShown() const;
  // The ring's place in world units (where it is drawn while shown).
  Rect RingRect() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  bool Reachable(const UICollider* target) const;
  // Focusable(), and the buttons a scrolling list would bring into view.
  std::vector<UICollider*> MoveTargets() const;
  static UICollider* Main(const std::vector<UICollider*>& all);
  void FocusOn(UICollider* target);
  void PlaceRing();

  Sprite* ring_ = nullptr;
  UICollider* focused_ = nullptr;
  bool shown_ = false;
};

}  // namespace engine
