/*
 * Checks the painted ball atlas against the catalogs in the resources folder: the sprite names
 * they list must be found, and the character balls must differ in their pixels. Both tests paint a
 * fresh atlas and build it before looking anything up.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/BallDataManager.h"
#include "data/CharBallDataManager.h"
#include "engine/platform/Resources.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/BallArt.h"

// Every ball sprite the shipped catalogs name is painted, so the field's balls, the aim dots and the
// gacha machine always show the right ball.
TEST(BallArt, EveryCatalogSpriteIsInTheAtlas) {
  engine::Resources resources(std::string(BV_SOURCE_DIR) + "/resources");
  CharBallDataManager characters(resources);
  // Asserted rather than expected, because after a failed load the loops below could run over
  // empty lists and pass.
  ASSERT_TRUE(characters.Load(*resources.LoadText("CharBallData"), *resources.LoadText("CostumeData")))
      << characters.loadError;
  BallDataManager gacha(resources);
  ASSERT_TRUE(gacha.Load(*resources.LoadText("BallData"))) << gacha.loadError;

  engine::SpriteAtlas atlas;
  BallArt::Paint(atlas);
  atlas.Build();
  ASSERT_EQ(characters.CBList.size(), 24u);
  for (const auto& slot : characters.CBList) EXPECT_NE(atlas.Find(slot.spriteName), nullptr) << slot.spriteName;
  for (const auto& ball : gacha.BallDataList) EXPECT_NE(atlas.Find(ball.bName), nullptr) << ball.bName;
}

TEST(BallArt, TheCharacterBallsAllLookDifferent) {
  engine::SpriteAtlas atlas;
  BallArt::Paint(atlas);
  atlas.Build();
  const engine::Image& page = atlas.Page();
  std::set<std::vector<uint32_t>> looks;
  for (int i = 0; i < BallArt::kCharacterBalls; ++i) {
    const engine::SpriteFrame* f = atlas.Find(BallArt::CharacterBallName(i));
    ASSERT_NE(f, nullptr);
    std::vector<uint32_t> pixels;
    // The uv corner is a fraction of the page, so multiplying by the page size gives pixels. Steps
    // of two sample a quarter of the frame; the set merges equal samples, so two identical balls
    // leave the count one short.
    int x0 = static_cast<int>(f->uv.x * page.Width()), y0 = static_cast<int>(f->uv.y * page.Height());
    for (int y = 0; y < static_cast<int>(f->size.y); y += 2) {
      for (int x = 0; x < static_cast<int>(f->size.x); x += 2) pixels.push_back(page.Pixel(x0 + x, y0 + y));
    }
    looks.insert(pixels);
  }
  EXPECT_EQ(looks.size(), static_cast<size_t>(BallArt::kCharacterBalls));
}
