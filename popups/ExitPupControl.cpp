/*
 * Extends the base opening and closing with the current-popup pointer and, when PreControl is set,
 * with a flag and a stopped clock. Both buttons leave through ClosePupTPTS, so that state is
 * undone either way.
 */
#include "popups/ExitPupControl.h"

#include "data/PreloadControl.h"
#include "engine/scene/World.h"
#include "services/SoundManager.h"

void ExitPupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (currentPopup) *currentPopup = this;
  if (PreControl) {
    PreControl->isExitOpen = true;
    world().clock().timeScale = 0;
  }
}

void ExitPupControl::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  if (currentPopup && *currentPopup == this) *currentPopup = nullptr;
  if (PreControl) {
    PreControl->isExitOpen = false;
    world().clock().timeScale = 1;
  }
}

void ExitPupControl::ClickYesBtn() {
  if (!IsOpen()) return;
  // Closing first sets the clock running again before the quit is requested.
  ClosePupTPTS();
  world().Quit();
}

void ExitPupControl::ClickNoBtn() {
  if (!IsOpen()) return;
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  ClosePupTPTS();
}
