#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class LobbyManager;

// The lobby's daily reward popup (six slots, claim and video buttons, the countdown to midnight) and
// its notice popup, with the pictures and counts of the cycle's six steps.
class DailyRewardPopup {
 public:
  // Paths under the popup's root (LobbyScene::kDailyPopup) and the notice's (kDailyNotice).
  static constexpr const char* kClaim = "Card/Claim";
  static constexpr const char* kVideo = "Card/Video";
  static constexpr const char* kClose = "Card/Close";
  static constexpr const char* kNoticeOk = "Card/OK";

  // Both popups under `layer`, known to `manager`.
  static void Build(engine::Scene& scene, engine::Node* layer, LobbyManager* manager);
};
