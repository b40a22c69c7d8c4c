/*
 * Passes the pause's opening and closing to AdsManager, then mirrors its answer onto NativeObj in
 * LateUpdate; without AdsManager the rectangle stays hidden.
 */
#include "play/hud/IngameNativeAdControl.h"

#include "engine/scene/Node.h"
#include "services/AdsManager.h"

void IngameNativeAdControl::CallNative() {
  if (AdsManager::instance) AdsManager::instance->NativeEnable(true);
  if (FakeNativeObj) FakeNativeObj->SetActive(false);
  // Applied at once, without waiting for the next LateUpdate.
  LateUpdate();
}

void IngameNativeAdControl::CloseNative() {
  if (AdsManager::instance) AdsManager::instance->NativeEnable(false);
  LateUpdate();
}

void IngameNativeAdControl::LateUpdate() {
  if (NativeObj) NativeObj->SetActive(AdsManager::instance && AdsManager::instance->NativeShown());
}
