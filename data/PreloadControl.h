#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class Toggle;
}  // namespace engine

// The start-up scene's controller: the back key asks whether to quit, the start-up ends in the lobby,
// and in the development environment two switches put the game into test mode (every stage open with
// three stars, 100,000 coins) or wipe the stage progress.
class PreloadControl : public engine::Component {
 public:
  static PreloadControl* instance;

  engine::Toggle* TestModeBtn = nullptr;
  engine::Toggle* ResetStageBtn = nullptr;
  engine::Label* TestModeTxt = nullptr;
  engine::Node* testTools = nullptr;        // the switches and their label, shown in the development environment only
  std::function<void(bool open)> showExit;  // opens or closes the exit popup
  bool isExitOpen = false;                  // kept by the exit popup
  bool startUpEnded = false;                // the lobby is loading

  void Awake() override;
  void Start() override;
  void Update() override;

  // The end of start-up: the lobby loads and the entry is logged (once).
  void CheckLongTimeReward();
  // The test switch: on wipes the data and rebuilds it as test data; off goes back to live data
  // (wiped too when the reset switch is on).
  void CheckTestModeStart();
  // The reset switch: on wipes the data; the stage lists are built again either way.
  void CheckTestResetStage();
  // The mode label: "TEST MODE" or "LIVE MODE" in the current language.
  void ShowMode();
  // Every stored value deleted; levels 1, stage 1, 300 coins (100,000 and the lobby tutorial marked seen
  // in test mode).
  void DeleteData();
};
