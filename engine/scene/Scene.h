#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Component;
class World;

// A template ("prefab"): builds a node subtree under `parent` and returns its top node.
using Template = std::function<Node*(Scene& scene, Node* parent)>;

// A tree of nodes and the per-scene systems. The world runs its frame; structural changes made
// during the frame are deferred: components created now start on the next frame, and destroyed
// nodes go at the end of the frame.
class Scene {
 public:
  Scene(World& world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  World& world() const { return world_; }
  Node* Root() const { return root_.get(); }

  // Creates an (active) node under `parent` (nullptr: the root).
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // Builds a copy of a template under `parent`; Awake/OnEnable run after the whole copy exists.
  Node* Instantiate(const Template& t, Node* parent = nullptr);
  // Destroys a node with its subtree, or one component, at the end of the frame.
  void Destroy(Node* node);
  void Destroy(Component* component);

  // Grows each time a node or a component, in any scene, is marked for destruction.
  static uint64_t DestroyMarks() { return destroyMarks_; }

  // The node at a path of names from the root ("UIRoot/Panel"), or nullptr.
  Node* Find(std::string_view path) const;

  // The scene's system of type T, created on first use.
  template <class T>
  T& GetSystem();
  template <class T>
  T* FindSystem() const;

  // While a build scope is open, Awake/OnEnable wait until the outermost scope closes.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // The frame's phases, run by the world.
  void RunStarts();
  void RunFixedUpdate(double gameSeconds);
  void RunBeforeUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FinishFrame();
  // Sends the application's pause/return to every live component.
  void SendApplicationPause(bool paused);
  // Destroys everything now (scene unload, world shutdown).
  void Clear();

 private:
  friend class Node;
  friend class Component;
  friend class World;

  void Register(Component* c);
  void Activate(Component* c);  // Awake if needed, OnEnable, queue Start
  void Deactivate(Component* c);
  void DestroyNow(Node* node);
  void DestroyComponentNow(Component* c);
  void Unregister(Component* c);
  void AddLive(Component* c);
  // Switches one frame hook of `c` on or off.
  void SetHook(Component* c, int hook, bool on);
  void Unlist(Component* c, int hook);
  void ForEachLive(int hook, void (Component::*call)());
  void DropLeftFromHookLists();

  World& world_;
  std::string name_;
  std::unique_ptr<Node> root_;
  std::vector<Component*> components_;  // in creation order; nullptr where one was removed
  // For each frame hook, the components that declare it and have been live since the last clean-up,
  // in the order they came alive: the frame walks these, not every component (a scene holds
  // thousands that wait inactive, and most live ones are widgets with no frame hook at all).
  std::vector<Component*> hookLists_[Component::kHookCount];
  // A component in the hook lists has stopped being live, is being destroyed or has left a list
  // since the last clean-up.
  bool hookListsLeft_ = false;
  size_t holes_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingActivate_;
  std::vector<Node*> pendingDestroyNodes_;
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  int buildDepth_ = 0;
  bool clearing_ = false;
  static inline uint64_t destroyMarks_ = 0;
};

template <class T>
T& Scene::GetSystem() {
  if (T* existing = FindSystem<T>()) return *existing;
  systems_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>(*this));
  return static_cast<T&>(*systems_.back().second);
}

template <class T>
T* Scene::FindSystem() const {
  for (auto& [type, system] : systems_) {
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  }
  return nullptr;
}

}  // namespace engine
