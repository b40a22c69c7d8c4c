// The stage files shipped with the game: every one loads as the game loads it, the set has the
// shape the stage map expects, each block kind first turns up on the stage whose tutorial page shows
// it, and the set is exactly what the generator writes from its seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "core/BlockColors.h"
#include "core/BlockTypes.h"
#include "core/GameMode.h"
#include "data/BlockColorItem.h"
#include "data/MapDataList.h"
#include "engine/platform/Resources.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Only the generator test opens this folder directly, to compare raw bytes; the other tests reach
// the stage files by name through engine::Resources.
const fs::path shippedStages = fs::path(BV_SOURCE_DIR) / "resources" / "NewMapData";

// A missing or unreadable map is recorded as a non-fatal failure and an empty default map comes
// back, so a loop over a thousand stages goes on and names every bad one. The caller's own checks
// then run on that default map and may fail as well.
MapDataList Load(const engine::Resources& files, const std::string& name) {
  auto text = files.LoadText(name);
  if (!text) ADD_FAILURE() << name << ": missing";
  std::string error;
  auto map = MapDataList::FromJson(text.value_or(""), error);
  if (!map) ADD_FAILURE() << name << ": " << error;
  return map.value_or(MapDataList{});
}

// Averages health over the normal and triangle cells of both lists. Cells of other kinds, and
// those with no health left, count neither in the sum nor in the divisor: healths 10, 20 and 0
// give 30 / 2 = 15.
double MeanHit(const MapDataList& map) {
  double sum = 0;
  int bricks = 0;
  for (const auto* list : {&map.myBlockDatas, &map.AddBlockDatas}) {
    for (const BlockShow& cell : *list) {
      if ((cell.type_ == static_cast<int>(BlockTypes::Normal) || IsTriangle(static_cast<BlockTypes>(cell.type_))) &&
          cell.health > 0)
        sum += cell.health, ++bricks;
    }
  }
  // Without this case a map with no such brick would give 0.0 / 0, a NaN that would spoil the sums
  // the caller builds up.
  return bricks ? sum / bricks : 0;
}

// The generator's command line, with the calibration the shipped files were written with when there
// is one.
std::vector<std::string> GeneratorArgs(std::vector<std::string> args) {
  const fs::path calibration = fs::path(BV_SOURCE_DIR) / "tools" / "stagegen" / "calibration.csv";
  if (fs::exists(calibration)) {
    args.push_back("--calibration");
    args.push_back(calibration.string());
  }
  return args;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so one the generator failed to write differs from any shipped file that has content.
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
    // Comparing the two conditions checks both directions: stage 20 has to be a boss stage and
    // stage 21 must not be one.
    EXPECT_EQ(map.MyGM == static_cast<int>(GameMode::STAGEBOSS), n % 10 == 0);
    if (map.MyGM == 1) {
      EXPECT_GT(map.BossHPCount, 0);
    }
    EXPECT_GT(map.StartArr[2], 0);
    EXPECT_GE(map.LineCount(true), 1);
    ++widths[map.curRow];
    // Each of the fifty stages adds a fiftieth of its own mean, so a stage with many bricks weighs
    // no more than one with few.
    if (n <= 50) earlyHits += MeanHit(map) / 50;
    if (n > 950) lateHits += MeanHit(map) / 50;
  }
  // The counts cover all 1000 stages, so over 800 of width 9 leaves at most 199 for the other
  // widths. A width never met reads as 0 here.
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
  // The first number past each set must be absent, which pins the counts at 1000 and 30.
  EXPECT_FALSE(files.Exists("NewMapData/Stage/1001"));
  EXPECT_FALSE(files.Exists("NewMapData/Ball/31"));
}

