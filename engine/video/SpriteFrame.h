#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

// Where one named sprite sits in the sprite atlas page, and how big it is on screen.
struct SpriteFrame {
  Rect uv;         // in 0..1 of the page, x, y at the top-left corner (texture space is y down)
  Vec2 size;       // logical pixels (= world units at 1:1)
  Vec2 pivot;      // 0..1 of the size, from the lower-left corner; {0.5, 0.5} is the centre
  int border = 0;  // nine-slice border in logical pixels; 0 = the sprite does not stretch in slices
};

}  // namespace engine
