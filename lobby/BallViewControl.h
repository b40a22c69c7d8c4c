#pragma once
#include <vector>

#include "core/ProgressStates.h"
#include "engine/scene/Component.h"

class BallSelectBtn;
class BallSkillInfoPupControl;

// The collection view: the 24 character balls in ball order, each showing whether it is for sale,
// owned, in use or on trial; a tap opens the ball's detail popup. It keeps the stored states right:
// exactly one owned ball in use while no trial runs, the ball on trial in use while one does.
class BallViewControl : public engine::Component {
 public:
  BallSkillInfoPupControl* ballSkill = nullptr;  // the detail popup
  std::vector<BallSelectBtn*> ballBtnArr;        // one per ball, in ball order

  void Start() override;

  // Draws every button from the store, giving the ball in use its state back after a trial.
  void initList();
  // The view's tab chosen: tap sound 0, and the list drawn again (the view holds every ball at once).
  void ResetScroll();
  // Walks the buttons in ball order: a trial pass (`isPre`) puts `bIdx` on trial, a buy pass
  // (`isBuy`) makes the bought `bIdx` the ball in use (owned only while a trial runs), a select pass
  // (neither) makes `bIdx` the ball in use unless a trial runs. Each button then shows its stored state.
  void ResetBallSelectBtns(int bIdx, bool isPre, bool isBuy);
  // With `isPupCall` opens the detail popup for `bId` in `myState`; otherwise only redraws its buttons.
  void BallSkillCall(int bId, ShopState myState, bool isPupCall);
  // Stores ball `i` as owned, not in use.
  void SetUnUsed(int i);
  // The trial has started: the detail popup shows the ball on trial.
  void SetCharBallPreData();
  // After the progress came from the cloud: the states made whole again and drawn.
  void SetShopCloudData();
  void ResetLocalData();
  // Button `idx` takes its stored state and draws it (a housing reward made the ball owned).
  void HousingBallBtnSet(int idx);

 private:
  void Store(int ball, ShopState state);
};
