/*
 * Feeds small catalogue and costume tables to the manager and checks the parsed rows, the error
 * text and what is logged. The fixture adds the manager to a lasting scene with the shipped
 * resources, and tests then call Load again with their own text. A failed load leaves the slots
 * empty and puts the same message in loadError and in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CharBallDataManager.h"
#include "engine/scene/World.h"
#include "tests/helpers/LogCapture.h"

namespace {

class CharBallDataManagerTest : public testing::Test {
 protected:
  CharBallDataManagerTest() {
    manager = world.LastingScene().CreateNode("Catalogs")->AddComponent<CharBallDataManager>(resources);
  }

  LogCapture log;
  // A reference into log, so log must be declared before it.
  std::vector<std::string>& logged = log.lines;
  engine::World world;
  engine::Resources resources{std::string(BV_SOURCE_DIR) + "/resources"};
  CharBallDataManager* manager = nullptr;
};

TEST_F(CharBallDataManagerTest, ParsesCatalogAndCostumeLines) {
  // The sprite name is the last field and takes the rest of its line, so "my ball, blue" keeps its
  // comma.
  ASSERT_TRUE(manager->Load("0,0,0,charball_00\n1,abc,0,b1\n2,0,1,b2\n3,1500,0,my ball, blue",
                            "0,1,1,1,1,1\n1,1,1,1,1,1\n2,1,1,1,1,1\n3,1,1,1,1,1\n4,1,1,1,1,1\n5,-1,2,-1,0,1"));
  const CharacterBallData& three = manager->GetCBData(3);
  EXPECT_EQ(three.idx, 3);
  EXPECT_EQ(three.price, 1500);
  EXPECT_EQ(three.housingLock, 0);
  EXPECT_EQ(three.spriteName, "my ball, blue");
  EXPECT_EQ(manager->GetCBData(1).price, 0);  // not a number, which the log names
  EXPECT_EQ(logged, std::vector<std::string>{"CharBallData line 2: field 'price' is not a number, read as 0: \"abc\""});
  EXPECT_EQ(manager->GetCBData(2).housingLock, 1);
  const CostumeData& five = manager->costumeDataList[5];
  EXPECT_EQ(five.accNum, -1);
  EXPECT_EQ(five.bodyNum, 2);
  EXPECT_EQ(five.headNum, -1);
  EXPECT_EQ(five.earNum, 0);
  EXPECT_EQ(five.armNum, 1);
  // Slots past the end of a short table stay empty.
  EXPECT_EQ(manager->CBList.size(), 24u);
  EXPECT_EQ(manager->GetCBData(23).spriteName, "");
  EXPECT_EQ(manager->loadError, "");
}

TEST_F(CharBallDataManagerTest, BrokenTablesNameTheLineAndField) {
  std::string lines25;
  // Builds 25 valid lines, one more than the 24 slots, so that only the count can be at fault.
  for (int i = 0; i < 25; ++i) lines25 += (i ? "\n" : "") + std::to_string(i) + ",0,0,s";
  struct Case {
    std::string catalog;
    std::string costume;
    const char* error;
  };
  const Case cases[] = {
      {"0,0,0,a\n1,100", "0,1,1,1,1,1", "CharBallData line 2: missing field 'housingLock'"},
      {"0,0,0,a\n\n", "0,1,1,1,1,1", "CharBallData line 2: missing field 'price'"},
      {"0,0,0,a\r\r\n1,0,0,b", "0,1,1,1,1,1", "CharBallData line 1: carriage return inside the line: \"0,0,0,a\\r\""},
      {lines25, "0,1,1,1,1,1", "CharBallData: 25 lines, expected 1 to 24"},
      {"0,0,0,a", "0,1,1,1,1,1\n1,1,1,1,1", "CostumeData line 2: missing field 'armNum'"},
      {"0,0,0,a", "", "CostumeData line 1: missing field 'accNum'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The manager and its log are shared by the cases, so old lines must go before the check for
    // exactly one new line.
    logged.clear();
    EXPECT_FALSE(manager->Load(c.catalog, c.costume));
    // Finding the text at position 0 makes this a prefix test: the message may go on after the
    // expected part.
    EXPECT_EQ(manager->loadError.rfind(c.error, 0), 0u) << manager->loadError;
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], manager->loadError);
    // This holds for the costume errors too, where the catalogue text itself is valid: both tables
    // must pass before either is kept.
    EXPECT_EQ(manager->GetCBData(0).spriteName, "");  // nothing half-loaded
  }
}

TEST_F(CharBallDataManagerTest, MissingTableIsReportedAndTheFirstInstanceStays) {
  CharBallDataManager* first = CharBallDataManager::instance;
  ASSERT_EQ(first, manager);
  engine::Resources empty{"/nonexistent"};
  // The table is read while the component is being added, so its error can be checked without
  // running a frame.
  auto* second = world.LastingScene().CreateNode("More")->AddComponent<CharBallDataManager>(empty);
  EXPECT_EQ(CharBallDataManager::instance, first);
  EXPECT_EQ(second->loadError, "CharBallData: table missing");
}

}  // namespace
