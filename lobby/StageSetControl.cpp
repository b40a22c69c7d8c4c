/*
 * Fills one chapter row from the saved progress and moves the chapter on when its stars are
 * complete. SetData sums the stars first, because SetChatperData judges the chapter by that sum.
 * Both rely on curChapterNum and myChapterState being set beforehand: neither reads this chapter's
 * state from DataManager.
 */
#include "lobby/StageSetControl.h"

#include "core/ProgressStates.h"
#include "core/ServiceTypes.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "lobby/StageBtnControl.h"
#include "lobby/StagePupControl.h"
#include "lobby/StagePuzzleRewardPupControl.h"
#include "services/CustomUILocalize.h"

namespace {
constexpr int kNone = static_cast<int>(StageStarState::none);
constexpr int kCollect = static_cast<int>(StageStarState::collect);
constexpr int kGetReward = static_cast<int>(StageStarState::getreward);
constexpr int kComplete = static_cast<int>(StageStarState::complete);
}  // namespace

void StageSetControl::SetData() {
  DataManager& data = *DataManager::instance;
  StageStarAllCount = 0;
  // Stage numbers are 1-based and run on across chapters: chapter 2 gives 20 * 1 + 1 = 21, so its
  // row covers 21 to 40. The saved lists are read at s - 1.
  const int first = kStages * (curChapterNum - 1) + 1;
  for (int k = kStages - 1; k >= 0; --k) {
    const int s = first + k;
    const int starNum = data.GetStageStarList(s - 1);
    StageStarAllCount += starNum;
    StageBtnList[static_cast<size_t>(k)]->SetState(s == 1 || data.GetStageClearList(s - 1), s, starNum);
  }
  SetChatperData();
  // "STAGE 21-40": the word in the current language, the numbers in plain digits.
  CustomUILocalize& title = CustomUILocalize::Of(*LevelNums);
  title.key = "Map_Stage";
  title.AddDataStr = std::to_string(first) + "-" + std::to_string(first + kStages - 1);
  title.OnLocalize();
  // The cast keeps the fraction: 45 stars give 0.75, where integer division would give 0.
  myStarProgressBar->SetValue(static_cast<float>(StageStarAllCount) / kStars);
  StarCountNum->SetText(std::to_string(StageStarAllCount) + " / " + std::to_string(kStars));
}

void StageSetControl::SetChatperData() {
  DataManager& data = *DataManager::instance;
  for (engine::Node* obj : RewardBtnObjs) obj->SetActive(false);
  if (myChapterState == kCollect && StageStarAllCount == kStars) {
    data.SetChapterStateList(curChapterNum - 1, kGetReward);
    // As the saved list is 0-based, curChapterNum is the next chapter's index. The last chapter
    // has none, and a chapter already past kNone keeps its state.
    if (curChapterNum < StagePupControl::kChapters && data.GetChapterStateList(curChapterNum) == kNone) {
      data.SetChapterStateList(curChapterNum, kCollect);
      engine::Log::Debug("chapter " + std::to_string(curChapterNum + 1) + " opened by 60 stars");
    }
    // The row's copy follows the saved state, so the switch below shows the reward button in this
    // same call.
    myChapterState = kGetReward;
  }
  size_t shown = 0;
  const char* background = bgImgArr[0];
  switch (myChapterState) {
    case kNone:
      break;
    case kCollect:
      background = bgImgArr[1];
      break;
    case kGetReward:
      shown = 1;
      background = bgImgArr[2];
      break;
    case kComplete:
      shown = 2;
      background = bgImgArr[2];
      break;
    default:
      if (myChapterState >= 0 && myChapterState < 3) shown = static_cast<size_t>(myChapterState);
      break;
  }
  RewardBtnObjs[shown]->SetActive(true);
  stageSetBG->spriteName = background;
}

// Does nothing without a map popup. The popup takes the 0-based chapter, hence the - 1.
void StageSetControl::GetRewardBtns() {
  if (!myStagePup || myChapterState != kGetReward) return;
  myStagePup->CallHousingRewardPup(StagePuzzleRewardPupControl::PieceName(curChapterNum - 1), curChapterNum - 1);
}
