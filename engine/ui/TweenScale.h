#pragma once
#include "engine/ui/ValueTweener.h"

namespace engine {

// Scales its node (local scale).
class TweenScale : public ValueTweener<Vec2> {
 public:
  // Starts a tween on `node` from its current local scale to `to` over `seconds` (real time by default).
  static TweenScale* Begin(Node* node, float seconds, Vec2 to) { return BeginTo<TweenScale>(node, seconds, to); }

  Vec2 Current() const override;
  void Set(const Vec2& value) override;
};

}  // namespace engine
