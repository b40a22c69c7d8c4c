/*
 * Celebrates a chapter's puzzle piece and books it on closing. It takes the stage map's place:
 * opening closes the map, and closing opens it again once the store and the lobby's signs are up
 * to date.
 */
#include "lobby/StagePuzzleRewardPupControl.h"

#include <cstdio>

#include "core/ProgressStates.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "lobby/LobbyManager.h"
#include "lobby/PuzzleSetItemControl.h"
#include "lobby/StagePupControl.h"
#include "services/CustomUILocalize.h"

std::string StagePuzzleRewardPupControl::PieceName(int chapter) {
  char name[32];
  // Chapter 23 gives Housing02_Icon_03, both numbers counted from 0.
  std::snprintf(name, sizeof name, "Housing%02d_Icon_%02d", chapter / 10, chapter % 10);
  return name;
}

void StagePuzzleRewardPupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  isAniPlay = true;
  if (myStage) myStage->ClosePupTPTS();
  myAni->SetTrigger(kStartTrigger);
  myImg->node()->SetActive(true);
  if (myPieceTxt) {
    CustomUILocalize& piece = CustomUILocalize::Of(*myPieceTxt);
    piece.key = "Map_Piece";
    piece.isDouble = true;
    // The text counts from 1: chapter 23 reads as set 3, piece 4.
    piece.AddCenterData = ChapterNum / 10 + 1;
    piece.AddDataInt = ChapterNum % 10 + 1;
    piece.OnLocalize();
  }
  if (LobbyManager::instance) LobbyManager::instance->curPopup = this;
}

void StagePuzzleRewardPupControl::ClosePupTPTS() {
  if (isAniPlay || !IsOpen()) return;
  DataManager& data = *DataManager::instance;
  // The chapter leaves this state here, so closing the popup again for the same chapter adds no
  // second piece.
  if (data.GetChapterStateList(ChapterNum) == static_cast<int>(StageStarState::getreward)) {
    data.SetChapterStateList(ChapterNum, static_cast<int>(StageStarState::complete));
    const int next = ChapterNum + 1;
    if (next < StagePupControl::kChapters && data.GetChapterStateList(next) == static_cast<int>(StageStarState::none)) {
      data.SetChapterStateList(next, static_cast<int>(StageStarState::collect));
    }
    const int set = ChapterNum / 10;
    const int pieces = data.GetHousingStateList(set);
    // A negative value marks a set not yet opened, so its first piece makes it 1 rather than 0; 4
    // becomes 5.
    data.SetHousingStateList(set, pieces < 0 ? 1 : pieces + 1);
  }
  if (LobbyManager* lobby = LobbyManager::instance) {
    if (lobby->housingList) lobby->housingList->initData();
    lobby->HousingCheck();
    lobby->MapStateCheck();
    lobby->DailyStateCheck();
  }
  PopupBase::ClosePupTPTS();
  if (LobbyManager::instance && LobbyManager::instance->curPopup == this) LobbyManager::instance->curPopup = nullptr;
  // Comes last, since opening the map redraws its rows from the chapter states written above and
  // makes it the lobby's current popup.
  if (myStage) myStage->CallPupTPTS();
}
