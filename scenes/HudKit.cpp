/*
 * The building blocks from which the screens and popups are put together: nodes with sprites,
 * labels, buttons, cards and tweens, set up in one consistent style. The larger helpers are
 * composed of the smaller ones, so a change to Child, AddSprite or AddLabel reaches nearly
 * everything. Text passes through AddLabel, which treats it as a localization term when one
 * exists.
 */
#include "scenes/HudKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/DataManager.h"
#include "engine/input/FocusKeys.h"
#include "engine/input/UIFocus.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICollider.h"
#include "play/hud/LobbyTween.h"
#include "play/hud/TweenbundleManager.h"
#include "services/CustomUILocalize.h"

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

// The text may be a term or a literal. A known term is shown translated, and the node gets a
// CustomUILocalize with its key; anything else, such as "00,000", stays as given, as does all text
// while there is no DataManager.
Label* HudKit::AddLabel(Node* node, const std::string& text, int size, Color color, int depth, float width,
                        bool outline) {
  auto* l = node->AddComponent<Label>();
  l->SetText(text);
  if (DataManager* data = DataManager::instance; data && data->localization.HasTerm(text)) {
    l->SetText(data->localization.Text(text));
    node->AddComponent<CustomUILocalize>()->key = text;
  }
  l->fontSize = size;
  l->bold = true;
  l->color = color;
  if (outline) {
    l->outlineWidth = size >= 30 ? 3 : 2;
    l->outlineColor = Color::FromHex(kInk);
  }
  // The box is one line high (42 units at size 30), so callers that wrap their text set a larger
  // size afterwards.
  l->SetSize({width, size * 1.4f});
  l->maxWidth = width;
  l->depth = depth;
  return l;
}

// Does the same lookup as AddLabel, so that a caption is measured in the language it will be drawn
// in.
std::string HudKit::Shown(const std::string& text) {
  DataManager* data = DataManager::instance;
  return data && data->localization.HasTerm(text) ? data->localization.Text(text) : text;
}

float HudKit::EstimatedWidth(const std::string& text, int font) {
  // A bold Latin glyph is about half the font size wide, a Hangul or kana/kanji one the whole size.
  float width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // UTF-8 continuation bytes have the form 10xxxxxx. Counting them would make a three-byte
    // Hangul syllable about twice too wide.
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    // Lead bytes from 0xE1 up start characters at U+1000 and above, which include Hangul, kana and
    // kanji.
    width += font * (byte >= 0xE1 ? 1.0f : 0.56f);
  }
  return width;
}

// AddLabel adds this component only for text that was a known term at that moment.
CustomUILocalize* HudKit::Localized(Node* node) { return node->GetComponent<CustomUILocalize>(); }

Label* HudKit::TextNode(Scene& scene, const char* name, Node* parent, Vec2 at, const std::string& text, int size,
                        Color color, int depth, float width, bool outline) {
  return AddLabel(Child(scene, name, parent, at), text, size, color, depth, width, outline);
}

Button* HudKit::MakeButton(Node* node) {
  node->AddComponent<UICollider>();
  return node->AddComponent<Button>();
}

// Adds to the button's actions without replacing earlier ones; the node must already have a
// Button.
void HudKit::OnClick(Node* button, std::function<void()> action) {
  button->GetComponent<Button>()->onClick.push_back(std::move(action));
}

void HudKit::Card(Scene& scene, Node* parent, Vec2 size, const char* ribbonArt, const std::string& title) {
  AddSprite(parent, "ig_card", size, 1, true);
  // The ribbon's centre is 20 below the card's top edge, so with its height of 110 it sticks out
  // 35 above.
  Node* ribbon = Child(scene, "Ribbon", parent, {0, size.y / 2 - 20});
  AddSprite(ribbon, ribbonArt, {std::min(440.0f, size.x - 80), 110}, 4, true);
  TextNode(scene, "Title", ribbon, {0, 8}, title, 52, Color::White(), 5, 360);
}

Node* HudKit::GlossyButton(Scene& scene, const char* name, Node* parent, Vec2 at, const char* face, Vec2 size,
                           const char* icon, const std::string& caption) {
  Node* button = Child(scene, name, parent, at);
  AddSprite(button, face, size, 6, true);
  const int font = size.y >= 100 ? 42 : 34;
  float textX = 0;
  if (icon) {
    // The icon sits just left of the caption and the two are centred together (a bold glyph is
    // about half the font size wide).
    const float iconSize = size.y * 0.5f, gap = 18;
    // The estimate is capped so that icon and caption stay within the face. For a 250 by 84 button
    // reading "00,000", the icon is 42 and the text 6 * 0.56 * 34 = 114, so left is -87, the
    // icon's centre -66 and textX 30.
    const float textWidth = std::min(size.x - 60 - iconSize, EstimatedWidth(Shown(caption), font));
    const float left = -(iconSize + gap + textWidth) / 2;
    AddSprite(Child(scene, "Icon", button, {left + iconSize / 2, 3}), icon, {iconSize, iconSize}, 7);
    textX = left + iconSize + gap + textWidth / 2;
  }
  // Shifting the text by textX costs twice that in width, which keeps 20 units free at the nearer
  // edge: with textX 30 on a 250 face the label is 150 wide and ends at 105 of 125.
  TextNode(scene, "Text", button, {textX, 4}, caption, font, Color::White(), 7, size.x - 40 - 2 * std::abs(textX));
  button->AddComponent<UICollider>();
  button->AddComponent<Button>();
  return button;
}

void HudKit::Spin(Node* node, float seconds) {
  auto* turn = node->AddComponent<TweenRotation>();
  // A full turn ends at the angle it began with, so the loop shows no jump.
  turn->from = 0;
  turn->to = -360;
  turn->duration = seconds;
  turn->style = Tweener::Style::Loop;
}

TweenScale* HudKit::PopIn(Node* node, float from) {
  auto* pop = node->AddComponent<TweenScale>();
  pop->from = {from, from};
  pop->to = {1, 1};
  pop->duration = 0.25f;
  pop->curve = Tweener::Curve::BackOut;
  // The tween is only prepared here; it has to be enabled to play.
  pop->SetEnabled(false);
  return pop;
}

Node* HudKit::StatePanel(Scene& scene, const char* name, Node* parent, Vec2 at, UIState state,
                         TweenbundleManager* bundle) {
  Node* panel = Child(scene, name, parent, at);
  auto* tween = panel->AddComponent<LobbyTween>();
  tween->state_ = state;
  PopIn(panel, 0.7f);
  // The panel starts hidden, and the bundle gets its tween, tagged with the state, to bring it up.
  panel->SetActive(false);
  bundle->bundleObj.push_back(tween);
  return panel;
}

engine::UIFocus* HudKit::FocusRing(Scene& scene, Node* parent, int depth, bool withKeys) {
  Node* ring = Child(scene, "FocusRing", parent, {0, 0});
  // A panel of its own lets the ring be layered by depth against whole panels, not just sprites.
  ring->AddComponent<engine::Panel>()->depth = depth;
  AddSprite(ring, "ig_focus", {100, 100}, 0, true)->SetEnabled(false);
  auto* focus = ring->AddComponent<engine::UIFocus>();
  auto* keys = ring->AddComponent<engine::FocusKeys>();
  keys->focus = focus;
  keys->everyFrame = withKeys;
  return focus;
}
