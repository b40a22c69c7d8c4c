#pragma once
#include <string>

#include "core/UIState.h"
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

// A sprite tagged with a UI state, so the in-game controller can switch every sprite of a kind at once.
// The HUD's state-tagged sprites will carry it once they are built.
class LobbySprite : public engine::Component {
 public:
  UIState state_ = UIState::None;
  engine::Sprite* sprite_ = nullptr;           // taken from this object on the first frame
  bool isSnap = false;                         // resize to the art's own size when the art changes
  const engine::SpriteAtlas* atlas = nullptr;  // where the art's size is looked up for isSnap

  void Start() override;
  void OnDestroy() override;
  // Shows or hides the sprite; a non-empty name replaces its art.
  void SetSprite(const std::string& str, bool isShow);
};
