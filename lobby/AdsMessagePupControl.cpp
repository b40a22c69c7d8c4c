/*
 * Keeps the lobby's current-popup slot as a one-step stack: opening saves the popup underneath,
 * and closing puts it back only while this popup still holds the slot, so a popup that took over
 * since stays current.
 */
#include "lobby/AdsMessagePupControl.h"

#include "lobby/LobbyManager.h"
#include "play/hud/LobbyController.h"

void AdsMessagePupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (LobbyController* controller = LobbyController::instance) controller->adsPupOn = true;
  if (LobbyManager* lobby = LobbyManager::instance) {
    beforePopup_ = lobby->curPopup;
    lobby->curPopup = this;
  }
}

void AdsMessagePupControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  if (LobbyController* controller = LobbyController::instance) controller->adsPupOn = false;
  if (LobbyManager* lobby = LobbyManager::instance; lobby && lobby->curPopup == this) {
    lobby->curPopup = beforePopup_;
    beforePopup_ = nullptr;
  }
}
