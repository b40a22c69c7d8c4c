#pragma once
#include "engine/scene/Component.h"

class CommonPupControl;
class ExitPupControl;
class LoadingPupControl;
class PopupBase;

// The lobby's controller, as far as the lobby is built: it knows the popup the back key closes
// (`curPopup`, handed over by the popups as they open and close), opens the exit popup when no popup
// is open, and opens the common popup and the loading overlay for the lobby's buttons.
class LobbyManager : public engine::Component {
 public:
  static LobbyManager* instance;

  PopupBase* curPopup = nullptr;
  bool isLoad = false;  // the loading overlay is up: the back key waits
  CommonPupControl* commonPup = nullptr;
  LoadingPupControl* loadingPup = nullptr;
  ExitPupControl* exitPup = nullptr;

  void Awake() override;
  void Update() override;

  // Opens the common popup for purpose `sIdx` (a CommonState); `cData` and `sData` are its two
  // arguments, taken only when above 0.
  void CallCommonPup(int sIdx, int cData, int sData);
  // The loading overlay for `time` (1: a second).
  void CallLoadingPup(float time);
};
