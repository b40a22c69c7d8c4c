#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "popups/PopupBase.h"

// The short busy screen between a choice and what follows it. Opened with `time` 1 it goes again a
// second later; with any other time it stays until it is closed or the scene changes under it. Its
// closing ends the scene's wait (the lobby's isLoad).
class LoadingPupControl : public PopupBase {
 public:
  float time = 1;
  std::function<void()> closed;  // told as it closes

  LoadingPupControl() { myTypeEnum = PopupType::loading; }
  void CallPupTPTS() override;
  void ClosePupTPTS() override;

 private:
  engine::Routine DelayClose();
  engine::Scheduler::RoutineId closing_ = 0;
};
