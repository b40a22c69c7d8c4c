#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/video/Image.h"
#include "engine/video/Shape.h"

namespace engine {
class Canvas;
class SpriteAtlas;
}  // namespace engine

// A colour written as 0xRRGGBB, the way the art's palettes are noted.
inline engine::Color Hex(uint32_t rgb, float alpha = 1) { return engine::Color::FromHex(rgb, alpha); }

// Shared painting steps of the field's art: a table of sprites painted at the atlas's paint scale, and
// the shapes the canvas has no primitive for (arcs, stars, arrows, the soft top gloss of candy shapes).
class ArtKit {
 public:
  // One sprite to paint: `size` in logical pixels, `border` its nine-slice border (0 = none).
  struct Sprite {
    std::string name;
    engine::Vec2 size;
    int border = 0;
    std::function<void(engine::Canvas&)> paint;
  };

  // An image of `size` logical pixels painted by `paint` at the atlas's paint scale.
  static engine::Image Painted(const engine::SpriteAtlas& atlas, engine::Vec2 size,
                               const std::function<void(engine::Canvas&)>& paint);
  // Paints every sprite of `sprites` at the atlas's paint scale (side by side) and adds it, in the
  // table's order (pivot at the centre).
  static void AddAll(engine::SpriteAtlas& atlas, const std::vector<Sprite>& sprites);
  static std::vector<std::string> Names(const std::vector<Sprite>& sprites);

  // A ring segment `width` thick centred on `radius`, from `fromDeg` to `toDeg` (clockwise on screen,
  // 0 = pointing right).
  static engine::Shape Arc(engine::Vec2 center, float radius, float width, float fromDeg, float toDeg);
  // A star with `points` tips between radius `inner` and `outer`, the first tip straight up.
  static engine::Shape Star(engine::Vec2 center, float outer, float inner, int points = 5, float rounding = 0);
  // A straight arrow from `from` to `to` with a triangular head; `twoHeads` puts a head at both ends.
  static void Arrow(engine::Canvas& c, engine::Vec2 from, engine::Vec2 to, float width, const engine::Color& color,
                    bool twoHeads = false);
  // The glossy highlight across the top of a rounded body spanning `top`..`bottom` vertically.
  static void Gloss(engine::Canvas& c, float left, float top, float width, float height, float radius, float alpha);
  // `color` mixed towards white (t > 0) or black (t < 0).
  static engine::Color Shade(const engine::Color& color, float t);
};
