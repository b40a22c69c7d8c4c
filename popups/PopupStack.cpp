/*
 * Orders open popups and derives each panel's depth from the one below.
 */
#include "popups/PopupStack.h"

#include <algorithm>

#include "engine/ui/Panel.h"
#include "popups/PopupBase.h"

void PopupStack::Open(PopupBase& popup) {
  // Erased first, so a reopened popup is neither listed twice nor stacked above itself.
  std::erase(open_, &popup);
  engine::Panel& panel = popup.OwnPanel();
  panel.depth = popup.BaseDepth();
  // A base depth of 3 over a panel at 7 gives 8.
  if (PopupBase* below = Top()) panel.depth = std::max(panel.depth, below->OwnPanel().depth + 1);
  open_.push_back(&popup);
}

void PopupStack::Close(PopupBase& popup) { std::erase(open_, &popup); }
