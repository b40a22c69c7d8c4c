/*
 * Routes the open and close methods through Open and Close, with a Tweens value choosing whether
 * the slide, the pop-in or both play. Opening registers with the stack, shows the node, brings in
 * the background and starts the tweens from their beginning. Closing plays them back, and a
 * handler on the deciding tween hides the node at the end.
 */
#include "popups/PopupBase.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "popups/PopupBGClick.h"
#include "popups/PopupStack.h"
#include "services/SoundManager.h"

namespace {

void Tap() {
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
}

}  // namespace

bool PopupBase::isBackBgEmpty(PopupType type) {
  switch (type) {
    case PopupType::none:
    case PopupType::exit:
    case PopupType::ballSkillInfo:
    case PopupType::stageScroll:
    case PopupType::lobbyMenu:
    case PopupType::moreGame:
    case PopupType::housing:
    case PopupType::stageSetting:
    case PopupType::housingInfo:
    case PopupType::ShootingEdit:
      return true;
    default:
      return false;
  }
}

engine::Panel& PopupBase::OwnPanel() {
  if (panel_) return *panel_;
  panel_ = GetComponent<engine::Panel>();
  if (!panel_) {
    // Searched before the new panel is added, so that the result can't be the new panel itself.
    const engine::Panel* outer = node()->GetComponentInParent<engine::Panel>();
    panel_ = node()->AddComponent<engine::Panel>();
    panel_->depth = outer ? outer->depth : 0;
  }
  // Recorded once, before the stack or the background raises the panel. Each opening starts again
  // from this value, so depths don't creep up with repeated use.
  baseDepth_ = panel_->depth;
  return *panel_;
}

int PopupBase::BaseDepth() {
  OwnPanel();
  return baseDepth_;
}

void PopupBase::OnDestroy() {
  // The stack holds plain pointers, so a destroyed popup has to be taken out of it.
  if (PopupStack* stack = scene().FindSystem<PopupStack>()) stack->Close(*this);
}

void PopupBase::CallPup() { Open(Tweens::Slide); }
void PopupBase::ClosePup() { Close(Tweens::Slide); }
void PopupBase::CallPupTPTS() { Open(Tweens::SlideAndPop); }
void PopupBase::ClosePupTPTS() { Close(Tweens::SlideAndPop); }
void PopupBase::CallPupTS() { Open(Tweens::Pop); }
void PopupBase::ClosePupTS() { Close(Tweens::Pop); }

engine::Tweener* PopupBase::LastTween(Tweens tweens) const {
  if (tweens != Tweens::Slide && myTs) return myTs;
  if (tweens != Tweens::Pop && myTp) return myTp;
  return nullptr;
}

void PopupBase::Open(Tweens tweens) {
  Tap();
  isOpen_ = true;
  // Must come before the background's Show, which reads the panel depth set here and raises it by
  // one.
  scene().GetSystem<PopupStack>().Open(*this);
  node()->SetActive(true);
  if (tweens != Tweens::Pop && BGClick && isBackBgEmpty()) BGClick->Show(*this);
  if (tweens != Tweens::Slide && myTs) {
    myTs->curve = TPAnimaCurves[0];
    myTs->ResetToBeginning();
    myTs->PlayForward();
  }
  if (tweens != Tweens::Pop && myTp) {
    myTp->ResetToBeginning();
    myTp->PlayForward();
  }
  engine::Tweener* last = LastTween(tweens);
  // Reopening with the same deciding tween adds no second handler.
  if (!last || hooked_ == last) return;
  hooked_ = last;
  last->onFinished.push_back([this, last] {
    // Hides only if this tween is still the deciding one, it ran backwards, and the popup wasn't
    // reopened while shrinking away.
    if (hooked_ == last && !last->IsForward() && !isOpen_) node()->SetActive(false);
  });
}

void PopupBase::Close(Tweens tweens) {
  Tap();
  // Cleared before the tweens play back, since the handler hides the node only when this is false.
  isOpen_ = false;
  scene().GetSystem<PopupStack>().Close(*this);
  if (tweens != Tweens::Pop && BGClick && isBackBgEmpty()) BGClick->Hide(*this);
  engine::Tweener* last = LastTween(tweens);
  // With no tween to finish, or with the node already inactive, it is switched off directly.
  if (!last || !node()->activeInHierarchy()) {
    node()->SetActive(false);
    return;
  }
  if (tweens != Tweens::Slide && myTs) {
    myTs->curve = TPAnimaCurves[1];
    myTs->PlayReverse();
  }
  if (tweens != Tweens::Pop && myTp) myTp->PlayReverse();
}
