/*
 * Shows field effects from a fixed pool of objects and hides each one again with a timed
 * coroutine. Awake gives each kind a range of three indexes into item, and gameitem walks through
 * that range so quick repeats use different objects. Callers set the position and the coroutine
 * does the clean-up, so nothing has to be released by hand.
 */
#include "play/field/GameContents.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/ParticleEmitter.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"

GameContents* GameContents::instance = nullptr;

namespace {

// Bombs, the booster and the dynamite stay a little longer than a laser's flash.
constexpr int kFirstLongObject = 15;
constexpr double kLongSeconds = 0.2;
constexpr double kObjectFlashSeconds = 0.05;

}  // namespace

void GameContents::Awake() {
  BindInstance(instance);
  itemCall.assign(kKinds, 0);
  maximum.assign(kKinds, 0);
  for (int k = 0; k < kKinds; ++k) {
    // Kind 9 owns objects 27 to 29: itemCall starts at 27 and maximum is 29.
    itemCall[static_cast<size_t>(k)] = 3 * k;
    maximum[static_cast<size_t>(k)] = 3 * k + 2;
  }
}

void GameContents::gameitem(engine::Vec2 pos, int idx) {
  const auto k = static_cast<size_t>(idx);
  const int o = itemCall[k];
  Show(o, pos);
  if (idx > kBombXCross) {
    // Maps the object to its burst: objects 27 to 29 give 0 to 2, and 30 to 32 give 3 to 5.
    if (engine::ParticleEmitter* ps = boxBombPs[static_cast<size_t>((o + 3) % 6)]) {
      ps->node()->SetPosition(pos);
      ps->Play();
    }
  }
  Gameitemoff(o);
  itemCall[k] += 1;
  // Past the last object the turn goes back to the first: for kind 0, 3 exceeds 2 and becomes 0.
  if (itemCall[k] > maximum[k]) itemCall[k] = maximum[k] - 2;
}

void GameContents::gameItemAllBomb(int idx) {
  Show(idx, {0, 0});
  if (allBombPs) {
    allBombPs->node()->SetPosition({0, 0});
    allBombPs->Play();
  }
  Gameitemoff(idx);
}

void GameContents::Gameitemoff(int id) { StartCoroutine(ItemOff(id)); }

engine::Routine GameContents::ItemOff(int id) {
  co_await engine::WaitForSeconds{id >= kFirstLongObject ? kLongSeconds : kObjectFlashSeconds};  // game time
  engine::Node* effect = item[static_cast<size_t>(id)];
  effect->SetLocalPosition(kAway);
  // Put away, it is not drawn or even looked at.
  effect->SetActive(false);
}

void GameContents::Show(int id, engine::Vec2 pos) {
  engine::Node* effect = item[static_cast<size_t>(id)];
  effect->SetActive(true);
  effect->SetPosition(pos);
}

void GameContents::pingpongItem(BallMove* cd) {
  const auto a = static_cast<float>(engine::Random::Range(-60, 60));
  cd->rd->SetVelocity(engine::Vec2{0, 1}.Rotated(a) * BallManager::instance->force);
  // A thrown ball has turned: a hole may take it again.
  cd->holeArrived = false;
}
