#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class TweenScale;
}  // namespace engine

// The shooting mode's first-game tutorial: three pages, each tap turns to the next; the tap on the
// last one closes it, lets the rows slide and starts the fire.
class ShootingTutoBackBg : public engine::Component {
 public:
  static constexpr int kPages = 3;

  engine::Animator* anim = nullptr;  // the pages, trigger "Next"
  engine::TweenScale* ts = nullptr;  // the tutorial's pop-in
  int index_ = 0;                    // the page shown
  int step_ = 0;

  void OnClick() override;
};
