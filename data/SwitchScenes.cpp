#include "data/SwitchScenes.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

void SwitchScenes::Start() {
  if (sceneNum != world().ActiveSceneIndex()) return;
  if (auto* button = GetComponent<engine::Button>()) button->SetIsEnabled(false);
}

void SwitchScenes::Press() {
  if (sceneNum < 0) {
    engine::Log::Debug("no negative scenes");
    return;
  }
  if (!world().HasScene(sceneNum)) {
    engine::Log::Debug("scene doesn't exist");
    return;
  }
  // Scene changes take effect between frames, never inside the frame that asks.
  world().LoadScene(sceneNum);
}
