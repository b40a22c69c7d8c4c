/*
 * Rounds a sliced sprite's current size to whole units and leaves the other types to Widget.
 */
#include "engine/ui/Sprite.h"

#include <cmath>

namespace engine {

void Sprite::MakePixelPerfect(Vec2 nativeSize) {
  if (type == Type::Sliced) {
    width = std::round(width);
    height = std::round(height);
    return;
  }
  Widget::MakePixelPerfect(nativeSize);
}

}  // namespace engine
