/*
 * Keeps an on/off state and makes grouped toggles exclude each other through a static list of the
 * enabled ones, which OnEnable and OnDisable maintain and Set walks.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

std::vector<Toggle*>& Toggle::Live() {
  static std::vector<Toggle*> live;
  return live;
}

void Toggle::Set(bool value, bool notify) {
  if (value && group != 0) {
    // Walks a copy because callbacks run by the nested Set may enable or disable toggles and so
    // change the list.
    for (Toggle* other : std::vector<Toggle*>(Live())) {
      if (other != this && other->group == group) other->Set(false, notify);
    }
  }
  if (checkmark) checkmark->SetActive(value);
  if (value == value_) return;
  value_ = value;
  if (!notify) return;
  auto callbacks = onChange;
  for (auto& fn : callbacks) fn(value_);
}

void Toggle::OnEnable() {
  Live().push_back(this);
  if (checkmark) checkmark->SetActive(value_);
}

void Toggle::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Toggle::OnClick() { Set(group != 0 ? true : !value_); }

}  // namespace engine
