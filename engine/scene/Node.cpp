#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
uint64_t transformCounter = 0;
// Moves when a node that has children is moved (or put under another parent): the kept versions of
// the nodes below it may be out of date. A leaf's move, such as a ball's each step, leaves them be.
uint64_t keptVersionsEpoch = 0;
}  // namespace

Node::Node(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {}

Node::~Node() = default;

void Node::TouchTransform() {
  transformVersion_ = ++transformCounter;
  if (!children_.empty()) ++keptVersionsEpoch;
  // The newest version of all: no ancestor's can be newer.
  versionMemo_ = transformVersion_;
  versionMemoAt_ = keptVersionsEpoch;
}

uint64_t Node::TransformVersion() const {
  // Kept until a node with children moves: the colliders of a row share its ancestors' walk, and a
  // still brick's is not walked again while the balls fly.
  if (versionMemoAt_ != keptVersionsEpoch) {
    versionMemo_ = std::max(transformVersion_, parent_ ? parent_->TransformVersion() : 0);
    versionMemoAt_ = keptVersionsEpoch;
  }
  return versionMemo_;
}

void Node::SetParent(Node* parent, bool keepWorldTransform) {
  if (!parent) parent = scene_->Root();
  if (parent == parent_ || parent == this) return;
  for (Node* a = parent; a; a = a->parent_) {
    if (a == this) return;  // would make a cycle
  }
  Vec2 worldPos = position();
  float worldRot = rotation();
  std::unique_ptr<Node> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  }
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  if (parent->scene_ != scene_) MoveToScene(*parent->scene_);
  if (keepWorldTransform) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  TouchTransform();
  RefreshActive(parent->activeInHierarchy_);
}

Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : cur->children_) {
      if (c->name == part && !c->destroyed_) {
        next = c.get();
        break;
      }
    }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(cur);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find_if(s.begin(), s.end(), [&](auto& c) { return c.get() == this; }) - s.begin());
}

void Node::SetLocalPosition(Vec2 p) {
  localPosition_ = p;
  TouchTransform();
}

void Node::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  TouchTransform();
}

void Node::SetLocalScale(Vec2 s) {
  localScale_ = s;
  TouchTransform();
}

Vec2 Node::TransformPoint(Vec2 local) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  if (localRotation_ != 0) p = p.Rotated(localRotation_);
  p += localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Node::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p -= localPosition_;
  if (localRotation_ != 0) p = p.Rotated(-localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 Node::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Node::SetPosition(Vec2 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  TouchTransform();
}

float Node::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }

void Node::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
  TouchTransform();
}

Vec2 Node::lossyScale() const {
  Vec2 s = parent_ ? parent_->lossyScale() : Vec2{1, 1};
  return {s.x * localScale_.x, s.y * localScale_.y};
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (now) {
      scene_->Activate(c);
    } else {
      scene_->Deactivate(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  if (activeInHierarchy_ && !destroyed_) scene_->Activate(raw);
  return raw;
}

void Node::MarkDestroyed() {
  ++Scene::destroyMarks_;
  destroyed_ = true;
  scene_->hookListsLeft_ = true;
  // A doomed object does nothing more: no updates, routines or delayed calls.
  Scheduler& scheduler = scene_->world().scheduler();
  for (auto& c : components_) {
    c->destroyed_ = true;
    scheduler.StopAll(c.get());
    scheduler.CancelAllInvokes(c.get());
  }
  for (auto& child : children_) child->MarkDestroyed();
}

void Node::MoveToScene(Scene& scene) {
  for (auto& c : components_) {
    auto& waiting = scene_->pendingActivate_;
    bool awaitingBuild = std::find(waiting.begin(), waiting.end(), c.get()) != waiting.end();
    scene_->Unregister(c.get());
    scene.Register(c.get());
    if (c->live_) scene.AddLive(c.get());
    // Still activated when the build that made it ends (DontDestroyOnLoad inside a scene builder).
    if (awaitingBuild) waiting.push_back(c.get());
    if (c->live_ && !c->started_) {
      c->startQueued_ = true;
      scene.pendingStart_.push_back(c.get());
    }
  }
  scene_ = &scene;
  for (auto& child : children_) child->MoveToScene(scene);
}

}  // namespace engine
