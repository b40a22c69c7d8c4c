/*
 * Pages through the housing sets and keeps their pages in step with the stored values. Start and
 * Page both choose idx first, then redraw through initData, set the buttons and let StateCheck
 * start a waiting completion. NewSignCheck looks at all pages, not just the one shown.
 */
#include "lobby/PuzzleSetItemControl.h"

#include "core/LobbyState.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "lobby/HousingSetControl.h"
#include "lobby/LobbyManager.h"
#include "services/SoundManager.h"

void PuzzleSetItemControl::Start() {
  idx = LastOpenSet();
  initData();
  BtnSet();
  StateCheck();
  NewSignCheck();
  HousingSetControl::housingCount = static_cast<int>(HousingList.size());
}

int PuzzleSetItemControl::LastOpenSet() const {
  int last = 0;
  for (size_t a = 0; a < HousingList.size(); ++a) {
    // The last match wins and gaps do not stop the search: stored values 10, -1, 0 give 2.
    if (DataManager::instance->GetHousingStateList(static_cast<int>(a)) >= 0) last = static_cast<int>(a);
  }
  return last;
}

void PuzzleSetItemControl::initData() {
  for (size_t a = 0; a < HousingList.size(); ++a) {
    HousingSetControl* page = HousingList[a];
    page->node()->SetActive(false);
    page->myHousingIdx = static_cast<int>(a);
    page->hIdx = DataManager::instance->GetHousingStateList(static_cast<int>(a));
    page->SetData();
    BtnSet();
  }
  // Every page was hidden in the loop, so exactly the page of idx ends up active.
  if (!HousingList.empty()) HousingList[static_cast<size_t>(idx)]->node()->SetActive(true);
}

void PuzzleSetItemControl::BtnSet() {
  // With three sets, idx 0 shows only next, 1 shows both and 2 only previous.
  if (btns[1]) btns[1]->SetActive(idx < static_cast<int>(HousingList.size()) - 1);
  if (btns[0]) btns[0]->SetActive(idx > 0);
}

void PuzzleSetItemControl::StateCheck() {
  state = HousingList[static_cast<size_t>(idx)]->state;
  LobbyManager* lobby = LobbyManager::instance;
  if (state == HousingState::getreward && lobby && lobby->state == LobbyState::Housing) lobby->OpenHousing(idx);
}

void PuzzleSetItemControl::NewSignCheck() {
  rewardCount = 0;
  for (const HousingSetControl* page : HousingList) {
    if (page->state == HousingState::getreward) ++rewardCount;
  }
  if (LobbyManager::instance) LobbyManager::instance->SetHousingNewSign(rewardCount > 0);
}

void PuzzleSetItemControl::Page(int step) {
  const int next = idx + step;
  // A step past either end changes nothing and plays no tap.
  if (next < 0 || next >= static_cast<int>(HousingList.size())) return;
  idx = next;
  initData();
  BtnSet();
  StateCheck();
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
}

void PuzzleSetItemControl::ClickPrev() { Page(-1); }
void PuzzleSetItemControl::ClickNext() { Page(1); }
