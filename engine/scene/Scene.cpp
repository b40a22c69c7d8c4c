/*
 * Owns a tree of nodes and takes their components from waking to destruction. Activate wakes a
 * component and queues its Start, RunStarts empties that queue, and the frame phases then call the
 * hooks through one list per hook. Destroy only marks and queues; FinishFrame runs the last hooks
 * and frees the objects. Hooks may change the scene while a list is being walked, so a removal
 * leaves a null entry and the lists are closed up in FinishFrame.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {
  root_ = std::make_unique<Node>(*this, "Root");
}

Scene::~Scene() {
  Clear();
  root_.reset();
  // Systems go last, after every component that might still talk to them.
  while (!systems_.empty()) systems_.pop_back();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  if (!parent) parent = root_.get();
  // The node takes its parent's scene, which need not be this one.
  auto node = std::make_unique<Node>(*parent->scene_, std::move(name));
  Node* raw = node.get();
  raw->parent_ = parent;
  raw->activeInHierarchy_ = parent->activeInHierarchy_;
  parent->children_.push_back(std::move(node));
  return raw;
}

Node* Scene::Instantiate(const Template& t, Node* parent) {
  // Scopes nest: a template that instantiates another only brings the depth from 2 back to 1, so
  // its components wait for the outer copy too.
  BeginBuild();
  Node* top = t(*this, parent ? parent : root_.get());
  EndBuild();
  return top;
}

void Scene::EndBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<Component*> pending;
  // Swapped out first, as an Awake below may open a build of its own that fills the list again.
  pending.swap(pendingActivate_);
  for (Component* c : pending) {
    // A node moved to the lasting scene during the build activates there.
    if (c && !c->destroyed_ && c->node_->activeInHierarchy()) c->node_->scene().Activate(c);
  }
}

void Scene::Register(Component* c) {
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
}

void Scene::Unregister(Component* c) {
  if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
    // Nulled, not erased, so the sceneIndex_ of the others and a loop in progress stay right.
    components_[c->sceneIndex_] = nullptr;
    ++holes_;
  }
  for (int h = 0; h < Component::kHookCount; ++h) Unlist(c, h);
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  std::replace(pendingActivate_.begin(), pendingActivate_.end(), c, static_cast<Component*>(nullptr));
}

void Scene::AddLive(Component* c) {
  for (int h = 0; h < Component::kHookCount; ++h) {
    // Bit h of hooks_ stands for hook h: 6 (binary 110) lists Update and LateUpdate but not
    // FixedUpdate. A component switched off and on again before the clean-up still has its entry,
    // so it keeps its place and is not called twice.
    if (!(c->hooks_ >> h & 1) || c->hookIndex_[h] != Component::kNotListed) continue;
    c->hookIndex_[h] = hookLists_[h].size();
    hookLists_[h].push_back(c);
  }
}

void Scene::Unlist(Component* c, int hook) {
  // A reference, so the reset below changes the component's own index.
  size_t& i = c->hookIndex_[hook];
  if (i == Component::kNotListed) return;
  std::vector<Component*>& list = hookLists_[hook];
  if (i < list.size() && list[i] == c) list[i] = nullptr;
  i = Component::kNotListed;
  hookListsLeft_ = true;
}

void Scene::SetHook(Component* c, int hook, bool on) {
  if (!on) {
    c->hooks_ &= static_cast<uint8_t>(~(1u << hook));
    Unlist(c, hook);
    return;
  }
  c->hooks_ |= static_cast<uint8_t>(1u << hook);
  // One that is not live is listed later by Activate, from the bit just set.
  if (c->live_ && !c->destroyed_) AddLive(c);
}

void Scene::Activate(Component* c) {
  if (clearing_ || c->destroyed_) return;
  if (buildDepth_ > 0) {
    pendingActivate_.push_back(c);
    return;
  }
  if (!c->awoken_) {
    // Set before the call, so an Awake that leads back here does not run twice.
    c->awoken_ = true;
    c->Awake();
  }
  // Checked after Awake, which may have disabled or destroyed the component, or already brought it
  // to life. A disabled component on an active node thus gets Awake but not OnEnable.
  if (!c->enabled_ || c->live_ || c->destroyed_ || !c->node_->activeInHierarchy()) return;
  c->live_ = true;
  AddLive(c);
  c->OnEnable();
  // OnEnable may have switched it off again; it is queued all the same, and RunStarts passes over
  // it.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  }
}

void Scene::Deactivate(Component* c) {
  // Before the live_ test, because a disabled component on an active node can still have
  // coroutines running.
  world_.scheduler().StopAll(c);
  if (!c->live_) return;
  c->live_ = false;
  hookListsLeft_ = true;
  c->OnDisable();
}

void Scene::Destroy(Node* node) {
  if (!node || node->destroyed_ || node == root_.get()) return;
  node->MarkDestroyed();
  pendingDestroyNodes_.push_back(node);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  ++destroyMarks_;
  component->destroyed_ = true;
  hookListsLeft_ = true;
  world_.scheduler().StopAll(component);
  world_.scheduler().CancelAllInvokes(component);
  pendingDestroyComponents_.push_back(component);
}

Node* Scene::Find(std::string_view path) const { return root_->Find(path); }

void Scene::RunStarts() {
  std::vector<Component*> starting;
  starting.swap(pendingStart_);
  for (Component* c : starting) {
    if (!c) continue;
    // Cleared even when Start is skipped below, so the next activation can queue it again.
    c->startQueued_ = false;
    if (c->destroyed_ || c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
}

void Scene::ForEachLive(int hook, void (Component::*call)()) {
  const std::vector<Component*>& list = hookLists_[hook];
  size_t n = list.size();  // components that come alive during the loop start on the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Entries may be stale until the clean-up, and a component that came alive after RunStarts is
    // listed but not yet started.
    if (c && c->live_ && c->started_ && !c->destroyed_) (c->*call)();
  }
}

void Scene::RunFixedUpdate(double gameSeconds) {
  ForEachLive(Component::kFixedUpdate, &Component::FixedUpdate);
  // Indexed, since a step may create another system and make the vector reallocate.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep(gameSeconds);
}

void Scene::RunBeforeUpdate() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BeforeUpdate();
}

void Scene::RunUpdate() { ForEachLive(Component::kUpdate, &Component::Update); }

void Scene::RunLateUpdate() { ForEachLive(Component::kLateUpdate, &Component::LateUpdate); }

void Scene::SendApplicationPause(bool paused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && !c->destroyed_) c->OnApplicationPause(paused);
  }
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->live_) {
    c->live_ = false;
    hookListsLeft_ = true;
    c->OnDisable();
  }
  // After OnDisable, which can still schedule a delayed call on a destroyed component.
  world_.scheduler().CancelAllInvokes(c);
  world_.scheduler().StopAll(c);
  if (c->awoken_) c->OnDestroy();
  // After OnDestroy, so that hook can still reach the object through its static instance.
  for (auto& clear : c->instanceSlots_) clear();
  c->instanceSlots_.clear();
  Unregister(c);
}

void Scene::DestroyNow(Node* node) {
  // Hooks first, for the whole subtree (parents before children), then the nodes go.
  std::vector<Node*> order{node};
  // The list grows as it is walked, giving level order: a node with children A and B, and A1 under
  // A, yields node, A, B, A1.
  for (size_t i = 0; i < order.size(); ++i) {
    for (auto& child : order[i]->children_) order.push_back(child.get());
  }
  for (Node* n : order) {
    for (size_t i = 0; i < n->components_.size(); ++i) DestroyComponentNow(n->components_[i].get());
  }
  Node* parent = node->parent_;
  auto& siblings = parent->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == node; });
  if (it != siblings.end()) {
    // Held here so that the node is freed only after the sibling list is whole again.
    std::unique_ptr<Node> doomed = std::move(*it);
    siblings.erase(it);
  }
}

void Scene::FinishFrame() {
  // Repeated because OnDisable and OnDestroy may destroy more objects.
  while (!pendingDestroyNodes_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingDestroyComponents_);
    for (Component* c : comps) {
      if (c->node_->destroyed_) continue;  // goes with its node
      DestroyComponentNow(c);
      auto& list = c->node_->components_;
      list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }));
    }
    std::vector<Node*> nodes;
    nodes.swap(pendingDestroyNodes_);
    // Only the top of each destroyed subtree is removed; its descendants go with it.
    std::vector<Node*> tops;
    // When a child and then its parent were destroyed, both are queued but only the parent is a
    // top. All tops are picked before any is freed, as the child's pointer dangles afterwards.
    for (Node* n : nodes) {
      if (!n->parent_->destroyed_) tops.push_back(n);
    }
    for (Node* n : tops) DestroyNow(n);
  }
  // Drop the holes left by destroyed components now and then.
  if (holes_ > 64 && holes_ * 4 > components_.size()) {
    // With 300 entries, 70 holes (280) are left alone and 80 (320) are closed up.
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    holes_ = 0;
  }
  if (hookListsLeft_) DropLeftFromHookLists();
}

void Scene::DropLeftFromHookLists() {
  // The hook lists keep only what is still live, in the same order.
  hookListsLeft_ = false;
  for (int h = 0; h < Component::kHookCount; ++h) {
    std::vector<Component*>& list = hookLists_[h];
    size_t kept = 0;
    for (Component* c : list) {
      if (!c) continue;
      if (!c->live_ || c->destroyed_) {
        // Marked as not listed, so AddLive can append it when it comes alive again.
        c->hookIndex_[h] = Component::kNotListed;
        continue;
      }
      // With A, null, B, the last moves from index 2 to 1 and the list shrinks to two. Writing in
      // place is sound, as kept never passes the entry being read.
      c->hookIndex_[h] = kept;
      list[kept++] = c;
    }
    list.resize(kept);
  }
}

void Scene::Clear() {
  // Keeps Activate from waking anything that the hooks create or enable during the teardown.
  clearing_ = true;
  for (auto& child : root_->children_) child->MarkDestroyed();
  while (!root_->children_.empty()) DestroyNow(root_->children_.back().get());
  // Their entries may point at nodes and components freed just above, which FinishFrame would
  // otherwise read.
  pendingDestroyNodes_.clear();
  pendingDestroyComponents_.clear();
  clearing_ = false;
}

}  // namespace engine
