#pragma once
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
}

// The twelve boss figures (block kinds bluemon ... cookiemon): cute candy monsters three cells wide
// and tall (the room a stage keeps free for its boss), each an outline, a body and two faces (normal
// "_00", hurt "_01") drawn over the body.
class BossArt {
 public:
  static constexpr int kBosses = 12;
  static constexpr int kCells = 3;
  static constexpr float kSize = 74 * kCells;  // logical pixels
  // Adds every boss sprite at the atlas's paint scale; the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
  static std::vector<std::string> SpriteNames();
  // Monster `index` 0..11 (block kind minus 32): its body, outline and face (hurt = the "_01" face).
  static std::string BodyName(int index);
  static std::string EdgeName(int index);
  static std::string FaceName(int index, bool hurt);
};
