#pragma once
#include "engine/ui/ValueTweener.h"

namespace engine {

// Changes the height of the widget on its node.
class TweenHeight : public ValueTweener<float> {
 public:
  // Starts a tween on `node` from its current height to `to` over `seconds` (real time by default).
  static TweenHeight* Begin(Node* node, float seconds, float to) { return BeginTo<TweenHeight>(node, seconds, to); }

  float Current() const override;
  void Set(const float& value) override;
};

}  // namespace engine
