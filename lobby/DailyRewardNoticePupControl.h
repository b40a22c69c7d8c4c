#pragma once
#include <array>
#include <string>

#include "popups/PopupBase.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class LobbyManager;

// Shows the daily reward about to be paid (its picture and count) and pays it as it closes, by its
// button or by the back key.
class DailyRewardNoticePupControl : public PopupBase {
 public:
  static constexpr int kSlots = 6;

  LobbyManager* lobby = nullptr;
  engine::Sprite* myRewardImg = nullptr;
  engine::Label* myRewardCount = nullptr;
  std::array<std::string, kSlots> myImgArrr{};       // the picture of each slot
  std::array<std::string, kSlots> RewardCountArr{};  // the count text of each slot
  PopupBase* beforePopup = nullptr;                  // the lobby's current popup when this one opened

  DailyRewardNoticePupControl() { myTypeEnum = PopupType::dailyNotice; }

  void CallPupTPTS() override;
  void ClosePupTPTS() override;
  // Closes (and so pays), then the lobby's loading overlay for a second.
  void YesBtnClick();
};
