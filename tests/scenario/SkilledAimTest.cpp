#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace {

// Whether the bot aiming as `bot` clears `stage` at its first try, from a fresh data folder, by its aims
// alone (no boosters, no continue: they help either bot).
bool ClearsAtFirstTry(const std::string& bot, int stage) {
  TempDir dir;
  const std::string number = std::to_string(stage);
  ChildResult r = RunChild(BuiltProgram("brickvolley"),
                           {"--headless", "--data-dir", dir.File("data"), "--autoplay", "stage", "--stage", number,
                            "--games", "1", "--seed", number, "--bot", bot, "--bot-boosters", "off"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
  if (!summary.is_object() || summary["games"].size() != 1) {
    ADD_FAILURE() << bot << " on stage " << stage << ": " << r.out;
    return false;
  }
  EXPECT_FALSE(summary["stuck"].get<bool>());
  EXPECT_EQ(summary["games"][0]["stage"], stage);
  return summary["games"][0]["result"] == "cleared";
}

}  // namespace

// The bot that traces its aims through the field before each volley clears plainly more stages at
// the first try than the one that aims at random, on a fixed sample of the middle stages.
TEST(SkilledAim, ClearsMoreStagesAtTheFirstTryThanRandomAims) {
  int skilled = 0, random = 0;
  const std::vector<int> sample{101, 121, 141, 161, 181, 201, 221, 241, 261, 281};
  for (int stage : sample) {
    skilled += ClearsAtFirstTry("skilled", stage);
    random += ClearsAtFirstTry("random", stage);
  }
  EXPECT_GE(skilled, 2 * random) << skilled << " skilled clears, " << random << " random";
  EXPECT_GE(skilled, static_cast<int>(sample.size()) / 2) << skilled << " skilled clears";
}
