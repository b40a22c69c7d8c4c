#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/BallData.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Component.h"

// The balls of the gacha machine, row n of the table at index n. The machine draws rows 1 to 19,
// so a table with fewer than 20 rows is broken, as is one whose integer fields do not parse.
class BallDataManager : public engine::Component {
 public:
  static BallDataManager* instance;
  static constexpr size_t minRows = 20;

  explicit BallDataManager(const engine::Resources& shipped, std::string dataFileName = "BallData")
      : myDataFileName(std::move(dataFileName)), resources(shipped) {}

  // Becomes the instance when none is registered, then loads myData (or the resource myDataFileName).
  void Awake() override;

  // Parses the table into BallDataList. False when it is broken: then `loadError` names the table,
  // line and field, and the list is left empty.
  bool Load(std::string_view text);

  std::string myData;
  std::string myDataFileName;
  std::vector<BallData> BallDataList;
  std::string loadError;

 private:
  const engine::Resources& resources;
};
