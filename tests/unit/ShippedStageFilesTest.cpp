// The stage files shipped with the game: every one loads as the game loads it, the set has the
// shape the stage map expects, and it is exactly what the generator writes from its seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/GameEnums.h"
#include "data/BlockColorItem.h"
#include "data/MapDataList.h"
#include "engine/platform/Resources.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path shippedStages = fs::path(BV_SOURCE_DIR) / "resources" / "NewMapData";

MapDataList Load(const engine::Resources& files, const std::string& name) {
  auto text = files.LoadText(name);
  if (!text) ADD_FAILURE() << name << ": missing";
  std::string error;
  auto map = MapDataList::FromJson(text.value_or(""), error);
  if (!map) ADD_FAILURE() << name << ": " << error;
  return map.value_or(MapDataList{});
}

double MeanHit(const MapDataList& map) {
  double sum = 0;
  int bricks = 0;
  for (const auto* list : {&map.myBlockDatas, &map.AddBlockDatas}) {
    for (const BlockShow& cell : *list) {
      if (cell.type_ >= 1 && cell.type_ <= 5 && cell.health > 0) sum += cell.health, ++bricks;
    }
  }
  return bricks ? sum / bricks : 0;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedStageFilesTest, EveryStageAndBallLayoutLoads) {
  engine::Resources files(fs::path(BV_SOURCE_DIR) / "resources");
  std::map<int, int> widths;
  double earlyHits = 0, lateHits = 0;
  for (int n = 1; n <= 1000; ++n) {
    SCOPED_TRACE(n);
    MapDataList map = Load(files, "NewMapData/Stage/" + std::to_string(n));
    EXPECT_EQ(map.MyGM == static_cast<int>(GameMode::STAGEBOSS), n % 10 == 0);
    if (map.MyGM == 1) {
      EXPECT_GT(map.BossHPCount, 0);
    }
    EXPECT_GT(map.StartArr[2], 0);
    EXPECT_GE(map.LineCount(true), 1);
    ++widths[map.curRow];
    if (n <= 50) earlyHits += MeanHit(map) / 50;
    if (n > 950) lateHits += MeanHit(map) / 50;
  }
  EXPECT_GT(widths[9], 800);
  EXPECT_GT(widths[15], 0);
  EXPECT_GT(widths[21], 0);
  EXPECT_GT(lateHits, 10 * earlyHits);
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    MapDataList map = Load(files, "NewMapData/Ball/" + std::to_string(n));
    EXPECT_EQ(map.curRow, 9);  // the hundred-ball mode plays on the 9-slot board
    EXPECT_EQ(map.MyGM, 0);
  }
  EXPECT_FALSE(files.Exists("NewMapData/Stage/1001"));
  EXPECT_FALSE(files.Exists("NewMapData/Ball/31"));
}

TEST(ShippedStageFilesTest, ColourTableHasEverySizeOfEveryFamily) {
  engine::Resources files(fs::path(BV_SOURCE_DIR) / "resources");
  std::string error;
  auto table = BlockColorItem::ListFromJson(files.LoadText("BlockColorData").value_or(""), error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->size(), 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ((*table)[k].myBColorType, static_cast<BlockColorType>(k));
    ASSERT_EQ((*table)[k].BlockColorList.size(), 3u);
    for (const BlockColorSet& set : (*table)[k].BlockColorList) {
      EXPECT_EQ(set.BlockInColor.a, 1.0f);
      // White numbers stay readable: no body is pale.
      EXPECT_LT(0.2126 * set.BlockInColor.r + 0.7152 * set.BlockInColor.g + 0.0722 * set.BlockInColor.b, 0.72) << k;
    }
  }
  EXPECT_FALSE(BlockColorItem::ListFromJson(R"({"BlockColorDatas":[]})", error));
  EXPECT_NE(error.find("6 colour types"), std::string::npos);
}

TEST(ShippedStageFilesTest, TheGeneratorWritesTheSameBytesFromTheSameSeed) {
  const fs::path generator = BuiltProgram("stagegen");
  ASSERT_TRUE(fs::exists(generator)) << "build the stagegen target";
  TempDir dir;
  ChildResult first = RunChild(generator, {"--out", dir.File("a")});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ChildResult again = RunChild(generator, {"--out", dir.File("b")});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  ChildResult other = RunChild(generator, {"--seed", "7", "--out", dir.File("c")});
  ASSERT_EQ(other.exitCode, 0) << other.err;

  int differentFromOtherSeed = 0;
  for (const char* folder : {"Stage", "Ball"}) {
    for (const auto& entry : fs::directory_iterator(shippedStages / folder)) {
      const fs::path name = fs::path(folder) / entry.path().filename();
      const std::string shipped = Bytes(entry.path());
      ASSERT_EQ(Bytes(dir.Path() / "a" / name), shipped) << name << " differs from the generator's output";
      ASSERT_EQ(Bytes(dir.Path() / "b" / name), shipped) << name;
      if (Bytes(dir.Path() / "c" / name) != shipped) ++differentFromOtherSeed;
    }
  }
  EXPECT_GT(differentFromOtherSeed, 1000);

  ChildResult check = RunChild(generator, {"--check", shippedStages.string()});
  EXPECT_EQ(check.exitCode, 0) << check.err;
  EXPECT_NE(check.out.find("1030 of 1030"), std::string::npos) << check.out;
  fs::remove(dir.Path() / "c" / "Stage" / "500.json");
  std::ofstream(dir.Path() / "c" / "Ball" / "3.json") << "{}";
  check = RunChild(generator, {"--check", dir.File("c")});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_NE(check.err.find("Stage/500: missing"), std::string::npos) << check.err;
  EXPECT_NE(check.err.find("Ball/3: curRow: missing"), std::string::npos) << check.err;
}

}  // namespace
