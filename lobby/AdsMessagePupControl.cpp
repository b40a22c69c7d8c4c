#include "lobby/AdsMessagePupControl.h"

#include "play/hud/LobbyController.h"

void AdsMessagePupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (LobbyController* controller = LobbyController::instance) controller->adsPupOn = true;
}

void AdsMessagePupControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  if (LobbyController* controller = LobbyController::instance) controller->adsPupOn = false;
}
