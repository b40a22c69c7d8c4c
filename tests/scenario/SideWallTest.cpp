#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "play/balls/SideWall.h"
#include "tests/helpers/GameHarness.h"

using engine::Vec2;

namespace {

// A row of the active board holding one brick (a static box), placed `above` units over the floor line.
engine::Node* BrickRow(GameHarness& game, float above) {
  engine::Scene& scene = *game.world.ActiveScene();
  engine::Node* row = scene.CreateNode("Row", game.board().node());
  engine::Node* brick = scene.CreateNode("Brick", row);
  brick->tag = "Brick";
  brick->SetPosition({0, IngameField::kFloorLineY + above});
  brick->AddComponent<engine::BoxCollider2D>(Vec2{70, 70});
  return row;
}

}  // namespace

TEST(SideWall, TheFirstBrickOnTheFloorEndsTheGameAndALaterOneOnlyDiscardsTheSave) {
  struct Case {
    bool continueUsed;
    int moreCnt;
    bool gameEnds;
  };
  for (const Case& c : {Case{false, 0, true}, Case{true, 0, true}, Case{false, 2, false}}) {
    GameHarness game(GameMode::STAGE, 3);
    game.SetCoins(0);  // nothing to pay a continue with
    game.board().continueThisStage = c.continueUsed;
    game.board().moreCnt_ = c.moreCnt;
    engine::Node* row = BrickRow(game, 200);
    game.world.RunFor(0.1);
    EXPECT_FALSE(game.field.floorLine->isFirst);
    // The row moves one step down, onto the floor line (the bricks are static bodies).
    row->SetLocalPosition({0, -200});
    game.world.RunFor(0.1);
    EXPECT_EQ(game.field.floorLine->isFirst, c.moreCnt == 0);
    EXPECT_EQ(game.board().lastMoreCheck, row);
    EXPECT_EQ(game.volley().isDelay, c.gameEnds);
    EXPECT_EQ(LobbyController::instance->isResult, c.gameEnds);
  }
  // After the first decision a further brick only discards the saved game.
  GameHarness game(GameMode::CLASSIC);
  game.field.floorLine->isFirst = true;
  DataManager::instance->SetSaveOnemoreCnt(1);
  BrickRow(game, 0);
  game.world.RunFor(0.1);
  EXPECT_FALSE(game.volley().isDelay);
  EXPECT_EQ(DataManager::instance->GetSaveOnemoreCnt(), 0);
}
