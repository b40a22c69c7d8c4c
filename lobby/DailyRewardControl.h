#pragma once
#include <array>

#include "popups/PopupBase.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class LobbyManager;

// The daily reward popup: the six slots of the cycle (the ones taken marked, the next one lit), the
// claim button while today's free reward waits, the video button for one more step once it is
// taken, and the time left until midnight counting down. Claiming goes through the notice popup,
// which pays as it closes.
class DailyRewardControl : public PopupBase {
 public:
  static constexpr int kSlots = 6;

  LobbyManager* lobby = nullptr;
  std::array<engine::Node*, 2> rewardButtonArr{};  // 0 claim, 1 video
  std::array<engine::Node*, 2> rewardOffArr{};     // their disabled looks
  std::array<engine::Node*, kSlots> rewardSlot{};
  std::array<engine::Node*, kSlots> rewardSlotBtn{};
  std::array<engine::Node*, kSlots> rewardClear{};  // taken marks
  std::array<engine::Node*, kSlots> rewardOn{};     // the next slot's highlight
  std::array<engine::Node*, kSlots> rewardOff{};    // the other slots' look
  engine::Label* coolTimeLabel = nullptr;
  bool isFirstCall = false;  // opened by the lobby itself rather than from its menu

  DailyRewardControl() { myTypeEnum = PopupType::dailyReward; }

  void Start() override;
  void Update() override;
  void CallPupTPTS() override;
  void ClosePupTPTS() override;

  // The slots: the next one lit and tappable, the earlier ones marked as taken.
  void ResetRewardPup();
  // The claim and video buttons by what today still offers.
  void SetButtonState();
  // "hh:mm:ss" until midnight on the trusted clock.
  void CoolTime();
  void ClickDailyRewardGet();
  void ClickADRewardGet();
  // A tap on the lit slot: the claim, or the video once the claim is taken.
  void ClickRewardSlot();

  bool ClaimShown() const;
  bool VideoShown() const;
};
