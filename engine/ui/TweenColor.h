#pragma once
#include "engine/ui/ValueTweener.h"

namespace engine {

// Changes the colour of the widget on its node.
class TweenColor : public ValueTweener<Color> {
 public:
  // Starts a tween on `node` from its current colour to `to` over `seconds` (real time by default).
  static TweenColor* Begin(Node* node, float seconds, Color to) { return BeginTo<TweenColor>(node, seconds, to); }

  Color Current() const override;
  void Set(const Color& value) override;
};

}  // namespace engine
