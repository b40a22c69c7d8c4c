#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/BlockTypes.h"
#include "core/UIState.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class BallManager;
class BallMove;
class ShootingItemBtn;

// The autoplay bot: plays like a person, through the pointer: from the splash it waits for the lobby,
// starts the game there (the hundred-ball and endless modes from their buttons on the mode view, which
// it opens with its tab; the stage mode by picking the stored stage on the stage map, which it opens
// from the home view), and plays the in-game scene. Each turn it waits
// until the volley can be aimed, presses the field, drags to an aim point drawn from a seeded random
// stream of its own (a little past the +-80 degree limit at times), releases there and waits until every
// ball is back (after kRecallSeconds it presses the recall button). After every physics step it checks that no ball has
// left the field. Asked for whole games, it plays each to its end, records it and leaves the end panel
// through its Lobby button for the next one; a stage-start tutorial page it closes with the back key. It lives in the
// lasting scene so that it goes on through the scene changes.
class AutoPlayer : public engine::Component {
 public:
  // A volley still in flight after this much game time (a ball caught bouncing among bumpers) is
  // called back with the recall button, as a person would.
  static constexpr double kRecallSeconds = 30;
  // A volley that has not ended after this much game time is stuck; the bot gives up.
  static constexpr double kStuckSeconds = 120;

  // `turnsWanted` volleys of one game, or with `gamesWanted` > 0 that many whole games; `aimSeed` seeds
  // the bot's aims. They are drawn apart from the game's random source, so that the game's draws are
  // the same whether the bot plays or a replay of its game gives the same input.
  // With `useBoosters` it also takes a continue when it can pay for one and now and then presses a
  // booster it has in stock (from a random stream of its own, so that its aims stay the same).
  explicit AutoPlayer(int turnsWanted, int gamesWanted = 0, uint64_t aimSeed = 1, bool useBoosters = true)
      : turnsWanted_(turnsWanted),
        gamesWanted_(gamesWanted),
        aimDraws_(aimSeed),
        useBoosters_(useBoosters),
        boosterDraws_(aimSeed ^ 0x5bd1e995u) {}

  // Aims each volley where tracing it through the field does the most good (see SkilledAim) rather
  // than at random.
  bool skilled = false;
  // Takes the free continue of the day for a video when one can be shown, and watches it to the end;
  // the summary then tells what the videos paid.
  bool watchAds = false;
  // The skilled bot's hand is steady, not exact: its aim lands up to this many degrees either side of
  // the angle it chose, drawn from its seeded stream, so that its tries at one stage differ as a
  // person's do.
  static constexpr float kSkilledTremor = 1.0f;

  int turns = 0;          // volleys fired
  int balls = 0;          // balls fired over all volleys
  int volleys_ended = 0;  // volleys whose balls all came back
  int escaped = 0;        // balls that were ever outside the field (or not a number)
  int recalls = 0;        // volleys called back with the recall button
  int lobby_visits = 0;   // times the lobby came up
  int continues = 0;      // continues taken
  int boosters_used = 0;  // booster buttons pressed
  // Watching the field's rules: turns in which a dynamite went off; volleys fired after a blast at a
  // stage field holding no brick that has not stepped down since (a turn that waited for a shot);
  // fixed blocks and bumpers found a row deeper than at the volley before (one that sank instead of
  // keeping its height).
  int dynamite_blasts = 0;
  int waits_after_blast = 0;
  int lock_blocks_sunk = 0;
  // Game time the bot has played, counted in physics steps.
  double played_seconds = 0;
  double longest_volley_seconds = 0;  // game time from the release to the last ball back
  bool stuck = false;
  bool game_over = false;  // the (last) game ended
  // Per finished game: turns, score, continues and boosters used; a stage game its stage, result (cleared/failed) and
  // stars; another its best score and result (lost, or ended for a hundred-ball game); the result panel shown
  // (ResultSuc, ResultFailed, BestScore); the balls escaped.
  nlohmann::ordered_json games = nlohmann::ordered_json::array();

