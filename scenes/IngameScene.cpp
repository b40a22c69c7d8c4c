#include "scenes/IngameScene.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "play/balls/BallManager.h"
#include "play/balls/BottomWall.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "services/SoundManager.h"

IngameScene::Parts IngameScene::Build(engine::Scene& scene) {
  IngameField::Nodes field = IngameField::Build(scene);
  IngameHud::Parts hud = IngameHud::Build(scene);
  for (size_t i = 0; i < field.boards.size(); ++i) hud.controller->brickManagers[i] = field.boards[i]->node();
  hud.controller->bottomWallTransform = field.catcher->node();
  hud.launchRow->SetPosition({hud.launchRow->position().x, IngameField::kBallY});
  // The recall button: a tick, then every ball comes back.
  if (engine::Node* recall = hud.ui->showPlayObj[0]) {
    recall->GetComponent<engine::Button>()->onClick.push_back([] {
      if (SoundManager::instance) SoundManager::instance->ChangeEffects(1, 0.5f);
      if (BallManager::instance) BallManager::instance->ResetBall(false);
    });
  }
  return {field, hud};
}
