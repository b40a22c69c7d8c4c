#pragma once
#include <string>

#include "core/UIState.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

// A text label tagged with a UI state, so the in-game controller can fill every label of a kind at
// once (the coin totals, the best score).
class LobbyLabel : public engine::Component {
 public:
  engine::Label* label_ = nullptr;  // when left unset, the label of this object (and it registers itself)
  UIState state_ = UIState::None;

  void Start() override;
  void OnDestroy() override;
  // Shows (or hides) the label with this text.
  void SetLabel(const std::string& txt, bool isShow);
};
