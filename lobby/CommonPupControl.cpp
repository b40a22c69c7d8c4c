#include "lobby/CommonPupControl.h"

#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "lobby/LobbyManager.h"
#include "play/hud/UIManager.h"
#include "services/SoundManager.h"

namespace {

// The in-game purposes that have an answer here: the two result rewards and the gift.
constexpr int kFirstReward = 0;
constexpr int kSecondReward = 2;

bool Is(int state, CommonState purpose) { return state == static_cast<int>(purpose); }

}  // namespace

void CommonPupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  ShowButtons(false, false);
  if (isLobby && LobbyManager::instance) {
    beforePopup = LobbyManager::instance->curPopup;
    LobbyManager::instance->curPopup = this;
  }
  if (myContentTxt) {
    auto text = contentTexts.find(curState);
    myContentTxt->SetText(text == contentTexts.end() ? "" : text->second);
  }
  if (isReward) return;
  const bool ok = Is(curState, CommonState::GetGift) || Is(curState, CommonState::InternetConnect) ||
                  Is(curState, CommonState::GameCenterLogin);
  ShowButtons(!ok, ok);
}

bool CommonPupControl::ReturnsToBefore() const {
  return Is(curState, CommonState::buyBall) || Is(curState, CommonState::PreBall) ||
         Is(curState, CommonState::InternetConnect) || Is(curState, CommonState::buyMonster);
}

void CommonPupControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  if (isLobby && LobbyManager::instance) {
    LobbyManager& lobby = *LobbyManager::instance;
    lobby.curPopup = ReturnsToBefore() ? beforePopup : nullptr;
    // The star gift is paid however its notice closes: by its button or by the back key.
    if (Is(curState, CommonState::GetGift)) {
      if (SoundManager::instance) SoundManager::instance->ChangeEffects(8, 0.5f);
      lobby.GetGiftCoin();
      DataManager::instance->LogAnalyticsEvent(AnalyticsType::menu, 4);
    }
  } else if (!isLobby && curState == kPlusBallOffer) {
    world().clock().timeScale = 1;  // the offer held the game while it was open
  }
  curState = -1;
  beforePopup = nullptr;
  SetData = 0;
  SubData = 0;
  ShowButtons(false, false);
}

void CommonPupControl::YesBtnClick() {
  if (!IsOpen()) return;  // a second tap while the card shrinks away
  if (isLobby) {
    // The notices only close; every other answer closes behind the loading overlay.
    const bool notice = Is(curState, CommonState::InternetConnect) || Is(curState, CommonState::GameCenterLogin);
    ClosePupTPTS();
    if (!notice && LobbyManager::instance) LobbyManager::instance->CallLoadingPup(1);
    return;
  }
  UIManager& ui = *UIManager::instance;
  // An answer that asks for a video is answered at once by the video (or by the notice that none
  // can be shown), which no loading overlay may cover.
  bool loads = true;
  switch (curState) {
    case kFirstReward:
      ui.ClickRewardBtn1();
      break;
    case kSecondReward:
      ui.ClickRewardBtn2();
      break;
    case kPlusBallOffer:
      ui.PlusBallAd();
      loads = false;
      break;
    case static_cast<int>(CommonState::coinLack):
      ui.CallAdsMesPup();  // coins for a video, the way a booster out of reach can still be had
      loads = false;
      break;
    case static_cast<int>(CommonState::GetGift):
      ui.GetGiftCoin();
      DataManager::instance->LogAnalyticsEvent(AnalyticsType::game_result, 18);
      break;
    default:
      break;
  }
  ClosePupTPTS();
  if (loads) ui.CallLoadingPup(1);
}

void CommonPupControl::NoBtnClick() {
  if (IsOpen()) ClosePupTPTS();
}

void CommonPupControl::ShowButtons(bool yesNo, bool ok) {
  for (size_t i = 0; i < myBtnArr.size(); ++i) {
    if (myBtnArr[i]) myBtnArr[i]->SetActive(i == 2 ? ok : yesNo);
  }
}
