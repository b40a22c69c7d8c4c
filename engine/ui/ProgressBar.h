#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Sprite;

// A bar showing a value 0..1 by its foreground sprite: by the sprite's fill amount, or by its width
// (give that sprite a left pivot so it shrinks towards the left).
class ProgressBar : public Component {
 public:
  enum class Mode { Fill, Width };

  Sprite* foreground = nullptr;
  Mode mode = Mode::Fill;
  float fullWidth = 0;  // local units at value 1; 0 = the foreground's width when first set

  float value() const { return value_; }
  // Clamps to 0..1 and updates the foreground at once.
  void SetValue(float value);

 private:
  float value_ = 1;
};

}  // namespace engine
