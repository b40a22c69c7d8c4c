/*
 * Keeps one background behind the popup registered last. Show places it by panel depth and starts
 * the fade, Hide plays the fade back, and the handler added in Prepare switches the node off once
 * that has ended.
 */
#include "popups/PopupBGClick.h"

#include "core/GameMode.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TweenAlpha.h"
#include "popups/PopupBase.h"

void PopupBGClick::Prepare() {
  // A set panel_ also marks the setup as done, so the fade handler is added only once.
  if (panel_) return;
  panel_ = GetComponent<engine::Panel>();
  if (!panel_) panel_ = node()->AddComponent<engine::Panel>();
  if (BackBg) {
    BackBg->onFinished.push_back([this] {
      // The end of a fade-in must not hide the node, nor must a popup registered during the
      // fade-out lose its background.
      if (!BackBg->IsForward() && !CurPopup) node()->SetActive(false);
    });
  }
}

void PopupBGClick::OnDestroy() { CurPopup = nullptr; }

void PopupBGClick::Show(PopupBase& popup) {
  Prepare();
  CurPopup = &popup;
  // Right under the popup: the popup's panel goes up one so that the background sits between it and
  // whatever is open beneath.
  engine::Panel& above = popup.OwnPanel();
  panel_->depth = above.depth;
  // With the popup's panel at 8, the background takes 8 and the popup moves to 9.
  above.depth += 1;
  node()->SetActive(true);
  if (!BackBg) return;
  BackBg->PlayForward();
}

void PopupBGClick::Hide(PopupBase& popup) {
  // If another popup has registered since, closing the earlier one leaves the background up.
  if (CurPopup != &popup) return;
  CurPopup = nullptr;
  Prepare();
  if (BackBg && node()->activeInHierarchy()) {
    BackBg->PlayReverse();
  } else {
    node()->SetActive(false);
  }
}

void PopupBGClick::OnClick() {
  PopupBase* popup = CurPopup;
  if (!popup) return;
  const PopupType type = popup->myTypeEnum;
  switch (static_cast<SceneType>(world().ActiveSceneIndex())) {
    case SceneType::Ingame:
      if (type != PopupType::emptyRewardAd) return;
      break;
    case SceneType::Lobby:
      if (type == PopupType::tuto || type == PopupType::stageScroll) return;
      break;
    case SceneType::Preload:
      break;
  }
  popup->ClosePupTPTS();
}
