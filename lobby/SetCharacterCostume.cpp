/*
 * Copies a costume from the catalog and activates the parts it names.
 */
#include "lobby/SetCharacterCostume.h"

#include "data/CharBallDataManager.h"
#include "engine/scene/Node.h"

namespace {

void ShowPart(const std::vector<engine::Node*>& parts, int part) {
  // A negative number, one past the list's end or a null entry shows nothing.
  if (part >= 0 && static_cast<size_t>(part) < parts.size() && parts[static_cast<size_t>(part)]) {
    parts[static_cast<size_t>(part)]->SetActive(true);
  }
}

}  // namespace

void SetCharacterCostume::SetCostume(int num) {
  costumeData = CharBallDataManager::instance->costumeDataList.at(static_cast<size_t>(num));
  ShowPart(accObj, costumeData.accNum);
  ShowPart(bodyObj, costumeData.bodyNum);
  ShowPart(headObj, costumeData.headNum);
  // Left and right lists share one part number, so their entries must be in matching order.
  for (const auto* pair : {&earRObj, &earLObj}) ShowPart(*pair, costumeData.earNum);
  for (const auto* pair : {&armRObj, &armLObj}) ShowPart(*pair, costumeData.armNum);
}
