#pragma once
#include <string>

#include "popups/PopupBase.h"

namespace engine {
class Animator;
class Label;
class Sprite;
}  // namespace engine
class StagePupControl;

// The chapter reward: it takes the map's place while its short animation shows the chapter's housing
// piece, and refuses to close until the animation has ended. Closing gives the reward: the chapter is
// complete, the next one opens, the piece's housing set gains it; then the map opens again.
class StagePuzzleRewardPupControl : public PopupBase {
 public:
  // The animator's trigger that plays the reward, and the state it plays.
  static constexpr const char* kStartTrigger = "Start";

  engine::Animator* myAni = nullptr;
  engine::Sprite* myImg = nullptr;      // the piece
  engine::Label* myPieceTxt = nullptr;  // which piece of which set; may be absent
  StagePupControl* myStage = nullptr;
  std::string imgName;  // the piece's sprite name (its housing set and its place in it)
  int ChapterNum = 0;   // 0-based
  bool isAniPlay = false;

  StagePuzzleRewardPupControl() { myTypeEnum = PopupType::stageReward; }

  // The sprite name of the housing piece of chapter `chapter` (0-based): "Housing02_Icon_07".
  static std::string PieceName(int chapter);

  void CallPupTPTS() override;
  // Refused while the animation plays; otherwise gives the reward and opens the map again.
  void ClosePupTPTS() override;
};
