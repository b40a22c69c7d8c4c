#pragma once
#include <cstdint>
#include <string>

#include "core/GameEnums.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Button;
class Label;
class Node;
class Scene;
class Sprite;
}  // namespace engine
class TweenbundleManager;

// Shared building steps of the in-game HUD's scene content: placed nodes, sprites, the HUD's bold
// outlined labels, buttons and the panels of the in-game states.
class HudKit {
 public:
  static constexpr uint32_t kInk = 0x17224a;  // outlines of the HUD's texts

  // A child of `parent` at the local position `at`.
  static engine::Node* Child(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec2 at);
  static engine::Sprite* AddSprite(engine::Node* node, const char* art, engine::Vec2 size, int depth,
                                   bool sliced = false);
  // A bold label with the HUD's ink outline, `width` wide (longer texts shrink to fit).
  static engine::Label* AddLabel(engine::Node* node, const std::string& text, int size, engine::Color color, int depth,
                                 float width = 300);
  static engine::Label* TextNode(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec2 at,
                                 const std::string& text, int size, engine::Color color, int depth, float width = 300);
  // A button on `node` (with its pointer collider).
  static engine::Button* MakeButton(engine::Node* node);
  // A hidden panel of `state` that pops up when it opens, known to the scene's panel bundle.
  static engine::Node* StatePanel(engine::Scene& scene, const char* name, engine::Node* parent, engine::Vec2 at,
                                  UIState state, TweenbundleManager* bundle);
};
