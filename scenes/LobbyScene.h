#pragma once
#include "core/GameMode.h"
#include "core/LobbyState.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine
struct FirstGame;

// The lobby scene: our banner strip, the top bar with coins, the coin video's button and stars, the
// five main views side by side in one horizontal scroll view with their tab buttons, and the lobby's
// popups (exit, common, no video, the stage map and its chapter reward, loading). The
// home view's "Play" button plays the mode last played (the stage mode at the first start); the mode
// view starts each mode, and opens the stage map. Back from a stage game picked on the map, the map
// opens again. A game that cannot start (a stage file missing from a damaged build) is
// named on the screen.
class LobbyScene : public engine::Component {
 public:
  // Paths under the scene's root: the home view's Play button, the tab buttons, the mode buttons.
  static constexpr const char* kStartButton = "Lobby/Views/Content/Home/Start";
  static constexpr const char* kTabs = "Lobby/Tabs";
  static constexpr const char* kModeView = "Lobby/Views/Content/Mode";
  static constexpr const char* kMapButton = "Lobby/Views/Content/Home/Map";
  static constexpr const char* kDailyButton = "Lobby/Views/Content/Home/Daily";
  static constexpr const char* kDailyPopup = "Lobby/Popups/DailyReward";
  static constexpr const char* kDailyNotice = "Lobby/Popups/DailyNotice";
  static constexpr const char* kGachaPanel = "Lobby/Popups/Gacha";
  static constexpr const char* kGachaDoor = "Lobby/Views/Content/Shop/Gacha/Open";
  // The stage mode's map button on the mode view.
  static constexpr const char* kModeMapButton = "Lobby/Views/Content/Mode/Stage/Map";

  // `request`, when given, is applied to the first game and then cleared.
  static void Build(engine::Scene& scene, FirstGame* request = nullptr);
  // The path of the tab button of `view`, and of the mode view's button of `mode`.
  static std::string TabPath(LobbyState view);
  static std::string ModeButtonPath(GameMode mode);
  void Start() override;
  // The Play button: the game of the mode shown.
  void ClickStart();

 private:
  // The mode the Play button plays: the stored one, a boss stage being a stage of the stage mode.
  GameMode ModeToPlay() const;

  FirstGame* request_ = nullptr;
  engine::Label* mode_ = nullptr;
};
