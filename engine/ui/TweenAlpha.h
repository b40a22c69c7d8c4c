#pragma once
#include "engine/ui/ValueTweener.h"

namespace engine {

// Fades the widget on its node, or the Panel there when there is no widget (fading a whole screen).
class TweenAlpha : public ValueTweener<float> {
 public:
  // Starts a tween on `node` from its current alpha to `to` over `seconds` (real time by default).
  static TweenAlpha* Begin(Node* node, float seconds, float to) { return BeginTo<TweenAlpha>(node, seconds, to); }

  float Current() const override;
  void Set(const float& value) override;
};

}  // namespace engine
