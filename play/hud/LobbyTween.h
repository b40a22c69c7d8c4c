#pragma once
#include "core/UIState.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class TweenScale;
}  // namespace engine

// A panel of the in-game scene, opened and closed for its UI state. It pops in with its scale tween
// each time it is shown; a panel with an animator is shown and hidden by the animator's "On"/"Off".
class LobbyTween : public engine::Component {
 public:
  UIState state_ = UIState::None;
  engine::Animator* anim_ = nullptr;
  bool isAnimTween = false;
  engine::TweenScale* ts_ = nullptr;  // taken from this object when not given

  void Start() override;
  void OnEnable() override;
  void SetAnimPlay(bool isTrue);

 private:
  // A panel shown while time stands still can miss its pop-in; it gets a second one (real time).
  engine::Routine DelayTSPlay();
};
