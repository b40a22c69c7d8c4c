#include "scenes/HudKit.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"
#include "play/hud/LobbyTween.h"
#include "play/hud/TweenbundleManager.h"

using namespace engine;

Node* HudKit::Child(Scene& scene, const char* name, Node* parent, Vec2 at) {
  Node* n = scene.CreateNode(name, parent);
  n->SetLocalPosition(at);
  return n;
}

Sprite* HudKit::AddSprite(Node* node, const char* art, Vec2 size, int depth, bool sliced) {
  auto* s = node->AddComponent<Sprite>();
  s->spriteName = art;
  s->SetSize(size);
  s->depth = depth;
  if (sliced) s->type = Sprite::Type::Sliced;
  return s;
}

Label* HudKit::AddLabel(Node* node, const std::string& text, int size, Color color, int depth, float width) {
  auto* l = node->AddComponent<Label>();
  l->SetText(text);
  l->fontSize = size;
  l->bold = true;
  l->color = color;
  l->outlineWidth = size >= 30 ? 3 : 2;
  l->outlineColor = Color::FromHex(kInk);
  l->SetSize({width, size * 1.4f});
  l->maxWidth = width;
  l->depth = depth;
  return l;
}

Label* HudKit::TextNode(Scene& scene, const char* name, Node* parent, Vec2 at, const std::string& text, int size,
                        Color color, int depth, float width) {
  return AddLabel(Child(scene, name, parent, at), text, size, color, depth, width);
}

Button* HudKit::MakeButton(Node* node) {
  node->AddComponent<UICollider>();
  return node->AddComponent<Button>();
}

Node* HudKit::StatePanel(Scene& scene, const char* name, Node* parent, Vec2 at, UIState state,
                         TweenbundleManager* bundle) {
  Node* panel = Child(scene, name, parent, at);
  auto* tween = panel->AddComponent<LobbyTween>();
  tween->state_ = state;
  auto* pop = panel->AddComponent<TweenScale>();
  pop->from = {0.7f, 0.7f};
  pop->to = {1, 1};
  pop->duration = 0.25f;
  pop->curve = Tweener::Curve::BackOut;
  panel->SetActive(false);
  bundle->bundleObj.push_back(tween);
  return panel;
}
