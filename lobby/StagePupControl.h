#pragma once
#include <array>
#include <string>

#include "popups/PopupBase.h"

namespace engine {
class Label;
class Node;
class ScrollView;
}  // namespace engine
class StagePuzzleRewardPupControl;
class StageSetControl;

// The stage map: the 1,000 stages as 50 chapters of 20, ten chapters a page, five pages. A page shows
// its chapters from the lowest (the bottom row) to the highest (the top row); the map opens on the
// page of the furthest open stage, scrolled to the last chapter still being collected, and repairs
// chapters that fell behind the player's progress as it draws them.
class StagePupControl : public PopupBase {
 public:
  static constexpr int kChapters = 50;
  static constexpr int kRows = 10;
  int stageCount = 200;  // stages a page
  int maxStagePage = 5;

  std::array<StageSetControl*, kRows> myStageSetList{};  // rows in table order, top first
  engine::ScrollView* myPanel = nullptr;                 // the vertical scroll of the rows
  std::array<engine::Node*, 4> btns{};                   // 0 previous page, 1 next page, 2 and 3 their disabled looks
  engine::Label* stagePage = nullptr;
  StagePuzzleRewardPupControl* myHousingRewardPup = nullptr;
  int table_idx = 0;  // the page shown, 0-4

  StagePupControl() { myTypeEnum = PopupType::stageScroll; }

  // The page of stage `s` (1-1000).
  static int PageOf(int s) { return (s - 1) / 200; }

  void CallPupTPTS() override;
  void ClosePupTPTS() override;
  // Draws page `idx`.
  void SetData(int idx);
  void SetIndex(int btnNum, int idx);
  void BtnSet();
  void SetPage();
  // Scrolls page `idx` to its lowest chapter, or the current page to its last collecting chapter.
  void ResetScroll(int idx);
  // How far down the rows are scrolled: 0 the top row in view, 1 the bottom row.
  float ScrollAmount() const;
  void SetScrollAmount(float amount);
  void NextBtn();
  void PrevBtn();
  // Opens the map on page `idx` (0-4) rather than on the current stage's.
  void OpenOnPage(int idx);
  // A row's reward button: the reward popup for chapter `cNum` (0-based) and its piece `img`, with
  // effect sound 19. The popup takes the map's place until the reward is given.
  void CallHousingRewardPup(const std::string& img, int cNum);

 private:
  // Shows page `idx`, its page button `btnNum` made active first.
  void ShowPage(int btnNum, int idx);
};
