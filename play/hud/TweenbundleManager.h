#pragma once
#include <vector>

#include "core/UIState.h"
#include "engine/scene/Component.h"

class LobbyTween;

// Shows and hides the in-game panels of a UI state, with the dimmed backdrop they share.
class TweenbundleManager : public engine::Component {
 public:
  std::vector<LobbyTween*> bundleObj;  // every panel of the scene
  engine::Node* backBG = nullptr;      // the shared backdrop

  void ShowBundleObject(UIState state, bool isTrue);
};
