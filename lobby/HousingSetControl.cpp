/*
 * Redraws one set's page from hIdx, which must be filled before SetData. ResetData writes hIdx to
 * the store first, so the state read back belongs to it; SetLock then runs before SetNotice, which
 * looks at the lock.
 */
#include "lobby/HousingSetControl.h"

#include <string>

#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "lobby/HousingObjectControl.h"

int HousingSetControl::housingCount = 0;

void HousingSetControl::SetData() {
  DataManager& data = *DataManager::instance;
  ResetData();
  state = data.GetHousingState(myHousingIdx);
  if (fin_obj) fin_obj->SetActive(state == HousingState::complete);
  const int pieces = static_cast<int>(HousingObjects.size());
  // With ten pieces, an hIdx of 10 turns collect into getreward on this page and sets the next
  // set's value to 0, unless this is the last set.
  if (state == HousingState::collect && hIdx >= pieces) {
    state = HousingState::getreward;
    if (myHousingIdx + 1 < DataManager::housingCount) data.SetHousingStateList(myHousingIdx + 1, 0);
  }
  SetLock();
  SetNotice();
}

void HousingSetControl::ResetData() {
  for (HousingObjectControl* piece : HousingObjects) piece->CheckObj();
  const int pieces = static_cast<int>(HousingObjects.size());
  const std::string total = std::to_string(pieces);
  if (RewardCount) {
    RewardCount->SetText(hIdx > pieces ? total + " / " + total
                         : hIdx < 0    ? "0 / " + total
                                       : std::to_string(hIdx) + " / " + total);
  }
  // A tenth per piece: 3 gives 0.3.
  if (prograss) prograss->SetValue(static_cast<float>(hIdx) * 0.1f);
  DataManager::instance->SetHousingStateList(myHousingIdx, hIdx);
}

void HousingSetControl::SetLock() {
  if (!lockObj) return;
  // Set 1 stays locked up to stage index 200 and opens at 201; set 0 is never locked.
  lockObj->SetActive(myHousingIdx > 0 && kStagesPerSet * myHousingIdx >= DataManager::instance->curStageIdx());
}

void HousingSetControl::SetNotice() {
  if (!noticeObj) return;
  noticeObj->SetActive(hIdx <= 0 && (myHousingIdx == 0 || !lockObj || !lockObj->activeSelf()));
}
