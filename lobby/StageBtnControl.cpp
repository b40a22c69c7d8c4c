#include "lobby/StageBtnControl.h"

#include <string>

#include "core/GameMode.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UICollider.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyReturn.h"
#include "lobby/StagePupControl.h"

namespace {
constexpr int kLastStage = 1000;
// Locked (dark slate on the grey plate: legible, and plainly not open), open, current.
const engine::Color kTxtColors[] = {engine::Color::FromHex(0x4b5473), engine::Color::FromHex(0x2b3f7a),
                                    engine::Color::White()};
}  // namespace

void StageBtnControl::SetState(bool isOpen, int idx, int starNum) {
  DataManager& data = *DataManager::instance;
  myIdx = idx;
  isOpened = isOpen;
  for (engine::Node* star : StarImgArr) star->SetActive(false);
  for (engine::Node* slot : StarBgArr) slot->SetActive(isOpen);
  lockImg->node()->SetActive(!isOpen);
  const bool boss = idx % 10 == 0;
  bossStage_Icon->SetActive(boss);
  lockImg->spriteName = lockSprTxts[boss ? 1 : 0];
  bool current = false;
  if (isOpen) {
    // The furthest open stage pulses; the last stage does too while it is the one chosen.
    current = idx == data.curStageIdx() || (data.CurGameStage() == kLastStage && idx == kLastStage);
    for (int i = 0; i < starNum && i < 3; ++i) StarImgArr[static_cast<size_t>(i)]->SetActive(true);
  }
  myBoxColl->SetEnabled(isOpen);
  glowImg->SetActive(current);
  bgTA->SetEnabled(current);
  if (current) bgTA->PlayForward();
  const int look = isOpen ? (current ? 2 : 1) : 0;
  mySprite->spriteName = bgSprTxts[static_cast<size_t>((boss ? 3 : 0) + look)];
  myLabel->color = kTxtColors[look];
  myLabel->SetText(std::to_string(idx));
}

void StageBtnControl::OnClick() {
  if (!isOpened || !LobbyManager::instance) return;
  myBoxColl->SetEnabled(false);  // no second start
  DataManager::instance->SetCurGameStage(myIdx);
  if (!LobbyManager::instance->LaunchGame(GameMode::STAGE)) {
    myBoxColl->SetEnabled(true);
    return;
  }
  // Back from the game, the lobby opens the map on this page again.
  if (const StagePupControl* map = LobbyManager::instance->stagePup) LobbyReturn::Of(world()).page = map->table_idx;
}
