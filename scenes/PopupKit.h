#pragma once
#include <functional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Scene;
}  // namespace engine
class AdsMessagePupControl;
class CommonPupControl;
class ExitPupControl;
class LoadingPupControl;
class PopupBGClick;

// The popups that several scenes share, and the pieces every popup is made of: the white card with its
// ribbon title that pops in, the answer buttons, the shared dimmed background.
class PopupKit {
 public:
  // A hidden popup root `name` under `layer` with a card of `size` (its content goes under `card`).
  // With `ownDim` the popup brings its own dimmed screen that takes the touches meant for what lies
  // under it; without, it opens over the scene's shared background.
  template <class T>
  static T* Popup(engine::Scene& scene, engine::Node* layer, const char* name, engine::Vec2 size, const char* ribbon,
                  const std::string& title, bool ownDim, engine::Node*& card);
  // A glossy answer button on the card that runs `action`.
  static engine::Node* Answer(engine::Scene& scene, engine::Node* card, const char* name, engine::Vec2 at,
                              const char* face, engine::Vec2 size, const std::string& caption,
                              std::function<void()> action);
  // The scene's shared dimmed background, hidden until a popup that uses it opens.
  static PopupBGClick* SharedBackground(engine::Scene& scene, engine::Node* layer);
  // The yes/no (or OK) popup with a text for every purpose; `isLobby` for the lobby's.
  static CommonPupControl* CommonPopup(engine::Scene& scene, engine::Node* layer, bool isLobby);
  // "Quit the game?" over the shared background.
  static ExitPupControl* ExitPopup(engine::Scene& scene, engine::Node* layer, PopupBGClick* background);
  // "No video is available right now", with its OK.
  static AdsMessagePupControl* AdsMessage(engine::Scene& scene, engine::Node* layer);
  // The short busy screen.
  static LoadingPupControl* Loading(engine::Scene& scene, engine::Node* layer);

 private:
  static engine::Node* PopupRoot(engine::Scene& scene, engine::Node* layer, const char* name, engine::Vec2 size,
                                 const char* ribbon, const std::string& title, bool ownDim, engine::Node*& card);
  // The card's pop-in, for the popup made on `root`.
  static void PopIn(engine::Node* root, engine::Node* card);
};

template <class T>
T* PopupKit::Popup(engine::Scene& scene, engine::Node* layer, const char* name, engine::Vec2 size, const char* ribbon,
                   const std::string& title, bool ownDim, engine::Node*& card) {
  engine::Node* root = PopupRoot(scene, layer, name, size, ribbon, title, ownDim, card);
  auto* popup = root->AddComponent<T>();
  PopIn(root, card);
  return popup;
}
