/*
 * Adds the open/closed report and the shared current-popup pointer to the base opening and
 * closing.
 */
#include "popups/AdsMessagePupControl.h"

void AdsMessagePupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (openChanged) openChanged(true);
  if (currentPopup) {
    beforePopup_ = *currentPopup;
    *currentPopup = this;
  }
}

void AdsMessagePupControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  if (openChanged) openChanged(false);
  // A popup that has since taken the place keeps it.
  if (currentPopup && *currentPopup == this) {
    *currentPopup = beforePopup_;
    beforePopup_ = nullptr;
  }
}
