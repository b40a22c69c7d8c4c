/*
 * Loads the catalog and costume texts, parses them as a pair and publishes both lists at full slot
 * count, or blanks both if either fails.
 */
#include "data/CharBallDataManager.h"

#include "data/TextTable.h"
#include "engine/core/Log.h"

CharBallDataManager* CharBallDataManager::instance = nullptr;

void CharBallDataManager::Awake() {
  BindInstance(instance, /*onlyIfEmpty=*/true);
  const char* names[] = {CatalogName, CostumeName};
  for (size_t i = 0; i < myCB_Data.size(); ++i) {
    if (!myCB_Data[i].empty()) continue;
    auto text = resources.LoadText(names[i]);
    if (!text) {
      loadError = std::string(names[i]) + ": table missing";
      engine::Log::Info(loadError);
      return;
    }
    myCB_Data[i] = std::move(*text);
  }
  Load(myCB_Data[0], myCB_Data[1]);
}

bool CharBallDataManager::Load(std::string_view catalogText, std::string_view costumeText) {
  // Parsing goes into locals, so a good catalog is not published beside a broken costume table.
  std::vector<CharacterBallData> catalog;
  std::vector<CostumeData> costumes;
  loadError.clear();
  if (!TextTable::ParseRows(CatalogName, catalogText, 1, maxShopNum, catalog, loadError) ||
      !TextTable::ParseRows(CostumeName, costumeText, 1, maxShopNum, costumes, loadError)) {
    engine::Log::Info(loadError);
    CBList.assign(maxShopNum, {});
    costumeDataList.assign(maxShopNum, {});
    return false;
  }
  // Short tables are padded with default rows: 10 rows gain 14 more, so GetCBData(23) stays in
  // range.
  catalog.resize(maxShopNum);
  costumes.resize(maxShopNum);
  CBList = std::move(catalog);
  costumeDataList = std::move(costumes);
  return true;
}
