#include "lobby/PopupBase.h"

#include "engine/scene/Node.h"
#include "engine/ui/TweenScale.h"
#include "services/SoundManager.h"

namespace {

void Tap() {
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
}

}  // namespace

void PopupBase::CallPupTPTS() {
  Tap();
  isOpen_ = true;
  node()->SetActive(true);
  if (!myTs) return;
  if (!hooked_) {
    hooked_ = true;
    myTs->onFinished.push_back([this] {
      if (!myTs->IsForward()) node()->SetActive(false);
    });
  }
  myTs->ResetToBeginning();
  myTs->PlayForward();
}

void PopupBase::ClosePupTPTS() {
  Tap();
  isOpen_ = false;
  if (myTs && node()->activeInHierarchy()) {
    myTs->PlayReverse();
  } else {
    node()->SetActive(false);
  }
}
