/*
 * Joins the in-game controller's list on start and leaves it when destroyed, so the controller
 * holds no pointer to a label that is gone.
 */
#include "play/hud/LobbyLabel.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "play/hud/LobbyController.h"

void LobbyLabel::Start() {
  if (label_) return;  // a label wired in the scene is listed there too
  label_ = GetComponent<engine::Label>();
  LobbyController::instance->lobbyLabel.push_back(this);
}

void LobbyLabel::OnDestroy() {
  // The controller may go first, taking its list along.
  if (!LobbyController::instance) return;
  auto& list = LobbyController::instance->lobbyLabel;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LobbyLabel::SetLabel(const std::string& txt, bool isShow) {
  label_->SetEnabled(isShow);
  label_->SetText(txt);
}
