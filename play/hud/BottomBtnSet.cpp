/*
 * Refreshes only buttons active in the hierarchy; the others refresh when enabled.
 */
#include "play/hud/BottomBtnSet.h"

#include "engine/scene/Node.h"
#include "play/hud/BottomItemBtn.h"

void BottomBtnSet::SetReset() {
  for (BottomItemBtn* button : btns) {
    if (button->node()->activeInHierarchy()) button->SetBottomShow();
  }
}
