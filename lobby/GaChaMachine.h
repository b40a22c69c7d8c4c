#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

// The gacha machine's glass globe and the balls tumbling in it, in a physics world of their own
// (gravity down, nothing else in it). A kick throws every ball up with a random sideways push; the
// catch zone at the bottom of the globe reports the ball that rolls into it. Positions are in the
// panel's units, relative to the globe's centre.
class GaChaMachine {
 public:
  static constexpr float kGlassRadius = 210;
  static constexpr float kBallRadius = 30;
  static constexpr float kStep = 1.0f / 60;
  // The catch zone: a ball whose centre comes within it is caught.
  static constexpr engine::Vec2 kCatchCentre{0, -kGlassRadius + kBallRadius};
  static constexpr engine::Vec2 kCatchHalf{kBallRadius + 4, 16};

  // One ball for each tag ("GaChaNM", "GaChaUQ", "GaChaLD"), dropped in rows from the top.
  explicit GaChaMachine(const std::vector<std::string>& tags);
  ~GaChaMachine();
  GaChaMachine(const GaChaMachine&) = delete;
  GaChaMachine& operator=(const GaChaMachine&) = delete;

  // Every ball in play gets the push (x, `power`), x a whole number from −3 to 3 drawn per ball from
  // the game's seeded random source; the caught ball is forgotten.
  void Kick(float power);
  // Runs the world on by `seconds`, in fixed steps, watching the catch zone.
  void Advance(double seconds);

  size_t Count() const { return balls_.size(); }
  const std::string& Tag(size_t i) const { return balls_[i].tag; }
  engine::Vec2 Position(size_t i) const;
  bool InPlay(size_t i) const { return balls_[i].body->IsEnabled(); }
  // Whether ball `i`'s body lies wholly within the glass (a hair of slack for the contact skin).
  bool InsideGlass(size_t i) const;
  // Takes ball `i` out of the globe (it has been drawn) or puts it back in at the top.
  void TakeOut(size_t i);
  void PutBack(size_t i);

  // The caught ball's index, or -1.
  int caught = -1;

 private:
  struct Ball {
    std::string tag;
    b2Body* body = nullptr;
    bool inZone = false;
  };
  bool InZone(engine::Vec2 p) const;
  static engine::Vec2 StartPosition(size_t i);

  std::unique_ptr<b2World> world_;
  std::vector<Ball> balls_;
  double pending_ = 0;
};
