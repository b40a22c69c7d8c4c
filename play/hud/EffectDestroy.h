#pragma once
#include "engine/scene/Component.h"

// Cleans up an effect made for one use (a burst, an explosion): the object goes 1 s of game time
// after its first frame, so that effects created during play never pile up. No template carries it
// yet: the one-use effect templates will as they are built.
class EffectDestroy : public engine::Component {
 public:
  static constexpr double kLifeSeconds = 1;

  void Start() override;
};
