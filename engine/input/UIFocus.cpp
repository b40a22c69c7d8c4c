#include "engine/input/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/LogicalScreen.h"
#include "engine/input/Input.h"
#include "engine/input/UIEventSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICollider.h"

namespace engine {

namespace {

// Buttons whose centres are this close in height read as one row.
constexpr float kRowTolerance = 24;
// The focus moves to the nearest button (going sideways costing as much as going straight) among
// those within this many units sideways per unit ahead: a button far up the screen does not win
// over a near one up and across (the stage map's close button over its stages).
constexpr float kSidewaysReach = 2;

Rect WorldRect(const UICollider& c) {
  Rect local = c.LocalRect();
  const Node& n = *c.node();
  Vec2 corners[] = {n.TransformPoint({local.x, local.y}), n.TransformPoint({local.x + local.w, local.y}),
                    n.TransformPoint({local.x, local.y + local.h}),
                    n.TransformPoint({local.x + local.w, local.y + local.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (Vec2 p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 CentreOf(const UICollider& c) { return WorldRect(c).Center(); }

// The pointer reaches no further than the screen: a button whose centre lies off it (a view of the
// lobby beside the one shown) cannot take the focus.
bool OnScreen(Vec2 world) {
  return std::abs(world.x) <= LogicalScreen::kWidth / 2.0f && std::abs(world.y) <= LogicalScreen::kHeight / 2.0f;
}

// The list that can scroll `c` into view for the focus: a focusScrolls scroll view above it whose own
// area the pointer reaches (no popup stands over it); null when there is none.
ScrollView* ScrollingList(const UICollider& c, const UIEventSystem& events) {
  for (const Node* n = c.node()->parent(); n; n = n->parent()) {
    ScrollView* list = n->GetComponent<ScrollView>();
    if (!list || !list->focusScrolls || !list->isActiveAndEnabled()) continue;
    const Vec2 middle = n->TransformPoint(list->ViewRect().Center());
    const UICollider* hit = events.HitTest(middle);
    for (const Node* h = hit ? hit->node() : nullptr; h; h = h->parent()) {
      if (h == n) return list;
    }
    return nullptr;
  }
  return nullptr;
}

bool IsButton(const Node& n) {
  if (const Button* b = n.GetComponent<Button>()) return b->isActiveAndEnabled() && b->IsEnabled();
  const Toggle* t = n.GetComponent<Toggle>();
  return t && t->isActiveAndEnabled();
}

// Calls `found` with every enabled button's collider below `n`, in the tree's order, until it
// returns true; true when it did.
template <typename Found>
bool EachButton(const Node& n, Found&& found) {
  if (!n.activeInHierarchy() || n.IsDestroyed()) return false;
  for (auto& c : n.components()) {
    auto* col = dynamic_cast<UICollider*>(c.get());
    if (col && col->isActiveAndEnabled() && IsButton(n) && found(col)) return true;
  }
  for (auto& child : n.children()) {
    if (EachButton(*child, found)) return true;
  }
  return false;
}

template <typename Found>
bool EachButton(World& w, Found&& found) {
  Scene* active = w.ActiveScene();
  return (active && EachButton(*active->Root(), found)) || EachButton(*w.LastingScene().Root(), found);
}

}  // namespace

void UIFocus::Awake() { ring_ = GetComponent<Sprite>(); }

std::vector<UICollider*> UIFocus::Focusable() const {
  std::vector<UICollider*> all;
  World& w = world();
  EachButton(w, [&all](UICollider* c) {
    all.push_back(c);
    return false;
  });
  const UIEventSystem* events = UIEventSystem::Router(w);
  if (!events) return {};
  std::erase_if(all, [events](UICollider* c) {
    const Vec2 centre = CentreOf(*c);
    return !OnScreen(centre) || events->HitTest(centre) != c;
  });
  std::stable_sort(all.begin(), all.end(), [](UICollider* a, UICollider* b) {
    Vec2 pa = CentreOf(*a), pb = CentreOf(*b);
    if (std::abs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return all;
}

// One of Focusable(), found without listing them all: the ring asks every frame, and hit-testing
// every button of a big panel (the stage map's thousand) each frame would cost more than the frame.
// `target` is only looked at once it is found among the live buttons.
bool UIFocus::Reachable(const UICollider* target) const {
  if (!target) return false;
  World& w = world();
  if (!EachButton(w, [target](UICollider* c) { return c == target; })) return false;
  const UIEventSystem* events = UIEventSystem::Router(w);
  const Vec2 centre = CentreOf(*target);
  return events && OnScreen(centre) && events->HitTest(centre) == target;
}

UICollider* UIFocus::Focused() const { return Reachable(focused_) ? focused_ : nullptr; }

UICollider* UIFocus::Main(const std::vector<UICollider*>& all) {
  UICollider* main = nullptr;
  float mainArea = 0;
  for (UICollider* c : all) {
    Rect r = WorldRect(*c);
    if (r.w * r.h > mainArea) {
      main = c;
      mainArea = r.w * r.h;
    }
  }
  return main ? main : all.front();
}

void UIFocus::FocusOn(UICollider* target) {
  focused_ = target;
  shown_ = true;
  const UIEventSystem* events = UIEventSystem::Router(world());
  if (events && !Reachable(target)) {
    if (ScrollView* list = ScrollingList(*target, *events)) list->CenterOn(target->node());
  }
  PlaceRing();
}

std::vector<UICollider*> UIFocus::MoveTargets() const {
  std::vector<UICollider*> all = Focusable();
  const UIEventSystem* events = UIEventSystem::Router(world());
  if (!events) return all;
  // And the buttons of a long list scrolled out of its view, which it scrolls in when they take the focus.
  EachButton(world(), [&](UICollider* c) {
    if (ScrollingList(*c, *events) && events->HitTest(CentreOf(*c)) != c) all.push_back(c);
    return false;
  });
  return all;
}

bool UIFocus::Move(Vec2 direction) {
  std::vector<UICollider*> all = MoveTargets();
  if (all.empty()) return false;
  UICollider* from = Focused();
  // A button still scrolling into its list's view keeps the focus it was given.
  if (!from && std::find(all.begin(), all.end(), focused_) != all.end()) from = focused_;
  if (!from) {
    std::vector<UICollider*> shown = Focusable();
    FocusOn(Main(shown.empty() ? all : shown));
    return true;
  }
  Vec2 d = direction.Normalized();
  Vec2 origin = CentreOf(*from);
  UICollider* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (UICollider* c : all) {
    if (c == from) continue;
    Vec2 to = CentreOf(*c) - origin;
    float ahead = to.x * d.x + to.y * d.y;
    if (ahead <= 1) continue;
    float sideways = std::abs(to.x * d.y - to.y * d.x);
    if (sideways > kSidewaysReach * ahead) continue;
    float cost = ahead + sideways;
    if (cost < bestCost) {
      bestCost = cost;
      best = c;
    }
  }
  FocusOn(best ? best : from);
  return best != nullptr;
}

bool UIFocus::Next(bool backwards) {
  std::vector<UICollider*> all = Focusable();
  if (all.empty()) return false;
  auto at = std::find(all.begin(), all.end(), Focused());
  size_t n = all.size();
  size_t index =
      at == all.end() ? (backwards ? n - 1 : 0) : (static_cast<size_t>(at - all.begin()) + (backwards ? n - 1 : 1)) % n;
  FocusOn(all[index]);
  return true;
}

bool UIFocus::Press() {
  UICollider* target = Focused();
  if (!target) {
    Move({0, -1});
    return false;
  }
  shown_ = true;
  if (UIEventSystem* events = UIEventSystem::Router(world())) events->Tap(target);
  return true;
}

bool UIFocus::TapIfReachable(UICollider* target) {
  if (!Reachable(target)) return false;
  if (UIEventSystem* events = UIEventSystem::Router(world())) events->Tap(target);
  return true;
}

bool UIFocus::RingShown() const { return ring_ && ring_->enabled(); }

Rect UIFocus::RingRect() const {
  if (!ring_) return {};
  return Rect::FromCenter(node()->position(), ring_->Size());
}

void UIFocus::PlaceRing() {
  UICollider* target = shown_ ? Focused() : nullptr;
  if (!ring_) return;
  ring_->SetEnabled(target != nullptr);
  if (!target) return;
  Rect r = WorldRect(*target);
  node()->SetPosition(r.Center());
  ring_->SetSize({r.w + 2 * margin, r.h + 2 * margin});
}

void UIFocus::LateUpdate() {
  // A click or a touch puts the keys and the pad aside until they are used again.
  if (!world().input().FrameEvents().empty()) shown_ = false;
  PlaceRing();
}

}  // namespace engine
