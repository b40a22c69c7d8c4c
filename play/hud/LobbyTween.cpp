/*
 * Plays the object's scale tween from the beginning each time it is enabled, and checks afterwards
 * that it got there.
 */
#include "play/hud/LobbyTween.h"

#include "engine/ui/Animator.h"
#include "engine/ui/TweenScale.h"

void LobbyTween::Start() {
  anim_ = GetComponent<engine::Animator>();
  isAnimTween = anim_ != nullptr;
}

void LobbyTween::OnEnable() {
  if (!ts_) ts_ = GetComponent<engine::TweenScale>();
  if (!ts_) return;
  ts_->ResetToBeginning();
  ts_->PlayForward();
  StartCoroutine(DelayTSPlay());
}

engine::Routine LobbyTween::DelayTSPlay() {
  // Real time, so the check also comes while the game is paused. A width still below 1 means the
  // tween fell short, and it is played once more.
  co_await engine::WaitForSecondsRealtime{ts_->duration + 0.05};
  if (node()->localScale().x < 1) {
    ts_->ResetToBeginning();
    ts_->PlayForward();
  }
}

void LobbyTween::SetAnimPlay(bool isTrue) {
  if (anim_) anim_->SetTrigger(isTrue ? "On" : "Off");
}
