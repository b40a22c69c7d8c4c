/*
 * Gets the ball table's text, parses it into a list and keeps the reason for a failure in a logged
 * string.
 */
#include "data/BallDataManager.h"

#include "data/TextTable.h"
#include "engine/core/Log.h"

BallDataManager* BallDataManager::instance = nullptr;

void BallDataManager::Awake() {
  BindInstance(instance, /*onlyIfEmpty=*/true);
  // Text already present in myData takes precedence; the resource is read only when it is empty.
  if (myData.empty()) {
    auto text = resources.LoadText(myDataFileName);
    if (!text) {
      loadError = myDataFileName + ": table missing";
      engine::Log::Info(loadError);
      return;
    }
    myData = std::move(*text);
  }
  Load(myData);
}

bool BallDataManager::Load(std::string_view text) {
  loadError.clear();
  BallDataList.clear();
  if (!TextTable::ParseRows(myDataFileName, text, minRows, SIZE_MAX, BallDataList, loadError)) {
    engine::Log::Info(loadError);
    return false;
  }
  return true;
}
