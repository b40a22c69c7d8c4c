#pragma once
#include "engine/ui/ValueTweener.h"

namespace engine {

// Changes the width of the widget on its node.
class TweenWidth : public ValueTweener<float> {
 public:
  // Starts a tween on `node` from its current width to `to` over `seconds` (real time by default).
  static TweenWidth* Begin(Node* node, float seconds, float to) { return BeginTo<TweenWidth>(node, seconds, to); }

  float Current() const override;
  void Set(const float& value) override;
};

}  // namespace engine