// The tutorial pages open at the start of these stages, each showing a family of block kinds: a kind
// never stands on a stage before its page, its family is on the page's own stage, every kind of the
// family is used, and the family keeps turning up in the stages after it. Coins may come anywhere.
TEST(ShippedStageFilesTest, EachKindFirstAppearsOnTheStageItsTutorialPageOpens) {
  // The kinds are raw cell type values, and firstStage is itself a stage where they are allowed.
  struct Family {
    const char* name;
    std::vector<int> kinds;
    int firstStage;
  };
  const std::vector<Family> families{
      {"normal bricks", {1}, 1},
      {"extra ball", {12}, 3},
      {"triangles", {2, 3, 4, 5}, 4},
      {"boss figures", {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43}, 10},
      {"spinning bumper and bouncer", {22, 11}, 12},
      {"lasers", {7, 8, 9, 10}, 18},
      {"bombs", {16, 17, 18, 19, 20}, 22},
      {"holes", {14, 15}, 42},
      {"fixed block and speaker", {21, 6}, 46},
      {"blocks of several cells, sliding blocks and dynamite", {23, 24, 25, 26, 27, 28, 29, 30, 31, 44}, 54},
  };
  engine::Resources files(fs::path(BV_SOURCE_DIR) / "resources");
  // One slot more than there are stages, so a stage number is its own index; slot 0 stays empty.
  std::vector<std::set<int>> kindsOf(1001);
  for (int n = 1; n <= 1000; ++n) {
    MapDataList map = Load(files, "NewMapData/Stage/" + std::to_string(n));
    for (const auto* list : {&map.myBlockDatas, &map.AddBlockDatas}) {
      for (const BlockShow& cell : *list) kindsOf[static_cast<size_t>(n)].insert(cell.type_);
    }
  }
  // Grows by each family's kinds in the loop below, so a new kind has to be put in a family or in
  // this set, or the last loop fails.
  std::set<int> listed{0, 13};  // blanks and coins go anywhere
  for (const Family& family : families) {
    SCOPED_TRACE(family.name);
    std::set<int> used;
    int laterStages = 0, laterWithFamily = 0;
    for (int n = 1; n <= 1000; ++n) {
      bool here = false;
      for (int kind : family.kinds) {
        if (!kindsOf[static_cast<size_t>(n)].count(kind)) continue;
        EXPECT_GE(n, family.firstStage) << "kind " << kind << " on stage " << n;
        used.insert(kind);
        here = true;
      }
      if (n == family.firstStage) {
        EXPECT_TRUE(here) << "nothing of the family on its page's stage " << n;
      }
      // A stage counts once however many kinds of the family it holds, and the page's own stage is
      // left out.
      if (n > family.firstStage) ++laterStages, laterWithFamily += here;
    }
    // Only the family's kinds get into the set, so equal sizes mean each one was used somewhere. A
    // kind listed twice in a family would fail here.
    EXPECT_EQ(used.size(), family.kinds.size());
    // Whole-number division: the family opening on stage 54 has 946 later stages and must be on at
    // least 94 of them.
    EXPECT_GE(laterWithFamily, laterStages / 10) << laterWithFamily << " of " << laterStages << " later stages";
    listed.insert(family.kinds.begin(), family.kinds.end());
  }
  for (int n = 1; n <= 1000; ++n) {
    for (int kind : kindsOf[static_cast<size_t>(n)]) EXPECT_TRUE(listed.count(kind)) << "kind " << kind << " on " << n;
  }
}

TEST(ShippedStageFilesTest, ColourTableHasEverySizeOfEveryFamily) {
  engine::Resources files(fs::path(BV_SOURCE_DIR) / "resources");
  std::string error;
  auto table = BlockColorItem::ListFromJson(files.LoadText("BlockColorData").value_or(""), error);
  ASSERT_TRUE(table) << error;
  // Fatal, because the loop below indexes six entries.
  ASSERT_EQ(table->size(), 6u);
  for (int k = 0; k < 6; ++k) {
    // An entry's position in the table has to equal its enum value.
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
  // This run and the next name no seed, so both use the generator's default and must agree with
  // the shipped files byte for byte.
  ChildResult first = RunChild(generator, GeneratorArgs({"--out", dir.File("a")}));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ChildResult again = RunChild(generator, GeneratorArgs({"--out", dir.File("b")}));
  ASSERT_EQ(again.exitCode, 0) << again.err;
  ChildResult other = RunChild(generator, GeneratorArgs({"--seed", "7", "--out", dir.File("c")}));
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
  // Of the 1030 files at most 29 may come out the same under seed 7, which shows that the seed
  // really drives the output.
  EXPECT_GT(differentFromOtherSeed, 1000);

  ChildResult check = RunChild(generator, {"--check", shippedStages.string()});
  EXPECT_EQ(check.exitCode, 0) << check.err;
  EXPECT_NE(check.out.find("1030 of 1030"), std::string::npos) << check.out;
  // The damage is done to the seed 7 copy in the temporary folder, and only after the loop above
  // has finished comparing it.
  fs::remove(dir.Path() / "c" / "Stage" / "500.json");
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // check starts.
  std::ofstream(dir.Path() / "c" / "Ball" / "3.json") << "{}";
  check = RunChild(generator, {"--check", dir.File("c")});
  EXPECT_EQ(check.exitCode, 1);
  // Both faults are looked for in the output of one run, so the check has to carry on past the
  // first.
  EXPECT_NE(check.err.find("Stage/500: missing"), std::string::npos) << check.err;
  EXPECT_NE(check.err.find("Ball/3: curRow: missing"), std::string::npos) << check.err;
}

}  // namespace
