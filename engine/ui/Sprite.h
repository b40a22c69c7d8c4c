#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A picture from the sprite atlas, drawn whole (Simple), as a nine-slice whose border stays unscaled
// (Sliced), or partly, for progress bars and timers (Filled).
class Sprite : public Widget {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial360 };
  enum class Flip { None, Horizontal, Vertical, Both };
  // The nine-slice border in the art's pixels.
  struct Border {
    float left = 0, right = 0, bottom = 0, top = 0;
  };

  std::string spriteName;
  Type type = Type::Simple;
  Border border;
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount =
      1;  // 0..1; horizontal fills from the left, vertical from the bottom, radial clockwise from the top
  bool invertFill = false;  // fill from the other end (right, top, counter-clockwise)
  Flip flip = Flip::None;

  // Sliced sprites keep their stretched size; the others take the art's size.
  void MakePixelPerfect(Vec2 nativeSize) override;
};

}  // namespace engine
