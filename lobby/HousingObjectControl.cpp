/*
 * Matches the piece's visibility to its chapter's stored state, and does nothing without obj.
 */
#include "lobby/HousingObjectControl.h"

#include "core/ProgressStates.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"

void HousingObjectControl::CheckObj() {
  if (obj)
    obj->SetActive(DataManager::instance->GetChapterStateList(idx) == static_cast<int>(StageStarState::complete));
}