  // All turns or games played, or the bot cannot go on (stuck, or game over when playing turns).
  bool Done() const;
  nlohmann::ordered_json Summary() const;
  // What the videos of this run paid: how many were watched, the coins, and the rewards by purpose.
  static nlohmann::ordered_json AdsSummary();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  enum class Step { WaitReady, Press, Drag, Release, Flying, Recall, TapUp };
  bool ReadyToAim() const;
  // Real seconds after which the back key is pressed again when a result panel is still up.
  static constexpr double kBackAgainSeconds = 1;
  void BeginGame();
  // Records the game that ended on `panel` and asks for the next one.
  void EndGame(UIState panel);
  void LeavePanel();
  // One function per step of the bot's frame.
  void AwaitNextGame();
  void PressLobbyStart();
  // What the bot taps next in the lobby to start the stored mode; nullptr while the views still move.
  const engine::Node* LobbyTarget() const;
  const engine::Node* StageTarget() const;
  float MapRowsShortBy(const engine::Node* button) const;
  void DragMapRows();
  // The Lobby button of the result panel shown, if any.
  const engine::Node* ResultLobbyButton() const;
  bool GameEnded(const BallManager& manager);
  void CloseTutorialPage();
  void AwaitReady();
  void DragToAim();
  void ReleaseAim();
  void CountVolley(const BallManager& manager);
  void FollowVolley(const BallManager& manager);
  void ReleaseRecall();
  engine::Vec2 ChooseAim();
  // The bot's own moves with the boosters and the continue; each presses a button and says so.
  bool TakeContinue();
  // An offer that opened under the finger: the bot says no with the back key, as a player would.
  bool DeclineOffer();
  bool UseBooster();
  bool UndoVolley(const BallManager& manager);
  // A tap on `button`: the finger goes down now and comes up on the next frame, then `after` goes on.
  void TapButton(const engine::Node* button, Step after);
  void ReleaseTap();
  // A draw in [0, 1) from the booster stream.
  double DrawBooster();
  // An aim angle in degrees from straight up, in [-85, 85].
  float DrawAimAngle();
  // The skilled aim's miss in degrees, in [-kSkilledTremor, kSkilledTremor].
  float DrawTremor();
  engine::Routine WatchField();
  // The shooting mode: the bot holds a finger on the field and sweeps it from side to side, turns
  // the tutorial's pages, and buys the cheapest upgrade it can pay whenever it can pay one. Its
  // summary per game: the money earned and left, the upgrades bought, the fastest fire rate reached.
  void PlayShooting();
  void ShootingHold();
  // The upgrade button to tap now, or nullptr.
  const ShootingItemBtn* ShootingPick() const;
  void AddShootingSummary(nlohmann::ordered_json& game) const;

  int turnsWanted_;
  int gamesWanted_;
  uint64_t aimDraws_;         // the state of the bot's own random stream
  bool betweenGames_ = true;  // no game is being played: the first is on its way, or the last has ended
  bool leavingGame_ = false;  // the back key was taken on the end panel; its scene is still up
  double lobbySince_ = -1;    // real time from which the lobby's start button may be pressed
  bool startHeld_ = false;    // the finger is down on a lobby button
  bool tabHeld_ = false;      // ... and that button is a tab, not a game's start
  bool inLobby_ = false;      // this visit to the lobby is counted
  int gameStartTurns_ = 0;    // turns before this game
  int gameStartEscaped_ = 0;  // escapes before this game
  int gameStage_ = 0;         // the stage number when this game began
  double backPressedAt_ = 0;  // real time the result panel came, or of the last try to leave it
  bool lobbyTapped_ = false;  // the result panel's Lobby button was tapped
  bool lobbyHeld_ = false;    // ... and the finger is still down on it
  int mapDragFrames_ = -1;    // frames into a drag of the map's rows; -1 none
  float mapDragBy_ = 0;       // how far that drag moves them
  Step step_ = Step::WaitReady;
  double readySince_ = -1;      // real time at which the volley became ready to aim
  double volleyStart_ = 0;      // game time of the release
  engine::Vec2 finger_;         // where the finger is: the aim point, or the recall button
  bool recallPressed_ = false;  // in this volley
  std::vector<const BallMove*> escapedBalls_;
  bool blastSeen_ = false;  // since the last volley was fired
  int blastTurn_ = 0;       // the field's turn counter at that blast
  struct LockAt {
    int slot, depth;
    BlockTypes kind;
    bool operator==(const LockAt&) const = default;
  };
  std::vector<LockAt> lockBlocksAt_;  // each fixed block and bumper at the last volley
  // At each release: the field as the volley found it.
  void WatchRules();
  // The shooting game: the finger is held on the field; a tap is half done; the aim it sweeps towards
  // and until when (real time); the turn counter at the start; the fastest fire reached.
  bool shootHeld_ = false;
  bool shootTapping_ = false;
  engine::Vec2 shootAim_{0, 200};
  double shootAimUntil_ = -1;
  int shootStartRows_ = 0;
  float bestFireTime_ = 0;
  bool useBoosters_;
  uint64_t boosterDraws_;
  Step afterTap_ = Step::WaitReady;
  int boosterTurn_ = -1;         // the turn in which a booster was last pressed while aiming
  bool undoThisVolley_ = false;  // this volley is to be taken back
  int gameStartContinues_ = 0;
  int gameStartBoosters_ = 0;
  double offerSince_ = -1;  // real time the plus-ball offer was first seen open
};
