#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Network.h"
#include "services/AnalyticsLog.h"
#include "tests/helpers/GameHarness.h"

namespace {

using Event = AnalyticsLog::Event;

TEST(AnalyticsLog, EachEventIsOneJsonLineAppendedToTheFile) {
  TempDir dir;
  {
    AnalyticsLog first(dir.File("analytics.log"));
    first.LogEvent("new_user", "new_user", "스테이지 3 클리어");
  }
  AnalyticsLog second(dir.File("analytics.log"));  // the next run adds to the same file
  second.LogEvent("game_result", "game_result", "say \"hi\"\nbye");
  EXPECT_EQ(second.Events(), (std::vector<Event>{{"game_result", "game_result", "say \"hi\"\nbye"}}));

  std::ifstream in(dir.File("analytics.log"));
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            (nlohmann::json{{"event", "new_user"}, {"parameter", "new_user"}, {"value", "스테이지 3 클리어"}}));
  EXPECT_EQ(lines[1]["value"], "say \"hi\"\nbye");
}

class AnalyticsEventsTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }
  void TearDown() override { engine::Network::SetReachable(true); }
};

TEST_F(AnalyticsEventsTest, EventsCarryTheirMessageAndStayOutWithoutANetworkOrInDevelopment) {
  data().LogAnalyticsEvent(AnalyticsType::game_result, 16);
  data().LogAnalyticsEvent(AnalyticsType::menu, "chosen");
  data().LogAnalyticsEvent(AnalyticsType::use_ruby, 99);  // no such message
  EXPECT_EQ(analytics.Events(), (std::vector<Event>{{"game_result", "game_result", data().AnalyticsMsgList[16]},
                                                    {"menu", "menu", "chosen"}}));

  engine::Network::SetReachable(false);
  data().LogAnalyticsEvent(AnalyticsType::game_result, 15);
  engine::Network::SetReachable(true);
  data().isDevelopment = true;
  data().LogAnalyticsEvent(AnalyticsType::game_result, 15);
  EXPECT_EQ(analytics.Events().size(), 2u) << "an event dropped offline is not sent later";
}

}  // namespace
