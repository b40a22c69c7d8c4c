#include "lobby/LobbyManager.h"

#include "engine/scene/World.h"
#include "lobby/CommonPupControl.h"
#include "lobby/ExitPupControl.h"
#include "lobby/LoadingPupControl.h"

LobbyManager* LobbyManager::instance = nullptr;

void LobbyManager::Awake() { BindInstance(instance); }

void LobbyManager::Update() {
  if (!world().input().BackKeyDown() || isLoad) return;
  if (curPopup) {
    curPopup->ClosePupTPTS();
  } else if (exitPup) {
    exitPup->CallPupTPTS();
  }
}

void LobbyManager::CallCommonPup(int sIdx, int cData, int sData) {
  commonPup->curState = sIdx;
  if (cData > 0) commonPup->SetData = cData;
  if (sData > 0) commonPup->SubData = sData;
  commonPup->CallPupTPTS();
}

void LobbyManager::CallLoadingPup(float time) {
  isLoad = true;
  loadingPup->time = time;
  loadingPup->CallPupTPTS();
}
