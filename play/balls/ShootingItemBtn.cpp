/*
 * Runs one shop button: each frame its look and touch collider are set from the volley's money and
 * the state of play, and a tap pays, applies the upgrade and then has the shop control raise the
 * level and price. The labels are rewritten only at the start and after a tap that gets through,
 * so they must be refreshed once LevelUp is done.
 */
#include "play/balls/ShootingItemBtn.h"

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallManager.h"
#include "play/balls/ShootingItemControl.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "services/CustomUILocalize.h"
#include "services/SoundManager.h"

void ShootingItemBtn::Start() {
  level = 1;
  LabelSetting();
}

bool ShootingItemBtn::Affordable() const {
  const BallManager* volley = BallManager::instance;
  return volley && volley->money >= money;
}

// The shop sells only in play: under the continue offer, a panel or at the game's end its buttons
// look off and take no taps.
bool ShootingItemBtn::Selling() {
  const LobbyController* controller = LobbyController::instance;
  return controller && controller->uiState == UIState::InGame && !controller->isResult;
}

void ShootingItemBtn::Update() {
  const bool on = Affordable() && Selling();
  // The two looks are switched as a pair, so exactly one shows when both are set.
  if (button_obj[0]) button_obj[0]->SetActive(on);
  if (button_obj[1]) button_obj[1]->SetActive(!on);
  if (bc) bc->SetEnabled(on);
}

void ShootingItemBtn::LabelSetting() {
  const std::string priceText = "x" + UIManager::TextChange(money);
  for (size_t i : {0u, 2u}) {
    if (!labelList[i]) continue;
    CustomUILocalize& levelText = CustomUILocalize::Of(*labelList[i]);  // "LV. 3"
    levelText.key = "Common_Level";
    levelText.AddCenterData = level;
    levelText.OnLocalize();
  }
  for (size_t i : {1u, 3u}) {
    if (labelList[i]) labelList[i]->SetText(priceText);
  }
}

void ShootingItemBtn::PlayLabelTweens() {
  // Rewinding first lets a second purchase replay the effect from its start, even while the last
  // one is still running.
  for (engine::Tweener* t : {label_A, label_P}) {
    if (!t) continue;
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void ShootingItemBtn::OnClick() {
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  BallManager& volley = *BallManager::instance;
  // The collider is off while the price is out of reach; a tap that comes anyway buys nothing.
  if (!Affordable() || !Selling()) return;
  int index = 0;
  switch (item) {
    case InstanceItem::PlusBall:
      volley.GetMoney(-money);
      volley.UsePlusItem();
      index = 0;
      break;
    case InstanceItem::AttackUp:
      volley.GetMoney(-money);
      // The upgrade gets the level held before this purchase, since LevelUp runs only after the
      // switch: the first purchase passes 1.
      volley.UseAttackUp(level);
      index = 1;
      break;
    case InstanceItem::FireUp:
      // At the cap the tap ends before any payment, so money, level and price all stay as they
      // are.
      if (volley.fireTime >= BallManager::kMaxFireTime) return;
      volley.GetMoney(-money);
      volley.UseFireUp();
      index = 2;
      break;
    case InstanceItem::ProjUp:
      volley.GetMoney(-money);
      volley.UseProjSpeedUp();
      index = 3;
      break;
    default:
      LabelSetting();
      PlayLabelTweens();
      return;
  }
  // The index is the button's place in the control's `btns`. This has to follow the payment,
  // because it replaces the price that was just charged.
  itemControl->LevelUp(index);
  LabelSetting();
  PlayLabelTweens();
}
