#include "play/hud/TweenbundleManager.h"

#include "engine/scene/Node.h"
#include "play/hud/LobbyTween.h"

void TweenbundleManager::ShowBundleObject(UIState state, bool isTrue) {
  // The tutorials lie over the play field without dimming it.
  if (state != UIState::Tutorial && state != UIState::ShootingTuto) backBG->SetActive(isTrue);
  for (LobbyTween* tween : bundleObj) {
    if (tween->state_ != state) continue;
    if (tween->isAnimTween) {
      tween->SetAnimPlay(isTrue);
    } else {
      tween->node()->SetActive(isTrue);
    }
  }
}
