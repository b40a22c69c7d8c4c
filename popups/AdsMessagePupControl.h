#pragma once
#include <functional>

#include "popups/PopupBase.h"

// Tells the player that no video advertisement can be shown right now. In the in-game scene the
// in-game controller is told whether it is open (its back key closes it first); in the lobby it is
// the popup the back key closes, and the popup it opened over is the current one again when it
// closes.
class AdsMessagePupControl : public PopupBase {
 public:
  AdsMessagePupControl() { myTypeEnum = PopupType::emptyRewardAd; }
  void CallPupTPTS() override;
  void ClosePupTPTS() override;

  // Told true as the popup opens and false as it closes.
  std::function<void(bool open)> openChanged;

 private:
  PopupBase* beforePopup_ = nullptr;
};
