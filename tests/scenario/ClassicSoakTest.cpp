#include <gtest/gtest.h>

#include "app/bot/AutoPlayer.h"
#include "tests/helpers/FieldWatch.h"
#include "tests/helpers/GameHarness.h"

namespace {

// The sanitizer build runs about ten times slower; it plays fewer games.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSoakGames = 10;
#else
constexpr int kSoakGames = 200;
#endif

}  // namespace

// The bot plays whole CLASSIC games, each to its loss and through the lobby to the next, while the
// field is checked after every physics step: the rows' hit counts match the bricks' labels, and no
// ball leaves the field or stops being a number.
TEST(ClassicSoak, EveryGameEndsWithALossAndTheFieldHoldsItsRules) {
  GameHarness game(GameMode::CLASSIC);
  engine::Node* node = game.world.ActiveScene()->CreateNode("Soak");
  game.world.DontDestroyOnLoad(node);
  auto* bot = node->AddComponent<AutoPlayer>(1, kSoakGames);
  auto* watch = node->AddComponent<FieldWatch>();
  while (!bot->Done()) game.world.Frame(1.0 / 30);
  EXPECT_FALSE(bot->stuck);
  ASSERT_EQ(bot->games.size(), static_cast<size_t>(kSoakGames));
  for (const auto& g : bot->games) {
    EXPECT_EQ(g["result"], "lost");
    EXPECT_GT(g["turns"].get<int>(), 0);
  }
  EXPECT_EQ(bot->escaped, 0);
  EXPECT_GT(watch->steps, 0);
  EXPECT_EQ(watch->brickMismatches, 0) << watch->firstBreak;
  EXPECT_EQ(watch->ballsOutside, 0) << watch->firstBreak;
}
