#pragma once
#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class ParticleEmitter;
}  // namespace engine
class BallMove;

// The field's effect pool: short-lived flashes of lasers, speakers, bombs and the bomb booster. Each
// kind owns three objects used in turn, so that up to three of a kind show at once; an effect is
// shown by moving its object to where it happens and put away by moving it out of view. It also
// throws balls for the bouncers.
class GameContents : public engine::Component {
 public:
  static GameContents* instance;

  // Effect kinds, as callers pass them.
  enum Kind {
    kLaserHor = 0,
    kLaserVer = 1,
    kLaserCross = 2,
    kLaserXCross = 3,
    kSpeaker = 4,
    kBombHor = 5,
    kBombVer = 6,
    kBombCross = 7,
    kBombXCross = 8,
    kBombBox = 9,
    kBombBooster = 10,
    kKinds = 11,
  };
  // The field-wide dynamite's object, after the kinds' three each.
  static constexpr int kAllBomb = 3 * kKinds;
  // Where an effect object waits while it is not shown (local units).
  static constexpr engine::Vec2 kAway{10000, 10000};

  std::vector<engine::Node*> item;  // three objects per kind, then the dynamite's
  std::vector<int> itemCall;        // per kind: the object the next call uses
  std::vector<int> maximum;         // per kind: its last object
  // The 3x3 bomb's (0-2) and the booster's (3-5) bursts, and the dynamite's; each plays where its
  // effect shows.
  std::array<engine::ParticleEmitter*, 6> boxBombPs{};
  engine::ParticleEmitter* allBombPs = nullptr;

  void Awake() override;

  // Shows effect kind idx at world position pos.
  void gameitem(engine::Vec2 pos, int idx);
  // Shows the dynamite's object idx over the whole field.
  void gameItemAllBomb(int idx);
  // Puts object id away after its moment on screen (game time).
  void Gameitemoff(int id);
  // Throws ball cd off within 60 degrees of straight up, at the volley's speed (the seeded source).
  void pingpongItem(BallMove* cd);

 private:
  engine::Routine ItemOff(int id);
  void Show(int id, engine::Vec2 pos);
};
