/*
 * Keeps a label or sprite in step with the current language. OnLocalize looks up the key, Compose
 * adds the numbers or extra text, and value writes the result to the component found on the node.
 * The object listens for language changes only while enabled, and refreshes on enabling to catch
 * up on changes it missed.
 */
#include "services/CustomUILocalize.h"

#include "data/DataManager.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/video/SpriteAtlas.h"

namespace {

void ReplaceAll(std::string& text, const std::string& slot, const std::string& with) {
  // The search resumes after the inserted text, so a replacement containing the slot is not
  // replaced again. The slot must not be empty, or the loop would never end.
  for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + with.size())) {
    text.replace(at, slot.size(), with);
  }
}

}  // namespace

CustomUILocalize& CustomUILocalize::Of(engine::Label& label) {
  auto* text = label.GetComponent<CustomUILocalize>();
  return text ? *text : *label.node()->AddComponent<CustomUILocalize>();
}

void CustomUILocalize::Show(engine::Label& label, const std::string& term, int number) {
  CustomUILocalize& text = Of(label);
  text.key = term;
  text.AddDataInt = number;
  text.OnLocalize();
}

void CustomUILocalize::Start() {
  OnLocalize();
  mStarted = true;
  Listen();
}

void CustomUILocalize::OnEnable() {
  // An enable before Start is skipped; Start itself does the first refresh and registration.
  if (!mStarted) return;
  OnLocalize();
  Listen();
}

void CustomUILocalize::OnDisable() {
  // The registered callback holds a bare this, so it must be gone before the object is.
  if (DataManager::instance) DataManager::instance->localization.Forget(this);
}

void CustomUILocalize::OnDestroy() { OnDisable(); }

void CustomUILocalize::Listen() {
  if (DataManager::instance) DataManager::instance->localization.Listen(this, [this] { OnLocalize(); });
}

std::string CustomUILocalize::Compose(const std::string& text, int center, int second, const std::string& extra,
                                      bool front, bool twoSlots) {
  if (center <= 0) {
    // "Level" with second 5 gives "Level 5", or "5 Level" with front set.
    const std::string beside = second > 0 ? std::to_string(second) : extra;
    return front ? beside + " " + text : text + " " + beside;
  }
  std::string shown = text;
  if (twoSlots) {
    // "%1%/%2%" with 3 and 10 becomes "3/10"; extra and front play no part here.
    ReplaceAll(shown, "%1%", engine::TextFormat::N0(center));
    ReplaceAll(shown, "%2%", engine::TextFormat::N0(second));
  } else {
    ReplaceAll(shown, "%%", engine::TextFormat::N0(center));
  }
  return shown;
}

void CustomUILocalize::OnLocalize() {
  engine::Label* label = GetComponent<engine::Label>();
  // The label's first text becomes the key and is kept, so later refreshes look up the key and not
  // an already translated text.
  if (key.empty() && label) key = label->text();
  if (AddCenterData <= 0 && key.empty()) return;
  const std::string& text = DataManager::instance ? DataManager::instance->localization.Text(key) : key;
  value(Compose(text, AddCenterData, AddDataInt, AddDataStr, isFront, isDouble));
}

void CustomUILocalize::value(const std::string& shown) {
  // An empty result leaves the present text or picture alone.
  if (shown.empty()) return;
  if (auto* label = GetComponent<engine::Label>()) {
    label->SetText(shown);
    return;
  }
  if (auto* sprite = GetComponent<engine::Sprite>()) {
    sprite->spriteName = shown;
    if (const engine::SpriteFrame* frame = atlas ? atlas->Find(shown) : nullptr) sprite->MakePixelPerfect(frame->size);
  }
}
