#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class Component;
class Scene;

// A display object: a named node in a scene's tree with a 2D transform (position in world units,
// rotation in degrees counter-clockwise, scale), a tag, a layer, activation and components.
class Node {
 public:
  Node(Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  std::string tag;
  int layer = 0;

  Scene& scene() const { return *scene_; }
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Moves this node under `parent` (nullptr: the scene root); keeps its world transform if asked.
  void SetParent(Node* parent, bool keepWorldTransform = false);
  // The child called `name`, or the node at a path of names ("Panel/Score"); nullptr if none.
  Node* Find(std::string_view path) const;
  int SiblingIndex() const;

  // Transform relative to the parent.
  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);
  // Transform in the world (the scene root is the identity).
  Vec2 position() const;
  void SetPosition(Vec2 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;
  // Maps a point from this node's local space into the world, and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // Bumps whenever this node's or an ancestor's transform is changed by code.
  uint64_t TransformVersion() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  // Adds a component; Awake and OnEnable run at once when the node is active (after the whole
  // template is built when called from a template).
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class World;

  Component* AttachComponent(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  void MarkDestroyed();
  void MoveToScene(Scene& scene);
  void TouchTransform();

  // First, beside `layer`: what the physics reads of every collider's node each step.
  Node* parent_ = nullptr;
  uint64_t transformVersion_ = 0;
  // TransformVersion() as it stood while the process's count of moves of nodes with children stood
  // at versionMemoAt_.
  mutable uint64_t versionMemo_ = 0;
  mutable uint64_t versionMemoAt_ = UINT64_MAX;
  Scene* scene_;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec2 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  c->hooks_ = T::template HooksOf<T>();
  AttachComponent(std::move(c));
  return raw;
}

template <class T>
T* Node::GetComponent() const {
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (auto& child : children_) {
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (T* t = n->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
