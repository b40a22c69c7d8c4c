#pragma once
#include <array>

#include "core/PopupTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/Tweener.h"

namespace engine {
class Panel;
class TweenPosition;
class TweenScale;
}  // namespace engine
class PopupBGClick;

// The base of every popup: opening shows the popup and plays its tweens forward (the card's slide
// and pop-in); closing plays them back and hides the popup once the card has gone. Every operation
// plays the button tap. The kinds that want it (isBackBgEmpty) open over the scene's one shared dimmed
// background, whose tap closes them. Callers open and close popups through CallPupTPTS and
// ClosePupTPTS. Each popup draws in a panel of its own, and one that opens over another is drawn and
// touched above it (PopupStack).
class PopupBase : public engine::Component {
 public:
  PopupType myTypeEnum = PopupType::none;
  engine::TweenPosition* myTp = nullptr;  // the card's slide in (real time); may be absent
  engine::TweenScale* myTs = nullptr;     // the card's pop-in (real time); without one the popup just appears
  // The scale tween's curve when opening (0) and closing (1).
  std::array<engine::Tweener::Curve, 2> TPAnimaCurves{engine::Tweener::Curve::BackOut, engine::Tweener::Curve::BackOut};
  PopupBGClick* BGClick = nullptr;  // the scene's shared dimmed background, when it has one
  // The scene's current popup, the one its back key closes (the lobby's), for the popups that take
  // that place while open; set by the scene that has one.
  PopupBase** currentPopup = nullptr;

  // Whether popups of `type` open over the shared dimmed background.
  static bool isBackBgEmpty(PopupType type);
  bool isBackBgEmpty() const { return isBackBgEmpty(myTypeEnum); }

  // The slide alone.
  virtual void CallPup();
  virtual void ClosePup();
  // The slide and the pop-in: how every caller opens and closes a popup.
  virtual void CallPupTPTS();
  virtual void ClosePupTPTS();
  // The pop-in alone; the shared background stays as it is.
  virtual void CallPupTS();
  virtual void ClosePupTS();
  // Open from its opening until its closing (also while the card still shrinks away).
  bool IsOpen() const { return isOpen_; }

  void OnDestroy() override;

  // The popup's own panel: the one on its node, or one made there on first use with the depth of the
  // panel it was drawn in before.
  engine::Panel& OwnPanel();
  // Its panel's depth when no other popup is open under it.
  int BaseDepth();

 private:
  enum class Tweens { Slide, SlideAndPop, Pop };
  void Open(Tweens tweens);
  void Close(Tweens tweens);
  // The tween that hides the popup when it has played back: the pop-in, else the slide.
  engine::Tweener* LastTween(Tweens tweens) const;

  engine::Panel* panel_ = nullptr;
  int baseDepth_ = 0;
  bool isOpen_ = false;
  engine::Tweener* hooked_ = nullptr;  // the tween whose end hides the popup after a close
};
