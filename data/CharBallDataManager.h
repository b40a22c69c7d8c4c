#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterBallData.h"
#include "data/CostumeData.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Component.h"

// The character-ball catalog and the costume table: 24 slots each, line n of a table is slot n.
// Both tables load when the object is created; a broken one leaves `loadError` set (and logged) and
// the slots empty, and start-up must not go on with it.
class CharBallDataManager : public engine::Component {
 public:
  static CharBallDataManager* instance;
  static constexpr int maxShopNum = 24;
  // Resource names of the two tables.
  static constexpr const char* CatalogName = "CharBallData";
  static constexpr const char* CostumeName = "CostumeData";

  explicit CharBallDataManager(const engine::Resources& shipped) : resources(shipped) {}

  // Becomes the instance when none is registered, then loads myCB_Data (from the resources when
  // the texts were not given).
  void Awake() override;

  // Parses the two tables into CBList and costumeDataList. False when either is broken: then
  // `loadError` names the table, line and field, and the slots are left empty.
  bool Load(std::string_view catalogText, std::string_view costumeText);

  // The catalog row of slot `idx` (0..23).
  const CharacterBallData& GetCBData(int idx) const { return CBList.at(idx); }

  // The two table texts: 0 the catalog, 1 the costume table.
  std::array<std::string, 2> myCB_Data;
  std::vector<CharacterBallData> CBList;
  std::vector<CostumeData> costumeDataList;
  std::string loadError;

 private:
  const engine::Resources& resources;
};
