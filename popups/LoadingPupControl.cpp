#include "popups/LoadingPupControl.h"

void LoadingPupControl::CallPupTPTS() {
  if (closing_) StopCoroutine(closing_);
  closing_ = 0;
  PopupBase::CallPupTPTS();
  if (time == 1) closing_ = StartCoroutine(DelayClose());
}

void LoadingPupControl::ClosePupTPTS() {
  if (closing_) StopCoroutine(closing_);
  closing_ = 0;
  PopupBase::ClosePupTPTS();
  if (closed) closed();
}

engine::Routine LoadingPupControl::DelayClose() {
  // Real time: the overlay also goes while the game stands still behind a result panel.
  co_await engine::WaitForSecondsRealtime{1};
  closing_ = 0;
  ClosePupTPTS();
}
