/*
 * Shows one popup for many purposes, chosen by curState, which must be set before opening because
 * the text and buttons are read from it then. Yes looks up the purpose's action, runs it and goes
 * through the same close as No. Closing is also where the purpose and its arguments are cleared,
 * so everything that depends on them has to run or be read before that reset.
 */
#include "popups/CommonPupControl.h"

#include "core/PopupTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "services/CustomUILocalize.h"

namespace {

bool Is(int state, CommonState purpose) { return state == static_cast<int>(purpose); }

}  // namespace

void CommonPupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  // A reward popup returns early below, so this call is what keeps its three buttons hidden.
  ShowButtons(false, false);
  if (isLobby && currentPopup) {
    beforePopup = *currentPopup;
    *currentPopup = this;
  }
  if (myContentTxt) {
    auto term = contentTerms.find(curState);
    myContentTxt->key = term == contentTerms.end() ? "" : term->second;
    if (!myContentTxt->key.empty()) {
      myContentTxt->OnLocalize();
    } else if (auto* label = myContentTxt->GetComponent<engine::Label>()) {
      // A purpose without a term blanks the label; otherwise the text of the previous purpose
      // would still show.
      label->SetText("");
    }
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
  if (isLobby && currentPopup) {
    *currentPopup = ReturnsToBefore() ? beforePopup : nullptr;
    // Runs before the reset below, so the action can still read curState, SetData and SubData.
    if (auto action = closeActions.find(curState); action != closeActions.end()) action->second();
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
  // The lobby's notices only close; every other answer closes behind the loading overlay.
  const bool notice =
      isLobby && (Is(curState, CommonState::InternetConnect) || Is(curState, CommonState::GameCenterLogin));
  // Read before closing, which sets curState to -1 and would make this lookup miss.
  const bool atOnce = answeredAtOnce.contains(curState);
  if (auto action = yesActions.find(curState); action != yesActions.end()) action->second();
  ClosePupTPTS();
  if (!notice && !atOnce && afterYes) afterYes();
}

void CommonPupControl::NoBtnClick() {
  if (IsOpen()) ClosePupTPTS();
}

void CommonPupControl::ShowButtons(bool yesNo, bool ok) {
  for (size_t i = 0; i < myBtnArr.size(); ++i) {
    if (myBtnArr[i]) myBtnArr[i]->SetActive(i == 2 ? ok : yesNo);
  }
}
