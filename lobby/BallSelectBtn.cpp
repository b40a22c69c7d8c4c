/*
 * Keeps one ball button's look, price and trial button in step with myState and the stored data.
 * SetData goes through SetSelectBtn, which hides the looks and then shows the one for the state.
 * Clicks are handed on to ballView or the lobby manager.
 */
#include "lobby/BallSelectBtn.h"

#include "core/PopupTypes.h"
#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "lobby/BallViewControl.h"
#include "lobby/LobbyManager.h"
#include "services/SoundManager.h"

void BallSelectBtn::SetData() {
  SetSelectBtn(myState);
  const CharacterBallData& ball = CharBallDataManager::instance->GetCBData(myIdx);
  if (myPrice && ball.housingLock == 0) myPrice->SetText(engine::TextFormat::N0(ball.price));
}

void BallSelectBtn::ResetBtnState() {
  for (engine::Node* look : BtnObjSets) {
    if (look) look->SetActive(false);
  }
}

void BallSelectBtn::SetSelectBtn(ShopState state) {
  ResetBtnState();
  myState = state;
  // PreUse borrows slot 2; other states serve as the index themselves, so they must lie in 0..2.
  const size_t look = state == ShopState::PreUse ? 2 : static_cast<size_t>(state);
  if (BtnObjSets[look]) BtnObjSets[look]->SetActive(true);
  const DataManager& data = *DataManager::instance;
  if (AdsBtn) {
    AdsBtn->SetActive(data.GetCharBallList(myIdx) == static_cast<int>(ShopState::Buy) &&
                      data.GetCharBallPreViewList(myIdx) <= 0);
  }
}

void BallSelectBtn::OnClick() {
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  if (ballView) ballView->BallSkillCall(myIdx, myState, true);
}

void BallSelectBtn::ClickPreCharBall() {
  if (LobbyManager::instance) LobbyManager::instance->CallCommonPup(static_cast<int>(CommonState::PreBall), myIdx, 0);
}

// Changes only the look: myState stays, so a later SetData brings back the held state's look.
void BallSelectBtn::SelectBallBtn() {
  ResetBtnState();
  if (BtnObjSets[2]) BtnObjSets[2]->SetActive(true);
}
