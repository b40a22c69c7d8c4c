// Every picture the in-game scene asks for is painted: each sprite and particle effect of the scene,
// shown or not yet shown, in every mode, names a frame of the game's atlas.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Sprite.h"
#include "engine/video/SpriteAtlas.h"
#include "scenes/art/BallArt.h"
#include "scenes/art/FieldArt.h"
#include "scenes/art/IngameArt.h"
#include "tests/helpers/GameHarness.h"

namespace {

const engine::SpriteAtlas& GameAtlas() {
  static const engine::SpriteAtlas atlas = [] {
    engine::SpriteAtlas a;
    IngameArt::Paint(a);
    FieldArt::Paint(a);
    BallArt::Paint(a);
    a.Build();
    return a;
  }();
  return atlas;
}

class SceneSpritesTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }
  // The names of every sprite and particle effect under `root`, active or not.
  static std::set<std::string> NamesUnder(const engine::Node& root) {
    std::set<std::string> names;
    for (const auto* s : root.GetComponentsInChildren<engine::Sprite>(true)) names.insert(s->spriteName);
    for (const auto* p : root.GetComponentsInChildren<engine::ParticleEmitter>(true)) names.insert(p->spriteName);
    names.erase("");  // a sprite whose picture is chosen later, in play
    return names;
  }
};

TEST_F(SceneSpritesTest, EveryNameTheSceneAsksForIsInTheAtlas) {
  for (GameMode mode : {GameMode::STAGE, GameMode::CLASSIC, GameMode::BALL100}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Open(mode);
    RunFor(1.5);
    const std::set<std::string> names = NamesUnder(*world.ActiveScene()->Root());
    EXPECT_GT(names.size(), 20u);
    for (const std::string& name : names) EXPECT_NE(GameAtlas().Find(name), nullptr) << name;
  }
}

}  // namespace
