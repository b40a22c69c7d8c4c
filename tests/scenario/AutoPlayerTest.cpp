#include <gtest/gtest.h>

#include "app/StateSummary.h"
#include "app/bot/AutoPlayer.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/helpers/FieldWatch.h"
#include "tests/helpers/GameHarness.h"

namespace {

// The sanitizer build runs about ten times slower; it plays a shorter soak.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSoakVolleys = 200;
#else
constexpr int kSoakVolleys = 5000;
#endif

// The bot's volleys alone: without its boosters, which add balls and take volleys back.
AutoPlayer& Play(GameHarness& game, int turns, double frame) {
  auto* bot = game.world.ActiveScene()->CreateNode("AutoPlayer")->AddComponent<AutoPlayer>(turns, 0, 1, false);
  while (!bot->Done()) game.world.Frame(frame);
  return *bot;
}

}  // namespace

TEST(AutoPlayer, PlaysAClassicGameThroughThePointer) {
  GameHarness game(GameMode::CLASSIC);
  // Eight turns: the first row cannot reach the floor line before its ninth step.
  AutoPlayer& bot = Play(game, 8, GameHarness::kFrame);
  EXPECT_EQ(bot.turns, 8);
  EXPECT_EQ(bot.volleys_ended, 8);
  EXPECT_GE(bot.balls, 8);  // one ball a turn at first, more once extra-ball items are taken
  EXPECT_EQ(bot.escaped, 0);
  EXPECT_FALSE(bot.stuck);
  EXPECT_EQ(game.board().brickCount, 9);  // the first row came at the start
  nlohmann::ordered_json summary = bot.Summary();
  EXPECT_EQ(summary["volleys_ended"], 8);
  EXPECT_GT(summary["played_seconds"].get<double>(), 8.0);
  // The run's summary carries the game's clock and the bot's count side by side (the bot came in late).
  nlohmann::ordered_json run = StateSummary::Of(game.world, &bot);
  EXPECT_DOUBLE_EQ(run["game_seconds"].get<double>(), game.world.clock().Time());
  EXPECT_DOUBLE_EQ(run["played_seconds"].get<double>(), bot.played_seconds);
  EXPECT_GT(game.world.clock().Time(), bot.played_seconds);
}

// Every volley of 50 balls, aimed anywhere up to and past the 80-degree limit, comes back whole,
// and no ball ever leaves the field. The fast-forward reaches x3 in every volley; frames of 1/30 s
// run up to five physics steps each.
TEST(AutoPlayer, SoakEveryVolleyEndsAndNoBallLeavesTheField) {
  GameHarness game(GameMode::STAGE, 50);
  AutoPlayer& bot = Play(game, kSoakVolleys, 1.0 / 30);
  EXPECT_EQ(bot.volleys_ended, kSoakVolleys);
  EXPECT_EQ(bot.balls, 50 * kSoakVolleys);
  EXPECT_EQ(bot.escaped, 0);
  EXPECT_FALSE(bot.stuck);
  // 50 launches take 2 s; the flattest path (80 degrees, 295 units/s upward) is back within 6 s.
  EXPECT_LT(bot.longest_volley_seconds, 9.0);
  RecordProperty("longest_volley_seconds", std::to_string(bot.longest_volley_seconds));
}

// A volley that goes on and on (here one ball kept flying level from wall to wall, its flat-flight
// clock held back as if it kept grazing bricks): the bot calls it back with the recall button, as a
// person would, and the turn ends.
TEST(AutoPlayer, RecallsAVolleyThatGoesOnTooLong) {
  GameHarness game(GameMode::CLASSIC);
  auto* bot = game.world.ActiveScene()->CreateNode("AutoPlayer")->AddComponent<AutoPlayer>(1);
  BallMove& ball = *game.volley().ballList.front();
  ASSERT_TRUE(game.RunUntil([&] { return bot->turns == 1 && ball.isMove; }, 5));
  ball.node()->SetPosition({0, 0});  // below the first row, above the launch point
  ball.rd->SetVelocity({1700, 0});
  ASSERT_TRUE(game.RunUntil(
      [&] {
        ball.roDel = 0;
        return bot->Done();
      },
      60));
  EXPECT_EQ(bot->recalls, 1);
  EXPECT_EQ(bot->volleys_ended, 1);
  EXPECT_FALSE(bot->stuck);
  EXPECT_GT(bot->longest_volley_seconds, AutoPlayer::kRecallSeconds);
}

// With its boosters the bot pays for the continue when its coins reach, presses boosters from its
// stock now and then, and counts both per game; the field keeps its rules through every bomb and undo.
TEST(AutoPlayer, TakesTheContinueItCanPayForAndUsesItsBoosters) {
  GameHarness game(GameMode::CLASSIC);
  game.SetCoins(300);
  engine::Node* node = game.world.ActiveScene()->CreateNode("AutoPlayer");
  game.world.DontDestroyOnLoad(node);
  auto* bot = node->AddComponent<AutoPlayer>(1, 3, 7);
  auto* watch = node->AddComponent<FieldWatch>();
  while (!bot->Done()) game.world.Frame(1.0 / 30);
  ASSERT_EQ(bot->games.size(), 3u);
  EXPECT_EQ(bot->continues, 1) << "300 coins pay for one";
  EXPECT_EQ(bot->games[0]["continues"], 1);
  EXPECT_GT(bot->boosters_used, 0);
  int used = 0;
  for (const auto& g : bot->games) used += g["boosters_used"].get<int>();
  EXPECT_EQ(used, bot->boosters_used);
  EXPECT_EQ(bot->Summary()["continues"], 1);
  EXPECT_FALSE(bot->stuck);
  EXPECT_EQ(watch->brickMismatches, 0) << watch->firstBreak;
  EXPECT_EQ(watch->ballsOutside, 0) << watch->firstBreak;
}
