/*
 * Runs a popup's opening and closing. Each plays the tap, sets the open flag, tells the scene's
 * PopupStack and starts the scale tween. Hiding after a tweened close is left to the tween's end
 * callback.
 */
#include "lobby/PopupBase.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TweenScale.h"
#include "lobby/PopupStack.h"
#include "services/SoundManager.h"

namespace {

void Tap() {
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
}

}  // namespace

engine::Panel& PopupBase::OwnPanel() {
  if (panel_) return *panel_;
  panel_ = GetComponent<engine::Panel>();
  if (!panel_) {
    const engine::Panel* outer = node()->GetComponentInParent<engine::Panel>();
    panel_ = node()->AddComponent<engine::Panel>();
    panel_->depth = outer ? outer->depth : 0;
  }
  // Recorded once, so a later change of the panel's depth does not alter what BaseDepth returns.
  baseDepth_ = panel_->depth;
  return *panel_;
}

int PopupBase::BaseDepth() {
  OwnPanel();
  return baseDepth_;
}

void PopupBase::OnDestroy() {
  if (PopupStack* stack = scene().FindSystem<PopupStack>()) stack->Close(*this);
}

void PopupBase::CallPupTPTS() {
  Tap();
  isOpen_ = true;
  scene().GetSystem<PopupStack>().Open(*this);
  node()->SetActive(true);
  if (!myTs) return;
  if (!hooked_) {
    hooked_ = true;
    myTs->onFinished.push_back([this] {
      // The tween also finishes after opening, so only a reverse run may hide the node.
      if (!myTs->IsForward()) node()->SetActive(false);
    });
  }
  myTs->ResetToBeginning();
  myTs->PlayForward();
}

void PopupBase::ClosePupTPTS() {
  Tap();
  isOpen_ = false;
  scene().GetSystem<PopupStack>().Close(*this);
  if (myTs && node()->activeInHierarchy()) {
    myTs->PlayReverse();
  } else {
    node()->SetActive(false);
  }
}
