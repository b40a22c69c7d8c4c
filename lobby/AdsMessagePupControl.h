#pragma once
#include "lobby/PopupBase.h"

// Tells the player that no video advertisement can be shown right now. In the in-game scene the
// in-game controller knows it is open (its back key closes it first); in the lobby it is the popup
// the back key closes, and the popup it opened over is the current one again when it closes.
class AdsMessagePupControl : public PopupBase {
 public:
  AdsMessagePupControl() { myTypeEnum = PopupType::emptyRewardAd; }
  void CallPupTPTS() override;
  void ClosePupTPTS() override;

 private:
  PopupBase* beforePopup_ = nullptr;
};
