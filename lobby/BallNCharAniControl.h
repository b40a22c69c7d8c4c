#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

// Fires a character display's animation: its animator's trigger.
class BallNCharAniControl : public engine::Component {
 public:
  engine::Animator* myAni = nullptr;
  std::string aniPara;  // the trigger

  void SetPlay();
};
