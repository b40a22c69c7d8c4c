/*
 * Turns the start-up scene's switches and back key into calls on DataManager and the exit popup,
 * and hands over to the lobby when CheckLongTimeReward is called. The mode lives in
 * DataManager::isTestMode, which ShowMode turns into the label. A wipe by either switch goes
 * through DeleteData before CallStageData, so the stage lists are built after the stored values
 * are gone.
 */
#include "data/PreloadControl.h"

#include "data/DataManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

PreloadControl* PreloadControl::instance = nullptr;

void PreloadControl::Awake() { BindInstance(instance); }

void PreloadControl::Start() {
  const bool development = DataManager::instance && DataManager::instance->isDevelopment;
  if (testTools) testTools->SetActive(development);
  ShowMode();
}

void PreloadControl::Update() {
  // isExitOpen is only read here; the popup keeps it, so a press asks for the opposite state.
  if (world().input().BackKeyDown() && showExit) showExit(!isExitOpen);
}

void PreloadControl::CheckLongTimeReward() {
  // The splash's check and the sign-in's end may both come here: the lobby loads once.
  if (startUpEnded) return;
  startUpEnded = true;
  DataManager& data = *DataManager::instance;
  data.SceneLoad(static_cast<int>(SceneType::Lobby));
  data.LogAnalyticsEvent(AnalyticsType::new_user, 0);
}

void PreloadControl::CheckTestModeStart() {
  DataManager& data = *DataManager::instance;
  data.isTestMode = TestModeBtn->value();
  if (data.isTestMode) {
    ShowMode();
    DeleteData();
    // The stars still cached from before the wipe count towards the total.
    int total = data.TotalStarCount();
    for (int s : data.stageStarList) total += s;
    data.SetTotalStarCount(total);
  } else {
    ShowMode();
    CheckTestResetStage();
  }
  data.CallStageData();
}

void PreloadControl::ShowMode() {
  DataManager* data = DataManager::instance;
  if (!TestModeTxt || !data) return;
  TestModeTxt->SetText(data->localization.Text(data->isTestMode ? "Dev_TestModeTitle" : "Dev_LiveModeTitle"));
}

void PreloadControl::CheckTestResetStage() {
  if (ResetStageBtn->value()) DeleteData();
  DataManager::instance->CallStageData();
}

void PreloadControl::DeleteData() {
  DataManager& data = *DataManager::instance;
  data.DeleteAllStored();
  data.SetStartBall(1);
  data.SetFirePower(1);
  data.SetCurGameStage(1);
  data.SetCoin(300);
  // Reads the switch, not isTestMode, so a reset with the test switch on also gets the test
  // grants.
  if (TestModeBtn && TestModeBtn->value()) {
    data.SetLobbyTutorial(true);
    // SetCoin adds to the balance: 300 + 99700 = 100,000.
    data.SetCoin(99700);
  }
}
