#include "play/hud/UIManager.h"

// Until the HUD is built these operations change nothing on screen.
UIManager* UIManager::instance = nullptr;

void UIManager::Awake() { BindInstance(instance); }
void UIManager::SetBallCount(int) {}
void UIManager::SetStartBall() {}
void UIManager::SetCharPosSetting(float) {}
void UIManager::ArrowSpriteSetting(bool, float) {}
void UIManager::SetSprite(float) {}
void UIManager::SetTouchSprite(engine::Vec2) {}
void UIManager::SetTouchSprite_2(bool) {}
void UIManager::BottomWallTrue(bool) {}
void UIManager::ShowDownBtn(bool) {}
void UIManager::SetSpeedPanel(float) {}
void UIManager::BottmSetting() {}
void UIManager::Continue(int) {}
