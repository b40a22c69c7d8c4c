#pragma once
#include <string>

#include "engine/core/Rect.h"

namespace engine {
class SpriteAtlas;
}

// The five housing sets, each a little picture assembled from ten pieces: a bedroom, a garden, a
// seaside, a kitchen and a tree house. Each set has its backdrop and ten pieces of furniture or
// scenery, painted into the atlas; the scene places each piece where it belongs in its picture.
class HousingArt {
 public:
  static constexpr int kSets = 5;
  static constexpr int kPieces = 10;
  // The picture's size in logical pixels.
  static constexpr float kWidth = 600, kHeight = 520;

  // "Housing02_Icon_07": piece `piece` of set `set`, as the stage map names a chapter's reward.
  static std::string PieceName(int set, int piece);
  // "Housing02_BG": the set's backdrop.
  static std::string BackdropName(int set);
  // Where piece `piece` of set `set` stands in the picture (from its top-left corner, y down).
  static engine::Rect PiecePlace(int set, int piece);
  // Adds every housing sprite; the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
};
