/*
 * Shows the reward cycle and decides which of two offers, claim or video, is open today.
 * SetButtonState turns the stored day state into visible nodes, and the click handlers then test
 * those nodes, so what can be tapped is what is shown. Update repeats this each frame while a
 * claim waits and otherwise runs the countdown.
 */
#include "lobby/DailyRewardControl.h"

#include <cstdio>

#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "lobby/LobbyManager.h"

namespace {

void ShowNode(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

bool NodeShown(const engine::Node* node) { return node && node->activeSelf(); }

}  // namespace

void DailyRewardControl::Start() {
  ResetRewardPup();
  SetButtonState();
}

void DailyRewardControl::Update() {
  if (!DataManager::instance) return;
  // A new day starting while the popup is open offers its claim at once.
  if (DataManager::instance->GetDailyRewardTime()) {
    SetButtonState();
  } else {
    CoolTime();
  }
}

void DailyRewardControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (lobby) lobby->curPopup = this;
  ResetRewardPup();
  SetButtonState();
  CoolTime();
}

void DailyRewardControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  if (!lobby) return;
  if (isFirstCall) {
    if (lobby->curPopup == this) lobby->curPopup = nullptr;
  } else {
    lobby->CloseOptionAndMenuBack();
    lobby->DailyStateCheck();
  }
}

// With a count of 2, slots 0 and 1 carry the taken mark, slot 2 is lit and tappable, and every
// slot but 2 has the off look, the taken ones included.
void DailyRewardControl::ResetRewardPup() {
  const int next = DataManager::instance->DailyRewardCount();
  for (int a = 0; a < kSlots; ++a) {
    const auto i = static_cast<size_t>(a);
    if (rewardSlotBtn[i]) {
      if (auto* button = rewardSlotBtn[i]->GetComponent<engine::Button>()) button->SetIsEnabled(a == next);
    }
    ShowNode(rewardClear[i], a < next);
    ShowNode(rewardOn[i], a == next);
    ShowNode(rewardOff[i], a != next);
  }
  if (lobby) lobby->DailyStateCheck();
}

void DailyRewardControl::SetButtonState() {
  DataManager& data = *DataManager::instance;
  bool claim = false, video = false;
  if (data.GetDailyRewardTime()) {
    if (lobby) lobby->DailyStateCheck();
    // A new day gives the video back: its used flag is dropped here, so the video button appears
    // once the claim is taken.
    if (data.DailyRewardAD()) data.SetDailyRewardAD(false);
    claim = true;
  } else {
    video = !data.DailyRewardAD();
  }
  ShowNode(rewardButtonArr[0], claim);
  ShowNode(rewardOffArr[0], !claim);
  ShowNode(rewardButtonArr[1], video);
  ShowNode(rewardOffArr[1], !video);
}

void DailyRewardControl::CoolTime() {
  if (!coolTimeLabel) return;
  const engine::DateTime now = DataManager::instance->Now();
  char text[16];
  // Counts down to the last second of the day: 21:30:15 gives 02:29:44, and 23:59:59 gives
  // 00:00:00.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", 23 - now.Hour(), 59 - now.Minute(), 59 - now.Second());
  coolTimeLabel->SetText(text);
}

bool DailyRewardControl::ClaimShown() const { return NodeShown(rewardButtonArr[0]); }
bool DailyRewardControl::VideoShown() const { return NodeShown(rewardButtonArr[1]); }

void DailyRewardControl::ClickDailyRewardGet() {
  if (ClaimShown() && lobby) lobby->CallDRCommonPup();
}

void DailyRewardControl::ClickADRewardGet() {
  if (!VideoShown() || !lobby) return;
  // The flag goes up before SetButtonState runs below, which then hides the video button, so a
  // second tap stops at VideoShown.
  DataManager::instance->SetDailyRewardAD(true);
  lobby->WatchDailyRewardAd();
  SetButtonState();
}

void DailyRewardControl::ClickRewardSlot() {
  if (ClaimShown()) {
    ClickDailyRewardGet();
  } else if (VideoShown()) {
    ClickADRewardGet();
  }
}
