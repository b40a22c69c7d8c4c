/*
 * Activates the character at idx; an idx outside cha does nothing.
 */
#include "lobby/HouCompleteControl.h"

#include "engine/scene/Node.h"

void HouCompleteControl::PlayAni() {
  if (idx >= 0 && static_cast<size_t>(idx) < cha.size()) cha[static_cast<size_t>(idx)]->SetActive(true);
}
