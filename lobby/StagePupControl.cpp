/*
 * Draws the stage map page by page and moves its scroll content. Opening and paging both set
 * table_idx first, because the buttons and page label are worked out from it. SetIndex then fills
 * the rows from the store through SetData and places the scroll. Opening picks the current stage's
 * page, and OpenOnPage may switch to another afterwards.
 */
#include "lobby/StagePupControl.h"

#include <algorithm>
#include <string>

#include "core/ProgressStates.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "lobby/LobbyManager.h"
#include "lobby/StagePuzzleRewardPupControl.h"
#include "lobby/StageSetControl.h"
#include "services/SoundManager.h"

void StagePupControl::CallPupTPTS() {
  table_idx = PageOf(DataManager::instance->curStageIdx());
  SetIndex(1, table_idx);
  PopupBase::CallPupTPTS();
  if (LobbyManager::instance) LobbyManager::instance->curPopup = this;
  BtnSet();
  SetPage();
  if (LobbyManager::instance) LobbyManager::instance->MapStateCheck();
  ResetScroll(table_idx);
}

void StagePupControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  if (LobbyManager::instance && LobbyManager::instance->curPopup == this) LobbyManager::instance->curPopup = nullptr;
}

void StagePupControl::SetData(int idx) {
  DataManager& data = *DataManager::instance;
  const int current = data.curStageIdx();
  for (int j = 0; j < kRows; ++j) {
    // Rows are listed top first, so j = 0, the page's lowest chapter, goes to index 9.
    StageSetControl& row = *myStageSetList[static_cast<size_t>(kRows - 1 - j)];
    row.myStagePup = this;
    // This number counts from 1 while the store counts from 0. With 20 stages a chapter, page 2
    // and j = 3 give 3 + 400 / 20 + 1 = 24, stored at 23.
    row.curChapterNum = j + stageCount * idx / StageSetControl::kStages + 1;
    // A chapter the player has passed but that never opened (progress from before chapters) opens.
    const int g = kRows * idx + j;
    // At stage 45 the division gives 2, so chapters 0 and 1 count as passed. At stage 40 it also
    // gives 2, though that stage still belongs to chapter 1; the remainder test skips the repair
    // there.
    if (g < current / StageSetControl::kStages &&
        data.GetChapterStateList(g) == static_cast<int>(StageStarState::none) &&
        current % StageSetControl::kStages != 0) {
      data.SetChapterStateList(g, static_cast<int>(StageStarState::collect));
      engine::Log::Debug("chapter " + std::to_string(g + 1) + " repaired: its stages were passed");
    }
    row.myChapterState = data.GetChapterStateList(row.curChapterNum - 1);
    row.SetData();
  }
  BtnSet();
}

void StagePupControl::SetIndex(int btnNum, int idx) {
  if (!btns[static_cast<size_t>(btnNum)]->activeSelf()) btns[static_cast<size_t>(btnNum)]->SetActive(true);
  SetData(idx);
  ResetScroll(idx);
}

void StagePupControl::BtnSet() {
  btns[0]->SetActive(table_idx > 0);
  btns[1]->SetActive(table_idx < maxStagePage - 1);
  // The disabled looks mirror the buttons just set: on page 0, button 0 is hidden and 2 shown.
  btns[2]->SetActive(!btns[0]->activeSelf());
  btns[3]->SetActive(!btns[1]->activeSelf());
}

void StagePupControl::SetPage() {
  stagePage->SetText(std::to_string(table_idx + 1) + " / " + std::to_string(maxStagePage));
}

void StagePupControl::ResetScroll(int idx) {
  float amount = 1;
  if (idx == PageOf(DataManager::instance->curStageIdx())) {
    // Chapter index 0 gives 1, the bottom row, and 9 gives 0, the top row. The cast keeps the
    // fraction: index 3 gives about 0.67.
    amount = 1 - static_cast<float>(DataManager::instance->GetCurrentChapterIdx()) / 9;
  }
  SetScrollAmount(amount);
}

namespace {

// How far the rows can move: the content's height beyond the view.
float Travel(const engine::ScrollView& panel) { return std::max(0.0f, panel.ContentBounds().h - panel.ViewRect().h); }

}  // namespace

float StagePupControl::ScrollAmount() const {
  const float travel = Travel(*myPanel);
  // Rows that fit in the view have no travel, and the division below needs a nonzero one.
  if (travel <= 0) return 0;
  const engine::Rect b = myPanel->ContentBounds(), v = myPanel->ViewRect();
  // The inverse of SetScrollAmount. With a travel of 1200 and the content's top 600 above the
  // view's top, -600 / -1200 gives 0.5.
  return ((v.y + v.h) - (b.y + b.h)) / -travel;
}

void StagePupControl::SetScrollAmount(float amount) {
  const engine::Rect b = myPanel->ContentBounds(), v = myPanel->ViewRect();
  // The content's top at the view's top, then `amount` of the travel further up.
  const float shift = (v.y + v.h) - (b.y + b.h) + amount * Travel(*myPanel);
  myPanel->content->SetLocalPosition(myPanel->content->localPosition() + engine::Vec2{0, shift});
}

void StagePupControl::NextBtn() {
  if (table_idx >= maxStagePage - 1) return;
  ShowPage(0, table_idx + 1);
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
}

void StagePupControl::PrevBtn() {
  if (table_idx <= 0) return;
  ShowPage(1, table_idx - 1);
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
}

void StagePupControl::OpenOnPage(int idx) {
  CallPupTPTS();
  // An index out of range, such as -1 for none, leaves the map on the current stage's page.
  if (idx != table_idx && idx >= 0 && idx < maxStagePage) ShowPage(1, idx);
}

void StagePupControl::ShowPage(int btnNum, int idx) {
  table_idx = idx;
  SetIndex(btnNum, table_idx);
  BtnSet();
  SetPage();
}

void StagePupControl::CallHousingRewardPup(const std::string& img, int cNum) {
  // A popup already open keeps its chapter and picture.
  if (!myHousingRewardPup || myHousingRewardPup->IsOpen()) return;
  myHousingRewardPup->ChapterNum = cNum;
  myHousingRewardPup->imgName = img;
  myHousingRewardPup->CallPupTPTS();
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(19, 1);
}
