#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Panel;
class TweenAlpha;
}  // namespace engine
class PopupBase;

// The dimmed background that the popups of the kinds that want one share in a scene. It fades in
// under the popup opened last that uses it and takes the touches meant for what lies beneath; a tap
// on it closes that popup, except where the scene keeps it: in the in-game scene only a "no video"
// popup closes this way, and in the lobby never the tutorial or the stage map.
class PopupBGClick : public engine::Component {
 public:
  PopupBase* CurPopup = nullptr;         // the popup registered with the background, or none
  engine::TweenAlpha* BackBg = nullptr;  // the background's fade (real time); without one it just shows

  // Fades in under `popup` and registers it.
  void Show(PopupBase& popup);
  // Fades out and forgets `popup` when it is the one registered.
  void Hide(PopupBase& popup);
  // A tap on the background.
  void OnClick() override;

  void OnDestroy() override;

 private:
  // Its panel and the fade's end, on first use (the background is built hidden).
  void Prepare();

  engine::Panel* panel_ = nullptr;
};
