#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Panel;
class TweenScale;
}  // namespace engine

// The base of every popup: opening shows the popup and pops its card in with the scale tween; closing
// plays the tween back and hides the popup once it has shrunk. Both play the button tap. Callers open
// and close popups through CallPupTPTS and ClosePupTPTS only. Each popup draws in a panel of its own,
// and one that opens over another is drawn and touched above it (PopupStack).
class PopupBase : public engine::Component {
 public:
  engine::TweenScale* myTs = nullptr;  // the card's pop-in (real time); without one the popup just appears

  virtual void CallPupTPTS();
  virtual void ClosePupTPTS();
  // Open from CallPupTPTS until ClosePupTPTS (also while the card still shrinks away).
  bool IsOpen() const { return isOpen_; }

  void OnDestroy() override;

  // The popup's own panel: the one on its node, or one made there on first use with the depth of the
  // panel it was drawn in before.
  engine::Panel& OwnPanel();
  // Its panel's depth when no other popup is open under it.
  int BaseDepth();

 private:
  engine::Panel* panel_ = nullptr;
  int baseDepth_ = 0;
  bool isOpen_ = false;
  bool hooked_ = false;  // the tween's end hides the popup after a close
};
