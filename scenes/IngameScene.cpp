/*
 * Builds the field, the HUD and the aim guide in turn, then links them through plain pointers. The
 * order matters: the guide needs the field's node and the HUD's arrow sprite, and the ball manager
 * and UI manager then share the guide's caster.
 */
#include "scenes/IngameScene.h"

#include "engine/scene/Scene.h"
#include "play/balls/BallManager.h"
#include "play/balls/BottomWall.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "scenes/ShootingHud.h"

IngameScene::Parts IngameScene::Build(engine::Scene& scene) {
  IngameField::Nodes field = IngameField::Build(scene);
  IngameHud::Parts hud = IngameHud::Build(scene);
  hud.controller->brickBoards = field.boards;
  hud.controller->boardParent = field.field;
  hud.controller->bottomWallTransform = field.catcher->node();
  // Only the height changes, so the row ends up level with the field's balls whatever launch
  // height the HUD gave it.
  hud.launchRow->SetPosition({hud.launchRow->position().x, IngameField::kBallY});
  IngameGuide::Parts guide = IngameGuide::Build(scene, field.field, hud.ui->arrowSprite);
  field.ballManager->rf2D = guide.caster;
  ShootingHud::Build(scene, hud, field);
  hud.ui->LineRef = guide.caster;
  return {field, hud, guide};
}
