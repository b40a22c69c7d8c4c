#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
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
    // The inner scope destroys this log before the second one opens the same path, as between two
    // runs.
    AnalyticsLog first(dir.File("analytics.log"));
    first.LogEvent("new_user", "new_user", "스테이지 3 클리어");
  }
  AnalyticsLog second(dir.File("analytics.log"));  // the next run adds to the same file
  second.LogEvent("game_result", "game_result", "say \"hi\"\nbye");
  // The list holds this object's own events only; the earlier run's line is in the file alone.
  EXPECT_EQ(second.Events(), (std::vector<Event>{{"game_result", "game_result", "say \"hi\"\nbye"}}));

  std::ifstream in(dir.File("analytics.log"));
  std::vector<nlohmann::json> lines;
  // A raw line break inside a value would split its line here and make the parse throw, so this
  // also proves the escaping.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            (nlohmann::json{{"event", "new_user"}, {"parameter", "new_user"}, {"value", "스테이지 3 클리어"}}));
  EXPECT_EQ(lines[1]["value"], "say \"hi\"\nbye");
}

// A log that is a FIFO nobody reads (or a folder) is left alone: the event is still counted, and
// nothing waits for a reader.
TEST(AnalyticsLog, ALogThatIsNoFileIsLeftAlone) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("analytics.log").c_str(), 0644), 0);
  AnalyticsLog log(dir.File("analytics.log"));
  log.LogEvent("menu", "menu", "lobby");
  log.LogEvent("menu", "menu", "map");
  EXPECT_EQ(log.Events().size(), 2u);
  EXPECT_TRUE(std::filesystem::is_fifo(dir.File("analytics.log")));
}

// A full log is moved aside and a new one begins: the older lines stay in the one file moved aside,
// and no more than two files' worth is ever kept.
TEST(AnalyticsLog, AFullLogIsMovedAsideSoTheLogStaysSmall) {
  TempDir dir;
  const std::string path = dir.File("analytics.log");
  AnalyticsLog log(path, 1000);
  // Each line takes at least 54 bytes, so 100 of them far exceed two files of about 1000 bytes and
  // the oldest must go.
  for (int i = 0; i < 100; ++i) log.LogEvent("menu", "menu", "choice " + std::to_string(i));
  EXPECT_EQ(log.Events().size(), 100u);
  ASSERT_TRUE(std::filesystem::exists(path + ".1"));
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
  EXPECT_LT(std::filesystem::file_size(path), 1100u);
  EXPECT_LT(std::filesystem::file_size(path + ".1"), 1100u);
  std::vector<std::string> values;
  // The moved-aside file is read first because it holds the older lines, which keeps the numbers
  // ascending.
  for (const std::string& file : {path + ".1", path}) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) values.push_back(nlohmann::json::parse(line)["value"]);
  }
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), "choice 99");
  EXPECT_LT(values.size(), 100u);
  for (size_t i = 1; i < values.size(); ++i) {
    // Skips the seven characters of "choice ", so "choice 42" gives 42.
    EXPECT_EQ(std::stoi(values[i].substr(7)), std::stoi(values[i - 1].substr(7)) + 1) << "lines lost between files";
  }
}

class AnalyticsEventsTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }
  // Reachability is static and would otherwise carry over into later tests.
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
  // Back online first, so that only the development flag can stop the next event.
  engine::Network::SetReachable(true);
  data().isDevelopment = true;
  data().LogAnalyticsEvent(AnalyticsType::game_result, 15);
  EXPECT_EQ(analytics.Events().size(), 2u) << "an event dropped offline is not sent later";
}

// The early stages' clears are logged with their number, up to stage 30.
TEST_F(AnalyticsEventsTest, StageClearsAreLoggedUpToStageThirty) {
  for (int stage : {30, 31}) {
    Open(GameMode::STAGE, stage);
    RunFor(0.2);
    ui().Continue(0);
  }
  EXPECT_EQ(analytics.Events(), (std::vector<Event>{{"new_user", "new_user", "스테이지 30 클리어"}}));
}

}  // namespace
