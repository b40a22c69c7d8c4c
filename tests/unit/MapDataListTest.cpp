/*
 * Feeds stage files as JSON text to MapDataList::FromJson and checks what it accepts and what it
 * says about the rest. Tests start from SmallStage, a stage that loads, and change a copy, so a
 * message can be traced to that change. The table-driven tests look for part of the error text
 * rather than the whole. An empty error stands for a playable stage, which Problem checks against
 * the returned map.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/BlockTypes.h"
#include "data/MapDataList.h"

namespace {

using nlohmann::json;

// A playable 9-slot stage: two lines at the start, one extra line, a brick in the first slot of each.
json SmallStage() {
  // A blank cell: type_ 0 with colorType -1 loads, whereas colour 6 is refused further down.
  json cell = {{"mIdx", 0}, {"type_", 0}, {"colorType", -1}, {"health", 0}, {"uType", 0}};
  json lines = json::array(), add = json::array();
  // 18 cells make two lines of 9 and the 9 below make one. A list has to hold whole lines of
  // curRow cells, so changing curRow means changing these counts too.
  for (int i = 0; i < 18; ++i) lines.push_back(cell);
  for (int i = 0; i < 9; ++i) add.push_back(cell);
  // The bricks are needed, not decoration: a stage without anything to break is refused, and then
  // the cases built on this one would fail for the wrong reason.
  lines[0]["type_"] = 1, lines[0]["health"] = 5, lines[0]["colorType"] = 2;
  add[0]["type_"] = 1, add[0]["health"] = 7;
  // Each inner pair starts with a string, so nlohmann builds an object from the outer list; the
  // three star scores become an array.
  return {{"curCol", 2},
          {"curRow", 9},
          {"StageIdx", 4},
          {"MyGM", 0},
          {"BallCount", 6},
          {"BossHPCount", 0},
          {"BossType", 0},
          {"BossSpeed", 0.0},
          {"StartArr", {100, 200, 300}},
          {"myBlockDatas", lines},
          {"AddBlockDatas", add}};
}

// Returns the error text, empty when the stage loads. Each call also checks that a map comes back
// exactly when there is no error, so callers need to look only at the text.
std::string Problem(const json& file) {
  std::string error;
  auto map = MapDataList::FromJson(file.dump(), error);
  EXPECT_EQ(map.has_value(), error.empty());
  return error;
}

// Changes only the kind and the hits; the cell keeps its colour and other fields. It reads curRow
// from the file, so that has to be a whole number still.
void SetCell(json& file, int line, int slot, BlockTypes kind, int health, const char* list = "myBlockDatas") {
  json& cell = file[list][static_cast<size_t>(line * file["curRow"].get<int>() + slot)];
  cell["type_"] = static_cast<int>(kind);
  cell["health"] = health;
}

TEST(MapDataListTest, ReadsAStageFileByFieldNameAndWritesItBack) {
  std::string error;
  auto map = MapDataList::FromJson(SmallStage().dump(), error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->curRow, 9);
  EXPECT_EQ(map->BallCount, 6);
  EXPECT_EQ(map->StartArr[2], 300);
  EXPECT_EQ(map->LineCount(false), 2);
  EXPECT_EQ(map->LineCount(true), 1);
  // The values in the order SmallStage lists a cell's keys: mIdx 0, type_ 1, colorType 2, health
  // 5, uType 0.
  EXPECT_EQ(map->myBlockDatas[0], (BlockShow{0, 1, 2, 5, 0}));
  EXPECT_EQ(map->AddBlockDatas[0].health, 7);

  // Two written texts are compared, not the written text with the input, whose layout may differ.
  // The cells are compared as well, since a cell field missing from both texts would go unnoticed.
  auto again = MapDataList::FromJson(map->ToJson(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->ToJson(), map->ToJson());
  EXPECT_EQ(again->myBlockDatas, map->myBlockDatas);

  // Keys the game does not play may be left out; the order of keys does not matter.
  json sparse = SmallStage();
  sparse.erase("curCol"), sparse.erase("BossSpeed"), sparse["AddBlockDatas"][0].erase("mIdx");
  EXPECT_EQ(Problem(sparse), "");
}

TEST(MapDataListTest, BrokenFilesAreRefusedWithTheirProblem) {
  // Holds the whole file as text, since some cases are not JSON at all and could not be made by
  // changing a json value.
  struct Case {
    const char* what;
    std::string text;
    const char* problem;
  };
  // Applies one change to a fresh SmallStage and returns the text, so no case sees another's
  // change.
  auto with = [](auto change) {
    json file = SmallStage();
    change(file);
    return file.dump();
  };
  const Case cases[] = {
      {"empty", "", "not JSON"},
      {"not JSON", "{\"curRow\": 9,", "not JSON"},
      {"not an object", "[1, 2, 3]", "not a JSON object"},
      {"curRow 0", with([](json& f) { f["curRow"] = 0; }), "curRow: 0 is not a board width"},
      {"curRow negative", with([](json& f) { f["curRow"] = -9; }), "curRow: -9 is not a board width"},
      {"curRow not a board", with([](json& f) { f["curRow"] = 6; }), "curRow: 6 is not a board width"},
      {"curRow a word", with([](json& f) { f["curRow"] = "9"; }), "curRow: not a whole number"},
      {"curRow a fraction", with([](json& f) { f["curRow"] = 9.5; }), "curRow: not a whole number"},
      {"curRow too big", with([](json& f) { f["curRow"] = 9999999999ll; }), "curRow: not a whole number"},
      {"curRow missing", with([](json& f) { f.erase("curRow"); }), "curRow: missing"},
      {"stride", with([](json& f) { f["myBlockDatas"].erase(17); }),
       "myBlockDatas: 17 entries are not whole lines of 9"},
      {"unknown kind", with([](json& f) { f["AddBlockDatas"][3]["type_"] = 45; }),
       "AddBlockDatas line 0 slot 3: unknown block kind"},
      {"negative kind", with([](json& f) { f["myBlockDatas"][10]["type_"] = -1; }),
       "myBlockDatas line 1 slot 1: unknown block kind"},
      {"unknown colour", with([](json& f) { f["myBlockDatas"][0]["colorType"] = 6; }),
       "myBlockDatas line 0 slot 0: unknown colour"},
      {"negative hits", with([](json& f) { f["myBlockDatas"][0]["health"] = -3; }),
       "myBlockDatas line 0 slot 0: negative hit count"},
      {"cell not an object", with([](json& f) { f["myBlockDatas"][2] = 1; }), "myBlockDatas[2]: not an object"},
      {"cell kind missing", with([](json& f) { f["myBlockDatas"][4].erase("type_"); }),
       "myBlockDatas[4].type_: missing"},
      {"list not a list", with([](json& f) { f["AddBlockDatas"] = json::object(); }), "AddBlockDatas: not a list"},
      {"mode", with([](json& f) { f["MyGM"] = 2; }), "MyGM: 2 is neither"},
      {"no balls", with([](json& f) { f["BallCount"] = 0; }), "BallCount: 0 is out of range"},
      {"two star scores", with([](json& f) {
         f["StartArr"] = {1, 2};
       }),
       "StartArr: not a list of three"},
      {"negative star score", with([](json& f) {
         f["StartArr"] = {1, 2, -3};
       }),
       "StartArr: negative"},
      {"boss speed a word", with([](json& f) { f["BossSpeed"] = "fast"; }), "BossSpeed: not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that a message from the case before cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(MapDataList::FromJson(c.text, error));
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

// A stage is cleared when its last brick breaks: one with nothing to break would be played for ever.
TEST(MapDataListTest, AStageWithNothingToBreakIsRefused) {
  // Blanks the cells but keeps the list lengths, so the line count stays valid and only the
  // missing bricks can be the problem.
  auto clearAll = [](json& f) {
    for (const char* list : {"myBlockDatas", "AddBlockDatas"}) {
      for (json& cell : f[list]) cell["type_"] = 0, cell["health"] = 0;
    }
  };
  struct Case {
    const char* what;
    void (*fill)(json&);
    bool playable;
  };
  // A stage needs a block that is both breakable and has hits. Items do not count even with hits,
  // nor does a bumper with 5 or a brick with 0; a single hit in an extra line is enough.
  const Case cases[] = {
      {"both lists empty",
       [](json& f) {
         f["myBlockDatas"] = json::array();
         f["AddBlockDatas"] = json::array();
       },
       false},
      {"blank lines only", [](json&) {}, false},
      {"items only",
       [](json& f) {
         SetCell(f, 0, 1, BlockTypes::AddBall, 0);
         SetCell(f, 1, 4, BlockTypes::Coin, 3);
         SetCell(f, 0, 5, BlockTypes::Laser_Cro, 2, "AddBlockDatas");
       },
       false},
      {"a spinning bumper and bricks without hits",
       [](json& f) {
         SetCell(f, 0, 2, BlockTypes::TriBounce, 5);
         SetCell(f, 1, 2, BlockTypes::Normal, 0);
       },
       false},
      {"one brick in a line that enters later",
       [](json& f) { SetCell(f, 0, 8, BlockTypes::Normal, 1, "AddBlockDatas"); }, true},
      {"one fixed block", [](json& f) { SetCell(f, 1, 0, BlockTypes::Fixed, 4); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json file = SmallStage();
    // Must come before fill, or it would wipe the blocks the case has just placed.
    clearAll(file);
    c.fill(file);
    std::string problem = Problem(file);
    if (c.playable) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find("nothing to break"), std::string::npos) << problem;
    }
  }
}

// The field's rules for the special kinds: what it cannot set up, it must not be given.
TEST(MapDataListTest, BlocksBossesAndHolesMustBeWhole) {
  struct Case {
    const char* what;
    void (*change)(json&);
    const char* problem;  // "" = playable
  };
  const Case cases[] = {
      {"2x2 block",
       [](json& f) {
         SetCell(f, 0, 3, BlockTypes::blockS, 20);
         SetCell(f, 0, 4, BlockTypes::blockS, 0);
         SetCell(f, 1, 3, BlockTypes::blockS, 0);
         SetCell(f, 1, 4, BlockTypes::blockS, 0);
       },
       ""},
      {"2x2 block missing a cell",
       [](json& f) {
         SetCell(f, 0, 3, BlockTypes::blockS, 20);
         SetCell(f, 0, 4, BlockTypes::blockS, 0);
         SetCell(f, 1, 3, BlockTypes::blockS, 0);
       },
       "myBlockDatas line 1 slot 4: not a free further cell"},
      {"block off the right edge", [](json& f) { SetCell(f, 0, 8, BlockTypes::blockRetangle2, 9); },
       "myBlockDatas line 0 slot 8: block kind 27 runs off the board"},
      {"block below the last line", [](json& f) { SetCell(f, 1, 2, BlockTypes::slideBlock_1, 9); },
       "runs off the board"},
      {"further cell alone", [](json& f) { SetCell(f, 1, 5, BlockTypes::blockM, 0); }, "without its owner"},
      {"extra-line block reaches the line before",
       [](json& f) {
         // Copied first, because appending to the array while looping over it would invalidate the
         // iterators. The list then has 18 entries, two lines.
         json line = f["AddBlockDatas"];
         for (const json& cell : line) f["AddBlockDatas"].push_back(cell);
         // In the extra lines the owner sits in the later line and its further cell in the line
         // before, the reverse of the 2x2 block in myBlockDatas above.
         SetCell(f, 1, 4, BlockTypes::blockRetangle1, 9, "AddBlockDatas");
         SetCell(f, 0, 4, BlockTypes::blockRetangle1, 0, "AddBlockDatas");
       },
       ""},
      {"hole pair",
       [](json& f) {
         SetCell(f, 0, 2, BlockTypes::Hole_In, 0);
         SetCell(f, 1, 7, BlockTypes::Hole_Out, 0);
       },
       ""},
      // The field pairs what holes there are, and a hole entering later joins them without a pair.
      {"single hole", [](json& f) { SetCell(f, 0, 2, BlockTypes::Hole_In, 0); }, ""},
      {"two entries",
       [](json& f) {
         SetCell(f, 0, 2, BlockTypes::Hole_In, 0);
         SetCell(f, 1, 7, BlockTypes::Hole_In, 0);
       },
       ""},
      {"hole in an extra line", [](json& f) { SetCell(f, 0, 2, BlockTypes::Hole_Out, 0, "AddBlockDatas"); }, ""},
      {"a bumper and a fixed block in a line",
       [](json& f) {
         SetCell(f, 0, 2, BlockTypes::TriBounce, 0);
         SetCell(f, 0, 6, BlockTypes::Fixed, 4);
       },
       ""},
      {"two fixed blocks in an extra line",
       [](json& f) {
         SetCell(f, 0, 1, BlockTypes::Fixed, 4, "AddBlockDatas");
         SetCell(f, 0, 5, BlockTypes::Fixed, 4, "AddBlockDatas");
       },
       ""},
      {"boss stage",
       [](json& f) {
         f["MyGM"] = 1;
         SetCell(f, 1, 3, BlockTypes::lemon, 80);
       },
       ""},
      {"boss in a normal stage", [](json& f) { SetCell(f, 1, 3, BlockTypes::lemon, 80); }, "a boss stands only"},
      {"boss without hit points",
       [](json& f) {
         f["MyGM"] = 1;
         SetCell(f, 1, 3, BlockTypes::lemon, 0);
       },
       "a boss stands only"},
      {"boss stage without a boss", [](json& f) { f["MyGM"] = 1; }, "a boss stage without a boss"},
      {"boss figure off the right edge",
       [](json& f) {
         f["MyGM"] = 1;
         // Three cells from slot 7 would need slots 7, 8 and 9, but a line of 9 ends at slot 8.
         SetCell(f, 0, 7, BlockTypes::lemon, 80);
       },
       "myBlockDatas line 0 slot 7: the boss figure (3 by 3 cells) runs off the board"},
      {"two bosses side by side",
       [](json& f) {
         f["MyGM"] = 1;
         // The figures take slots 0 to 2 and 3 to 5, so they touch without sharing a cell.
         SetCell(f, 0, 0, BlockTypes::lemon, 80);
         SetCell(f, 1, 3, BlockTypes::bluemon, 80);
       },
       ""},
      {"two bosses overlapping",
       [](json& f) {
         f["MyGM"] = 1;
         // One slot further right, the first figure takes slots 1 to 3 and meets the second at
         // slot 3. The message names the later boss first.
         SetCell(f, 0, 1, BlockTypes::lemon, 80);
         SetCell(f, 1, 3, BlockTypes::bluemon, 80);
       },
       "myBlockDatas line 1 slot 3: the boss figure overlaps the one at myBlockDatas line 0 slot 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SmallStage keeps its own bricks here, so the rule about having something to break stays out
    // of these results.
    json file = SmallStage();
    c.change(file);
    std::string problem = Problem(file);
    // Playable cases need their own branch: searching for an empty string succeeds in any text, so
    // a refused stage would pass the check below.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

}  // namespace
