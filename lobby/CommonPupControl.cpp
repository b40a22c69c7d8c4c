#include "lobby/CommonPupControl.h"

#include "core/GameEnums.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "play/hud/UIManager.h"

namespace {

// The in-game purposes that have an answer here: the two result rewards and the gift.
constexpr int kFirstReward = 0;
constexpr int kSecondReward = 2;

}  // namespace

void CommonPupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  ShowButtons(false, false);
  if (myContentTxt) {
    auto text = contentTexts.find(curState);
    myContentTxt->SetText(text == contentTexts.end() ? "" : text->second);
  }
  if (isReward) return;
  const bool ok = curState == static_cast<int>(CommonState::GetGift) ||
                  curState == static_cast<int>(CommonState::InternetConnect) ||
                  curState == static_cast<int>(CommonState::GameCenterLogin);
  ShowButtons(!ok, ok);
}

void CommonPupControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  curState = -1;
  SetData = 0;
  SubData = 0;
  ShowButtons(false, false);
}

void CommonPupControl::YesBtnClick() {
  if (!IsOpen()) return;  // a second tap while the card shrinks away
  UIManager& ui = *UIManager::instance;
  switch (curState) {
    case kFirstReward:
      ui.ClickRewardBtn1();
      break;
    case kSecondReward:
      ui.ClickRewardBtn2();
      break;
    case static_cast<int>(CommonState::GetGift):
      ui.GetGiftCoin();
      DataManager::instance->LogAnalyticsEvent(AnalyticsType::game_result, 18);
      break;
    default:
      break;
  }
  ClosePupTPTS();
  ui.CallLoadingPup(1);
}

void CommonPupControl::NoBtnClick() {
  if (IsOpen()) ClosePupTPTS();
}

void CommonPupControl::ShowButtons(bool yesNo, bool ok) {
  for (size_t i = 0; i < myBtnArr.size(); ++i) {
    if (myBtnArr[i]) myBtnArr[i]->SetActive(i == 2 ? ok : yesNo);
  }
}
