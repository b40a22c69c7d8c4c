#pragma once
#include <array>
#include <map>
#include <string>

#include "lobby/PopupBase.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The yes/no (or OK) popup of the in-game scene. Its purpose `curState` decides its text, its buttons
// and what Yes does: 0 takes the first result reward, 2 the second, 4 the gift's coins. The reward
// popup is one of these too, with buttons of its own (`isReward`).
class CommonPupControl : public PopupBase {
 public:
  engine::Label* myContentTxt = nullptr;  // may be absent
  // The text for each purpose (scene content until the texts come from the localization table).
  std::map<int, std::string> contentTexts;
  std::array<engine::Node*, 3> myBtnArr{};  // [0] yes, [1] no, [2] OK; unset ones are skipped
  int SetData = 0;                          // the purpose's two arguments, 0 when unused
  int SubData = 0;
  int curState = -1;      // the purpose while open; -1 while closed
  bool isReward = false;  // the popup shows none of the three buttons

  // Opens with the purpose's text and buttons: OK alone for the gift, yes and no otherwise.
  void CallPupTPTS() override;
  // Closes and forgets the purpose.
  void ClosePupTPTS() override;
  // Runs the purpose's answer, closes, and shows the loading overlay for a second.
  void YesBtnClick();
  void NoBtnClick();

 private:
  void ShowButtons(bool yesNo, bool ok);
};
