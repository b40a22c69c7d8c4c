#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/UIState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

class AdsMessagePupControl;
class CommonPupControl;
class ShootingEditControl;
class LobbyLabel;
class LobbySprite;
class TweenbundleManager;

// The in-game scene's controller (the lobby has its own): owns the UI state and the stack of states
// under it, opens and closes every panel, starts the game when the scene opens, and turns the back
// key and the application's return from the background into state changes.
class LobbyController : public engine::Component {
 public:
  static LobbyController* instance;

  // The delayed start and the time during which the pause cannot open (game time, seconds).
  static constexpr double kLateStartDelay = 0.1;
  static constexpr double kPauseLockSeconds = 1.3;
  // Where the ball catcher sits under the tallest board (21 rows), local units.
  static constexpr float kTallBoardCatcherY = -430;

  std::vector<LobbyLabel*> lobbyLabel;
  std::vector<LobbySprite*> lobbySprite;
  UIState uiState = UIState::InGame;
  std::vector<UIState> addState;  // the states under the current one, oldest first
  TweenbundleManager* tweens_ = nullptr;
  engine::Node* fakeBannerObj = nullptr;  // our own banner where a banner advertisement would be
  bool isStartIngame = false;
  // The boards of 9, 15 and 21 slots a row: templates, and the one the game plays on once built
  // (under boardParent) when the game starts; the others are never built.
  std::array<engine::Template, 3> brickBoards;
  engine::Node* boardParent = nullptr;
  std::array<engine::Node*, 3> brickManagers{};
  engine::Node* bottomWallTransform = nullptr;  // the ball catcher
  // The common popups: [0] the in-game one (the gift), [1] the reward popup, [2] the plus-ball offer
  // (unset until the booster bar brings it). The back key answers the one opened last (noticeNum).
  std::array<CommonPupControl*, 3> noticePup{};
  AdsMessagePupControl* adsPup = nullptr;  // "no video right now"
  ShootingEditControl* editPup = nullptr;  // the shooting mode's tuning popup (test mode)
  engine::Node* controlsPage = nullptr;    // the pause panel's page of the controls; the back key closes it first
  bool adsPupOn = false;
  bool isSave = false;
  bool isResult = false;
  int noticeNum = 0;
  float timer = 0;  // game seconds in play since the last shooting-pace step
  float tweenTime = 5;
  bool editMode = false;
  float saveTimeScale = 1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;

  // Opens (isBool) or closes the panel state `state`.
  void SetTween(UIState state, bool isBool);
  // Closes the current state.
  void SetBack();
  // Play starts: aiming and volleys are accepted.
  void StartGame();
  void SetLabel(UIState state, const std::string& text, bool isShow);
  void SetSprite(UIState state, const std::string& str, bool isShow);
  UIState getGameState() const { return uiState; }
  // Sets the state without touching the stack or the panels.
  void SetPup(UIState ui) { uiState = ui; }
  // Quits the application.
  void SetExit();
  // The back key (and the pad's Start on the pause panel): closes or answers what is open, or pauses.
  void BackKey();

  // Whether the stage file keeps its boss marker in this game: only every tenth stage of the stage mode.
  static bool KeepsBossMarker(GameMode mode, int stage);

 private:
  void LateStart();
  void PauseNotWorking() { isStartIngame = true; }
  // Activates the board of the mode (and for stages, of the stage file's row count).
  void SetBoard();
  // Builds board `index` (0, 1 or 2) from its template.
  void ActivateBoard(int index);
  bool Opened(UIState state) const;
};
