#pragma once
#include <vector>

#include "engine/scene/SceneSystem.h"

class PopupBase;

// The popups open in one scene, in the order they opened. A popup that opens over others is drawn
// wholly above them: its panel goes one depth above the panel of the popup open last, and since
// touches go to what is drawn on top, it takes the touches too. Closing leaves the others as they are.
class PopupStack : public engine::SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  void Open(PopupBase& popup);
  void Close(PopupBase& popup);
  // The popup opened last of those still open, or nullptr.
  PopupBase* Top() const { return open_.empty() ? nullptr : open_.back(); }

 private:
  std::vector<PopupBase*> open_;
};
