#pragma once
#include "engine/ui/ValueTweener.h"

namespace engine {

// Moves its node's local position.
class TweenPosition : public ValueTweener<Vec2> {
 public:
  // Starts a tween on `node` from its current local position to `to` over `seconds` (real time by default).
  static TweenPosition* Begin(Node* node, float seconds, Vec2 to) { return BeginTo<TweenPosition>(node, seconds, to); }

  Vec2 Current() const override;
  void Set(const Vec2& value) override;
};

}  // namespace engine
