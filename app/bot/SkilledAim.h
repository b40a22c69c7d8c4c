#pragma once
#include <vector>

#include "engine/core/Vec2.h"

class BrickManager;

// The skilled bot's aim. Before each volley it takes the field as it stands (every brick's body with
// its hits left and its depth, and the extra-ball items) and, for each candidate angle, traces the
// volley's balls one after another from the launch point: each ball flies straight, turns round on
// the walls and on the bodies of the bricks still standing, and each body it touches loses the
// volley's damage, so a brick broken by an earlier ball lets the later ones through. The tracing is
// plain geometry (boxes widened by the ball's radius), not the physics step: quick enough for some
// two hundred candidates a turn. An angle scores the damage it deals, more for bricks low in the
// field, a bonus for each brick broken and each extra ball taken, and a heavy penalty for every brick
// left standing in the row next to the floor line; the best angle wins, the leftmost of equals. It
// only reads the field, so the game plays on exactly as if a person had aimed there.
class SkilledAim {
 public:
  // Angles tried, in degrees from straight up (the volley's own limit is +-80).
  static constexpr float kWidestAngle = 79;
  static constexpr float kCoarseStep = 1;
  // Around the best coarse angle, finer steps of this much.
  static constexpr float kFineStep = 0.125f;
  // At most this many balls are traced; a bigger volley's balls are traced in groups that hit as hard
  // as the group together.
  static constexpr int kTracedBalls = 24;
  // A ball still flying after this many turns is left where it is.
  static constexpr int kBouncesPerBall = 48;

  // Reads the field of `field` for a volley of `balls` balls, each hit taking `damage`.
  SkilledAim(const BrickManager& field, int balls, int damage);

  // The best angle in degrees from straight up for a volley launched from `from`.
  float Choose(engine::Vec2 from) const;
  // What a volley at `angle` from `from` is worth (higher is better).
  double Score(engine::Vec2 from, float angle) const;

 private:
  struct Body {
    engine::Vec2 low, high;  // corners, widened by the ball's radius
    int hits = 0;
    int depth = 0;   // advances since the brick's row entered
    int danger = 0;  // 0, or from 1 up to the row next to the floor line
  };
  struct Pickup {
    engine::Vec2 at;
  };

  std::vector<Body> bodies_;
  std::vector<Pickup> pickups_;
  int groups_ = 1;       // traced balls
  int groupDamage_ = 1;  // what one traced ball takes off per touch
};
