/*
 * Turns presses and drags into a value: FollowPointer maps the pointer into the node's local space
 * and calls SetValue, which stores the result, lets Refresh place the thumb and fill the
 * foreground, and then notifies the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/UIEventSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Slider::SetValue(float value) {
  float v = std::clamp(value, 0.0f, 1.0f);
  // With steps = 5, 0.3 becomes round(1.2) / 4 = 0.25. A single step would divide by zero, hence
  // the test for 2.
  if (steps >= 2) v = std::round(v * (steps - 1)) / (steps - 1);
  bool changed = v != value_;
  value_ = v;
  Refresh();
  if (!changed) return;
  // Runs over a copy, so a callback may change onChange without breaking the loop.
  auto callbacks = onChange;
  for (auto& fn : callbacks) fn(value_);
}

void Slider::Refresh() {
  float along = (value_ - 0.5f) * length;
  if (thumb) {
    Vec2 p = thumb->localPosition();
    thumb->SetLocalPosition(direction == Direction::Horizontal ? Vec2{along, p.y} : Vec2{p.x, along});
  }
  if (foreground) foreground->fillAmount = value_;
}

void Slider::FollowPointer() {
  const UIEventSystem* events = UIEventSystem::Router(world());
  if (!events || length <= 0) return;
  Vec2 local = node()->InverseTransformPoint(events->PointerWorld());
  float along = direction == Direction::Horizontal ? local.x : local.y;
  SetValue(along / length + 0.5f);
}

void Slider::Start() { Refresh(); }

void Slider::OnPress(bool pressed) {
  if (pressed) FollowPointer();
}

void Slider::OnDrag(Vec2) { FollowPointer(); }

}  // namespace engine
