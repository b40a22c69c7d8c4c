#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace engine {

// Everything one run of the game lives in: the clocks, the scheduler, input, the current scene and
// the lasting scene whose objects survive scene loads. One frame of the main loop is Frame(). Tests
// make a fresh World each time, so nothing leaks from one to the next.
class World {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  // `seed` reseeds every random source of the game.
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running (or the last one created); game objects reach it here.
  static World& Current();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Input& input() { return input_; }
  // Completions of work done off the main thread, run once a frame after Update. It lives as long as
  // the world: whatever posts to it is stopped first.
  MainThreadQueue& completions() { return completions_; }

  // Scenes by build index.
  void RegisterScene(int index, std::string name, SceneBuilder build);
  bool HasScene(int index) const { return scenes_.count(index) > 0; }
  // Loads a scene asynchronously: the current one keeps running to the end of this frame; the new
  // one replaces it at the start of the next frame.
  void LoadScene(int index);
  // Loads a scene at once (start-up, tests).
  void LoadSceneNow(int index);
  bool IsLoadingScene() const { return pendingScene_ >= 0; }
  Scene* ActiveScene() const { return active_.get(); }
  int ActiveSceneIndex() const { return activeIndex_; }
  // The scene whose objects outlive scene loads.
  Scene& LastingScene() { return *lasting_; }
  // Moves a top-level node (and its subtree) into the lasting scene.
  void DontDestroyOnLoad(Node* node);

  // Runs one frame that lasted `realSeconds`: starts, fixed steps, input, Update, completions of
  // work done off the main thread, delayed calls and routines, LateUpdate, deferred destruction, end-of-frame hooks.
  // While the application is paused (Input::ApplicationPaused) the frame lasts no time at all.
  void Frame(double realSeconds);
  // Runs frames of `frameSeconds` until `realSeconds` have passed (headless driving).
  void RunFor(double realSeconds, double frameSeconds = 1.0 / 60.0);

  // Asks the main loop to end after this frame (the game's quit).
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Called at the end of every frame (the preference store commits the frame's writes here).
  void AddEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }

 private:
  void SwitchScene();
  template <class F>
  void ForScenes(F&& f);

  Clock clock_;
  Scheduler scheduler_;
  Input input_;
  MainThreadQueue completions_;
  std::unique_ptr<Scene> lasting_;
  std::unique_ptr<Scene> active_;
  int activeIndex_ = -1;
  int pendingScene_ = -1;
  struct SceneEntry {
    std::string name;
    SceneBuilder build;
  };
  std::map<int, SceneEntry> scenes_;
  std::vector<std::function<void()>> endOfFrameHooks_;
  World* previous_ = nullptr;
  bool quitRequested_ = false;
};

}  // namespace engine
