#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// An on/off switch or, with a `group`, one of a set of radio buttons: a click flips it (a grouped one
// only turns on, and turns the others of its group off). Needs a UICollider on the same node.
class Toggle : public Component {
 public:
  int group = 0;              // 0 = not grouped; toggles sharing a group id exclude each other
  Node* checkmark = nullptr;  // set active while the toggle is on
  std::vector<std::function<void(bool)>> onChange;

  bool value() const { return value_; }
  // Sets the value; calls onChange when it changed and `notify` is on.
  void Set(bool value, bool notify = true);

  void OnEnable() override;
  void OnDisable() override;
  void OnClick() override;

 private:
  static std::vector<Toggle*>& Live();  // the enabled toggles, for grouping

  bool value_ = false;
};

}  // namespace engine
