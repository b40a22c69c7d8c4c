/*
 * Makes the basic pieces of the interface: placed nodes, sprites, labels, cards, buttons and two
 * tweens. Child creates a node, Picture and AddText put a component on an existing one, and Card
 * and GlossyButton are put together from these. Depths are fixed so that the pieces stack: card 1,
 * ribbon 4, title 5, button face 6, icon and caption 7.
 */
#include "scenes/PanelKit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"

using namespace engine;

Node* PanelKit::Child(Scene& scene, const char* name, Node* parent, Vec2 at) {
  Node* n = scene.CreateNode(name, parent);
  n->SetLocalPosition(at);
  return n;
}

Sprite* PanelKit::Picture(Node* node, const char* art, Vec2 size, int depth, bool sliced) {
  auto* s = node->AddComponent<Sprite>();
  s->spriteName = art;
  s->SetSize(size);
  s->depth = depth;
  // Slicing keeps the corners of the art unstretched, so one picture serves many sizes.
  if (sliced) s->type = Sprite::Type::Sliced;
  return s;
}

Label* PanelKit::Text(Scene& scene, const char* name, Node* parent, Vec2 at, const std::string& text, int size,
                      Color color, int depth, float width, bool outline) {
  return AddText(Child(scene, name, parent, at), text, size, color, depth, width, outline);
}

Label* PanelKit::AddText(Node* node, const std::string& text, int size, Color color, int depth, float width,
                         bool outline) {
  auto* l = node->AddComponent<Label>();
  l->SetText(text);
  l->fontSize = size;
  l->bold = true;
  l->color = color;
  if (outline) {
    l->outlineWidth = size >= 30 ? 3 : 2;
    l->outlineColor = Color::FromHex(kInk);
  }
  // The box is one line high with some room: size 34 gives 47.6.
  l->SetSize({width, size * 1.4f});
  l->maxWidth = width;
  l->depth = depth;
  return l;
}

void PanelKit::Card(Scene& scene, Node* parent, Vec2 size, const char* ribbonArt, const std::string& title) {
  Picture(parent, "ig_card", size, 1, true);
  // The ribbon straddles the card's top edge. On a card 460 high it is centred at 210 and reaches
  // 265, 35 above the edge at 230. Its width stops at 440 and shrinks on cards narrower than 520.
  Node* ribbon = Child(scene, "Ribbon", parent, {0, size.y / 2 - 20});
  Picture(ribbon, ribbonArt, {std::min(440.0f, size.x - 80), 110}, 4, true);
  Text(scene, "Title", ribbon, {0, 8}, title, 52, Color::White(), 5, 360);
}

Node* PanelKit::GlossyButton(Scene& scene, const char* name, Node* parent, Vec2 at, const char* face, Vec2 size,
                             const char* icon, const std::string& caption) {
  Node* button = Child(scene, name, parent, at);
  Picture(button, face, size, 6, true);
  const int font = size.y >= 100 ? 42 : 34;
  float textX = 0;
  if (icon) {
    // The icon sits just left of the caption and the two are centred together (a bold glyph is
    // about half the font size wide).
    const float iconSize = size.y * 0.5f, gap = 18;
    // For a 380 by 100 button with ten characters the font is 42 and the icon 50; the text is
    // estimated at 235.2, `left` is -151.6, the icon's centre -126.6 and the text's centre 34. The
    // length counts bytes, so characters outside ASCII count more than once.
    const float textWidth = std::min(size.x - 60 - iconSize, caption.size() * font * 0.56f);
    const float left = -(iconSize + gap + textWidth) / 2;
    Picture(Child(scene, "Icon", button, {left + iconSize / 2, 3}), icon, {iconSize, iconSize}, 7);
    textX = left + iconSize + gap + textWidth / 2;
  }
  // The label is centred on textX, so its width loses twice that offset to keep a margin of 20 at
  // the nearer edge.
  Text(scene, "Text", button, {textX, 4}, caption, font, Color::White(), 7, size.x - 40 - 2 * std::abs(textX));
  button->AddComponent<UICollider>();
  button->AddComponent<Button>();
  return button;
}

void PanelKit::Spin(Node* node, float seconds) {
  auto* turn = node->AddComponent<TweenRotation>();
  turn->from = 0;
  // A full turn ends at the angle where it began, so the loop shows no jump.
  turn->to = -360;
  turn->duration = seconds;
  turn->style = Tweener::Style::Loop;
}

TweenScale* PanelKit::PopIn(Node* node, float from) {
  auto* pop = node->AddComponent<TweenScale>();
  pop->from = {from, from};
  pop->to = {1, 1};
  pop->duration = 0.25f;
  pop->curve = Tweener::Curve::BackOut;
  // Returned switched off, so nothing moves until the holder of the pointer enables it. BackOut
  // overshoots full size briefly before settling.
  pop->SetEnabled(false);
  return pop;
}
