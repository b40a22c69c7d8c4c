#pragma once
#include "engine/scene/Component.h"

// A button that opens the scene of build index `sceneNum` (a developer's shortcut). It refuses a
// negative number and one that is no scene of the game, with a log line; on the scene it would open
// it is not clickable.
class SwitchScenes : public engine::Component {
 public:
  int sceneNum = 0;

  void Start() override;
  void OnClick() override { Press(); }
  void Press();
};
