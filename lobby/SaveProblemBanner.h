#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class PrefsStore;
}  // namespace engine

// The banner across the top of every scene that tells the player about the saved progress: for as
// long as progress cannot be saved, and why; and, for a while after the start, that a damaged store
// was recovered, how much came back and where the damaged file is kept. It lives in the lasting scene.
class SaveProblemBanner : public engine::Component {
 public:
  // How long the news of a recovery stays up, in seconds of real time from the start of the run.
  static constexpr double recoveryNoticeSeconds = 20;

  // `banner` is the node shown and hidden, `text` its label; the store outlives this object.
  SaveProblemBanner(const engine::PrefsStore& store_, engine::Node* banner_, engine::Label* text_)
      : store(store_), banner(banner_), text(text_) {}

  void Update() override;
  // What the banner says now; empty while it is hidden.
  std::string Message() const;

 private:
  // `term` of the game's texts in the current language.
  static std::string Text(const char* term);
  // `text` with every `slot` ("%%", "%1%") replaced by `number` in digit groups.
  static std::string Filled(std::string text, const char* slot, int64_t number);

  const engine::PrefsStore& store;
  engine::Node* banner;
  engine::Label* text;
  std::string shown;
};
