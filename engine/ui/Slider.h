#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Sprite;

// A bar of `length` local units centred on its node, with a value 0..1 from its start (left or
// bottom) to its end. Pressing or dragging on it (a UICollider on the same node) puts the value under
// the pointer; the thumb, a child node, follows along the bar.
class Slider : public Component {
 public:
  enum class Direction { Horizontal, Vertical };

  Direction direction = Direction::Horizontal;
  float length = 200;
  Node* thumb = nullptr;         // a child of this node, moved along the bar
  Sprite* foreground = nullptr;  // its fill amount shows the value
  int steps = 0;                 // 2 or more: the value snaps to that many evenly spaced positions
  std::vector<std::function<void(float)>> onChange;

  float value() const { return value_; }
  // Clamps (and snaps) the value, moves the thumb and calls onChange when it changed.
  void SetValue(float value);

  void Start() override;
  void OnPress(bool pressed) override;
  void OnDrag(Vec2 deltaWorld) override;

 private:
  void FollowPointer();
  void Refresh();

  float value_ = 0;
};

}  // namespace engine
