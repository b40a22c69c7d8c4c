#pragma once
#include "engine/scene/Component.h"

// The rocket effect runs only during play: its animator's "On" follows whether the game is in play.
// The in-game scene adds it with its rocket effect, which is yet to be built.
class RocketEffectControl : public engine::Component {
 public:
  void Update() override;
};
