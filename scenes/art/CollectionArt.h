#pragma once
#include <string>

namespace engine {
class SpriteAtlas;
}

// The collection's looks: the ball cards and their in-use frame, the showcase's stage, and the
// characters' costume parts (ears, hats, clothes, hands and accessories), painted into the atlas.
class CollectionArt {
 public:
  static constexpr const char* kBallCard = "cl_card";
  static constexpr const char* kInUseFrame = "cl_inuse";
  static constexpr const char* kInUsePill = "cl_inuse_pill";
  static constexpr const char* kHouseIcon = "cl_house";
  static constexpr const char* kShowcaseStage = "cl_stage";
  // The part kinds and how many parts each has.
  static constexpr const char* kAcc = "acc";
  static constexpr const char* kBody = "body";
  static constexpr const char* kHead = "head";
  static constexpr const char* kEar = "ear";
  static constexpr const char* kArm = "arm";
  static constexpr int kAccs = 6, kBodies = 8, kHeads = 5, kEars = 6, kArms = 4;

  // "cl_head_03": part `index` of `kind`.
  static std::string PartName(const char* kind, int index);
  // Adds every collection sprite; the caller builds the atlas.
  static void Paint(engine::SpriteAtlas& atlas);
};
