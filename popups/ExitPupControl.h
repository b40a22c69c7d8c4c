#pragma once
#include "popups/PopupBase.h"

class PreloadControl;

// "Quit the game?": Yes closes the game, No closes the popup. In the start-up scene it stops the
// game's clock while it is open, so the splash waits for the answer, and it tells the start-up
// controller whether it is open (the back key closes it again); in the lobby it is the popup the back
// key closes.
class ExitPupControl : public PopupBase {
 public:
  PreloadControl* PreControl = nullptr;  // set in the start-up scene

  ExitPupControl() { myTypeEnum = PopupType::exit; }

  void CallPupTPTS() override;
  void ClosePupTPTS() override;
  void ClickYesBtn();
  void ClickNoBtn();
};
