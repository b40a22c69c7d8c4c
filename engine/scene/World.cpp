#include "engine/scene/World.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"

namespace engine {

namespace {
World* current = nullptr;
}

World::World(uint64_t seed) : scheduler_(clock_) {
  previous_ = current;
  current = this;
  Random::Seed(seed);
  Random::UseSeededStrongBytes(seed);
  lasting_ = std::make_unique<Scene>(*this, "Lasting");
}

World::~World() {
  // Code run by the teardown sees this world through Current(). Afterwards the pointer goes back
  // to whichever other world was current, or to previous_ if it was this one.
  World* outer = current;
  current = this;
  if (active_) active_->Clear();
  active_.reset();
  lasting_->Clear();
  lasting_.reset();
  current = outer == this ? previous_ : outer;
}

World& World::Current() {
  if (!current) throw std::logic_error("no World exists");
  return *current;
}

void World::RegisterScene(int index, std::string name, SceneBuilder build) {
  scenes_[index] = SceneEntry{std::move(name), std::move(build)};
}

void World::LoadScene(int index) {
  if (!scenes_.count(index)) throw std::out_of_range("no scene registered at index " + std::to_string(index));
  pendingScene_ = index;
}

void World::LoadSceneNow(int index) {
  LoadScene(index);
  SwitchScene();
}

void World::SwitchScene() {
  int index = pendingScene_;
  // Cleared before the build, so a LoadScene call made by the builder stays pending for the next
  // frame.
  pendingScene_ = -1;
  if (active_) active_->Clear();
  active_.reset();
  const SceneEntry& entry = scenes_.at(index);
  active_ = std::make_unique<Scene>(*this, entry.name);
  activeIndex_ = index;
  active_->BeginBuild();
  entry.build(*active_);
  active_->EndBuild();
}

void World::DontDestroyOnLoad(Node* node) {
  if (!node || &node->scene() == lasting_.get()) return;
  node->SetParent(lasting_->Root(), true);
}

template <class F>
void World::ForScenes(F&& f) {
  // The lasting scene goes first in every phase; the active one may not exist yet.
  f(*lasting_);
  if (active_) f(*active_);
}

void World::Frame(double realSeconds) {
  World* outer = current;
  current = this;
  if (pendingScene_ >= 0) SwitchScene();

  // While the application is away nothing moves on: no step, no delayed call, no tween, no
  // countdown, in game time or in real time. The frame that brings the return runs as usual.
  int steps = clock_.BeginFrame(input_.ApplicationPaused() ? 0.0 : realSeconds);
  ForScenes([](Scene& s) { s.RunStarts(); });
  for (int i = 0; i < steps; ++i) {
    clock_.BeginFixedStep();
    ForScenes([](Scene& s) { s.RunFixedUpdate(Clock::kFixedStep); });
    scheduler_.RunFixedStep();
  }
  clock_.EndFixedSteps();

  input_.BeginFrame();
  for (bool paused : input_.FramePauseReports()) {
    ForScenes([paused](Scene& s) { s.SendApplicationPause(paused); });
  }
  ForScenes([](Scene& s) { s.RunBeforeUpdate(); });
  ForScenes([](Scene& s) { s.RunUpdate(); });
  completions_.Drain();
  scheduler_.RunFrame();
  ForScenes([](Scene& s) { s.RunLateUpdate(); });
  ForScenes([](Scene& s) { s.FinishFrame(); });
  for (auto& hook : endOfFrameHooks_) hook();
  current = outer ? outer : this;
}

// For example, 0.04 s at 1/60 s gives 2.4, so 2 frames run and the rest is dropped.
void World::RunFor(double realSeconds, double frameSeconds) {
  // Whole frames only, with a little slack so 1.0 s at 1/60 runs 60 frames.
  int frames = static_cast<int>(realSeconds / frameSeconds + 1e-6);
  for (int i = 0; i < frames; ++i) Frame(frameSeconds);
}

}  // namespace engine
