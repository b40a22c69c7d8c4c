#pragma once
#include "engine/ui/ValueTweener.h"

namespace engine {

// Turns its node (local rotation, degrees counter-clockwise).
class TweenRotation : public ValueTweener<float> {
 public:
  // Starts a tween on `node` from its current local rotation to `to` over `seconds` (real time by default).
  static TweenRotation* Begin(Node* node, float seconds, float to) { return BeginTo<TweenRotation>(node, seconds, to); }

  float Current() const override;
  void Set(const float& value) override;
};

}  // namespace engine
