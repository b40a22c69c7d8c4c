#pragma once
#include "engine/scene/Component.h"

// The in-game HUD. So far only the display operations the volley controller calls; the score bar,
// results and panels come with the HUD itself.
class UIManager : public engine::Component {
 public:
  static UIManager* instance;

  bool isResult = false;  // a result panel is up
  int startShow = 0;      // turns played in this game

  void Awake() override;

  // The ball count at the launch point; 0 hides it.
  void SetBallCount(int count);
  // Shows the ball count label when the first volley is placed.
  void SetStartBall();
  // Moves the character to the launch point (x in field units).
  void SetCharPosSetting(float x);
  // Turns the aim arrow: isShow true while the aim can fire.
  void ArrowSpriteSetting(bool isShow, float rotation);
  // Moves the aim arrow to the launch point's x.
  void SetSprite(float x);
  // The touch marker at a world point; (1000, 1000) moves it out of view.
  void SetTouchSprite(engine::Vec2 worldPosition);
  // Shows or hides the touch marker.
  void SetTouchSprite_2(bool isShow);
  // Shows or hides the bottom wall object under the field.
  void BottomWallTrue(bool isShow);
  // Swaps the booster bar for the recall button during a volley.
  void ShowDownBtn(bool isShow);
  // The speed-up notice for `seconds`.
  void SetSpeedPanel(float seconds);
  // Refreshes the booster buttons.
  void BottmSetting();
  // Opens an end panel or the continue offer (kinds of the result flow).
  void Continue(int kind);
};
