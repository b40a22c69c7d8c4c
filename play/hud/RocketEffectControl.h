#pragma once
#include "engine/scene/Component.h"

// The rocket effect runs only during play: its animator's "On" follows whether the game is in play.
class RocketEffectControl : public engine::Component {
 public:
  void Update() override;
};
