/*
 * Runs the detail popup of one ball: opening it builds the ball's display and sets the buttons by
 * myState, price and stored trial value. bIdx and myState must be right before CallPupTPTS, which
 * reads both. SetBallState serves opening and the use button alike, while buying and the trial go
 * on to the lobby manager's common popup.
 */
#include "lobby/BallSkillInfoPupControl.h"

#include "core/PopupTypes.h"
#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "lobby/BallNCharAniControl.h"
#include "lobby/BallViewControl.h"
#include "lobby/LobbyManager.h"
#include "services/SoundManager.h"

void BallSkillInfoPupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  // A display left from an earlier opening goes first, since myContents holds only one.
  DropShowcase();
  if (LobbyManager::instance) LobbyManager::instance->curPopup = this;
  SetBallState();
  if (showcase && showcaseParent) {
    myContents = showcase(showcaseParent, bIdx);
    myContents->SetLocalScale({1, 1});
    if (auto* anim = myContents->GetComponent<BallNCharAniControl>()) anim->SetPlay();
  }
  const std::string price = engine::TextFormat::N0(CharBallDataManager::instance->GetCBData(bIdx).price);
  if (myState == ShopState::Buy && myPriceTxt) myPriceTxt->SetText(price);
  // Must follow SetBallState, which may have just shown this button. A price of 0 hides it and
  // picks AdsBtnPos[1]; 1500 reads "1,500" and picks AdsBtnPos[0].
  if (price == "0" && myStateBtnObj[0]) myStateBtnObj[0]->SetActive(false);
  for (engine::Node* button : AdsBtns) {
    if (button) button->SetLocalPosition(AdsBtnPos[price == "0" ? 1 : 0]);
  }
}

void BallSkillInfoPupControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  DropShowcase();
  // Cleared only while it still points here, so another popup that took the place stays current.
  if (LobbyManager::instance && LobbyManager::instance->curPopup == this) LobbyManager::instance->curPopup = nullptr;
}

void BallSkillInfoPupControl::DropShowcase() {
  if (!myContents) return;
  scene().Destroy(myContents);
  // Nulled so the next opening or closing doesn't destroy the same node again.
  myContents = nullptr;
}

void BallSkillInfoPupControl::SetBallState() {
  for (engine::Node* button : myStateBtnObj) {
    if (button) button->SetActive(false);
  }
  const size_t shown = myState == ShopState::PreUse ? 2 : static_cast<size_t>(myState);
  if (myStateBtnObj[shown]) myStateBtnObj[shown]->SetActive(true);
  const int tried = DataManager::instance->GetCharBallPreViewList(bIdx);
  if (AdsBtns[0]) AdsBtns[0]->SetActive(myState == ShopState::Buy && tried == 0);
  if (AdsBtns[1]) AdsBtns[1]->SetActive(myState == ShopState::Buy && tried != 0);
}

void BallSkillInfoPupControl::ClickBuyBtn() {
  if (!IsOpen()) return;
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  LobbyManager* lobby = LobbyManager::instance;
  if (!lobby) return;
  const int price = CharBallDataManager::instance->GetCBData(bIdx).price;
  // Coins equal to the price are enough: at a price of 1500, 1500 coins ask to buy and 1499 lead
  // to coinLack.
  if (DataManager::instance->GetCoin() >= price) {
    lobby->CallCommonPup(static_cast<int>(CommonState::buyBall), price, bIdx);
  } else {
    ClosePupTPTS();
    lobby->CallCommonPup(static_cast<int>(CommonState::coinLack), 0, 0);
  }
}

void BallSkillInfoPupControl::ClickUseBtn() {
  if (!IsOpen()) return;
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  // Above 0, the click just closes the popup: myState and the list's buttons stay as they are.
  if (DataManager::instance->PreBallSprite() > 0) {
    ClosePupTPTS();
    return;
  }
  if (ballView) ballView->ResetBallSelectBtns(bIdx, false, false);
  myState = ShopState::Use;
  SetBallState();
}

void BallSkillInfoPupControl::ClickPreCharBall() {
  if (!IsOpen()) return;
  if (LobbyManager::instance) LobbyManager::instance->CallCommonPup(static_cast<int>(CommonState::PreBall), bIdx, 0);
}
