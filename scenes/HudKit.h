#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/UIState.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Button;
class Label;
class Node;
class Scene;
class Sprite;
class TweenScale;
class UIFocus;
}  // namespace engine
class CustomUILocalize;
class TweenbundleManager;

// Shared building steps of the in-game HUD's scene content: placed nodes, sprites, the HUD's bold
// outlined labels, buttons, the panels of the in-game states, the white card with its ribbon title,
// the glossy buttons with an icon and a caption, the pop-in.
class HudKit {
 public:
  static constexpr uint32_t kInk = 0x17224a;      // outlines of the HUD's texts
  static constexpr uint32_t kCardInk = 0x2b3f7a;  // texts on the white card
  static constexpr uint32_t kGold = 0xffe066;
  // The smallest text a player reads (logical pixels): letters 11 pixels high in the default
  // 450x800 window.
  static constexpr int kSmallestText = 25;

  // A child of `parent` at the local position `at`.
  static engine::Node* Child(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec2 at);
  static engine::Sprite* AddSprite(engine::Node* node, const char* art, engine::Vec2 size, int depth,
                                   bool sliced = false);
  // A bold label with the HUD's ink outline (`outline` false: none, for dark text on the card),
  // `width` wide (longer texts shrink to fit). A `text` that is a term of the localization table
  // shows the term in the current language and follows every change of language.
  static engine::Label* AddLabel(engine::Node* node, const std::string& text, int size, engine::Color color, int depth,
                                 float width = 300, bool outline = true);
  // The same on a new child of `parent`.
  static engine::Label* TextNode(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec2 at,
                                 const std::string& text, int size, engine::Color color, int depth, float width = 300,
                                 bool outline = true);
  // The localized text of a label made from a term (to give it numbers), or nullptr.
  static CustomUILocalize* Localized(engine::Node* node);
  // `text` as a label shows it: the term's text in the current language, or the text itself.
  static std::string Shown(const std::string& text);
  // About how wide `text` is in the HUD's bold font of `font` logical pixels.
  static float EstimatedWidth(const std::string& text, int font);
  // A button on `node` (with its pointer collider).
  static engine::Button* MakeButton(engine::Node* node);
  // Adds `action` to what a click on the button of `button` does.
  static void OnClick(engine::Node* button, std::function<void()> action);
  // The white card of `size` with a ribbon (`ribbonArt`) carrying `title` across its top edge.
  static void Card(engine::Scene& scene, engine::Node* parent, engine::Vec2 size, const char* ribbonArt,
                   const std::string& title);
  // A glossy button (`face` art) with an icon left of its caption (no icon for nullptr); it has its
  // UI collider and Button, so the caller adds the action.
  static engine::Node* GlossyButton(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec2 at,
                                    const char* face, engine::Vec2 size, const char* icon, const std::string& caption);
  // The pop-in from `from` of the full size, a quarter of a second of real time with a little overshoot;
  // it waits, disabled, to be played.
  static engine::TweenScale* PopIn(engine::Node* node, float from);
  // Turns `node` round and round, clockwise, once every `seconds` of real time.
  static void Spin(engine::Node* node, float seconds);
  // The ring around the button that the keys or a pad would press, on a panel of `depth` (over
  // every panel and popup of its scene), with the keys that move it unless `withKeys` is false.
  static engine::UIFocus* FocusRing(engine::Scene& scene, engine::Node* parent, int depth, bool withKeys = true);
  // A hidden panel of `state` that pops up when it opens, known to the scene's panel bundle.
  static engine::Node* StatePanel(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec2 at,
                                  UIState state, TweenbundleManager* bundle);
};
