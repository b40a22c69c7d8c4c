#include <gtest/gtest.h>

#include "app/bot/AutoPlayer.h"
#include "tests/helpers/FieldWatch.h"
#include "tests/helpers/GameHarness.h"

namespace {

// The sanitizer build runs about ten times slower; it plays fewer games.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSoakGames = 10;
constexpr int kFullGames = 1;
#else
constexpr int kSoakGames = 100;
constexpr int kFullGames = 2;
#endif
// The soak's rows move a step a second instead of every five: a game lasts about a minute of game
// time instead of seven, through the same steps (the tutorial, the firing, the shop, the end at the
// floor line).
constexpr float kSoakRowSeconds = 1;

// Keeps every shooting field at the soak's pace once it has made its first advance (the game's own
// start sets its pace, and each minute quickens it).
class FastRows : public engine::Component {
 public:
  float seconds = kSoakRowSeconds;
  void Update() override {
    BrickManager* field = BrickManager::instance;
    if (!field || field->brickCount < 1 || LobbyController::instance->tweenTime == seconds) return;
    field->SetShootingBrickDown(seconds);
  }
};

struct BotRun {
  nlohmann::ordered_json games;
  int escaped = 0;
  bool stuck = false;
  int steps = 0, brickMismatches = 0, ballsOutside = 0;
  std::string firstBreak;
};

BotRun PlayShooting(uint64_t seed, int games, bool fastRows) {
  GameHarness game(seed);
  game.data().SetShootingTuto(false);  // the bot turns the tutorial's pages too
  game.Start(GameMode::SHOOTING, 10);
  engine::Node* node = game.world.ActiveScene()->CreateNode("Soak");
  game.world.DontDestroyOnLoad(node);
  auto* bot = node->AddComponent<AutoPlayer>(1, games, seed);
  auto* watch = node->AddComponent<FieldWatch>();
  if (fastRows) node->AddComponent<FastRows>();
  while (!bot->Done()) game.world.Frame(1.0 / 30);
  return {bot->games,          bot->escaped,     bot->stuck, watch->steps, watch->brickMismatches,
          watch->ballsOutside, watch->firstBreak};
}

}  // namespace

// Whole games at the game's own pace (seven minutes each), twice from the same seed: the same games,
// each lost, the tutorial turned and upgrades bought on the way, no ball lost.
TEST(ShootingBot, PlaysWholeGamesTheSameWayFromTheSameSeed) {
  BotRun a = PlayShooting(7, kFullGames, false);
  BotRun b = PlayShooting(7, kFullGames, false);
  ASSERT_FALSE(a.stuck);
  ASSERT_EQ(a.games.size(), static_cast<size_t>(kFullGames));
  EXPECT_EQ(a.games, b.games);
  for (const auto& g : a.games) {
    EXPECT_EQ(g["result"], "lost");
    EXPECT_GT(g["upgrades"].get<int>(), 0);
    EXPECT_GT(g["money"].get<int>(), 0);
    EXPECT_GT(g["max_fire_rate"].get<float>(), 2);
    EXPECT_EQ(g["escaped"], 0);
  }
  EXPECT_EQ(a.escaped, 0);
}

// Many games, checked after every physics step: the rows' hit counts match the labels, and no ball,
// lined up or in flight, leaves the field or stops being a number.
TEST(ShootingSoak, EveryGameEndsWithALossAndTheFieldHoldsItsRules) {
  BotRun run = PlayShooting(11, kSoakGames, true);
  EXPECT_FALSE(run.stuck);
  ASSERT_EQ(run.games.size(), static_cast<size_t>(kSoakGames));
  int upgrades = 0;
  for (const auto& g : run.games) {
    EXPECT_EQ(g["result"], "lost");
    upgrades += g["upgrades"].get<int>();
  }
  EXPECT_GE(upgrades, kSoakGames) << "the shop is part of the soak";
  EXPECT_EQ(run.escaped, 0);
  EXPECT_GT(run.steps, 0);
  EXPECT_EQ(run.brickMismatches, 0) << run.firstBreak;
  EXPECT_EQ(run.ballsOutside, 0) << run.firstBreak;
}
