/*
 * Feeds BallDataManager comma-separated tables built in memory and checks the parsed rows or the
 * exact start of the error. Rows makes the well-formed part, and each test adds the special or
 * broken line to it. A table is taken whole or not at all: one bad line fails the load and leaves
 * the list empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/BallDataManager.h"
#include "engine/scene/World.h"
#include "tests/helpers/LogCapture.h"

namespace {

std::string Rows(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += (i ? "\n" : "") + std::to_string(i) + ",1,gacha_ball_x,0,0,Ball " + std::to_string(i);
  return text;
}

class BallDataManagerTest : public testing::Test {
 protected:
  LogCapture quiet;
  engine::World world;
  engine::Resources resources{std::string(BV_SOURCE_DIR) + "/resources"};
  // Declared last because its initializer uses world and resources, and members are initialized in
  // declaration order.
  BallDataManager* manager = world.LastingScene().CreateNode("Balls")->AddComponent<BallDataManager>(resources);
};

TEST_F(BallDataManagerTest, ParsesRowsInOrder) {
  // The last field takes the rest of the line, so the comma in the tag does not split it.
  std::string text = Rows(20) + "\n20,2,gacha_ball_20,3,1,Comet, the fast one";
  ASSERT_TRUE(manager->Load(text));
  ASSERT_EQ(manager->BallDataList.size(), 21u);
  const BallData& last = manager->BallDataList[20];
  EXPECT_EQ(last.bIdx, 20);
  EXPECT_EQ(last.bGrade, 2);
  EXPECT_EQ(last.bName, "gacha_ball_20");
  EXPECT_EQ(last.bSkill, 3);
  EXPECT_EQ(last.bEffectIdx, 1);
  EXPECT_EQ(last.bTag, "Comet, the fast one");
}

TEST_F(BallDataManagerTest, BrokenTablesNameTheLineAndField) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {Rows(19), "BallData: 19 lines, expected 20 to "},
      {Rows(20) + "\n\n", "BallData line 21: missing field 'bGrade'"},
      {Rows(3) +
           "\n3,1,b,0,\x1b"
           "1,t\n" +
           Rows(20),
       "BallData line 4: field 'bEffectIdx' is not a number: \"\\x1b1\""},
      {Rows(5) + "\n5,one,b,0,0,t\n" + Rows(20), "BallData line 6: field 'bGrade' is not a number: \"one\""},
      {Rows(3) + "\n3,1,b,0,x1,t\n" + Rows(20), "BallData line 4: field 'bEffectIdx' is not a number: \"x1\""},
      {Rows(2) + "\n2,1,b,0\n" + Rows(20), "BallData line 3: missing field 'bEffectIdx'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_FALSE(manager->Load(c.text));
    EXPECT_EQ(manager->loadError.rfind(c.error, 0), 0u) << manager->loadError;
    EXPECT_TRUE(manager->BallDataList.empty());
  }
}

}  // namespace
