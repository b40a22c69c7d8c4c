/*
 * Copies each frame whether uiState is InGame into the animator, false without a LobbyController.
 */
#include "play/hud/RocketEffectControl.h"

#include "engine/ui/Animator.h"
#include "play/hud/LobbyController.h"

void RocketEffectControl::Update() {
  if (auto* anim = GetComponent<engine::Animator>()) {
    anim->SetBool("On", LobbyController::instance && LobbyController::instance->uiState == UIState::InGame);
  }
}
