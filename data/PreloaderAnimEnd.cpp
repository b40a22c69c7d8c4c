/*
 * Ends the splash with a delayed call that re-arms itself while the start-up read is under way.
 */
#include "data/PreloaderAnimEnd.h"

#include "data/GameServiceReports.h"
#include "data/PreloadControl.h"

namespace {

constexpr engine::CallName<PreloaderAnimEnd> kAnimEnd{"AnimEnd"};

}  // namespace

void PreloaderAnimEnd::Start() {
  Invoke(kAnimEnd, kSplashSeconds, [this] { AnimEnd(); });
}

void PreloaderAnimEnd::AnimEnd() {
  GameServiceReports* services = GameServiceReports::instance;
  if (services && services->StartUpReadUnderWay() && waited < kSignInWaitSeconds) {
    // Ten waits of 0.5 bring this to 5, so the splash ends about 8 seconds after Start at the
    // latest.
    waited += kCheckSeconds;
    Invoke(kAnimEnd, kCheckSeconds, [this] { AnimEnd(); });
    return;
  }
  if (PreloadControl::instance) PreloadControl::instance->CheckLongTimeReward();
}
