#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Sprite;
class SpriteAtlas;
}  // namespace engine

// Fills its label (or sprite) with a term of the localization table in the current language, with
// numbers placed into it or a value put before or after it. It shows the text when it starts, each
// time it is enabled again, and whenever the language changes while it is enabled, so every open
// screen follows a change of language at once.
class CustomUILocalize : public engine::Component {
 public:
  std::string key;         // the term; empty: the label's own text is the term
  int AddCenterData = 0;   // a number for the "%%" slot, or for "%1%" with isDouble
  int AddDataInt = 0;      // the "%2%" number with isDouble; else a number put beside the text when > 0
  std::string AddDataStr;  // put beside the text when AddDataInt <= 0
  bool isFront = false;    // the value beside the text goes before it
  bool isDouble = false;   // the text has two number slots
  bool mStarted = false;
  // Where a sprite's art size is looked up when a value names its art (none: the size stays).
  const engine::SpriteAtlas* atlas = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Works out the text from the term and the numbers and shows it.
  void OnLocalize();
  // Shows `shown` on the widget: a label's text, or a sprite's art (an empty value is ignored).
  void value(const std::string& shown);

  // The localized text of `label`'s node, added when it has none.
  static CustomUILocalize& Of(engine::Label& label);
  // Shows `term` on `label`, with `number` after it when above 0 ("Stage 12").
  static void Show(engine::Label& label, const std::string& term, int number = 0);

  // The term's text with every "%%" (or "%1%" and "%2%" with isDouble) replaced by the numbers,
  // written with digit groups ("1,234,567"); "{0} {1}" of the text and the value beside it when
  // AddCenterData <= 0.
  static std::string Compose(const std::string& text, int center, int second, const std::string& extra, bool front,
                             bool twoSlots);

 private:
  void Listen();
};
