#pragma once
#include "lobby/PopupBase.h"

// Tells the player that no video advertisement can be shown right now. In the in-game scene the
// in-game controller knows it is open (its back key closes it first).
class AdsMessagePupControl : public PopupBase {
 public:
  AdsMessagePupControl() { myTypeEnum = PopupType::emptyRewardAd; }
  void CallPupTPTS() override;
  void ClosePupTPTS() override;
};
