#pragma once
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "popups/PopupBase.h"

namespace engine {
class Node;
}  // namespace engine
class CustomUILocalize;

// The yes/no (or OK) popup. Its purpose `curState` (a CommonState, or in the in-game scene 0 and 5)
// decides its text, its buttons and what Yes does; the scene that opens it hands in the answers (in
// the in-game scene 0 takes the first result reward, 2 the second, 4 the gift's coins). In the lobby
// it becomes the popup the back key closes and, for the purposes asked from another popup, hands that
// one back on closing. The reward popup is one of these too, with buttons of its own (`isReward`).
class CommonPupControl : public PopupBase {
 public:
  // The in-game purpose of the plus-ball offer, which holds the game while it is open.
  static constexpr int kPlusBallOffer = 5;

  CustomUILocalize* myContentTxt = nullptr;  // the localized text; may be absent
  // The term of the localization table for each purpose (scene content).
  std::map<int, std::string> contentTerms;
  std::array<engine::Node*, 3> myBtnArr{};  // [0] yes, [1] no, [2] OK; unset ones are skipped
  int SetData = 0;                          // the purpose's two arguments, 0 when unused
  int SubData = 0;
  int curState = -1;                 // the purpose while open; -1 while closed
  bool isLobby = false;              // the lobby's popup
  bool isReward = false;             // the popup shows none of the three buttons
  PopupBase* beforePopup = nullptr;  // the lobby's current popup when this one opened
  // What Yes does for a purpose, before the popup closes.
  std::map<int, std::function<void()>> yesActions;
  // What closing does for a purpose, however it closes (the lobby's star gift is paid so).
  std::map<int, std::function<void()>> closeActions;
  // What follows a yes once the popup has closed (the scene's loading overlay); not after the
  // lobby's notices, which only close.
  std::function<void()> afterYes;
  // The purposes whose yes is answered at once, by a video or by the notice that none can be shown,
  // which afterYes (an overlay) would cover.
  std::set<int> answeredAtOnce;

  CommonPupControl() { myTypeEnum = PopupType::common; }

  // Opens with the purpose's text and buttons: OK alone for the gift and the two notices, yes and no
  // otherwise.
  void CallPupTPTS() override;
  // Closes, hands the lobby's current popup back, and forgets the purpose.
  void ClosePupTPTS() override;
  // Runs the purpose's answer, closes, and shows the loading overlay for a second.
  void YesBtnClick();
  void NoBtnClick();

 private:
  void ShowButtons(bool yesNo, bool ok);
  // The purposes asked for from another lobby popup, which is the current one again after this closes.
  bool ReturnsToBefore() const;
};
