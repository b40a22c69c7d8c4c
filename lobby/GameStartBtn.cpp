/*
 * Passes a tap to LobbyManager, which refuses it unless idle.
 */
#include "lobby/GameStartBtn.h"

#include "lobby/LobbyManager.h"

void GameStartBtn::OnClick() {
  if (LobbyManager::instance) LobbyManager::instance->StartGame(myIdx);
}
