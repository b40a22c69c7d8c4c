#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class BallMove;

// The autoplay bot: plays the in-game scene like a person, through the pointer. Each turn it waits
// until the volley can be aimed, presses the field, drags to an aim point drawn from the seeded
// random source (a little past the +-80 degree limit at times), releases there and waits until every
// ball is back. After every physics step it checks that no ball has left the field.
class AutoPlayer : public engine::Component {
 public:
  // A volley that has not ended after this much game time is stuck; the bot gives up.
  static constexpr double kStuckSeconds = 120;

  explicit AutoPlayer(int turns) : turnsWanted_(turns) {}

  int turns = 0;           // volleys fired
  int balls = 0;           // balls fired over all volleys
  int volleys_ended = 0;   // volleys whose balls all came back
  int escaped = 0;         // balls that were ever outside the field (or not a number)
  double game_seconds = 0;
  double longest_volley_seconds = 0;  // game time from the release to the last ball back
  bool stuck = false;
  bool game_over = false;  // the game ended before the turns were played

  // All turns played, or the bot cannot go on (stuck, game over).
  bool Done() const;
  nlohmann::ordered_json Summary() const;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  enum class Step { WaitReady, Press, Drag, Release, Flying };
  bool ReadyToAim() const;
  engine::Vec2 ChooseAim() const;
  engine::Routine WatchField();

  int turnsWanted_;
  Step step_ = Step::WaitReady;
  double readySince_ = -1;  // real time at which the volley became ready to aim
  double volleyStart_ = 0;  // game time of the release
  engine::Vec2 aim_;
  std::vector<const BallMove*> escapedBalls_;
};
