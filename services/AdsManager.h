#pragma once
#include "engine/scene/Component.h"

// The advertising front end. No advertising network is connected yet: no banner ever loads, no
// advertisement plays, and the pause-screen advertisement has nothing to show.
class AdsManager : public engine::Component {
 public:
  static AdsManager* instance;

  bool isBannerLoad = false;  // a top banner has loaded
  bool isAdsPlay = false;     // a full-screen advertisement is playing

  void Awake() override;
  // Shows or hides the pause-screen advertisement.
  void NativeEnable(bool isShow);
};
