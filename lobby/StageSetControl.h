#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine
class StageBtnControl;
class StagePupControl;

// One chapter row of the stage map: its 20 stage buttons, its title, its stars out of 60 with their
// bar, and its reward part (locked or collecting, the reward button, the completed mark) on a
// background that tells the chapter's state.
class StageSetControl : public engine::Component {
 public:
  static constexpr int kStages = 20;
  static constexpr int kStars = 60;
  static constexpr std::array<const char*, 3> bgImgArr{"Btn_Gray", "Btn_Brown", "Btn_White"};

  std::array<StageBtnControl*, kStages> StageBtnList{};
  engine::ProgressBar* myStarProgressBar = nullptr;
  engine::Label* LevelNums = nullptr;
  engine::Label* StarCountNum = nullptr;
  std::array<engine::Node*, 3> RewardBtnObjs{};  // 0 locked or collecting, 1 the reward button, 2 completed
  engine::Sprite* stageSetBG = nullptr;
  int myChapterState = -1;  // the row's copy of its chapter's state (a StageStarState)
  StagePupControl* myStagePup = nullptr;
  int curChapterNum = 1;  // 1-based
  int StageStarAllCount = 0;

  // Draws the row of chapter curChapterNum.
  void SetData();
  // The reward part; 60 stars move a collecting chapter to its reward and open the next one.
  void SetChatperData();
  // The reward button: the chapter's reward popup, while its reward waits.
  void GetRewardBtns();
};
