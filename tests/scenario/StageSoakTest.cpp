#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/AutoPlayer.h"
#include "play/hud/LobbyController.h"
#include "tests/helpers/FieldWatch.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

struct Fixture {
  const char* what;
  std::vector<std::string> start;
  std::vector<std::string> extra;
};

// Between them every kind a stage can place: the speaker, the five bombs, the dynamite, the blocks of
// several cells, the sliding blocks, the fixed block and the spinning bumper, with items among them
// and blocks in the lines that enter during the game.
const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"bombs, speakers, fixed and bumper",
       {"4 h3 4 s5 4 v3 4 c3 4", "x3 . 4 . P . 4 . q3", "4 4 F6 H 4 V 4 s4 4", ". 3 . 3 + 3 . 3 ."},
       {"3 q2 3 . 3 . 3 h2 3", ". 4 . F3 . 4 . 4 .", "s3 . x2 . 3 . c2 . v2"}},
      {"blocks of several cells and sliders",
       {"S9 S M12 M M L20 L L L", "S S M M M L L L L", "R6 . M M M L L L L", "R W5 W . . L L L L",
        "T4 . . U5 . Y4 Y . .", "T 3 . U 3 . Z5 Z Z", ". . . U . . . . ."},
       {"S S . T . . . R .", "S6 S . T4 . W3 W R4 .", ". . Z3 Z Z . . X ."}},
      {"fixed blocks and bumpers among blocks",
       {"S8 S . F5 . M9 M M .", "S S . . . M M M .", ". P . . . M M M .", "3 . . R4 . . F3 . 3", ". . . R . . . P .",
        ". 4 . . 4 . . . 4"},
       {"W3 W . . S S P . .", ". . F2 . S5 S . . ."}},
      {"the dynamite among blocks",
       {"3 3 3 D30 d 3 3 3 3", "3 S8 S d d 3 Y5 Y 3", "3 S S 3 h2 3 3 3 3", ". . . . $ . . . ."},
       {"2 2 2 2 2 2 2 2 2"}},
  };
  return fixtures;
}

// Games per fixture, each aimed from its own seed; the sanitizer build runs about ten times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeeds = 2;
#else
constexpr int kSeeds = 24;
#endif
// Game seconds after which a game that has not ended counts as stuck.
constexpr double kGameSeconds = 1200;

}  // namespace

// The bot plays stage games on fixtures holding every special kind, each to its result, while the
// field is checked after every physics step: the rows' hit counts match what the bricks (and the
// blocks over several cells) show, and no ball leaves the field or stops being a number.
TEST(StageSoak, GamesWithEverySpecialKindEndAndTheFieldHoldsItsRules) {
  for (const Fixture& f : Fixtures()) {
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      SCOPED_TRACE(std::string(f.what) + ", seed " + std::to_string(seed));
      GameHarness game;
      game.KeepLobbyEmpty();
      game.OpenStageFile(StageLayout(f.start, f.extra, 10));
      engine::Node* node = game.world.ActiveScene()->CreateNode("Soak");
      auto* bot = node->AddComponent<AutoPlayer>(1000, 0, seed);
      auto* watch = node->AddComponent<FieldWatch>();
      for (double t = 0; t < kGameSeconds && !bot->Done(); t += 1.0 / 30) game.world.Frame(1.0 / 30);
      EXPECT_FALSE(bot->stuck);
      ASSERT_TRUE(bot->game_over) << "played to its result: " << bot->Summary().dump();
      game.RunFor(3);
      const UIState result = game.controller().uiState;
      EXPECT_TRUE(result == UIState::ResultSuc || result == UIState::ResultFailed) << static_cast<int>(result);
      EXPECT_GT(bot->turns, 1);
      EXPECT_EQ(bot->escaped, 0);
      EXPECT_GT(watch->steps, 0);
      EXPECT_EQ(watch->brickMismatches, 0) << watch->firstBreak;
      EXPECT_EQ(watch->ballsOutside, 0) << watch->firstBreak;
    }
  }
}
